/*
 * Answers the engine's Java calls on the desktop by looking them up in a table of the host
 * activity's methods and running the entry on DesktopSdkHost. A caller gets the player class from
 * FindClass, the activity from GetStaticObjectField, and then passes that handle to Call. A call
 * must agree with its entry in name, argument count, argument kinds and result kind; otherwise it
 * is logged and comes back as a failure. MakeProxy serves the way back: it binds a handler to a
 * listener interface, and Call hands the proxy's target to the host.
 */
#include "platform/DesktopSdkBridge.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <functional>

#include "engine/java/Java.h"
#include "platform/DesktopSdkHost.h"
#include "platform/SdkNames.h"

namespace AndroidInvoke {
namespace {

using engine::JavaArg;
using engine::JavaArgKind;
using engine::JavaResult;
using engine::JavaResultKind;
using engine::JavaValue;

// What a handle of this back-end refers to.
struct DesktopReference final : engine::JavaReference {
    // Every handle made here has the same C++ type, so the kind is what tells the activity from a
    // proxy or a class when one is used as a target.
    enum class Kind { PlayerClass, Interface, Activity, Proxy };
    DesktopReference(Kind kind, std::string name) : kind(kind), name(std::move(name)) {}
    Kind kind;
    std::string name;
};

// Both listeners arrive as Object arguments and differ only in their interface name, so each needs
// a value of its own.
enum class Param { Int, String, RewardListener, ApiListener };

using Args = std::vector<JavaArg>;
using Host = DesktopSdkHost;

// One method of the host activity, as the SDK declares it.
struct Method {
    // Compared exactly, capitals included: "ShowBannerAd" but "closeBannerAd", as AndroidManager
    // sends them.
    const char* name;
    std::vector<Param> params;
    JavaResultKind result;
    // Runs only after Matches has accepted the arguments, so the entries index and read them
    // without testing again.
    std::function<JavaValue(Host&, const Args&)> run;
};

// Adapts a callable that returns nothing to the signature `run` needs, by answering an empty
// JavaValue after it.
template <class F>
std::function<JavaValue(Host&, const Args&)> Void(F f) {
    return [f](Host& host, const Args& args) {
        f(host, args);
        return JavaValue{};
    };
}

const std::vector<Method>& Contract() {
    using R = JavaResultKind;
    using P = Param;
    // Built on the first call and kept for the process, so the returned reference stays valid. The
    // host is passed in at each run and not stored. A new activity call in AndroidManager needs an
    // entry here with the same parameters and result kind, or Call will refuse it.
    static const std::vector<Method> methods = {
        {"ShowRewardVideoAd", {P::RewardListener}, R::Void, Void([](Host& h, const Args& a) {
             // The host receives the proxy's target, which carries the handler its answer has to
             // reach.
             h.ShowRewardVideoAd(a[0].ProxyTarget());
         })},
        {"ShowBannerAd", {}, R::Void, Void([](Host& h, const Args&) { h.ShowBannerAd(); })},
        {"ShowNativeBannerAd", {P::Int}, R::Void, Void([](Host& h, const Args& a) {
             h.ShowNativeBannerAd(a[0].Int());
         })},
        {"closeBannerAd", {}, R::Void, Void([](Host& h, const Args&) { h.closeBannerAd(); })},
        {"ShowInterstitialAd", {}, R::Void, Void([](Host& h, const Args&) {
             h.ShowInterstitialAd();
         })},
        {"ShowNativeInterstitialAd", {}, R::Void, Void([](Host& h, const Args&) {
             h.ShowNativeInterstitialAd();
         })},
        {"ShowSplashAd", {}, R::Void, Void([](Host& h, const Args&) { h.ShowSplashAd(); })},
        {"ShowNativeAd",
         {P::Int, P::Int, P::Int, P::Int},
         R::Void,
         Void([](Host& h, const Args& a) {
             h.ShowNativeAd(a[0].Int(), a[1].Int(), a[2].Int(), a[3].Int());
         })},
        {"ShowNativeAdV2",
         {P::Int, P::Int, P::Int, P::Int},
         R::Void,
         Void([](Host& h, const Args& a) {
             h.ShowNativeAdV2(a[0].Int(), a[1].Int(), a[2].Int(), a[3].Int());
         })},
        {"closeNativeAd", {}, R::Void, Void([](Host& h, const Args&) { h.closeNativeAd(); })},
        {"showToast", {P::String}, R::Void, Void([](Host& h, const Args& a) {
             h.showToast(a[0].String());
         })},
        {"shock", {P::Int, P::Int}, R::Void, Void([](Host& h, const Args& a) {
             // Strength, then time, in the order AndroidManager::Shock sends them.
             h.shock(a[0].Int(), a[1].Int());
         })},
        {"isReady", {}, R::Bool, [](Host& h, const Args&) { return JavaValue{h.isReady()}; }},
        {"doLogin", {P::ApiListener}, R::Void, Void([](Host& h, const Args& a) {
             h.doLogin(a[0].ProxyTarget());
         })},
        {"doGetTokenAndSsoid", {P::ApiListener}, R::Void, Void([](Host& h, const Args& a) {
             h.doGetTokenAndSsoid(a[0].ProxyTarget());
         })},
        {"doGetUserInfo", {P::ApiListener}, R::Void, Void([](Host& h, const Args& a) {
             h.doGetUserInfo(a[0].ProxyTarget());
         })},
        {"doExit", {P::ApiListener}, R::Void, Void([](Host& h, const Args& a) {
             h.doExit(a[0].ProxyTarget());
         })},
        {"jumpLeisureSubject", {}, R::Void, Void([](Host& h, const Args&) {
             h.jumpLeisureSubject();
         })},
        {"showPrivacyPolicy", {}, R::Void, Void([](Host& h, const Args&) {
             h.showPrivacyPolicy();
         })},
        {"showUserAgreement", {}, R::Void, Void([](Host& h, const Args&) {
             h.showUserAgreement();
         })},
        {"queryPlatform",
         {},
         R::String,
         [](Host& h, const Args&) { return JavaValue{h.queryPlatform()}; }},
    };
    return methods;
}

// Kinds have to be equal, with no conversion: a Bool argument matches none of these parameters.
bool Matches(Param param, const JavaArg& arg) {
    switch (param) {
        case Param::Int:
            return arg.Kind() == JavaArgKind::Int;
        case Param::String:
            return arg.Kind() == JavaArgKind::String;
        case Param::RewardListener:
            return arg.Kind() == JavaArgKind::Object && arg.TypeName() == kRewardListenerInterface;
        case Param::ApiListener:
            return arg.Kind() == JavaArgKind::Object &&
                   arg.TypeName() == kUserCenterApiListenerInterface;
    }
    return false;
}

bool Matches(const Method& m, std::string_view name, const Args& args, JavaResultKind result) {
    // The sizes are compared before the loop, which indexes m.params by the position in args.
    // Asking for isReady with a Void result fails here, although its name and its empty argument
    // list agree.
    if (name != m.name || args.size() != m.params.size() || result != m.result) return false;
    for (std::size_t i = 0; i < args.size(); ++i)
        if (!Matches(m.params[i], args[i])) return false;
    return true;
}

// Lets callers write a class name with slashes or dots: "a/b/C" becomes "a.b.C", and a dotted name
// is unchanged.
std::string Dotted(std::string_view name) {
    std::string dotted(name);
    std::replace(dotted.begin(), dotted.end(), '/', '.');
    return dotted;
}

// Spells a call as it was asked for, for the error text. A call to shock with two ints and a Void
// result reads "shock(int, int) -> void"; the comma is put before each argument but the first.
std::string Signature(std::string_view method, const Args& args, JavaResultKind result) {
    std::string text = fmt::format("{}(", method);
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i) text += ", ";
        switch (args[i].Kind()) {
            case JavaArgKind::Int:
                text += "int";
                break;
            case JavaArgKind::Bool:
                text += "boolean";
                break;
            case JavaArgKind::String:
                text += "String";
                break;
            case JavaArgKind::Object:
                text += args[i].TypeName();
                break;
        }
    }
    const char* resultName = result == JavaResultKind::Bool     ? "boolean"
                             : result == JavaResultKind::String ? "String"
                                                                : "void";
    return text + ") -> " + resultName;
}

