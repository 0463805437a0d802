/*
 * Carries class lookups, field reads, method calls and proxies out through JNI. Each operation
 * gets the thread's JNIEnv from the shared runtime, opens a local frame and works with raw
 * references inside it; what outlives the operation leaves as a handle around a reference object.
 * Handles coming back in are unwrapped by type, so one of another back-end is refused before JNI
 * sees it. Call turns the argument kinds into a signature, finds the method, converts the
 * arguments, invokes it and then checks for a Java exception.
 */
#include "engine/java/JniBridge.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "engine/java/EmbeddedJvm.h"
#include "engine/java/JniReference.h"
#include "engine/java/JniRuntime.h"

namespace engine {
namespace {

// Room for the arguments' strings and the call's own references.
constexpr jint kCallFrameRefs = 8;

// Every call runs in a local frame of its own, so that threads that stay in native code (the
// main thread) never pile up local references.
class LocalFrame {
public:
    LocalFrame(JNIEnv* env, jint capacity)
        : env_(env), pushed_(env->PushLocalFrame(capacity) == 0) {}
    ~LocalFrame() {
        // A failed push left no frame to pop; popping anyway would take down the caller's frame.
        // The null argument means that no local reference is carried out, so a result must be made
        // global before the scope ends.
        if (pushed_) env_->PopLocalFrame(nullptr);
    }
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;
    bool Pushed() const { return pushed_; }

private:
    JNIEnv* env_;
    bool pushed_;
};

std::string Slashed(std::string_view name) {
    std::string slashed(name);
    for (char& c : slashed)
        if (c == '.') c = '/';
    return slashed;
}

std::string Dotted(std::string_view name) {
    std::string dotted(name);
    for (char& c : dotted)
        if (c == '/') c = '.';
    return dotted;
}

// Builds the JNI descriptor by which the method is looked up: an int, a bool and an object of
// java.lang.Object with a String result give (IZLjava/lang/Object;)Ljava/lang/String;. The match
// is exact, so an object argument's type name must be the declared parameter type, not a subclass.
std::string Signature(const std::vector<JavaArg>& args, JavaResultKind result) {
    std::string signature = "(";
    for (const JavaArg& arg : args) {
        switch (arg.Kind()) {
            case JavaArgKind::Int:
                signature += 'I';
                break;
            case JavaArgKind::Bool:
                signature += 'Z';
                break;
            case JavaArgKind::String:
                signature += "Ljava/lang/String;";
                break;
            case JavaArgKind::Object:
                signature += 'L' + Slashed(arg.TypeName()) + ';';
                break;
        }
    }
    signature += ')';
    switch (result) {
        case JavaResultKind::Void:
            signature += 'V';
            break;
        case JavaResultKind::Bool:
            signature += 'Z';
            break;
        case JavaResultKind::String:
            signature += "Ljava/lang/String;";
            break;
    }
    return signature;
}

// A null `vm` is accepted and reported as "no JVM". Whatever fails is logged here, so callers need
// not log it again; `error` may be null.
std::unique_ptr<JniBridge> BridgeOn(JavaVM* vm, std::string* error) {
    std::string why;
    JniRuntime* runtime = vm ? JniRuntime::Start(vm, why) : nullptr;
    if (!vm) why = "no JVM";
    if (!runtime) {
        spdlog::error("the JNI Java bridge cannot start: {}", why);
        if (error) *error = why;
        return nullptr;
    }
    return std::make_unique<JniBridge>(*runtime);
}

}  // namespace

std::unique_ptr<JniBridge> JniBridge::StartEmbedded(const JvmOptions& options, std::string* error) {
    std::string why;
    JavaVM* vm = EmbeddedJvm::Start(options, why);
    if (!vm) {
        spdlog::error("the JNI Java bridge cannot start: {}", why);
        if (error) *error = why;
        return nullptr;
    }
    return BridgeOn(vm, error);
}

std::unique_ptr<JniBridge> JniBridge::Attach(JavaVM* vm, std::string* error) {
    return BridgeOn(vm, error);
}

JavaVM* JniBridge::Vm() const {
    return runtime_.Vm();
}

// Null both for a null handle and for a reference of another back-end; callers that must tell the
// two apart test the handle itself.
jobject JniBridge::Raw(const JavaObject& object) {
    const auto* ref = object.As<JniReference>();
    return ref ? ref->Get() : nullptr;
}

jclass JniBridge::Raw(const JavaClass& type) {
    const auto* ref = type.As<JniReference>();
    return ref ? static_cast<jclass>(ref->Get()) : nullptr;
}

JavaClass JniBridge::FindClass(std::string_view name) {
    JNIEnv* env = runtime_.Env();
    if (!env) return {};
    LocalFrame frame(env, kCallFrameRefs);
    std::string error;
    jclass type = runtime_.FindClass(env, name, error);
    if (!type) {
        spdlog::error("Java class {} not found: {}", name, error);
        return {};
    }
    return JavaClass(Dotted(name), std::make_shared<JniReference>(runtime_, type, false));
}

JavaObject JniBridge::GetStaticObjectField(const JavaClass& type, std::string_view field) {
    jclass raw = Raw(type);
    if (!raw) {
        spdlog::error("Java field {} asked of a class that is {}", field,
                      type ? "not one of the JNI back-end" : "missing");
        return {};
    }
    JNIEnv* env = runtime_.Env();
    if (!env) return {};
    LocalFrame frame(env, kCallFrameRefs);
    std::string error;
    jobject value = runtime_.StaticField(env, raw, field, error);
    // The error text, not the null value, marks a failure: a field that holds null is an ordinary
    // empty result and is not logged.
    if (!error.empty()) {
        spdlog::error("Java field {}.{} cannot be read: {}", type.Name(), field, error);
        return {};
    }
    if (!value) return {};
    // The frame above frees local references on return, so the handle needs a global one that
    // outlasts it.
    return JavaObject(std::make_shared<JniReference>(runtime_, env->NewGlobalRef(value), true));
}

JavaResult JniBridge::Call(const JavaObject& target, std::string_view method,
                           const std::vector<JavaArg>& args, JavaResultKind result) {
    const std::string signature = Signature(args, result);
    const auto fail = [&](const std::string& why) {
        spdlog::error("Java call {}{} failed: {}", method, signature, why);
        return JavaResult::Failure(why);
    };
    const auto* self = target.As<JniReference>();
    if (!self)
        return fail(target ? "the object is not one of the JNI back-end" : "the object is null");
    JNIEnv* env = runtime_.Env();
    if (!env) return fail("this thread cannot be attached to the JVM");
    // Each String argument adds a local reference, so the room grows with the arguments: three of
    // them make 11.
    LocalFrame frame(env, kCallFrameRefs + static_cast<jint>(args.size()));
    if (!frame.Pushed()) return fail(runtime_.TakeException(env));

    jmethodID id = self->Method(env, method, signature);
    if (!id) {
        // The failed lookup may have left a Java exception pending. It is taken first, because
        // ClassNameOf goes back into the JVM, and its text gives way to the message below.
        runtime_.TakeException(env);
        return fail(fmt::format("{} has no method {}{}", runtime_.ClassNameOf(env, self->Get()),
                                method, signature));
    }
    std::vector<jvalue> values(args.size());
    for (std::size_t i = 0; i < args.size(); ++i) {
        const JavaArg& arg = args[i];
        switch (arg.Kind()) {
            case JavaArgKind::Int:
                values[i].i = arg.Int();
                break;
            case JavaArgKind::Bool:
                values[i].z = arg.Bool() ? JNI_TRUE : JNI_FALSE;
                break;
            case JavaArgKind::String:
                values[i].l = runtime_.NewString(env, arg.String());
                if (!values[i].l) return fail(runtime_.TakeException(env));
                break;
            case JavaArgKind::Object: {
                std::string why = CheckObjectArg(env, arg);
                // The check returns the rest of the sentence, and arguments count from 1 in it: a
                // wrong second one reads "argument 2 is a ..., not a ...".
                if (!why.empty()) return fail(fmt::format("argument {} {}", i + 1, why));
                values[i].l = Raw(arg.Object());
                break;
            }
        }
    }

    JavaValue value;
    switch (result) {
        case JavaResultKind::Void:
            env->CallVoidMethodA(self->Get(), id, values.data());
            break;
        case JavaResultKind::Bool:
            // The comparison yields a real bool. A bare jboolean is an unsigned 8-bit integer,
            // which the variant would store as its int alternative, and AsBool would then answer
            // false even for true.
            value = env->CallBooleanMethodA(self->Get(), id, values.data()) == JNI_TRUE;
            break;
        case JavaResultKind::String: {
            jobject text = env->CallObjectMethodA(self->Get(), id, values.data());
            // A null String leaves the value null and still counts as success; AsString then gives
            // none.
            if (text && !env->ExceptionCheck())
                value = runtime_.ReadString(env, static_cast<jstring>(text));
            break;
        }
    }
    // Checked after all three kinds of call: once Java has thrown, the returned value means
    // nothing, so it is dropped.
    if (env->ExceptionCheck()) return fail(runtime_.TakeException(env));
    return JavaResult::Success(std::move(value));
}

std::string JniBridge::CheckObjectArg(JNIEnv* env, const JavaArg& arg) {
    // Null fits any object type, so it passes without its type name being looked up.
    if (!arg.Object()) return {};
    jobject object = Raw(arg.Object());
    if (!object) return "is not an object of the JNI back-end";
    // The JVM takes an object of the wrong type on trust and breaks later; it is refused here.
    std::string error;
    jclass type = runtime_.FindClass(env, arg.TypeName(), error);
    if (!type)
        return fmt::format("names the type {}, which cannot be found: {}", arg.TypeName(), error);
    if (!env->IsInstanceOf(object, type))
        return fmt::format("is a {}, not a {}", runtime_.ClassNameOf(env, object), arg.TypeName());
    return {};
}

std::unique_ptr<JavaProxy> JniBridge::MakeProxy(std::string_view interfaceName,
                                                JavaProxyHandler handler) {
    JNIEnv* env = runtime_.Env();
    if (!env) return nullptr;
    LocalFrame frame(env, kCallFrameRefs);
    std::string error;
    jclass type = runtime_.FindClass(env, interfaceName, error);
    if (type && !runtime_.IsInterface(env, type)) error = "it is a class, not an interface";
    if (!error.empty()) {
        spdlog::error("Java proxy of {} cannot be made: {}", interfaceName, error);
        return nullptr;
    }
    auto target = std::make_shared<JavaProxyTarget>(Dotted(interfaceName), std::move(handler));
    // Registered before the Java object is made, since NewProxy needs the id. If making the object
    // fails, the entry has to be taken out again, as no proxy will be there to use it.
    const std::uint64_t id = runtime_.Register(target);
    jobject proxy = runtime_.NewProxy(env, type, id, error);
    if (!proxy) {
        runtime_.Unregister(id);
        spdlog::error("Java proxy of {} cannot be made: {}", interfaceName, error);
        return nullptr;
    }
    auto reference = std::make_shared<JniProxyReference>(runtime_, env->NewGlobalRef(proxy), id);
    return std::make_unique<JavaProxy>(std::move(target), JavaObject(std::move(reference)));
}

}  // namespace engine
