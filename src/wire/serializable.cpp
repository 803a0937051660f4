#include "wire/serializable.h"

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

// The sanitizers must see every record come and go.
#ifndef JADEGATE_SANITIZED

namespace Serializer {
namespace {

constexpr size_t kGrain = alignof(ISerializable);
constexpr size_t kLargestKept = 256;
constexpr size_t kKeptOfEachSize = 2048;

// Released records of one size. They are ordinary heap blocks, so one thread may release what another made.
struct FreeList {
  struct Block {
    Block* next;
  };

  Block* Pop() { return std::exchange(first, first->next); }

  Block* first = nullptr;
  size_t room = 0;
};

constinit thread_local std::array<FreeList, kLargestKept / kGrain + 1> freeLists;

// The lists have room only while their thread's keeper lives, so nothing is left in them when the thread ends.
struct Keeper {
  Keeper() { freeLists.fill({.room = kKeptOfEachSize}); }
  ~Keeper() {
    for (FreeList& list : freeLists) {
      while (list.first) ::operator delete(list.Pop());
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
  return list.Pop();
}

void ISerializable::operator delete(void* memory, size_t size) {
  if (size > kLargestKept || freeLists[size / kGrain].room == 0) return ::operator delete(memory);
  FreeList& list = freeLists[size / kGrain];
  --list.room;
  list.first = ::new (memory) FreeList::Block{list.first};
}

}  // namespace Serializer

#endif
