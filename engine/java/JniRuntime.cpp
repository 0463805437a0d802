/*
 * Carries calls between native code and Java over one process-wide JVM. Start publishes the
 * runtime after Init has resolved the Java classes and method IDs that the other methods rely on.
 * Native callers take a JNIEnv from Env, and Java exceptions come back to them as error strings
 * through TakeException. Calls on a proxy enter at InvokeNative and go to Dispatch, which finds
 * the target by id, unboxes the arguments, invokes it and boxes the answer. The class cache and
 * the proxy table have a mutex each, and neither is held while Java or handler code runs.
 */
#include "engine/java/JniRuntime.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <exception>
#include <vector>

#include "engine/java/JavaProxyTarget.h"
#include "engine/java/Utf16.h"

namespace engine {
namespace {

constexpr jint kJniVersion = JNI_VERSION_1_6;

// A function-local static is built on first use, so it works whatever order the program's static
// objects are initialised in.
std::mutex& StartMutex() {
    static std::mutex mutex;
    return mutex;
}

// Atomic so that Running can read it without StartMutex. The pointer is stored after Init
// succeeds, so readers see null or a complete runtime.
std::atomic<JniRuntime*>& Instance() {
    static std::atomic<JniRuntime*> instance = nullptr;
    return instance;
}

// Detaches, when the thread ends, a thread that the bridge attached itself.
struct ThreadAttachment {
    JavaVM* vm = nullptr;
    ~ThreadAttachment() {
        if (vm) vm->DetachCurrentThread();
    }
};
// vm stays null on threads that the JVM knew already, and their end then detaches nothing.
thread_local ThreadAttachment attachment;

// Gives both spellings of a class one cache key: java/lang/String and java.lang.String become the
// same text.
std::string Dotted(std::string_view name) {
    std::string dotted(name);
    for (char& c : dotted)
        if (c == '/') c = '.';
    return dotted;
}

// The function behind the handler's static native method. Java gets null when no runtime is
// published or the handler throws a C++ exception.
jobject JNICALL InvokeNative(JNIEnv* env, jclass, jlong id, jstring interfaceName, jstring method,
                             jobjectArray args) {
    JniRuntime* runtime = JniRuntime::Running();
    if (!runtime) return nullptr;
    // Nothing may unwind into the JVM.
    try {
        return runtime->Dispatch(env, id, interfaceName, method, args);
    } catch (const std::exception& e) {
        spdlog::error("Java proxy call failed in native code: {}", e.what());
    } catch (...) {
        spdlog::error("Java proxy call failed in native code");
    }
    return nullptr;
}

// A local reference that goes when the scope ends.
class LocalRef {
public:
    // Takes over the reference. On an attached native thread no return to Java frees local
    // references, so without this they would pile up until the thread detaches.
    LocalRef(JNIEnv* env, jobject ref) : env_(env), ref_(ref) {}
    ~LocalRef() {
        if (ref_) env_->DeleteLocalRef(ref_);
    }
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;
    jobject Get() const { return ref_; }

private:
    JNIEnv* env_;
    jobject ref_;
};

}  // namespace

JniRuntime* JniRuntime::Start(JavaVM* vm, std::string& error) {
    // Held through Init, so threads that start together get one runtime. After a failure the
    // instance is still null and a later call may try again.
    std::lock_guard lock(StartMutex());
    std::atomic<JniRuntime*>& instance = Instance();
    if (JniRuntime* running = instance.load()) {
        if (running->vm_ == vm) return running;
        error = "this process runs its bridge on another JVM already";
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot call it.
    auto runtime = std::unique_ptr<JniRuntime>(new JniRuntime(vm));
    JNIEnv* env = runtime->Env();
    if (!env) {
        error = "the JVM does not attach this thread";
        return nullptr;
    }
    if (!runtime->Init(env, error)) return nullptr;
    // Never freed: global references and proxies may be released until the process ends.
    instance = runtime.release();
    return instance.load();
}

JniRuntime* JniRuntime::Running() {
    return Instance().load();
}

JNIEnv* JniRuntime::Env() {
    void* env = nullptr;
    const jint state = vm_->GetEnv(&env, kJniVersion);
    if (state == JNI_OK) return static_cast<JNIEnv*>(env);
    // Another state, such as an unsupported JNI version, cannot be cured by attaching.
    if (state != JNI_EDETACHED) return nullptr;
    char name[] = "voxa-native";
    JavaVMAttachArgs args{kJniVersion, name, nullptr};
    // A daemon thread does not hold up the JVM's shutdown while it is still attached.
    if (vm_->AttachCurrentThreadAsDaemon(&env, &args) != JNI_OK) {
        spdlog::error("the JVM refused to attach a native thread");
        return nullptr;
    }
    attachment.vm = vm_;
    return static_cast<JNIEnv*>(env);
}

bool JniRuntime::Init(JNIEnv* env, std::string& error) {
    const auto global = [&](const char* name) -> jclass {
        LocalRef local(env, env->FindClass(name));
        if (!local.Get()) {
            // describe_ is still null while classes are looked up, so TakeException gives its
            // fixed text here: "class org.voxa.bridge.BridgeSupport not found: a Java exception".
            error = fmt::format("class {} not found: {}", Dotted(name), TakeException(env));
            return nullptr;
        }
        return static_cast<jclass>(env->NewGlobalRef(local.Get()));
    };
    const auto method = [&](jclass type, const char* name, const char* signature,
                            bool isStatic) -> jmethodID {
        if (!type) return nullptr;
        jmethodID id = isStatic ? env->GetStaticMethodID(type, name, signature)
                                : env->GetMethodID(type, name, signature);
        if (!id && error.empty())
            error = fmt::format("method {}{} not found: {}", name, signature, TakeException(env));
        return id;
    };
    // Each class is looked up only if the one before it was found. After a failure the rest stay
    // null, method() returns null for them without calling JNI, and the first error is the one
    // reported.
    support_ = global("org/voxa/bridge/BridgeSupport");
    if (support_) handler_ = global("org/voxa/bridge/NativeInvocationHandler");
    if (handler_) integer_ = global("java/lang/Integer");
    if (integer_) boolean_ = global("java/lang/Boolean");
    if (boolean_) string_ = global("java/lang/String");
    if (string_) class_ = global("java/lang/Class");
    findClass_ = method(support_, "findClass", "(Ljava/lang/String;)Ljava/lang/Class;", true);
    staticField_ = method(support_, "staticField",
                          "(Ljava/lang/Class;Ljava/lang/String;)Ljava/lang/Object;", true);
    describe_ = method(support_, "describe", "(Ljava/lang/Throwable;)Ljava/lang/String;", true);
    newProxy_ = method(handler_, "newProxy", "(Ljava/lang/Class;J)Ljava/lang/Object;", true);
    integerValueOf_ = method(integer_, "valueOf", "(I)Ljava/lang/Integer;", true);
    intValue_ = method(integer_, "intValue", "()I", false);
    booleanValueOf_ = method(boolean_, "valueOf", "(Z)Ljava/lang/Boolean;", true);
    booleanValue_ = method(boolean_, "booleanValue", "()Z", false);
    getName_ = method(class_, "getName", "()Ljava/lang/String;", false);
    isInterface_ = method(class_, "isInterface", "()Z", false);
    if (!error.empty()) return false;

    char name[] = "invokeNative";
    // Must match the Java declaration exactly: a long, two Strings and an Object array in, an
    // Object out. The parameters of InvokeNative follow the same order after JNIEnv and jclass.
    char signature[] =
        "(JLjava/lang/String;Ljava/lang/String;[Ljava/lang/Object;)Ljava/lang/Object;";
    const JNINativeMethod natives[] = {{name, signature, reinterpret_cast<void*>(&InvokeNative)}};
    if (env->RegisterNatives(handler_, natives, 1) != JNI_OK) {
        error =
            fmt::format("the proxy handler's native method was refused: {}", TakeException(env));
        return false;
    }
    return true;
}

jstring JniRuntime::NewString(JNIEnv* env, std::string_view utf8) {
    // Goes through UTF-16 because NewStringUTF expects modified UTF-8, where U+1F600 is two
    // three-byte surrogates and not the four bytes of standard UTF-8.
    const std::u16string text = Utf8ToUtf16(utf8);
    return env->NewString(reinterpret_cast<const jchar*>(text.data()),
                          static_cast<jsize>(text.size()));
}

std::string JniRuntime::ReadString(JNIEnv* env, jstring text) {
    // A null string reads as empty, so callers that must tell the two apart have to check first.
    if (!text) return {};
    const jsize length = env->GetStringLength(text);
    std::u16string units(static_cast<std::size_t>(length), u'\0');
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
    return Utf16ToUtf8(units);
}

std::string JniRuntime::TakeException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return {};
    LocalRef thrown(env, env->ExceptionOccurred());
    // Cleared before describing, because JNI forbids most calls while an exception is pending.
    env->ExceptionClear();
    if (!describe_) return "a Java exception";
    LocalRef text(env, env->CallStaticObjectMethod(support_, describe_, thrown.Get()));
    // The describing method is Java code and may throw as well. That exception is cleared too, so
    // none is pending on return.
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return "a Java exception that could not be described";
    }
    return ReadString(env, static_cast<jstring>(text.Get()));
}

