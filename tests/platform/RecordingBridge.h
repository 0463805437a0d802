#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/java/JavaBridge.h"

namespace voxa::test {

// One call on the host activity.
struct RecordedCall {
    std::string method;
    std::vector<engine::JavaValue> args;  // a proxy is recorded as "proxy:<interface>"
    std::shared_ptr<engine::JavaProxyTarget> listener;
};

// A Java bridge back-end that records every call on the host activity and keeps the listener
// proxies it is given, so that a test can answer them as an SDK would: late, twice, from another
// thread, or with garbage.
class RecordingBridge final : public engine::JavaBridge {
public:
    struct State {
        std::mutex mutex;
        std::vector<RecordedCall> calls;
        bool hasActivity = true;
        bool ready = false;
        std::optional<std::string> platform = std::string("oppoAd");
    };

    RecordingBridge() : state_(std::make_shared<State>()) {}
    // Shared, so that a test keeps reading it after installing the bridge.
    const std::shared_ptr<State>& Shared() const { return state_; }

    std::string_view Name() const override { return "recording"; }
    engine::JavaClass FindClass(std::string_view name) override;
    engine::JavaObject GetStaticObjectField(const engine::JavaClass& type,
                                            std::string_view field) override;
    engine::JavaResult Call(const engine::JavaObject& target, std::string_view method,
                            const std::vector<engine::JavaArg>& args,
                            engine::JavaResultKind result) override;
    std::unique_ptr<engine::JavaProxy> MakeProxy(std::string_view interfaceName,
                                                 engine::JavaProxyHandler handler) override;

private:
    std::shared_ptr<State> state_;
};

// Reads a recording bridge's state.
class Recording {
public:
    explicit Recording(std::shared_ptr<RecordingBridge::State> state) : state_(std::move(state)) {}

    std::vector<RecordedCall> Calls() const;
    std::vector<std::string> Methods() const;
    // The listener of the last call of `method`; null when there is none.
    std::shared_ptr<engine::JavaProxyTarget> Listener(const std::string& method) const;
    void Clear();
    RecordingBridge::State& State() { return *state_; }

private:
    std::shared_ptr<RecordingBridge::State> state_;
};

}  // namespace voxa::test
