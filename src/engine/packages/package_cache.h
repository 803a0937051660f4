// The downloaded packages, kept in the home folder as "packages/NAME/VERSION".
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/value.h"
#include "engine/packages/version_hash.h"

namespace Engine {

struct PackageKey {
  std::string name;
  VersionHash version;
};

// It needs no preparation, so it is always ready.
namespace PackageCache {

// None when the home folder cannot hold one.
std::vector<std::string> Folders();
// Whether it is a plain file name. Under any other, nothing is ever found or stored.
bool IsValidName(std::string_view name);

// The one stored last comes first.
std::vector<VersionHash> Versions(const std::string& name);
// As it lies on disk, unchecked. A copy that cannot be read is logged and comes back empty.
std::optional<Bytes> Read(const PackageKey& key);
// All or nothing; throws on failure.
void Store(const PackageKey& key, const Bytes& file);
void Drop(const PackageKey& key);
void DropOtherVersions(const PackageKey& kept);

}  // namespace PackageCache
}  // namespace Engine
