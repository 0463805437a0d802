#pragma once

#include <memory>
#include <string>

namespace engine {

// What a back-end holds for one Java reference (the JNI back-end: a global reference, released
// when the last handle that shares it goes away). Back-ends derive from it.
class JavaReference {
public:
    virtual ~JavaReference() = default;
};

// A Java object, or null. Copies share one reference; the reference is released with the last
// copy, from any thread.
class JavaObject {
public:
    JavaObject() = default;
    explicit JavaObject(std::shared_ptr<const JavaReference> reference)
        : reference_(std::move(reference)) {}

    bool IsNull() const { return reference_ == nullptr; }
    explicit operator bool() const { return reference_ != nullptr; }

    // The back-end's reference, when it is of type T (a back-end reads only its own).
    template <class T>
    const T* As() const {
        return dynamic_cast<const T*>(reference_.get());
    }
    const std::shared_ptr<const JavaReference>& Reference() const { return reference_; }

private:
    std::shared_ptr<const JavaReference> reference_;
};

// A Java class (or interface), or none. Copies share one reference.
class JavaClass {
public:
    JavaClass() = default;
    JavaClass(std::string name, std::shared_ptr<const JavaReference> reference)
        : name_(std::move(name)), reference_(std::move(reference)) {}

    bool IsNull() const { return reference_ == nullptr; }
    explicit operator bool() const { return reference_ != nullptr; }
    // Dotted binary name, "org.voxa.player.VoxaPlayer".
    const std::string& Name() const { return name_; }

    template <class T>
    const T* As() const {
        return dynamic_cast<const T*>(reference_.get());
    }
    const std::shared_ptr<const JavaReference>& Reference() const { return reference_; }

private:
    std::string name_;
    std::shared_ptr<const JavaReference> reference_;
};

}  // namespace engine
