#pragma once

// Base of every table record. Records are built fresh from the stored cells on each lookup, so
// callers own what they receive.
struct VOXA_GameData {
    virtual ~VOXA_GameData() = default;
};
