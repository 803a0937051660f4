// Bytes written as text, for tables of encodings.
#pragma once

#include <fmt/format.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

// Turns bytes into uppercase two-digit hex separated by single spaces.
inline std::string ToHex(const std::vector<uint8_t>& bytes) { return fmt::format("{:02X}", fmt::join(bytes, " ")); }

// Stops at the first word that isn't hex; spaces at the end are skipped, so shortened texts still
// parse.
inline std::vector<uint8_t> FromHex(const std::string& hex) {
  std::vector<uint8_t> bytes;
  std::istringstream words(hex);
  for (unsigned byte = 0; words >> std::hex >> byte;) bytes.push_back(byte);
  return bytes;
}
