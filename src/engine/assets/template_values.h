// What the text of a template's attribute means.
#pragma once

#include "engine/assets/asset_source.h"
#include "engine/scene/node.h"

namespace Engine::TemplateValues {

// In the order in which they must be applied: `anchor` also sets the pivot, and `inset` depends on both.
inline constexpr std::string_view kNodeAttributes[] = {"tag", "active", "anchor", "pivot",   "size",
                                                       "pos", "inset",  "scale",  "rotation"};

// Thrown for an asset that no source holds, or holds damaged. Only what shows it goes without it.
struct MissingAsset : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// These throw when the text is not what the attribute takes.
void ApplyToNode(Node& node, std::string_view attribute, std::string_view text);
// A node or component is named by its path from `node`, an asset by its path in `source`.
Value Parse(std::string_view text, const Type& type, const Node& node, AssetSource& source);

// Whether the value names other nodes, and so must wait until all of them stand.
bool RefersToNodes(const Type& type);

}  // namespace Engine::TemplateValues
