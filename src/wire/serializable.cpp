#include "wire/serializable.h"

#if __has_include(<sanitizer/asan_interface.h>)
#include <sanitizer/asan_interface.h>
#endif

#include <array>
#include <new>
#include <utility>

#include "engine/core/describe.h"
#include "wire/binary_reader.h"
#include "wire/binary_writer.h"

DESCRIBE(Serializer::ISerializable) {
  using Serializer::ISerializable;
  type.Method("Serialize", &ISerializable::Serialize);
  type.Method("Deserialize", &ISerializable::Deserialize);
  type.Method("Detect", &ISerializable::Detect);
}

// Without the address sanitizer these mark nothing.
#ifndef ASAN_POISON_MEMORY_REGION
#define ASAN_POISON_MEMORY_REGION(address, size) ((void)(address), (void)(size))
#define ASAN_UNPOISON_MEMORY_REGION(address, size) ((void)(address), (void)(size))
#endif

namespace Serializer {
namespace {

constexpr size_t kGrain = alignof(ISerializable);
constexpr size_t kLargestKept = 256;
constexpr size_t kKeptOfEachSize = 2048;

// Released records of one size. They are ordinary heap blocks, so one thread may release what another made. A block
// in the list is poisoned for the address sanitizer, so that a record used after its release is still caught, and a
// record released twice too.
struct FreeList {
  struct Block {
    Block* next;
  };

  void Push(void* memory, size_t size) {
    first = ::new (memory) Block{first};
    ASAN_POISON_MEMORY_REGION(memory, size);
  }

  Block* Pop(size_t size) {
    ASAN_UNPOISON_MEMORY_REGION(first, size);
    return std::exchange(first, first->next);
  }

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
  if (size > kLargestKept || !freeLists[size / kGrain].first) return AllocateAnew(size);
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