JavaResult Fail(std::string error) {
    // Logged first, because the next line moves the text into the result.
    spdlog::error("Java bridge (desktop host): {}", error);
    return JavaResult::Failure(std::move(error));
}

}  // namespace

// One activity handle is made for the bridge's whole life, and each lookup of the field returns
// that same one.
DesktopSdkBridge::DesktopSdkBridge(std::shared_ptr<DesktopSdkHost> host)
    : host_(std::move(host)),
      activity_(std::make_shared<DesktopReference>(DesktopReference::Kind::Activity,
                                                   "desktop host activity")) {}

DesktopSdkBridge::~DesktopSdkBridge() = default;

engine::JavaClass DesktopSdkBridge::FindClass(std::string_view name) {
    const std::string dotted = Dotted(name);
    // The player class gets its own kind because GetStaticObjectField accepts no other; an
    // interface found below has no static field to give.
    if (dotted == engine::Java::kPlayerClass)
        return engine::JavaClass(dotted, std::make_shared<DesktopReference>(
                                             DesktopReference::Kind::PlayerClass, dotted));
    if (dotted == kRewardListenerInterface || dotted == kUserCenterApiListenerInterface)
        return engine::JavaClass(
            dotted, std::make_shared<DesktopReference>(DesktopReference::Kind::Interface, dotted));
    spdlog::error("Java bridge (desktop host): no class {}", dotted);
    return {};
}