// Looks in the cache, then asks the Java side, then turns the local reference into a global one
// and stores it. Failures are not stored, so a missing class is searched for again on the next
// call.
jclass JniRuntime::FindClass(JNIEnv* env, std::string_view name, std::string& error) {
    const std::string dotted = Dotted(name);
    {
        std::lock_guard lock(classesMutex_);
        if (auto it = classes_.find(dotted); it != classes_.end()) return it->second;
    }
    // Loading runs Java code (static initialisers) that may call back into the bridge, so the
    // lock is not held meanwhile; a class loaded twice by two threads is the same class.
    LocalRef jname(env, NewString(env, dotted));
    if (!jname.Get()) {
        error = TakeException(env);
        return nullptr;
    }
    // env->FindClass would use the system class loader on an attached native thread and miss the
    // app's classes, so the lookup goes through the bridge's Java helper.
    LocalRef local(env, env->CallStaticObjectMethod(support_, findClass_, jname.Get()));
    // Also empties an old message when nothing was thrown, so the test below sees this call's
    // outcome alone.
    error = TakeException(env);
    if (!local.Get() || !error.empty()) {
        if (error.empty()) error = "no such class";
        return nullptr;
    }
    auto global = static_cast<jclass>(env->NewGlobalRef(local.Get()));
    std::lock_guard lock(classesMutex_);
    auto [it, inserted] = classes_.emplace(dotted, global);
    // Another thread stored the class first. The spare reference is deleted and both threads use
    // the stored one.
    if (!inserted) env->DeleteGlobalRef(global);
    return it->second;
}

