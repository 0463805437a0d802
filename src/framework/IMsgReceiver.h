#pragma once

// Marks a component that registers logic-message callbacks. Receivers must be engine objects
// (components, in practice): the dispatcher follows their lifetime to drop stale callbacks.
class IMsgReceiver {
public:
    virtual ~IMsgReceiver() = default;
};
