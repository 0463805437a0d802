/*
 * Keeps the process-wide table that turns an ObjectId into an object pointer. Registering takes a
 * freed slot or grows the table, releasing bumps the slot's generation, and resolving compares
 * generations, so an id held past its object's death yields null.
 */
#include "engine/core/Object.h"

#include <cassert>
#include <vector>

namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

struct SlotTable {
    std::vector<Slot> slots{Slot{}};  // slot 0 is never handed out
    std::vector<std::uint32_t> freeList;
    std::size_t live = 0;
};

SlotTable& Table() {
    static SlotTable table;
    return table;
}

}  // namespace

ObjectId ObjectSlots::Register(Object* object) {
    SlotTable& t = Table();
    std::uint32_t index;
    // The slot freed last is reused first: after slot 5 is released at generation 1, the next
    // object gets {5, 2}, while an old {5, 1} still resolves to null.
    if (!t.freeList.empty()) {
        index = t.freeList.back();
        t.freeList.pop_back();
    } else {
        index = static_cast<std::uint32_t>(t.slots.size());
        t.slots.emplace_back();
    }
    t.slots[index].object = object;
    ++t.live;
    return ObjectId{index, t.slots[index].generation};
}

void ObjectSlots::Release(ObjectId id) {
    SlotTable& t = Table();
    assert(id.index < t.slots.size() && t.slots[id.index].generation == id.generation);
    Slot& slot = t.slots[id.index];
    slot.object = nullptr;
    // Generation 0 means "null id"; skip it when the counter wraps.
    if (++slot.generation == 0) slot.generation = 1;
    t.freeList.push_back(id.index);
    --t.live;
}

Object* ObjectSlots::Resolve(ObjectId id) {
    SlotTable& t = Table();
    // A null id {0, 0} passes this bounds check and fails on the generation, as slot 0 stays at 1.
    if (id.index >= t.slots.size()) return nullptr;
    const Slot& slot = t.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

std::size_t ObjectSlots::LiveCount() {
    return Table().live;
}

}  // namespace engine
