#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>

// The fixed catalogue of ball skins: identifier (also the stem of the skin's resource names),
// Chinese name, unlock condition ("Level, 11", "IniScore, 500" or empty for owned) and the same
// condition as the player reads it.
class VOXA_SkinData {
public:
    // A skin's state on the skin screen.
    enum class ItemShowType { HasGet = 0, NoGet = 1, NoSale = 2 };

    static constexpr int kSkinCount = 15;
    // Slots on the skin screen; those past the skins announce more to come.
    static constexpr int itemNum = 30;

    static const std::array<std::string, kSkinCount> skinName;
    static const std::array<std::string, kSkinCount> skinNameChn;
    static const std::array<std::string, kSkinCount> conditions;
    static const std::array<std::string, kSkinCount> conditionsChn;
    // Identifier → condition, built once from the two arrays.
    static const std::map<std::string, std::string> skinCondition;

    static const std::map<std::string, std::string>& GetSkinConditions();
    // The catalogue index of a skin identifier, or nullopt.
    static std::optional<int> IndexOf(std::string_view name);
};

// One parsed unlock condition.
struct SkinCondition {
    enum class Kind { Owned, Level, IniScore };
    Kind kind = Kind::Owned;
    int value = 0;

    // Empty text is Owned; otherwise "<Level|IniScore>,<whole number>" with blanks around the
    // number allowed. nullopt (and a logged error) for anything else.
    static std::optional<SkinCondition> Parse(std::string_view text);

    // The player's progress the conditions compare with: the stored level to play next (absent
    // before the first level is passed) and the best endless score (absent when the player
    // record holds none).
    struct Progress {
        std::optional<int> highestLevel;
        std::optional<int> iniHighScore;
    };
    bool IsMet(const Progress& progress) const;
};
