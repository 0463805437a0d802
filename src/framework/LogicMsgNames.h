#pragma once

#include <string_view>

// Every logic message name of the game (VOXA_MsgDispatcher).
struct LogicMsgNames {
    // The music slider of the settings screen; one float.
    static constexpr std::string_view SetBgm = "EVENTNAME_SET_BGM";
    // The effects slider of the settings screen; one float.
    static constexpr std::string_view SetSound = "EVENTNAME_SET_SOUND";
    // The debug panel's exit line; any values.
    static constexpr std::string_view DebugExitLevel = "EVENTNAME_DEBUG_EXIT_LEVEL";
    // The example scripts' round trip: "This is a test", then 1.
    static constexpr std::string_view TestMsg = "Test Msg";
};