std::string JniRuntime::ClassName(JNIEnv* env, jclass type) {
    LocalRef name(env, env->CallObjectMethod(type, getName_));
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        // A placeholder, so that a failure here leaves no exception pending and the caller still
        // has a text.
        return "?";
    }
    return ReadString(env, static_cast<jstring>(name.Get()));
}

std::string JniRuntime::ClassNameOf(JNIEnv* env, jobject object) {
    if (!object) return "null";
    LocalRef type(env, env->GetObjectClass(object));
    return ClassName(env, static_cast<jclass>(type.Get()));
}

bool JniRuntime::IsInterface(JNIEnv* env, jclass type) {
    const bool result = env->CallBooleanMethod(type, isInterface_);
    if (env->ExceptionCheck()) {
        // A failed check counts as "not an interface", with the exception dropped.
        env->ExceptionClear();
        return false;
    }
    return result;
}

jobject JniRuntime::StaticField(JNIEnv* env, jclass type, std::string_view name,
                                std::string& error) {
    LocalRef jname(env, NewString(env, name));
    if (!jname.Get()) {
        error = TakeException(env);
        return nullptr;
    }
    // The value may be null without an error, when the Java side returns null and throws nothing.
    // Callers must look at error, not only at the result.
    jobject value = env->CallStaticObjectMethod(support_, staticField_, type, jname.Get());
    error = TakeException(env);
    return value;
}

std::uint64_t JniRuntime::Register(const std::shared_ptr<JavaProxyTarget>& target) {
    std::lock_guard lock(proxiesMutex_);
    // Ids count up from 1 and are not reused, so a proxy that outlives its handler cannot reach a
    // later one.
    const std::uint64_t id = nextProxy_++;
    proxies_.emplace(id, target);
    return id;
}

