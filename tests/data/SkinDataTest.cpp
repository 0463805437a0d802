/*
 * Checks the skin catalogue and the short condition texts that decide whether a skin is earned.
 * Parse turns a text such as "Level, 11" into a kind and a number, and IsMet compares that number
 * with the player's highest level or score.
 */
#include <gtest/gtest.h>

#include "data/VOXA_SkinData.h"

using Kind = SkinCondition::Kind;

TEST(SkinDataTest, CatalogueMapsEveryIdentifierToItsCondition) {
    const auto& conditions = VOXA_SkinData::GetSkinConditions();
    EXPECT_EQ(conditions.size(), 15u);
    EXPECT_EQ(conditions.at("Normal"), "");
    EXPECT_EQ(conditions.at("Tennis"), "Level, 11");
    EXPECT_EQ(conditions.at("Pikachu"), "IniScore, 50000");
    EXPECT_EQ(VOXA_SkinData::skinNameChn[7], "班马星");
    EXPECT_EQ(VOXA_SkinData::conditionsChn[11], "通过第20关");
    EXPECT_EQ(VOXA_SkinData::IndexOf("Minions"), 11);
    EXPECT_FALSE(VOXA_SkinData::IndexOf("Nobody"));
}

TEST(SkinDataTest, ConditionsAtTheirBoundaries) {
    struct Case {
        std::string condition;
        std::optional<int> highestLevel;
        std::optional<int> iniScore;
        bool met;
    };
    // A level or score that is absent does not meet a condition that asks for it, and having
    // exactly the required number is enough.
    const Case cases[] = {
        {"", std::nullopt, std::nullopt, true},  // "Normal" is owned from the first run
        {"Level, 11", 10, std::nullopt, false},      {"Level, 11", 11, std::nullopt, true},
        {"Level, 11", std::nullopt, 99999, false},  // no stored level: not met by level
        {"IniScore, 500", std::nullopt, 499, false}, {"IniScore, 500", std::nullopt, 500, true},
        {"IniScore,  500 ", 1, 500, true},  // blanks around the number are allowed
    };
    for (const Case& c : cases) {
        auto parsed = SkinCondition::Parse(c.condition);
        ASSERT_TRUE(parsed) << c.condition;
        EXPECT_EQ(parsed->IsMet({c.highestLevel, c.iniScore}), c.met)
            << "'" << c.condition << "' level " << c.highestLevel.value_or(-1) << " score "
            << c.iniScore.value_or(-1);
    }
}

TEST(SkinDataTest, MalformedConditionsAreRefused) {
    // The keyword is case-sensitive, the comma is required and only blanks may stand around the
    // number, so "Level, 1x" fails although it starts with a digit.
    for (const char* text :
         {"Level 11", "level, 11", "Level, eleven", "Score, 5", "Level,", "Level, 1x"})
        EXPECT_FALSE(SkinCondition::Parse(text)) << text;
    EXPECT_EQ(SkinCondition::Parse("Level, 81")->kind, Kind::Level);
    EXPECT_EQ(SkinCondition::Parse("Level, 81")->value, 81);
}
