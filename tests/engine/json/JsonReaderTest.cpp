/*
 * Checks engine::ReadJson, which fills a C++ record from JSON text by member name, for records
 * whose fields are listed with VOXA_JSON_RECORD. A table of flat texts covers defaults, number
 * conversions and refusals, and the Wheel tests add nested records, arrays and the member path in
 * errors. A failed read must leave the record as it was, which both tables of bad texts check
 * against the default values. The problem goes to the error string if one is passed and to the log
 * if not.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/json/JsonReader.h"

namespace login {

// The defaults "keep" and -1 show whether a missing or null member left its field alone or reset
// it to empty or 0.
struct GetTokenSsoid {
    std::string token = "keep";
    std::string ssoid;
    int channel = -1;
    std::string adId;

    bool operator==(const GetTokenSsoid&) const = default;
};
VOXA_JSON_RECORD(GetTokenSsoid, token, ssoid, channel, adId)

}  // namespace login

namespace {

using login::GetTokenSsoid;

struct Case {
    const char* name;
    std::string text;
    bool ok;
    GetTokenSsoid expected;  // when ok
    const char* errorPart;   // when not
};

const GetTokenSsoid kDefaults;

GetTokenSsoid With(std::string token, std::string ssoid, int channel, std::string adId) {
    return {std::move(token), std::move(ssoid), channel, std::move(adId)};
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case;
// without it a failure would print the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class JsonReaderCases : public ::testing::TestWithParam<Case> {};

TEST_P(JsonReaderCases, FillsFieldsByNameOrLeavesTheRecordAlone) {
    const Case& c = GetParam();
    GetTokenSsoid record;
    std::string error;
    const bool ok = engine::ReadJson(c.text, record, &error);
    EXPECT_EQ(ok, c.ok) << error;
    if (c.ok) {
        EXPECT_EQ(record, c.expected);
        EXPECT_EQ(error, "");
    } else {
        // In StringForInt the valid ssoid comes before the bad channel, yet it must not reach the
        // record.
        EXPECT_EQ(record, kDefaults) << "a failed read changes nothing";
        EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
    }
}

// An int accepts a number without a fraction, so 2.0 reads as 2 while 1.5, true and "3" are
// refused; 3000000000 is whole but above the int maximum of 2147483647. Failing cases leave
// expected at {} because the test compares with kDefaults instead.
INSTANTIATE_TEST_SUITE_P(
    Texts, JsonReaderCases,
    ::testing::Values(
        Case{"Full", R"({"token":"t1","ssoid":"s1","channel":3,"adId":"ad"})", true,
             With("t1", "s1", 3, "ad"), ""},
        Case{"MissingMembersKeepDefaults", R"({"ssoid":"s1"})", true, With("keep", "s1", -1, ""),
             ""},
        Case{"NullMembersKeepDefaults", R"({"token":null,"ssoid":"s1","channel":null})", true,
             With("keep", "s1", -1, ""), ""},
        Case{"OtherMembersAreIgnored", R"({"adId":"a","extra":[1,{"x":2}]})", true,
             With("keep", "", -1, "a"), ""},
        Case{"WholeFloatForInt", R"({"channel":2.0})", true, With("keep", "", 2, ""), ""},
        Case{"Utf8Text", R"({"token":"游客1234","ssoid":"\u6e38\u5ba2"})", true,
             With("游客1234", "游客", -1, ""), ""},
        Case{"StringForInt", R"({"ssoid":"s1","channel":"3"})", false, {}, "'channel'"},
        Case{"NumberForString", R"({"token":12})", false, {}, "'token' must be a string"},
        Case{"BoolForInt", R"({"channel":true})", false, {}, "'channel'"},
        Case{"FractionForInt", R"({"channel":1.5})", false, {}, "'channel'"},
        Case{"IntOutOfRange", R"({"channel":3000000000})", false, {}, "out of range"},
        Case{"ObjectForString", R"({"adId":{}})", false, {}, "'adId'"},
        Case{"Garbage", "login ok", false, {}, "not JSON"},
        Case{"Truncated", R"({"ssoid":"s1",)", false, {}, "not JSON"},
        Case{"Empty", "", false, {}, "not JSON"},
        Case{"InvalidUtf8", "{\"token\":\"\xff\xfe\"}", false, {}, "not JSON"},
        Case{"Array", R"([{"ssoid":"s1"}])", false, {}, "must be an object"},
        Case{"String", R"("s1")", false, {}, "must be an object"},
        Case{"Null", "null", false, {}, "must be an object"}),
    [](const auto& info) { return info.param.name; });

struct Prize {
    std::string name;
    int count = 1;
    float weight = 1.0f;
    bool rare = false;

    bool operator==(const Prize&) const = default;
};
VOXA_JSON_RECORD(Prize, name, count, weight, rare)

struct Wheel {
    std::string title = "wheel";
    Prize first;
    // Starts non-empty so that the tests can tell replacing the list from appending to it, and an
    // untouched list from a cleared one.
    std::vector<Prize> prizes{Prize{"old"}};
    std::vector<int> days;
    std::int64_t total = 0;
    unsigned short small = 0;
    nlohmann::json extra;
};
VOXA_JSON_RECORD(Wheel, title, first, prizes, days, total, small, extra)

TEST(JsonReaderNestingTest, RecordsAndArraysOfRecords) {
    Wheel wheel;
    std::string error;
    ASSERT_TRUE(engine::ReadJson(R"({
        "first": {"name": "Minions", "rare": true},
        "prizes": [{"name": "diamond", "count": 20, "weight": 0.5}, null, {"count": 2}],
        "days": [1, 2, 3],
        "total": 9007199254740993,
        "small": 65535,
        "extra": {"any": ["thing"]}
    })",
                                 wheel, &error))
        << error;
    EXPECT_EQ(wheel.title, "wheel");
    EXPECT_EQ(wheel.first, (Prize{"Minions", 1, 1.0f, true}));
    // The null element becomes a default Prize, and the third one keeps the defaults of the
    // members it lacks. The initial "old" entry is gone.
    const std::vector<Prize> prizes{{"diamond", 20, 0.5f, false}, {}, {"", 2, 1.0f, false}};
    EXPECT_EQ(wheel.prizes, prizes);
    EXPECT_EQ(wheel.days, (std::vector<int>{1, 2, 3}));
    // This is 2^53 + 1, which a double cannot hold; a detour through floating point would give
    // 9007199254740992.
    EXPECT_EQ(wheel.total, 9007199254740993);
    EXPECT_EQ(wheel.small, 65535);
    EXPECT_EQ(wheel.extra["any"][0], "thing");
}

struct NestedError {
    const char* text;
    const char* errorPart;
};

TEST(JsonReaderNestingTest, ErrorsNameTheMemberPath) {
    // Paths join member names with dots and use zero-based indices, so a bad count in the second
    // prize is 'prizes[1].count'. For the unsigned short, 70000 is above 65535 and -1 is below 0.
    const NestedError cases[] = {
        {R"({"prizes":[{"name":"a"},{"count":"two"}]})", "'prizes[1].count'"},
        {R"({"first":{"weight":"heavy"}})", "'first.weight'"},
        {R"({"first":[]})", "'first' must be an object"},
        {R"({"prizes":{"name":"a"}})", "'prizes' must be an array"},
        {R"({"days":[1,2.5]})", "'days[1]'"},
        {R"({"small":70000})", "'small' is out of range"},
        {R"({"small":-1})", "'small' is out of range"},
    };
    for (const NestedError& c : cases) {
        Wheel wheel;
        std::string error;
        EXPECT_FALSE(engine::ReadJson(c.text, wheel, &error)) << c.text;
        EXPECT_NE(error.find(c.errorPart), std::string::npos) << c.text << ": " << error;
        // The first text has a valid prizes[0] before the bad entry, and even that one must not
        // show up here.
        EXPECT_EQ(wheel.prizes, std::vector<Prize>{Prize{"old"}}) << c.text;
    }
}

TEST(JsonReaderLogTest, WithoutAnErrorStringTheProblemIsLogged) {
    engine::LogCapture log;
    GetTokenSsoid record;
    EXPECT_FALSE(engine::ReadJson(std::string_view(R"({"channel":"x"})"), record));
    EXPECT_TRUE(log.Contains("GetTokenSsoid", spdlog::level::err));
    EXPECT_TRUE(log.Contains("'channel'", spdlog::level::err));
}

}  // namespace
