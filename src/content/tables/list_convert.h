// Lets scripts and JSON see a row's list as a list, and one that the table left out as nil.
#pragma once

#include "content/tables/list.h"
#include "engine/core/convert.h"

template <class T>
struct Engine::Convert<PlanTable::List<T>> {
  static const Type& GetType() { return TypeOf<std::vector<T>>(); }
  static Value To(const PlanTable::List<T>& list) { return list ? ToValue(list.Elements()) : Value(); }
  static PlanTable::List<T> From(const Value& value) {
    return value.IsNil() ? PlanTable::List<T>() : PlanTable::List<T>(FromValue<std::vector<T>>(value));
  }
};
