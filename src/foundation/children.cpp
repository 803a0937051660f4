#include "foundation/children.h"

#include "engine/core/describe.h"
#include "engine/scene/scene.h"

using namespace Engine;

namespace Utils {

void AllChild(Handle<Node> parent, const NodeVisitor& func) {
  if (!func) return;
  for (const Handle<Node> child : parent->Children()) {
    if (child && !func(child)) return;
  }
}

void FindAllChild(Handle<Node> father, const NodeVisitor& action) {
  if (!action) return;
  // By index, so that children which the action adds are visited too.
  for (int index = 0; index < father->ChildCount(); ++index) {
    const Handle<Node> child = father->ChildAt(index);
    FindAllChild(child, action);
    if ((child && !action(child)) || !father) return;
  }
}

void GetAllChildInScene(const NodeVisitor& call) {
  for (const Handle<Node> root : Scene::Roots()) {
    bool next = false;
    if (root && call) FindAllChild(root, [&](Handle<Node> node) { return next = call(node); });
    if (!next) return;
  }
}

int CloseAllChild(Handle<Node> partent, bool destory) {
  AllChild(partent, [destory](Handle<Node> child) {
    destory ? child->Destroy() : child->SetActive(false);
    return true;
  });
  return partent->ChildCount();
}

int ReloadViewListWithOldChild(Handle<Node> content, int index, Handle<Node> rowTemplate,
                               const RowAction& dosomething) {
  if (index == 0) CloseAllChild(content);
  const Handle<Node> row = index < content->ChildCount() ? content->ChildAt(index) : rowTemplate->Instantiate(content);
  // A new row needs this as well: its template may be one of the rows just hidden.
  row->SetActive(true);
  if (dosomething) dosomething(row);
  return index + 1;
}

int ReloadViewListWithOldChild(Handle<Node> content, int index, const RowAction& dosomething) {
  return ReloadViewListWithOldChild(content, index, content->ChildAt(0), dosomething);
}

std::vector<Handle<Node>> NewPrefab(Handle<Node> original, Handle<Node> parent, int count) {
  std::vector<Handle<Node>> copies;
  while (std::ssize(copies) < count) copies.push_back(original->Instantiate(parent));
  return copies;
}

DESCRIBE_NAMESPACE("Utils") {
  using WithTemplate = int (*)(Handle<Node>, int, Handle<Node>, const RowAction&);
  using FromFirstRow = int (*)(Handle<Node>, int, const RowAction&);
  type.Extension("AllChild", AllChild).Extension("FindAllChild", FindAllChild);
  type.Static("GetAllChildInScene", GetAllChildInScene).Extension("CloseAllChild", CloseAllChild);
  type.Extension("ReloadViewListWithOldChild", static_cast<WithTemplate>(ReloadViewListWithOldChild));
  type.Extension("ReloadViewListWithOldChild", static_cast<FromFirstRow>(ReloadViewListWithOldChild));
  type.Static("NewPrefab", NewPrefab);
}

}  // namespace Utils
