#pragma once

#include <jni.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/java/JavaBridge.h"

namespace engine {

class JniRuntime;

// How to start the embedded JVM on desktop.
struct JvmOptions {
    // Jars and folders searched after the bridge's own classes ($VOXA_JAVA_BRIDGE_JAR, else the
    // jar built with the engine); $VOXA_JAVA_CLASS_PATH (separated by ':') comes last.
    std::vector<std::string> classPath;
    // Further JVM options, such as "-Xcheck:jni" or "-Xmx64m".
    std::vector<std::string> vmOptions;
    // The JVM library; empty: $VOXA_JVM_LIBRARY, then $JAVA_HOME's, then the JDK's found at build
    // time. It is loaded only when a JVM is started, so programs that never start one run
    // without a JDK.
    std::string jvmLibrary;
};

// The JNI back-end. One JVM serves the whole process and is never destroyed; bridges made later
// share it. Classes are resolved once and held as global references; threads that are not Java
// threads are attached on first use and detached when they end. Proxies are
// java.lang.reflect.Proxy objects whose handler (org.voxa.bridge.NativeInvocationHandler)
// answers hashCode, equals and toString itself and sends every other call here.
class JniBridge final : public JavaBridge {
public:
    // Desktop: starts the embedded JVM, or joins the one this process already runs (whose class
    // path then stays as it was). Null, with `error` set and logged, when no JVM can be started.
    static std::unique_ptr<JniBridge> StartEmbedded(const JvmOptions& options,
                                                    std::string* error = nullptr);
    // A JVM that runs already (Android: the JavaVM* of JNI_OnLoad). Call on the thread whose
    // class loader sees the app's classes (the main thread), so that they resolve from any thread.
    static std::unique_ptr<JniBridge> Attach(JavaVM* vm, std::string* error = nullptr);

    explicit JniBridge(JniRuntime& runtime) : runtime_(runtime) {}

    std::string_view Name() const override { return "JNI"; }
    JavaClass FindClass(std::string_view name) override;
    JavaObject GetStaticObjectField(const JavaClass& type, std::string_view field) override;
    JavaResult Call(const JavaObject& target, std::string_view method,
                    const std::vector<JavaArg>& args, JavaResultKind result) override;
    std::unique_ptr<JavaProxy> MakeProxy(std::string_view interfaceName,
                                         JavaProxyHandler handler) override;

    JavaVM* Vm() const;
    // The global reference behind a handle of this back-end (null for others'), for code that
    // talks JNI itself.
    static jobject Raw(const JavaObject& object);
    static jclass Raw(const JavaClass& type);

private:
    // Empty when the object argument may be passed as its declared type, else why not.
    std::string CheckObjectArg(JNIEnv* env, const JavaArg& arg);

    JniRuntime& runtime_;
};

}  // namespace engine
