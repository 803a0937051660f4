// Sums and products on numbers that a server chose: they wrap around instead of overflowing.
#pragma once

#include <concepts>
#include <type_traits>

namespace Utils {

template <std::signed_integral T>
constexpr T WrapAdd(T a, std::type_identity_t<T> b) {
  return static_cast<T>(static_cast<std::make_unsigned_t<T>>(a) + static_cast<std::make_unsigned_t<T>>(b));
}

template <std::signed_integral T>
constexpr T WrapSub(T a, std::type_identity_t<T> b) {
  return static_cast<T>(static_cast<std::make_unsigned_t<T>>(a) - static_cast<std::make_unsigned_t<T>>(b));
}

template <std::signed_integral T>
constexpr T WrapMul(T a, std::type_identity_t<T> b) {
  return static_cast<T>(static_cast<std::make_unsigned_t<T>>(a) * static_cast<std::make_unsigned_t<T>>(b));
}

}  // namespace Utils
