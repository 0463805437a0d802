#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "engine/java/JavaObject.h"
#include "engine/java/JavaProxyTarget.h"

namespace engine {

// An object of a Java interface whose methods run a C++ handler, made by JavaBridge::MakeProxy.
// The owner keeps it for as long as the Java side may call; destroying it disposes the handler
// first (a later call from Java is answered with null and logged), so a handler may safely refer
// to things that die with the owner. hashCode, equals and toString are answered on the Java side.
class JavaProxy {
public:
    JavaProxy(std::shared_ptr<JavaProxyTarget> target, JavaObject object)
        : target_(std::move(target)), object_(std::move(object)) {}
    ~JavaProxy() { target_->Dispose(); }
    JavaProxy(const JavaProxy&) = delete;
    JavaProxy& operator=(const JavaProxy&) = delete;

    // The Java object to pass as an argument (JavaArg takes the proxy itself).
    const JavaObject& Object() const { return object_; }
    const std::shared_ptr<JavaProxyTarget>& Target() const { return target_; }
    const std::string& InterfaceName() const { return target_->InterfaceName(); }

    void Dispose() { target_->Dispose(); }
    bool IsDisposed() const { return target_->IsDisposed(); }
    std::size_t Calls() const { return target_->Calls(); }

private:
    std::shared_ptr<JavaProxyTarget> target_;
    JavaObject object_;
};

}  // namespace engine
