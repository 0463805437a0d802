#pragma once

#include <jni.h>

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/java/JavaObject.h"

namespace engine {

class JniRuntime;

// A global reference of the JNI back-end behind a JavaObject or JavaClass. An owned reference is
// deleted with the last handle; class references belong to the runtime's cache.
class JniReference : public JavaReference {
public:
    JniReference(JniRuntime& runtime, jobject global, bool owned)
        : runtime_(runtime), ref_(global), owned_(owned) {}
    ~JniReference() override;
    JniReference(const JniReference&) = delete;
    JniReference& operator=(const JniReference&) = delete;

    jobject Get() const { return ref_; }

    // The instance method `name` with `signature` of this object's class, looked up once. Null,
    // with the JVM's NoSuchMethodError pending, when there is none.
    jmethodID Method(JNIEnv* env, std::string_view name, std::string_view signature) const;

protected:
    JniRuntime& runtime_;

private:
    const jobject ref_;
    const bool owned_;
    mutable std::mutex mutex_;
    mutable std::unordered_map<std::string, jmethodID> methods_;
};

// A proxy object; its handler leaves the runtime's registry with the last handle.
class JniProxyReference final : public JniReference {
public:
    JniProxyReference(JniRuntime& runtime, jobject global, std::uint64_t id)
        : JniReference(runtime, global, true), id_(id) {}
    ~JniProxyReference() override;

private:
    const std::uint64_t id_;
};

}  // namespace engine
