#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "engine/java/JavaObject.h"
#include "engine/java/JavaProxy.h"

namespace engine {

enum class JavaArgKind { Int, Bool, String, Object };

// One boxed argument of a Java call: a Java int, a boolean, a string (UTF-8) or an object of a
// named type (a proxy is an object of its interface). The kinds choose the method's signature:
// I, Z, Ljava/lang/String; and L<type>;. Other C++ types do not convert silently.
class JavaArg {
public:
    JavaArg(std::int32_t value) : value_(value) {}
    JavaArg(bool value) : value_(value) {}
    JavaArg(std::string value) : value_(std::move(value)) {}
    JavaArg(std::string_view value) : value_(std::string(value)) {}
    JavaArg(const char* value) : value_(std::string(value)) {}
    // Keeps the proxy's target so that a back-end may hold on to it after the call.
    JavaArg(const JavaProxy& proxy)
        : value_(ObjectValue{proxy.Object(), proxy.InterfaceName(), proxy.Target()}) {}
    template <class T>
    JavaArg(T) = delete;

    // An object argument declared as `typeName` (dotted, "java.lang.Object") in the signature.
    static JavaArg ObjectOf(JavaObject object, std::string typeName);

    JavaArgKind Kind() const;
    std::int32_t Int() const { return std::get<std::int32_t>(value_); }
    bool Bool() const { return std::get<bool>(value_); }
    const std::string& String() const { return std::get<std::string>(value_); }
    const JavaObject& Object() const { return std::get<ObjectValue>(value_).object; }
    const std::string& TypeName() const { return std::get<ObjectValue>(value_).typeName; }
    // The proxy's target when the argument is a proxy, else null.
    const std::shared_ptr<JavaProxyTarget>& ProxyTarget() const {
        return std::get<ObjectValue>(value_).proxy;
    }

private:
    struct ObjectValue {
        JavaObject object;
        std::string typeName;
        std::shared_ptr<JavaProxyTarget> proxy;
    };
    explicit JavaArg(ObjectValue value) : value_(std::move(value)) {}

    std::variant<std::int32_t, bool, std::string, ObjectValue> value_;
};

}  // namespace engine
