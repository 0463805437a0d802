/*
 * Stands in for a JVM: lookups yield empty references, and calls are noted and answered from
 * preset values. A handler wrapped by MakeProxy reaches Call as an argument, is stored with that
 * call, and can be fetched through Listener and answered by a test. Bridge and reader share one
 * state, whose mutex guards the call list, so calls may come from other threads.
 */
#include "tests/platform/RecordingBridge.h"

namespace voxa::test {
namespace {

// Carries nothing; it only gives a handle something to hold, unlike the empty object that means no
// activity.
struct Reference final : engine::JavaReference {};

}  // namespace

engine::JavaClass RecordingBridge::FindClass(std::string_view name) {
    return engine::JavaClass(std::string(name), std::make_shared<Reference>());
}

// Class and field name are ignored: hasActivity alone decides between a fresh reference and an
// empty object.
engine::JavaObject RecordingBridge::GetStaticObjectField(const engine::JavaClass& type,
                                                         std::string_view field) {
    std::lock_guard lock(state_->mutex);
    if (!state_->hasActivity) return {};
    return engine::JavaObject(std::make_shared<Reference>());
}

engine::JavaResult RecordingBridge::Call(const engine::JavaObject& target, std::string_view method,
                                         const std::vector<engine::JavaArg>& args,
                                         engine::JavaResultKind result) {
    // Arguments are converted before the lock is taken. A call shock(5, 200) becomes the method
    // "shock" with 5 and 200 and a null listener.
    RecordedCall call{std::string(method), {}, nullptr};
    for (const engine::JavaArg& arg : args) {
        switch (arg.Kind()) {
            case engine::JavaArgKind::Int:
                call.args.emplace_back(arg.Int());
                break;
            case engine::JavaArgKind::Bool:
                call.args.emplace_back(arg.Bool());
                break;
            case engine::JavaArgKind::String:
                call.args.emplace_back(arg.String());
                break;
            case engine::JavaArgKind::Object:
                call.args.emplace_back("proxy:" + arg.TypeName());
                call.listener = arg.ProxyTarget();
                break;
        }
    }
    std::lock_guard lock(state_->mutex);
    state_->calls.push_back(std::move(call));
    // The reply depends on the wanted result kind, not on the method. A string query with no
    // platform set succeeds without a value.
    if (result == engine::JavaResultKind::Bool) return engine::JavaResult::Success(state_->ready);
    if (result == engine::JavaResultKind::String && state_->platform)
        return engine::JavaResult::Success(*state_->platform);
    return engine::JavaResult::Success();
}

std::unique_ptr<engine::JavaProxy> RecordingBridge::MakeProxy(std::string_view interfaceName,
                                                              engine::JavaProxyHandler handler) {
    // The target is shared, so a recorded call keeps it alive after the proxy's owner has let go.
    auto target =
        std::make_shared<engine::JavaProxyTarget>(std::string(interfaceName), std::move(handler));
    return std::make_unique<engine::JavaProxy>(std::move(target),
                                               engine::JavaObject(std::make_shared<Reference>()));
}

// Returns a copy, so callers can walk it without the lock while more calls arrive.
std::vector<RecordedCall> Recording::Calls() const {
    std::lock_guard lock(state_->mutex);
    return state_->calls;
}

std::vector<std::string> Recording::Methods() const {
    std::vector<std::string> methods;
    for (const auto& call : Calls())
        methods.push_back(call.method);
    return methods;
}

std::shared_ptr<engine::JavaProxyTarget> Recording::Listener(const std::string& method) const {
    const auto calls = Calls();
    // Searched from the back, so of two doLogin calls the later one's listener is returned, even
    // if it is null.
    for (auto it = calls.rbegin(); it != calls.rend(); ++it)
        if (it->method == method) return it->listener;
    return nullptr;
}

void Recording::Clear() {
    std::lock_guard lock(state_->mutex);
    state_->calls.clear();
}

}  // namespace voxa::test
