#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "framework/IMsgReceiver.h"
#include "framework/LogicMsgCallback.h"

// One registration of a logic message: who registered it and what it calls. Immutable.
class LogicMsgHandler {
public:
    // `receiver` may be absent; one that is not an engine object is treated as absent.
    LogicMsgHandler(IMsgReceiver* receiver, LogicMsgCallback callback);

    // Null when the receiver was absent or has been destroyed since.
    IMsgReceiver* Receiver() const { return receiverObject_ ? receiver_ : nullptr; }
    const LogicMsgCallback& Callback() const { return callback_; }

    // Registered by `receiver` (by identity: a destroyed receiver is never the same as a new
    // one made at its address) with a callback equal to `callback`.
    bool Matches(const IMsgReceiver* receiver, const LogicMsgCallback& callback) const;

    // The engine object behind a receiver, or null.
    static const engine::Object* ObjectOf(const IMsgReceiver* receiver);

private:
    engine::Ref<engine::Object> receiverObject_;
    IMsgReceiver* receiver_;
    LogicMsgCallback callback_;
};
