#include "wire/serializable.h"

#include <array>
#include <new>
#include <utility>

#include "engine/core/describe.h"
#include "engine/core/sanitizer.h"
#include "wire/binary_reader.h"
#include "wire/binary_writer.h"

DESCRIBE(Serializer::ISerializable) {
  using Serializer::ISerializable;
  type.Method("Serialize", &ISerializable::Serialize);
  type.Method("Deserialize", &ISerializable::Deserialize);
  type.Method("Detect", &ISerializable::Detect);
}

namespace Serializer {
namespace {

constexpr size_t kGrain = alignof(ISerializable);
constexpr size_t kLargestKept = 256;
constexpr size_t kKeptOfEachSize = 2048;

#ifdef JADEGATE_ADDRESS_SANITIZER
// Under the address sanitizer a released block waits behind this many others of its size before it is handed out
// again, so that a write through a stale record still meets a poisoned block although a decoder makes the next record
// of that size at once.
constexpr size_t kQuarantined = 256;
#endif

// Released records of one size. They are ordinary heap blocks, so one thread may release what another made. A block
// in the list is poisoned for the address sanitizer, so that a record used after its release is still caught, and a
// record released twice too. Without the sanitizer the last block released is the first handed out, which is the
// warmest in the cache; under it the oldest, once enough have queued behind it.
struct FreeList {
  struct Block {
    Block* next;
  };

#ifndef JADEGATE_ADDRESS_SANITIZER
  bool Ready() const { return first != nullptr; }

  void Push(void* memory, size_t) { first = ::new (memory) Block{first}; }

  Block* Pop(size_t) { return std::exchange(first, first->next); }
#else
  bool Ready() const { return queued > kQuarantined; }

  void Push(void* memory, size_t size) {
    Block* block = ::new (memory) Block{nullptr};
    if (last) {
      ASAN_UNPOISON_MEMORY_REGION(last, sizeof(Block));
      last->next = block;
      ASAN_POISON_MEMORY_REGION(last, size);
    } else {
      first = block;
    }
    last = block;
    ++queued;
    ASAN_POISON_MEMORY_REGION(memory, size);
  }

  Block* Pop(size_t size) {
    ASAN_UNPOISON_MEMORY_REGION(first, size);
    Block* block = std::exchange(first, first->next);
    if (!first) last = nullptr;
    --queued;
    return block;
  }

  Block* last = nullptr;
  size_t queued = 0;
#endif

  Block* first = nullptr;
  size_t room = 0;
};

constinit thread_local std::array<FreeList, kLargestKept / kGrain + 1> freeLists;

// The lists have room only while their thread's keeper lives, so nothing is left in them when the thread ends.
struct Keeper {
  Keeper() { freeLists.fill({.room = kKeptOfEachSize}); }
  ~Keeper() {
    for (FreeList& list : freeLists) {
      const size_t size = static_cast<size_t>(&list - freeLists.data()) * kGrain;
      while (list.first) ::operator delete(list.Pop(size));
      list.room = 0;
    }
  }
};

[[gnu::noinline]] void* AllocateAnew(size_t size) {
  thread_local Keeper keeper;
  return ::operator new(size);
}

}  // namespace

void* ISerializable::operator new(size_t size) {
  if (size > kLargestKept || !freeLists[size / kGrain].Ready()) return AllocateAnew(size);
  FreeList& list = freeLists[size / kGrain];
  ++list.room;
  return list.Pop(size);
}

void ISerializable::operator delete(void* memory, size_t size) {
  if (size > kLargestKept || freeLists[size / kGrain].room == 0) return ::operator delete(memory);
  FreeList& list = freeLists[size / kGrain];
  --list.room;
  list.Push(memory, size);
}

}  // namespace Serializer
