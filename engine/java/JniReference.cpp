/*
 * Releases what a Java handle holds when it dies, and keeps the method IDs looked up through it in
 * a map guarded by a mutex.
 */
#include "engine/java/JniReference.h"

#include "engine/java/JniRuntime.h"

namespace engine {

JniReference::~JniReference() {
    if (owned_) runtime_.DeleteGlobal(ref_);
}

jmethodID JniReference::Method(JNIEnv* env, std::string_view name,
                               std::string_view signature) const {
    std::string key;
    key.reserve(name.size() + signature.size());
    key.append(name).append(signature);
    {
        // The lock covers the map, not the JNI lookup. Two threads that miss together both look
        // up, and emplace keeps the first entry.
        std::lock_guard lock(mutex_);
        if (auto it = methods_.find(key); it != methods_.end()) return it->second;
    }
    jclass type = env->GetObjectClass(ref_);
    const std::string methodName(name);
    const std::string methodSignature(signature);
    jmethodID id = env->GetMethodID(type, methodName.c_str(), methodSignature.c_str());
    env->DeleteLocalRef(type);
    if (!id) return nullptr;
    std::lock_guard lock(mutex_);
    methods_.emplace(std::move(key), id);
    return id;
}

// Runs before the base destructor, so the id is gone before the global reference is deleted.
JniProxyReference::~JniProxyReference() {
    runtime_.Unregister(id_);
}

}  // namespace engine
