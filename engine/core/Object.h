#pragma once

#include <cstdint>
#include <functional>

namespace engine {

// Identity of an engine object: a slot in the process-wide object table and the generation that
// the slot had when the object took it. A destroyed object releases its slot, which bumps the
// generation, so stale ids resolve to nothing.
struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    bool IsNull() const { return generation == 0; }
    friend bool operator==(ObjectId, ObjectId) = default;
};

class Object;

// The table behind every ObjectId. Main thread only.
class ObjectSlots {
public:
    static ObjectId Register(Object* object);
    static void Release(ObjectId id);
    static Object* Resolve(ObjectId id);
    static std::size_t LiveCount();
};

// Base of everything a Ref<T> can point at (scene objects and components).
class Object {
public:
    Object() : id_(ObjectSlots::Register(this)) {}
    virtual ~Object() { ObjectSlots::Release(id_); }

    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return id_; }

private:
    ObjectId id_;
};

}  // namespace engine

template <>
struct std::hash<engine::ObjectId> {
    std::size_t operator()(engine::ObjectId id) const noexcept {
        return (static_cast<std::size_t>(id.index) << 32) ^ id.generation;
    }
};
