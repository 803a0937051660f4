// A server may leave out any nested record or list element. What the client keeps is made whole first, so that no
// screen has to check.
#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "wire/messages/logic_fwd.h"

// Gives missing parts their defaults and drops missing list elements, in place. An empty slot stays without an item.
void Mend(LogicSer::AccountInfo& role);
void Mend(LogicSer::Equip& equip);
void Mend(LogicSer::Item& item);
void Mend(LogicSer::Mail& mail);

// The records of the list that are present, each mended if it has parts.
template <class T>
std::vector<Ref<T>> Mended(std::vector<Ref<T>> records) {
  std::erase(records, nullptr);
  if constexpr (requires(T & record) { Mend(record); }) {
    for (const Ref<T>& record : records) Mend(*record);
  }
  return records;
}

template <class T>
Ref<T> OrBlank(const Ref<T>& record) {
  return record ? record : MakeRef<T>();
}
