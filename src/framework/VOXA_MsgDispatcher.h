#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "framework/IMsgReceiver.h"
#include "framework/IMsgSender.h"
#include "framework/LogicMsgCallback.h"
#include "framework/MsgValue.h"

// Process-wide publish/subscribe table of logic messages, by exact, case-sensitive name. It
// outlives scenes: nothing unregisters on destruction, and the callbacks of receivers that have
// been destroyed are dropped by the next send of their message. Main thread only.
class VOXA_MsgDispatcher {
public:
    // Adds `callback` for `msgName` unless `self` has already registered an equal one (logged).
    // An empty name or an absent callback is ignored. `self` must be a live engine object: the
    // registration lasts until it is destroyed, so one without a receiver is refused (logged).
    static void RegisterLogicMsg(IMsgReceiver* self, std::string_view msgName,
                                 const LogicMsgCallback& callback);
    // Calls every callback of `msgName`, newest registration first, each with the same
    // `paramsList`. Callbacks registered while it runs wait for the next send.
    static void SendLogicMsg(IMsgSender* sender, std::string_view msgName,
                             const MsgParams& paramsList);
    // Removes the newest registration of `callback` by `self` for `msgName`, if any.
    static void RemoveRegisterLogicMsg(IMsgReceiver* self, std::string_view msgName,
                                       const LogicMsgCallback& callback);

    // The number of registrations of `msgName`; nothing when no list was ever made for it.
    static std::optional<std::size_t> HandlerCount(std::string_view msgName);
    // Forgets every registration and list (tests; the game never clears the table).
    static void Clear();
};
