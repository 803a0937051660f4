// Walking a node's children, and filling a list by reusing its rows.
#pragma once

#include <functional>
#include <vector>

#include "engine/scene/node.h"

namespace Utils {

// Answers whether the walk should go on.
using NodeVisitor = std::function<bool(Handle<Engine::Node>)>;
using RowAction = std::function<void(Handle<Engine::Node>)>;

// The direct children.
void AllChild(Handle<Engine::Node> parent, const NodeVisitor& func);
// Every descendant, after its own descendants. A false answer ends only the level it was given on.
void FindAllChild(Handle<Engine::Node> father, const NodeVisitor& action);
// `FindAllChild` of root after root, up to the first one that has no children or whose last answer was false.
void GetAllChildInScene(const NodeVisitor& call);

// Hides the children, or destroys them at the end of the frame. Returns how many there still are.
int CloseAllChild(Handle<Engine::Node> partent, bool destory = false);

// Shows the row at `index` and hands it to the action; row 0 hides all the others first. A row that the list lacks
// is a copy of the template, or else of the first row as it is now, so the action must set all that a row shows.
// Returns the next index.
int ReloadViewListWithOldChild(Handle<Engine::Node> content, int index, Handle<Engine::Node> rowTemplate,
                               const RowAction& dosomething);
int ReloadViewListWithOldChild(Handle<Engine::Node> content, int index, const RowAction& dosomething);
// These two also advance the caller's index.
int ReloadViewListWithOldChild(Handle<Engine::Node> content, std::same_as<int> auto* index,
                               Handle<Engine::Node> rowTemplate, const RowAction& dosomething) {
  return *index = ReloadViewListWithOldChild(content, *index, rowTemplate, dosomething);
}
int ReloadViewListWithOldChild(Handle<Engine::Node> content, std::same_as<int> auto* index,
                               const RowAction& dosomething) {
  return *index = ReloadViewListWithOldChild(content, *index, dosomething);
}

std::vector<Handle<Engine::Node>> NewPrefab(Handle<Engine::Node> original, Handle<Engine::Node> parent, int count);

}  // namespace Utils
