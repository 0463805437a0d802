/*
 * Keeps the ball skins as four parallel arrays, turns their unlock conditions from text into
 * SkinCondition values and checks those against the player's progress. One index means the same
 * skin in all four arrays, so a skin has to be added or moved at the same place in each, with
 * kSkinCount to match. Condition text goes through Parse first, and IsMet then compares the parsed
 * value.
 */
#include "data/VOXA_SkinData.h"

#include <spdlog/spdlog.h>

#include "data/CSVReader.h"

const std::array<std::string, VOXA_SkinData::kSkinCount> VOXA_SkinData::skinName = {
    "Normal", "Tennis",  "Basketball", "Football", "Watermelon", "Sailor", "EightBall", "Hb",
    "FIFA",   "Captain", "Pokemon",    "Minions",  "Pumpkin",    "Ninja",  "Pikachu"};

const std::array<std::string, VOXA_SkinData::kSkinCount> VOXA_SkinData::skinNameChn = {
    "普通",   "网球", "篮球",   "足球",   "西瓜", "水手", "黑八",  "班马星",
    "冠军队", "队长", "精灵球", "小黄球", "南瓜", "忍者", "比卡超"};

// A Level number is one above the level named to the player: progress holds the level to play
// next, so passing level 10 stores 11 and meets "Level, 11".
const std::array<std::string, VOXA_SkinData::kSkinCount> VOXA_SkinData::conditions = {
    "",
    "Level, 11",
    "IniScore, 1000",
    "Level, 31",
    "Level, 51",
    "IniScore, 500",
    "IniScore, 1500",
    "IniScore, 3000",
    "IniScore, 5000",
    "IniScore, 10000",
    "IniScore, 20000",
    "Level, 21",
    "Level, 61",
    "Level, 81",
    "IniScore, 50000"};

const std::array<std::string, VOXA_SkinData::kSkinCount> VOXA_SkinData::conditionsChn = {
    "无",
    "通过第10关",
    "无尽模式达到1000分",
    "通过第30关",
    "通过第50关",
    "无尽模式达到500分",
    "无尽模式达到1500分",
    "无尽模式达到3000分",
    "无尽模式达到5000分",
    "无尽模式达到10000分",
    "无尽模式达到20000分",
    "通过第20关",
    "通过第60关",
    "通过第80关",
    "无尽模式达到50000分"};

namespace {

// Two skins with one name would share an entry, and the later condition would win.
std::map<std::string, std::string> ConditionsByName() {
    std::map<std::string, std::string> byName;
    for (int i = 0; i < VOXA_SkinData::kSkinCount; ++i)
        byName[VOXA_SkinData::skinName[i]] = VOXA_SkinData::conditions[i];
    return byName;
}

}  // namespace

// Defined after the arrays it is built from, which this file initialises first.
const std::map<std::string, std::string> VOXA_SkinData::skinCondition = ConditionsByName();

const std::map<std::string, std::string>& VOXA_SkinData::GetSkinConditions() {
    return skinCondition;
}

std::optional<int> VOXA_SkinData::IndexOf(std::string_view name) {
    for (int i = 0; i < kSkinCount; ++i)
        if (skinName[i] == name) return i;
    return std::nullopt;
}

// "Level, 11" splits at the comma into the kind "Level" and the number text " 11". The kind must
// match exactly, so a blank before the comma makes it unknown.
std::optional<SkinCondition> SkinCondition::Parse(std::string_view text) {
    if (text.empty()) return SkinCondition{};
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) {
        spdlog::error("Skin condition '{}' has no comma", text);
        return std::nullopt;
    }
    const std::string_view kind = text.substr(0, comma);
    SkinCondition condition;
    if (kind == "Level") {
        condition.kind = Kind::Level;
    } else if (kind == "IniScore") {
        condition.kind = Kind::IniScore;
    } else {
        spdlog::error("Skin condition '{}' names an unknown kind", text);
        return std::nullopt;
    }
    const std::optional<std::int32_t> number = CSVReader::ParseInt(text.substr(comma + 1));
    if (!number) {
        spdlog::error("Skin condition '{}' has no whole number", text);
        return std::nullopt;
    }
    condition.value = *number;
    return condition;
}

// Absent progress meets no Level or IniScore condition, not even one with the value 0.
bool SkinCondition::IsMet(const Progress& progress) const {
    switch (kind) {
        case Kind::Owned:
            return true;
        case Kind::Level:
            return progress.highestLevel && *progress.highestLevel >= value;
        case Kind::IniScore:
            return progress.iniHighScore && *progress.iniHighScore >= value;
    }
    return false;
}
