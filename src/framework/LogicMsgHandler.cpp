/*
 * Ties a registration to the engine object behind its receiver, whose id then decides whether a
 * later request names the same receiver.
 */
#include "framework/LogicMsgHandler.h"

LogicMsgHandler::LogicMsgHandler(IMsgReceiver* receiver, LogicMsgCallback callback)
    : receiverObject_(const_cast<engine::Object*>(ObjectOf(receiver))),
      receiver_(receiver),
      callback_(std::move(callback)) {}

bool LogicMsgHandler::Matches(const IMsgReceiver* receiver,
                              const LogicMsgCallback& callback) const {
    const engine::Object* object = ObjectOf(receiver);
    const engine::ObjectId id = object ? object->Id() : engine::ObjectId{};
    return id == receiverObject_.Id() && callback == callback_;
}

const engine::Object* LogicMsgHandler::ObjectOf(const IMsgReceiver* receiver) {
    // A cross-cast between unrelated bases: null unless the receiver's own class derives from
    // both.
    return dynamic_cast<const engine::Object*>(receiver);
}
