/*
 * Checks which store the static Settings calls reach and where the default data folder lies. The
 * first two tests swap the current store, through nested ScopedSettings or through Install and
 * Uninstall, and compare addresses to see that the swap is undone. The folder test drives the
 * environment through a guard object that puts the old values back, so one case cannot colour the
 * next.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "engine/settings/SettingsStore.h"

namespace {

using engine::ScopedSettings;
using engine::Settings;
using engine::SettingsStore;

TEST(SettingsFacadeTest, ScopedStoresNestAndRestoreThePreviousOne) {
    // Taken before a scope opens, so the last lines can tell that the very same store is current
    // again and that no key leaked into it.
    SettingsStore& fallback = Settings::Current();
    {
        ScopedSettings outer;
        EXPECT_EQ(&Settings::Current(), &outer.Store());
        Settings::SetInt("DiamondNum", 1);
        Settings::SetFloat("SET_MUSIC", 0.5f);
        Settings::SetString("userName", "游客1234");
        {
            ScopedSettings inner;
            // The inner store starts empty and does not look through to the outer one, so the 2
            // written here leaves the outer 1 alone.
            EXPECT_FALSE(Settings::HasKey("DiamondNum"));
            Settings::SetInt("DiamondNum", 2);
        }
        EXPECT_EQ(&Settings::Current(), &outer.Store());
        EXPECT_EQ(Settings::GetInt("DiamondNum"), 1);
        EXPECT_EQ(Settings::GetFloat("SET_MUSIC"), 0.5f);
        EXPECT_EQ(Settings::GetString("userName"), "游客1234");
        EXPECT_EQ(Settings::GetInt("Missing", 4), 4);
    }
    EXPECT_EQ(&Settings::Current(), &fallback);
    EXPECT_FALSE(Settings::HasKey("DiamondNum"));
}

TEST(SettingsFacadeTest, UninstallHandsTheStoreBack) {
    auto store = SettingsStore::InMemory();
    SettingsStore* raw = store.get();
    Settings::Install(std::move(store));
    EXPECT_EQ(&Settings::Current(), raw);
    auto back = Settings::Uninstall();
    EXPECT_EQ(back.get(), raw);
    // Current still answers with a store after the uninstall, just not this one. A second
    // Uninstall has nothing to hand over and gives null.
    EXPECT_NE(&Settings::Current(), raw);
    EXPECT_EQ(Settings::Uninstall(), nullptr);
}

// Sets a variable for the object's lifetime, or unsets it when value is null. The name is kept as
// a bare pointer and must outlive the object; the old value is copied, since a later setenv may
// invalidate what getenv returned.
class Environment {
public:
    Environment(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~Environment() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

struct DataDirCase {
    const char* voxaDataDir;
    const char* xdgDataHome;
    const char* expected;
};

TEST(DefaultDataDirTest, FollowsTheEnvironmentInOrder) {
    const Environment home("HOME", "/home/player");
    // Null means unset. An empty VOXA_DATA_DIR counts as unset too, and a relative XDG_DATA_HOME
    // is passed over in favour of the folder under HOME.
    const DataDirCase cases[] = {
        {"/srv/voxa-a", "/xdg", "/srv/voxa-a"},
        {nullptr, "/xdg", "/xdg/voxa"},
        {"", "/xdg", "/xdg/voxa"},
        {nullptr, "relative/xdg", "/home/player/.local/share/voxa"},
        {nullptr, nullptr, "/home/player/.local/share/voxa"},
    };
    for (const DataDirCase& c : cases) {
        const Environment data("VOXA_DATA_DIR", c.voxaDataDir);
        const Environment xdg("XDG_DATA_HOME", c.xdgDataHome);
        EXPECT_EQ(engine::DefaultDataDir(), std::filesystem::path(c.expected))
            << (c.voxaDataDir ? c.voxaDataDir : "-") << " "
            << (c.xdgDataHome ? c.xdgDataHome : "-");
    }
}

}  // namespace
