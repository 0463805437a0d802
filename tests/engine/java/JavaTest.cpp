/*
 * Checks how the process-wide Java back-end is installed, replaced and looked up, using a stub
 * bridge and no JVM. Java::Install sets what later Java::Current calls return, and installing null
 * removes it, after which Current still gives a bridge, one whose operations fail and log. Both
 * tests end with no back-end installed, so the stub is not left behind for other tests.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/java/Java.h"

namespace {

// Answers every call with the method's name, to see which back-end is current.
class NamingBridge final : public engine::JavaBridge {
public:
    std::string_view Name() const override { return "naming"; }
    engine::JavaClass FindClass(std::string_view) override { return {}; }
    engine::JavaObject GetStaticObjectField(const engine::JavaClass&, std::string_view) override {
        return {};
    }
    engine::JavaResult Call(const engine::JavaObject&, std::string_view method,
                            const std::vector<engine::JavaArg>&, engine::JavaResultKind) override {
        return engine::JavaResult::Success(std::string(method));
    }
    std::unique_ptr<engine::JavaProxy> MakeProxy(std::string_view,
                                                 engine::JavaProxyHandler) override {
        return nullptr;
    }
};

TEST(JavaTest, WithoutABackEndEveryOperationFailsAndLogs) {
    // Clears whatever an earlier test in the same process may have installed.
    engine::Java::Install(nullptr);
    engine::LogCapture log;
    auto java = engine::Java::Current();
    ASSERT_NE(java, nullptr);
    EXPECT_FALSE(engine::Java::IsInstalled());
    EXPECT_FALSE(java->CurrentActivity());
    const engine::JavaResult ready = java->CallBool({}, "isReady");
    EXPECT_FALSE(ready.ok);
    EXPECT_FALSE(ready.AsBool());
    EXPECT_EQ(java->MakeProxy("org.example.Listener", nullptr), nullptr);
    EXPECT_TRUE(log.Contains("no Java back-end", spdlog::level::err));
}

TEST(JavaTest, TheInstalledBackEndIsCurrentAndOutlivesItsReplacementWhileHeld) {
    engine::Java::Install(std::make_unique<NamingBridge>());
    // Shares ownership of the bridge, so Name() can still be called after the Install below has
    // removed it from Java.
    std::shared_ptr<engine::JavaBridge> held = engine::Java::Current();
    EXPECT_EQ(held->CallString({}, "queryPlatform").AsString(), "queryPlatform");
    engine::Java::Install(nullptr);
    EXPECT_FALSE(engine::Java::IsInstalled());
    EXPECT_EQ(held->Name(), "naming");
}

}  // namespace
