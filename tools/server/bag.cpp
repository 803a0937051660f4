/*
 * Finds room for an item on the pages of a bag, 8 cells wide and 10 high, where Place tries cell
 * after cell until TryPlace accepts one.
 */
#include "server/bag.h"

namespace Local::Bag {
namespace {

constexpr int kColumns = 8;
constexpr int kRows = 10;

}  // namespace

bool TryPlace(const LogicSer::RolePackage& bag, LogicSer::Item& item, int page, int x, int y) {
  const LogicSer::Position& size = *item.sizeRect;
  if (page < 0 || page >= bag.packSize || x < 0 || y < 0 || x > kColumns - size.x || y > kRows - size.y) return false;
  for (const ItemRef& other : bag.items) {
    // The item itself is no obstacle, so it can be moved onto cells that it partly covers.
    if (other->itemUUID == item.itemUUID || other->packSlot != page) continue;
    const LogicSer::Position& at = *other->startAxis;
    // Touching is allowed: an item 2 wide at x 0 leaves x 2 free.
    if (x < at.x + other->sizeRect->x && at.x < x + size.x && y < at.y + other->sizeRect->y && at.y < y + size.y) {
      return false;
    }
  }
  item.packSlot = page;
  item.startAxis = MakeRef<LogicSer::Position>();
  item.startAxis->x = x;
  item.startAxis->y = y;
  return true;
}

void Place(const LogicSer::RolePackage& bag, LogicSer::Item& item) {
  for (int page = 0; page < bag.packSize; ++page) {
    for (int cell = 0; cell < kColumns * kRows; ++cell) {
      // Goes row by row: cell 13 is x 5, y 1.
      if (TryPlace(bag, item, page, cell % kColumns, cell / kColumns)) return;
    }
  }
  throw Refusal("背包空间不足");
}

}  // namespace Local::Bag
