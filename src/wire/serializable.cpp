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
#ifndef JADEGATE_ADDRESS_SANITIZER
  struct Block {
    Block* next;
  };

  bool Ready() const { return first != nullptr; }
  bool Empty() const { return first == nullptr; }
  void Push(void* memory, size_t) { first = ::new (memory) Block{first}; }
  void* Pop(size_t) { return std::exchange(first, first->next); }

  Block* first = nullptr;
#else
  // The queue is kept apart from the blocks: the leak checker ignores what a poisoned block holds, and would take
  // every block linked from another for lost.
  bool Ready() const { return queued == kQuarantined; }
  bool Empty() const { return queued == 0; }

  void Push(void* memory, size_t size) {
    ASAN_POISON_MEMORY_REGION(memory, size);
    if (queued == kQuarantined) {
      ::operator delete(Pop(size));
      ++room;
    }
    queue[(oldest + queued++) % kQuarantined] = memory;
  }

  void* Pop(size_t size) {
    void* memory = queue[oldest];
    oldest = (oldest + 1) % kQuarantined;
    --queued;
    ASAN_UNPOISON_MEMORY_REGION(memory, size);
    return memory;
  }

  std::array<void*, kQuarantined> queue{};
  size_t oldest = 0;
  size_t queued = 0;
#endif

  size_t room = 0;
};

constinit thread_local std::array<FreeList, kLargestKept / kGrain + 1> freeLists;

// The lists have room only while their thread's keeper lives, so nothing is left in them when the thread ends.
struct Keeper {
  Keeper() {
    freeLists.fill({.room = kKeptOfEachSize});
#ifdef JADEGATE_ADDRESS_SANITIZER
    // Full queues from the start, so that each record made takes a block as each record released gives one back, and
    // a fuzzer that counts what comes and goes sees no growth.
    for (size_t index = 1; index < freeLists.size(); ++index) {
      const size_t size = index * kGrain;
      for (FreeList& list = freeLists[index]; !list.Ready(); --list.room) list.Push(::operator new(size), size);
    }
#endif
  }
  ~Keeper() {
    for (FreeList& list : freeLists) {
      const size_t size = static_cast<size_t>(&list - freeLists.data()) * kGrain;
      while (!list.Empty()) ::operator delete(list.Pop(size));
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
