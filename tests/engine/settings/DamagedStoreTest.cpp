#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Log.h"
#include "engine/settings/SettingsStore.h"
#include "tests/engine/settings/StoreFiles.h"
#include "tests/support/TempDir.h"

namespace {

using engine::SettingsStore;
using voxa::test::TempDir;

struct Damage {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
};

void NotADatabase(const std::filesystem::path& file) {
    std::string text;
    for (int i = 0; i < 200; ++i)
        text += "DiamondNum=120\n";
    voxa::test::WriteBytes(file, text);
}

// A real store whose third page is overwritten: the header still reads well.
void BrokenPage(const std::filesystem::path& file) {
    {
        auto store = SettingsStore::Open(file);
        for (int i = 0; i < 300; ++i)
            store->SetString("item" + std::to_string(i) + "_Mask", std::string(100, 'x'));
    }
    std::string bytes = voxa::test::ReadBytes(file);
    constexpr std::size_t kPage = 4096;
    ASSERT_GT(bytes.size(), 4 * kPage);
    for (std::size_t i = 2 * kPage; i < 3 * kPage; ++i)
        bytes[i] = static_cast<char>(0xA5 ^ i);
    voxa::test::WriteBytes(file, bytes);
}

void PrintTo(const Damage& d, std::ostream* os) {
    *os << d.name;
}

class DamagedStoreTest : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedStoreTest, IsMovedAsideAndAFreshStoreStarts) {
    TempDir dir;
    const auto file = dir / "settings.db";
    GetParam().make(file);
    const std::string original = voxa::test::ReadBytes(file);
    {
        engine::LogCapture log;
        auto store = SettingsStore::Open(file);
        EXPECT_TRUE(store->IsPersistent());
        EXPECT_TRUE(store->All().empty());

        const auto moved = voxa::test::FilesStartingWith(dir.Path(), "settings.db.corrupt-");
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_EQ(voxa::test::ReadBytes(moved[0]), original);
        EXPECT_TRUE(log.Contains(file.string(), spdlog::level::err));
        EXPECT_TRUE(log.Contains(moved[0].string(), spdlog::level::err));
        store->SetString("userName", "游客1234");
    }
    engine::LogCapture log;
    auto reopened = SettingsStore::Open(file);
    EXPECT_EQ(reopened->GetString("userName"), "游客1234");
    EXPECT_EQ(log.Count(spdlog::level::err), 0u);
    EXPECT_EQ(voxa::test::FilesStartingWith(dir.Path(), "settings.db.corrupt-").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedStoreTest,
                         ::testing::Values(Damage{"NotADatabase", NotADatabase},
                                           Damage{"BrokenPage", BrokenPage}),
                         [](const auto& info) { return info.param.name; });

// A second damaged store the same second does not overwrite the first one moved aside.
TEST(DamagedStoreNamesTest, EveryDamagedFileKeepsItsOwnName) {
    TempDir dir;
    const auto file = dir / "settings.db";
    for (int i = 0; i < 2; ++i) {
        NotADatabase(file);
        SettingsStore::Open(file);
    }
    EXPECT_EQ(voxa::test::FilesStartingWith(dir.Path(), "settings.db.corrupt-").size(), 2u);
}

}  // namespace
