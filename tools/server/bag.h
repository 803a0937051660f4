// The rules of the bag's grid: items lie inside a page and never overlap.
#pragma once

#include "server/items.h"

namespace Local::Bag {

// Moves the item there if it fits.
bool TryPlace(const LogicSer::RolePackage& bag, LogicSer::Item& item, int page, int x, int y);
// Gives the item the first free place, or refuses.
void Place(const LogicSer::RolePackage& bag, LogicSer::Item& item);

}  // namespace Local::Bag
