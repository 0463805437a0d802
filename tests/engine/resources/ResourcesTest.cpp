/*
 * Checks the typed asset cache with a small asset kind whose loader counts its calls. A request
 * path is normalised and matched against the kind's suffixes, and the file found is loaded once;
 * later requests get the same shared pointer or the remembered absence. The load count, the log
 * and pointer identity tell whether a request reached the loader or was answered from the cache.
 * Counter and cache are both static, so the fixture resets them for each test.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "tests/engine/resources/ContentFolder.h"

using engine::Resources;
using engine::TextAsset;

namespace {

// A kind declared outside the resources module, as render and audio declare theirs.
struct Counted {
    // Counts calls to the loader below, failed ones included; a request answered from the cache,
    // or one with no matching file, leaves it unchanged.
    static inline int loads = 0;
    std::string file;
    std::string data;
};

}  // namespace

// The specialisation has to be seen before the first load of this type and cannot sit inside the
// unnamed namespace, which is why that is closed and reopened around it.
template <>
struct engine::AssetKind<Counted> {
    static constexpr std::string_view kName = "counted";
    static constexpr std::string_view kSuffixes[] = {".cnt", ".count.json"};
    static std::shared_ptr<const Counted> Load(const AssetFile& file) {
        ++Counted::loads;
        // A failing loader logs the reason itself and returns null; the cache then remembers the
        // failure like an absence.
        if (file.data == "broken") {
            spdlog::error("{}: broken", file.path);
            return nullptr;
        }
        return std::make_shared<const Counted>(Counted{std::string(file.path), file.data});
    }
};

namespace {

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::InitLogging(true);
        Counted::loads = 0;
    }
    engine::LogCapture log;
    voxa::test::ContentFolder content;
};

TEST_F(ResourcesTest, EachPathLoadsOnceAndSharesOneAsset) {
    content.Write("VOXA/Items/A.cnt", "a");
    auto first = Resources::Load<Counted>("VOXA/Items/A");
    ASSERT_TRUE(first);
    // The loader receives the real file with its suffix, while the cache knows the asset by the
    // request path without it.
    EXPECT_EQ(first->file, "VOXA/Items/A.cnt");
    EXPECT_EQ(Resources::Load<Counted>("VOXA/Items/A"), first);
    EXPECT_EQ(Resources::Load<Counted>("VOXA//Items/A/"), first);  // one asset per file
    EXPECT_EQ(Counted::loads, 1);
    EXPECT_EQ(Resources::PathOf(first.get()), "VOXA/Items/A");

    Resources::Clear();
    auto reloaded = Resources::Load<Counted>("VOXA/Items/A");
    // `first` is still held here, so its address cannot be reused and the inequality proves a
    // second object.
    EXPECT_NE(reloaded, first);
    EXPECT_EQ(first->data, "a");  // holders keep theirs
    EXPECT_EQ(Counted::loads, 2);
}

TEST_F(ResourcesTest, ForgettingUnheldAssetsKeepsWhatIsHeldAndOtherKinds) {
    content.Write("VOXA/Items/Held.cnt", "held");
    content.Write("VOXA/Items/Dropped.cnt", "dropped");
    content.Write("VOXA/Items/Text.txt", "text");
    auto held = Resources::Load<Counted>("VOXA/Items/Held");
    // The returned pointer dies at the end of the statement, which leaves the cache as the sole
    // owner.
    std::weak_ptr<const Counted> dropped = Resources::Load<Counted>("VOXA//Items/Dropped/");
    ASSERT_TRUE(held && !dropped.expired());
    EXPECT_FALSE(Resources::Load<Counted>("VOXA/Items/Missing"));
    std::weak_ptr<const TextAsset> text = Resources::Load<TextAsset>("VOXA/Items/Text.txt");
    ASSERT_FALSE(text.expired());
    const int loads = Counted::loads;

    // Only Dropped is counted: Held has an owner outside the cache, and the remembered absence of
    // Missing is not an asset to forget.
    EXPECT_EQ(Resources::ForgetUnheld<Counted>(), 1u);
    EXPECT_TRUE(dropped.expired()) << "only the cache held it: it is freed";
    EXPECT_FALSE(text.expired()) << "another kind stays cached";
    EXPECT_EQ(Resources::Load<Counted>("VOXA/Items/Held"), held) << "a held asset stays the same";
    EXPECT_FALSE(Resources::Load<Counted>("VOXA/Items/Missing")) << "an absence stays remembered";
    EXPECT_EQ(Counted::loads, loads);

    // Asked for again, under either spelling, the forgotten file is read again.
    auto again = Resources::Load<Counted>("VOXA//Items/Dropped/");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->data, "dropped");
    EXPECT_EQ(Resources::Load<Counted>("VOXA/Items/Dropped"), again);
    EXPECT_EQ(Resources::PathOf(again.get()), "VOXA/Items/Dropped");
    EXPECT_EQ(Counted::loads, loads + 1);
    EXPECT_EQ(Resources::ForgetUnheld<Counted>(), 0u) << "everything cached is held now";
}

TEST_F(ResourcesTest, AbsenceIsRememberedAndReportedOnce) {
    content.Write("VOXA/Items/Bad.cnt", "broken");
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(Resources::Load<Counted>("VOXA/Items/Missing"));
        EXPECT_FALSE(Resources::Load<Counted>("VOXA/Items/Bad"));
        EXPECT_FALSE(Resources::Load<Counted>("../Items/Escape"));
    }
    // Of nine requests only the first for Bad runs the loader: Missing has no file to pass on, and
    // the path with `..` is refused.
    EXPECT_EQ(Counted::loads, 1);
    EXPECT_EQ(log.Count(spdlog::level::warn), 1u);  // the missing one
    EXPECT_EQ(log.Count(spdlog::level::err), 2u);   // the broken one and the refused path
    EXPECT_TRUE(
        log.Contains("no counted at \"VOXA/Items/Missing\" (looked for VOXA/Items/Missing.cnt, "
                     "VOXA/Items/Missing.count.json)"));
    // A file that appears later is still found once the cache is cleared.
    content.Write("VOXA/Items/Missing.count.json", "late");
    // Without this the absence remembered above would still answer.
    Resources::Clear();
    EXPECT_EQ(Resources::Load<Counted>("VOXA/Items/Missing")->data, "late");
}

TEST_F(ResourcesTest, SuffixesAreTriedInOrder) {
    content.Write("VOXA/Items/Both.cnt", "first");
    content.Write("VOXA/Items/Both.count.json", "second");
    EXPECT_EQ(Resources::Load<Counted>("VOXA/Items/Both")->data, "first");
    // A folder of that name is not an asset.
    content.Write("VOXA/Items/Dir.cnt/inside.txt", "x");
    // Writing a file beneath Dir.cnt makes that a directory, so a matching name alone must not
    // count as a hit.
    EXPECT_FALSE(Resources::Load<Counted>("VOXA/Items/Dir"));
}

TEST_F(ResourcesTest, LoadAllTakesTheFolderInNameOrder) {
    content.Write("VOXA/Materials/Bg1/b.cnt", "b");
    content.Write("VOXA/Materials/Bg1/a.count.json", "a");
    content.Write("VOXA/Materials/Bg1/c.cnt", "broken");
    content.Write("VOXA/Materials/Bg1/readme.txt", "not a counted asset");
    content.Write("VOXA/Materials/Bg1/Deeper/d.cnt", "not directly in the folder");
    std::vector<std::string> seen;
    for (const auto& asset : Resources::LoadAll<Counted>("VOXA/Materials/Bg1/"))
        seen.push_back(asset->data);
    // c.cnt is tried but fails to load, so it is left out and the loop above, which dereferences
    // each entry, meets no null. The subfolder is not searched.
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b"}));
    // Each member is the same cached asset as a single load.
    EXPECT_EQ(Resources::LoadAll<Counted>("VOXA/Materials/Bg1").front(),
              Resources::Load<Counted>("VOXA/Materials/Bg1/a"));
    // One each for a, b and the failing c; neither the repeated LoadAll nor the single load adds
    // to it.
    EXPECT_EQ(Counted::loads, 3);

    log.Clear();
    EXPECT_TRUE(Resources::LoadAll<Counted>("VOXA/Materials/None").empty());
    EXPECT_TRUE(Resources::LoadAll<Counted>("VOXA/Materials/None").empty());
    EXPECT_EQ(log.Count(spdlog::level::warn), 1u);
}

// The listing names what LoadAll loads, in its order, and loads nothing itself, so a caller can
// spread the loads over frames; a missing folder lists nothing and says nothing.
TEST_F(ResourcesTest, ListAllNamesWhatLoadAllLoadsWithoutLoading) {
    content.Write("VOXA/Audios/b.cnt", "b");
    content.Write("VOXA/Audios/a.count.json", "a");
    content.Write("VOXA/Audios/a-b.cnt", "ab");
    content.Write("VOXA/Audios/a.cnt", "a again");
    content.Write("VOXA/Audios/readme.txt", "not a counted asset");
    // Sorting works on file names, suffix included: `a-b.cnt` comes before `a.cnt` because `-`
    // precedes `.` in ASCII, though the bare request `a` would sort before `a-b`.
    const std::vector<std::string> listed = Resources::ListAll<Counted>("VOXA//Audios/");
    // In file-name order, each request once though two files answer "a".
    EXPECT_EQ(listed,
              (std::vector<std::string>{"VOXA/Audios/a-b", "VOXA/Audios/a", "VOXA/Audios/b"}));
    EXPECT_EQ(Counted::loads, 0);
    EXPECT_FALSE(Resources::IsCached<Counted>("VOXA/Audios/a"));
    std::vector<std::shared_ptr<const Counted>> oneByOne;
    for (const std::string& path : listed)
        oneByOne.push_back(Resources::Load<Counted>(path));
    EXPECT_EQ(Resources::LoadAll<Counted>("VOXA/Audios"), oneByOne);
    // Four files match but only three load: the request `a` stops at a.cnt, the first suffix, and
    // the LoadAll above is served from the cache.
    EXPECT_EQ(Counted::loads, 3);
    EXPECT_TRUE(Resources::IsCached<Counted>("VOXA//Audios/a"));
    EXPECT_FALSE(Resources::Load<Counted>("VOXA/Audios/none"));
    EXPECT_FALSE(Resources::IsCached<Counted>("VOXA/Audios/none"));  // absent, not loaded

    log.Clear();
    EXPECT_TRUE(Resources::ListAll<Counted>("VOXA/Nowhere").empty());
    EXPECT_EQ(log.Count(spdlog::level::warn), 0u);
}

TEST_F(ResourcesTest, TextAssetsByExactPathOrTableSuffix) {
    content.Write("VOXA/Level.csv", "\xEF\xBB\xBFId,Name\n1,First\n");
    content.Write("VOXA/Notes", "plain");
    content.Write("VOXA/Config.json", "{}");
    // The three leading bytes are the UTF-8 byte order mark, dropped from the text; left in, they
    // would become part of the first column's name.
    EXPECT_EQ(Resources::Load<TextAsset>("VOXA/Level")->Text(), "Id,Name\n1,First\n");
    EXPECT_EQ(Resources::Load<TextAsset>("VOXA/Level")->Path(), "VOXA/Level");
    EXPECT_EQ(Resources::Load<TextAsset>("VOXA/Notes")->Text(), "plain");
    EXPECT_EQ(Resources::Load<TextAsset>("VOXA/Config.json")->Text(), "{}");
    EXPECT_EQ(Resources::Load<TextAsset>("VOXA/Config"), Resources::Load<TextAsset>("VOXA/Config"));
    // Notes has no suffix, so it loads by its exact path but is passed over when a whole folder is
    // taken.
    EXPECT_EQ(Resources::LoadAll<TextAsset>("VOXA").size(), 2u);  // Config.json and Level.csv
}

}  // namespace
