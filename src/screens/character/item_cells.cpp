/*
 * Finds or instantiates the one item cell of a holder, so repeated calls keep using the same cell.
 * Without a name the first child is taken whatever it is; with one, the new cell is given that
 * name, which lets the next call find it.
 */
#include "screens/character/item_cells.h"

#include "content/resources_loader.h"
#include "foundation/lookup.h"
#include "ui/items/item_slot.h"

using namespace Engine;

namespace {

Handle<ItemSlot> Made(Handle<Node> holder) {
  return Utils::TryFindComponent<ItemSlot>(ResourcesLoader::getItemSlotPrefab()->Instantiate(holder));
}

}  // namespace

Handle<ItemSlot> CellIn(Handle<Node> holder) {
  return holder->ChildCount() > 0 ? Utils::TryFindComponent<ItemSlot>(holder->ChildAt(0)) : Made(holder);
}

Handle<ItemSlot> CellIn(Handle<Node> holder, std::string_view name) {
  if (const Handle<Node> cell = holder->Find(name)) return Utils::TryFindComponent<ItemSlot>(cell);
  const Handle<ItemSlot> made = Made(holder);
  made->GetNode()->SetName(std::string(name));
  return made;
}
