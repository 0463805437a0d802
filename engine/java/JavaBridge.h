#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/java/JavaArg.h"
#include "engine/java/JavaObject.h"
#include "engine/java/JavaProxy.h"
#include "engine/java/JavaResult.h"

namespace engine {

// The engine's way into Java: a class handle, a static-field read, a call of an object's method by
// name with boxed arguments, and interface proxies whose methods the Java side calls. Back-ends:
// JNI (a real JVM) and in-process hosts that answer the same Java-side contract in C++.
//
// Every operation may be called from any thread and never throws: a failure is logged (spdlog
// error) and answered with an empty handle or a failed JavaResult, and the game goes on.
class JavaBridge {
public:
    virtual ~JavaBridge() = default;

    // For log lines: "JNI", "desktop host".
    virtual std::string_view Name() const = 0;

    // A class or interface by binary name, dotted or slashed ("org.voxa.player.VoxaPlayer",
    // "org/voxa/player/VoxaPlayer"); empty when there is no such class.
    virtual JavaClass FindClass(std::string_view name) = 0;

    // The value of a static field of object type; null when the field is null or missing.
    virtual JavaObject GetStaticObjectField(const JavaClass& type, std::string_view field) = 0;

    // Calls `target.method(args...)`: the method whose parameters match the arguments' kinds in
    // order and whose result is of kind `result`. An exception thrown on the Java side is caught,
    // described in the result and logged.
    virtual JavaResult Call(const JavaObject& target, std::string_view method,
                            const std::vector<JavaArg>& args, JavaResultKind result) = 0;

    // An object of the Java interface `interfaceName` whose methods run `handler`. Null (and
    // logged) when there is no such interface.
    virtual std::unique_ptr<JavaProxy> MakeProxy(std::string_view interfaceName,
                                                 JavaProxyHandler handler) = 0;

    JavaResult CallVoid(const JavaObject& target, std::string_view method,
                        const std::vector<JavaArg>& args = {});
    JavaResult CallBool(const JavaObject& target, std::string_view method,
                        const std::vector<JavaArg>& args = {});
    JavaResult CallString(const JavaObject& target, std::string_view method,
                          const std::vector<JavaArg>& args = {});

    // The host activity: the current-activity static field of the engine's Java player class.
    JavaObject CurrentActivity();
};

}  // namespace engine
