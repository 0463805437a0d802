#pragma once

#include <string>
#include <string_view>

// Every key the game keeps in the settings store. Each key holds one type only (noted after it);
// nothing is ever deleted, and every value is written at the moment it changes.
namespace SettingsKeys {

inline constexpr std::string_view DiamondNum = "DiamondNum";                         // int
inline constexpr std::string_view HighestLevel = "HighestLevel";                     // int
inline constexpr std::string_view PlayerHighestScore = "playerHighestScore";         // int
inline constexpr std::string_view PlayerIniHighScr = "PlayerIniHighScr";             // int
inline constexpr std::string_view WeekIniHighScr = "WeekIniHighScr";                 // string
inline constexpr std::string_view UserName = "userName";                             // string
inline constexpr std::string_view UserId = "userID";                                 // int
inline constexpr std::string_view Sex = "SET_SEX";                                   // int
inline constexpr std::string_view HeadImgUrl = "userHeadImgUrl";                     // string
inline constexpr std::string_view Music = "SET_MUSIC";                               // float
inline constexpr std::string_view Sound = "SET_SOUND";                               // float
inline constexpr std::string_view StoryMissionDisplayed = "Story_MissionDisplayed";  // int
inline constexpr std::string_view SignNum = "SignNum";                               // int
inline constexpr std::string_view SignDate = "SignDate";                             // string
inline constexpr std::string_view LotteryFrequency = "LotteryFrequency";             // int
inline constexpr std::string_view Year = "Year";                                     // int
inline constexpr std::string_view Month = "Month";                                   // int
inline constexpr std::string_view Day = "Day";                                       // int
inline constexpr std::string_view CurrentSkinIndex = "CurrentSkinIndex";             // int
inline constexpr std::string_view IsOpendLuckyBox = "isOpendLuckyBox";               // int

// Per skin (by its catalogue identifier).
inline std::string SkinUnlockShow(std::string_view skin) {  // int
    return "SkinUnlockShow_" + std::string(skin);
}
inline std::string SkinUnlockHasShown(std::string_view skin) {  // int
    return "SkinUnlockHasShown_" + std::string(skin);
}
inline std::string LimitSkin(std::string_view skin) {  // string: deadline, local date and time
    return "LimitSkin_" + std::string(skin);
}
inline std::string LimitTime(std::string_view skin) {  // float: seconds left
    return "LimitTime_" + std::string(skin);
}

// Display flags of the skin screen's item i (0 to 29), each an int; `flag` is one of "_Mask",
// "_Lock", "_Tick", "_Ball", "_Come".
inline std::string ItemFlag(int item, std::string_view flag) {
    return "item" + std::to_string(item) + std::string(flag);
}

// The guest name prefix of a fresh player.
inline constexpr std::string_view GuestPrefix = "游客";

}  // namespace SettingsKeys
