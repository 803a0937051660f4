/*
 * Hands out ids for living objects and finds objects by them. A slot is reused after its object
 * ends, but with a higher generation, so an old id no longer matches. `Retire` frees the slot at
 * once and queues the memory, which `Sweep` deletes later.
 */
#include "engine/core/handle.h"

#include <memory>
#include <utility>
#include <vector>

namespace Engine {
namespace {

// An id is a slot's index in the low bits and the slot's generation above them.
constexpr uint64_t kGeneration = uint64_t{1} << 24;
constexpr uint64_t kIndexMask = kGeneration - 1;

struct Slot {
  uint64_t id = 0;
  Tracked* object = nullptr;
};

struct Table {
  std::vector<Slot> slots;
  std::vector<uint64_t> freeIndexes;
  std::vector<std::unique_ptr<Tracked>> retired;
  uint64_t ended = 0;
};

// Never destroyed, so objects that end during process exit still find it.
Table& TheTable() {
  static Table& table = *new Table;
  return table;
}

void Release(uint64_t id) {
  TheTable().slots[id & kIndexMask].object = nullptr;
  TheTable().freeIndexes.push_back(id & kIndexMask);
  ++TheTable().ended;
}

}  // namespace

Tracked::Tracked() {
  Table& table = TheTable();
  if (table.freeIndexes.empty()) {
    // A further index would spill into the generation bits.
    if (table.slots.size() > kIndexMask) throw std::length_error("too many engine objects");
    table.freeIndexes.push_back(table.slots.size());
    table.slots.push_back({.id = table.slots.size()});
  }
  Slot& slot = table.slots[table.freeIndexes.back()];
  table.freeIndexes.pop_back();
  slot.object = this;
  // Raising the generation before first use keeps 0 free for empty handles: slot 0 starts with id
  // 2^24.
  _id = slot.id += kGeneration;
}

Tracked::~Tracked() {
  // A constructor that throws never gets as far as being retired.
  if (Exists()) Release(_id);
}

Tracked* Tracked::Find(uint64_t id) {
  const std::vector<Slot>& slots = TheTable().slots;
  const uint64_t index = id & kIndexMask;
  return index < slots.size() && slots[index].id == id ? slots[index].object : nullptr;
}

// Retired objects that await `Sweep` no longer count.
size_t Tracked::LivingCount() { return TheTable().slots.size() - TheTable().freeIndexes.size(); }

uint64_t Tracked::EndedCount() { return TheTable().ended; }

// The list is moved out first, so destructors append to a fresh one, not the one being cleared.
void Tracked::Sweep() {
  // A destructor may retire more.
  while (!TheTable().retired.empty()) std::exchange(TheTable().retired, {}).clear();
}

void Tracked::Retire() {
  // A second call would otherwise free the slot and queue the object twice.
  if (!Exists()) return;
  Release(_id);
  TheTable().retired.emplace_back(this);
}

}  // namespace Engine