void JniRuntime::Unregister(std::uint64_t id) {
    std::lock_guard lock(proxiesMutex_);
    proxies_.erase(id);
}

std::shared_ptr<JavaProxyTarget> JniRuntime::Target(std::uint64_t id) {
    std::lock_guard lock(proxiesMutex_);
    auto it = proxies_.find(id);
    // Null both for an unregistered id and for a target already destroyed. Otherwise the shared
    // pointer keeps the target alive after the lock is released.
    return it == proxies_.end() ? nullptr : it->second.lock();
}

jobject JniRuntime::NewProxy(JNIEnv* env, jclass type, std::uint64_t id, std::string& error) {
    // Java has no unsigned long, so the id travels as a signed one and Dispatch casts it back to
    // the same number.
    jobject proxy = env->CallStaticObjectMethod(handler_, newProxy_, type, static_cast<jlong>(id));
    error = TakeException(env);
    return proxy;
}

jobject JniRuntime::Box(JNIEnv* env, const JavaValue& value) {
    // Stays null when the value holds none of the three types below.
    jobject boxed = nullptr;
    if (const auto* i = std::get_if<std::int32_t>(&value))
        boxed = env->CallStaticObjectMethod(integer_, integerValueOf_, static_cast<jint>(*i));
    else if (const auto* b = std::get_if<bool>(&value))
        boxed = env->CallStaticObjectMethod(boolean_, booleanValueOf_,
                                            static_cast<jboolean>(*b ? JNI_TRUE : JNI_FALSE));
    else if (const auto* s = std::get_if<std::string>(&value))
        boxed = NewString(env, *s);
    // Out of memory: the exception stays pending for the Java caller.
    return env->ExceptionCheck() ? nullptr : boxed;
}

JavaValue JniRuntime::Unbox(JNIEnv* env, jobject value) {
    if (!value) return {};
    // An object of another class, say java.lang.Long, matches no branch and leaves this default
    // value.
    JavaValue unboxed;
    if (env->IsInstanceOf(value, string_))
        unboxed = ReadString(env, static_cast<jstring>(value));
    else if (env->IsInstanceOf(value, integer_))
        unboxed = static_cast<std::int32_t>(env->CallIntMethod(value, intValue_));
    else if (env->IsInstanceOf(value, boolean_))
        unboxed = env->CallBooleanMethod(value, booleanValue_) == JNI_TRUE;
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return {};
    }
    return unboxed;
}

void JniRuntime::DeleteGlobal(jobject ref) {
    if (!ref) return;
    // Env may attach the calling thread, so the last handle can be dropped on a native thread that
    // never used Java.
    if (JNIEnv* env = Env()) env->DeleteGlobalRef(ref);
}

jobject JniRuntime::Dispatch(JNIEnv* env, jlong id, jstring interfaceName, jstring method,
                             jobjectArray args) {
    const std::string methodName = ReadString(env, method);
    // Holding the shared pointer keeps the handler alive through the call, even if Unregister runs
    // on another thread meanwhile.
    std::shared_ptr<JavaProxyTarget> target = Target(static_cast<std::uint64_t>(id));
    if (!target) {
        spdlog::warn("Java called {}.{} on a proxy whose handler is disposed; answered null",
                     ReadString(env, interfaceName), methodName);
        return nullptr;
    }
    std::vector<JavaValue> values;
    // java.lang.reflect.Proxy passes null instead of an empty array for methods without
    // parameters.
    const jsize count = args ? env->GetArrayLength(args) : 0;
    values.reserve(static_cast<std::size_t>(count));
    for (jsize i = 0; i < count; ++i) {
        // Freed on each round, so a long argument list needs one local reference at a time.
        LocalRef arg(env, env->GetObjectArrayElement(args, i));
        values.push_back(Unbox(env, arg.Get()));
    }
    const JavaValue answer = target->Invoke(methodName, values);
    // If this was the last owner, the target is destroyed here, before Box can leave a Java
    // exception pending.
    target.reset();
    jobject boxed = Box(env, answer);
    // Out of memory: the Java caller sees the JVM's exception; nothing else can be answered.
    return boxed;
}

}  // namespace engine
