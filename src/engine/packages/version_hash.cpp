/*
 * Makes a version from a file's bytes or from text, and writes it back as lowercase text.
 */
#include "engine/packages/version_hash.h"

#include <fmt/format.h>
#include <nettle/sha2.h>

#include <charconv>

#include "engine/core/describe.h"

namespace Engine {

VersionHash VersionHash::Of(std::span<const uint8_t> file) {
  sha256_ctx digest;
  sha256_init(&digest);
  if (!file.empty()) sha256_update(&digest, file.size(), file.data());
  VersionHash hash;
  sha256_digest(&digest, hash._bytes.size(), hash._bytes.data());
  return hash;
}

VersionHash VersionHash::Parse(std::string_view text) {
  VersionHash hash;
  if (text.size() != 2 * hash._bytes.size()) return {};
  const char* digits = text.data();
  for (uint8_t& byte : hash._bytes) {
    // Both characters must be digits: "7f" gives 127, while "7g" stops after one and fails.
    if (std::from_chars(digits, digits + 2, byte, 16).ptr != digits + 2) return {};
    digits += 2;
  }
  return hash;
}

// Two digits for each byte, so 10 becomes "0a" and the text can be parsed again.
std::string VersionHash::ToString() const { return fmt::format("{:02x}", fmt::join(_bytes, "")); }

DESCRIBE(VersionHash) {
  type.Static("Parse", VersionHash::Parse).Method("ToString", &VersionHash::ToString);
  type.Property("isValid", &VersionHash::IsValid);
}

}  // namespace Engine
