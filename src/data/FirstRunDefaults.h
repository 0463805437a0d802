#pragma once

#include "engine/core/Component.h"

// Stands in the game scene and writes, on its first frame and before any screen opens, the
// values a fresh install starts with: the first run's guest player, the sign-in keys and today's
// free-spin flag. Later starts find the stored player and leave it alone.
class FirstRunDefaults : public engine::Component {
    VOXA_COMPONENT(FirstRunDefaults, engine::Component)

public:
    void OnStart() override;
};
