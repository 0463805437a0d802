#pragma once

// Marks a component that sends logic messages. The dispatcher does not look at the sender.
class IMsgSender {
public:
    virtual ~IMsgSender() = default;
};
