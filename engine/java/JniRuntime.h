#pragma once

#include <jni.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/java/JavaValue.h"

namespace engine {

class JavaProxyTarget;

// The process's one JVM as the bridge uses it: a JNIEnv per thread, the bridge's own classes and
// methods, the classes resolved so far, and the native side of the proxies. It lives as long as
// the process, as the JVM does, so handles may be released at any time.
class JniRuntime {
public:
    // The runtime of `vm`, set up on first use on the calling thread, whose class loader must see
    // the bridge's classes (org.voxa.bridge). Null, with `error` set, when they cannot be found.
    static JniRuntime* Start(JavaVM* vm, std::string& error);
    static JniRuntime* Running();

    JavaVM* Vm() const { return vm_; }
    // The calling thread's JNIEnv. A thread the JVM does not know is attached on first use and
    // detached when it ends. Null when the JVM refuses to attach it.
    JNIEnv* Env();

    // Local reference; null (with a Java exception pending) when the JVM is out of memory.
    jstring NewString(JNIEnv* env, std::string_view utf8);
    std::string ReadString(JNIEnv* env, jstring text);
    // The pending Java exception, cleared and described in one line; empty when there is none.
    std::string TakeException(JNIEnv* env);

    // A class by dotted or slashed name, resolved through the app's class loader (so from any
    // thread) and held as a global reference for the life of the process.
    jclass FindClass(JNIEnv* env, std::string_view name, std::string& error);
    std::string ClassName(JNIEnv* env, jclass type);
    std::string ClassNameOf(JNIEnv* env, jobject object);
    bool IsInterface(JNIEnv* env, jclass type);
    // Local reference to the value of a static field; null with `error` set when it is missing.
    jobject StaticField(JNIEnv* env, jclass type, std::string_view name, std::string& error);

    // The proxy's number for the Java side; the runtime only keeps a weak pointer.
    std::uint64_t Register(const std::shared_ptr<JavaProxyTarget>& target);
    void Unregister(std::uint64_t id);
    // Local reference to a new proxy object of `type` that calls the handler registered as `id`.
    jobject NewProxy(JNIEnv* env, jclass type, std::uint64_t id, std::string& error);

    // Local reference to the boxed value (null for a null value).
    jobject Box(JNIEnv* env, const JavaValue& value);
    // Integer, Boolean and String; any other object reads as null.
    JavaValue Unbox(JNIEnv* env, jobject value);

    void DeleteGlobal(jobject ref);

    // A call made on a proxy by the Java side, from the handler's native method.
    jobject Dispatch(JNIEnv* env, jlong id, jstring interfaceName, jstring method,
                     jobjectArray args);

private:
    explicit JniRuntime(JavaVM* vm) : vm_(vm) {}
    bool Init(JNIEnv* env, std::string& error);
    std::shared_ptr<JavaProxyTarget> Target(std::uint64_t id);

    JavaVM* const vm_;

    jclass support_ = nullptr;
    jclass handler_ = nullptr;
    jclass integer_ = nullptr;
    jclass boolean_ = nullptr;
    jclass string_ = nullptr;
    jclass class_ = nullptr;
    jmethodID findClass_ = nullptr;
    jmethodID staticField_ = nullptr;
    jmethodID describe_ = nullptr;
    jmethodID newProxy_ = nullptr;
    jmethodID integerValueOf_ = nullptr;
    jmethodID intValue_ = nullptr;
    jmethodID booleanValueOf_ = nullptr;
    jmethodID booleanValue_ = nullptr;
    jmethodID getName_ = nullptr;
    jmethodID isInterface_ = nullptr;

    std::mutex classesMutex_;
    std::unordered_map<std::string, jclass> classes_;

    std::mutex proxiesMutex_;
    std::unordered_map<std::uint64_t, std::weak_ptr<JavaProxyTarget>> proxies_;
    std::uint64_t nextProxy_ = 1;
};

}  // namespace engine
