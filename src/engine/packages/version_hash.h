// The version of a package file: the first 128 bits of its SHA-256.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Engine {

class VersionHash {
 public:
  static VersionHash Of(std::span<const uint8_t> file);
  // Anything but 32 hexadecimal digits gives the hash that is not valid, which no file has.
  static VersionHash Parse(std::string_view text);

  bool IsValid() const { return *this != VersionHash(); }
  std::string ToString() const;
  bool operator==(const VersionHash&) const = default;

 private:
  std::array<uint8_t, 16> _bytes{};
};

}  // namespace Engine
