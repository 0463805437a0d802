#pragma once

#include <memory>

#include "engine/java/JavaBridge.h"

namespace AndroidInvoke {

class DesktopSdkHost;

// The engine's Java bridge answered in-process by the desktop SDK: the player class with its
// current activity, the activity's methods of the SDK contract (by name, argument kinds and
// result, as a JVM would look them up) and proxies of the two listener interfaces. A call that
// matches no method of the contract fails as a missing Java method does.
class DesktopSdkBridge final : public engine::JavaBridge {
public:
    explicit DesktopSdkBridge(std::shared_ptr<DesktopSdkHost> host);
    ~DesktopSdkBridge() override;

    std::string_view Name() const override { return "desktop host"; }
    engine::JavaClass FindClass(std::string_view name) override;
    engine::JavaObject GetStaticObjectField(const engine::JavaClass& type,
                                            std::string_view field) override;
    engine::JavaResult Call(const engine::JavaObject& target, std::string_view method,
                            const std::vector<engine::JavaArg>& args,
                            engine::JavaResultKind result) override;
    std::unique_ptr<engine::JavaProxy> MakeProxy(std::string_view interfaceName,
                                                 engine::JavaProxyHandler handler) override;

    const std::shared_ptr<DesktopSdkHost>& Host() const { return host_; }

private:
    std::shared_ptr<DesktopSdkHost> host_;
    engine::JavaObject activity_;
};

}  // namespace AndroidInvoke