engine::JavaObject DesktopSdkBridge::GetStaticObjectField(const engine::JavaClass& type,
                                                          std::string_view field) {
    const auto* ref = type.As<DesktopReference>();
    if (ref && ref->kind == DesktopReference::Kind::PlayerClass &&
        field == engine::Java::kCurrentActivityField)
        return activity_;
    // A null class is named in words, so that Name is not asked of it.
    spdlog::error("Java bridge (desktop host): no static field {} on {}", field,
                  type ? type.Name() : std::string("a null class"));
    return {};
}

JavaResult DesktopSdkBridge::Call(const engine::JavaObject& target, std::string_view method,
                                  const std::vector<JavaArg>& args, JavaResultKind result) {
    const auto* ref = target.As<DesktopReference>();
    // The kind is tested as well as the type, so a proxy's handle is refused as a target even
    // though it is a DesktopReference too.
    if (!ref || ref->kind != DesktopReference::Kind::Activity)
        return Fail(fmt::format("{} called on {}", method,
                                target ? "an object that is not the host activity" : "null"));
    const auto& contract = Contract();
    // Each name appears once in the table, so at most one entry can match and the order of entries
    // does not matter.
    const auto found = std::find_if(contract.begin(), contract.end(), [&](const Method& m) {
        return Matches(m, method, args, result);
    });
    // A known name with the wrong arguments or result kind ends here just as an unknown name does;
    // the signature in the message shows which call was tried.
    if (found == contract.end())
        return Fail(
            fmt::format("the host activity has no method {}", Signature(method, args, result)));
    // The entry runs within this call, so isReady and queryPlatform return their value at once,
    // while listener methods return an empty one.
    return JavaResult::Success(found->run(*host_, args));
}

std::unique_ptr<engine::JavaProxy> DesktopSdkBridge::MakeProxy(std::string_view interfaceName,
                                                               engine::JavaProxyHandler handler) {
    const std::string dotted = Dotted(interfaceName);
    // Only the two listener interfaces can be implemented. The null returned for others is what
    // SendWithProxy tests for before it stores a request.
    if (dotted != kRewardListenerInterface && dotted != kUserCenterApiListenerInterface) {
        spdlog::error("Java bridge (desktop host): no interface {}", dotted);
        return nullptr;
    }
    // The name is copied and the handler moved, since the name is needed again for the handle
    // below. The proxy then takes both: the target for answers, the handle for passing it as an
    // argument.
    auto target = std::make_shared<engine::JavaProxyTarget>(dotted, std::move(handler));
    engine::JavaObject object(
        std::make_shared<DesktopReference>(DesktopReference::Kind::Proxy, dotted));
    return std::make_unique<engine::JavaProxy>(std::move(target), std::move(object));
}

}  // namespace AndroidInvoke
