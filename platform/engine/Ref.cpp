#include "platform/engine/Ref.h"

#include <limits>
#include <vector>

namespace engine {
namespace {

struct Slot {
    Tracked* target = nullptr;
    uint32_t generation = 1;
};

// Slot 0 stays unused so that a default ObjectId never resolves.
struct SlotTable {
    std::vector<Slot> slots = std::vector<Slot>(1);
    std::vector<uint32_t> free;
};

SlotTable& Table() {
    static SlotTable table;
    return table;
}

}  // namespace

Tracked::Tracked() {
    SlotTable& table = Table();
    uint32_t index;
    if (!table.free.empty()) {
        index = table.free.back();
        table.free.pop_back();
    } else {
        index = static_cast<uint32_t>(table.slots.size());
        table.slots.emplace_back();
    }
    table.slots[index].target = this;
    _id = {index, table.slots[index].generation};
}

Tracked::~Tracked() {
    ReleaseId();
}

void Tracked::ReleaseId() {
    if (_id.generation == 0) {
        return;
    }
    SlotTable& table = Table();
    Slot& slot = table.slots[_id.index];
    slot.target = nullptr;
    // A slot whose generation would wrap is retired rather than risk an old Ref matching again.
    if (slot.generation < std::numeric_limits<uint32_t>::max()) {
        ++slot.generation;
        table.free.push_back(_id.index);
    }
    _id.generation = 0;
}

namespace detail {

Tracked* ResolveId(ObjectId id) {
    if (id.generation == 0) {
        return nullptr;
    }
    const SlotTable& table = Table();
    if (id.index >= table.slots.size()) {
        return nullptr;
    }
    const Slot& slot = table.slots[id.index];
    return slot.generation == id.generation ? slot.target : nullptr;
}

}  // namespace detail
}  // namespace engine
