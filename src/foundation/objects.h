// Objects and enumeration members by name, and conversions of lists.
#pragma once

#include <iterator>

#include "engine/core/convert.h"

namespace Utils {

// A default instance of the type described under that name. Nil, with an error in the log, when there is none.
Engine::Value New(std::string_view type);

// Throws `std::invalid_argument` when no member has exactly that name.
int64_t StringConvertToEnum(const Engine::Type& enumeration, std::string_view name);

template <class T>
T StringConvertToEnum(std::string_view name) {
  return static_cast<T>(StringConvertToEnum(Engine::TypeOf<T>(), name));
}

template <class T>
constexpr int32_t ToInt(T e) {
  static_assert(std::is_enum_v<T>, "T must be an enumerated type");
  return static_cast<int32_t>(e);
}

// Each element as a T1, or empty where it is none. The list holds references or handles.
template <class T1, class T2, template <class> class Pointer>
std::vector<Pointer<T1>> GetBaisListToSonList(const std::vector<Pointer<T2>>& list) {
  std::vector<Pointer<T1>> converted;
  for (const Pointer<T2>& element : list) converted.push_back(element.template As<T1>());
  return converted;
}

// The same, but an element that is no T1 throws `ConversionError`.
template <class T1, class T2, template <class> class Pointer>
std::vector<Pointer<T1>> GetListToBaisList(const std::vector<Pointer<T2>>& list) {
  return Engine::FromValue<std::vector<Pointer<T1>>>(Engine::ToValue(list));
}

int32_t Count(const auto& sequence) { return static_cast<int32_t>(std::ranges::distance(sequence)); }

// Throws `std::out_of_range` unless the slice lies inside the array.
template <class T>
std::vector<T> CutArray(const std::vector<T>& arr, int start, int count) {
  if (count == 0) return {};
  if (start < 0 || count < 0 || count > std::ssize(arr) - start) throw std::out_of_range("the slice leaves its array");
  return std::vector<T>(arr.begin() + start, arr.begin() + start + count);
}

}  // namespace Utils
