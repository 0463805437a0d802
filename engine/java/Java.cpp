#include "engine/java/Java.h"

#include <spdlog/spdlog.h>

#include <atomic>

namespace engine {
namespace {

// Stands in while no back-end is installed: every operation fails, loudly.
class AbsentJavaBridge final : public JavaBridge {
public:
    std::string_view Name() const override { return "no back-end"; }
    // JavaBridge::CurrentActivity stops at this empty class, so it logs one error here and does
    // not go on to the field.
    JavaClass FindClass(std::string_view name) override {
        spdlog::error("Java class {} asked for, but no Java back-end is installed", name);
        return {};
    }
    JavaObject GetStaticObjectField(const JavaClass&, std::string_view field) override {
        spdlog::error("Java field {} asked for, but no Java back-end is installed", field);
        return {};
    }
    JavaResult Call(const JavaObject&, std::string_view method, const std::vector<JavaArg>&,
                    JavaResultKind) override {
        spdlog::error("Java method {} called, but no Java back-end is installed", method);
        return JavaResult::Failure("no Java back-end is installed");
    }
    std::unique_ptr<JavaProxy> MakeProxy(std::string_view interfaceName,
                                         JavaProxyHandler) override {
        spdlog::error("Java proxy of {} asked for, but no Java back-end is installed",
                      interfaceName);
        return nullptr;
    }
};

std::shared_ptr<JavaBridge>& Absent() {
    static std::shared_ptr<JavaBridge> absent = std::make_shared<AbsentJavaBridge>();
    return absent;
}

std::atomic<std::shared_ptr<JavaBridge>>& Installed() {
    static std::atomic<std::shared_ptr<JavaBridge>> installed;
    return installed;
}

}  // namespace

std::shared_ptr<JavaBridge> Java::Current() {
    std::shared_ptr<JavaBridge> bridge = Installed().load();
    return bridge ? bridge : Absent();
}

bool Java::IsInstalled() {
    return Installed().load() != nullptr;
}

void Java::Install(std::unique_ptr<JavaBridge> bridge) {
    // The name is read before the pointer is moved from.
    if (bridge) spdlog::info("Java back-end: {}", bridge->Name());
    Installed().store(std::shared_ptr<JavaBridge>(std::move(bridge)));
}

}  // namespace engine
