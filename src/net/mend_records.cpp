/*
 * Replaces missing nested records with blank ones and drops missing list elements, working from a
 * role down to single items.
 */
#include "net/mend_records.h"

#include "wire/messages/logic.h"

void Mend(LogicSer::AccountInfo& role) {
  role.package = OrBlank(role.package);
  role.package->items = Mended(role.package->items);
  role.equip = Mended(role.equip);
  role.slotList = Mended(role.slotList);
  role.roleAttribute = OrBlank(role.roleAttribute);
  role.extraAttribute = OrBlank(role.extraAttribute);
  // These entries are pairs, which Mended cannot take, so those without a record are erased here.
  std::erase_if(role.giftList, [](const auto& entry) { return !entry.second; });
}

void Mend(LogicSer::Equip& equip) {
  if (equip.item) Mend(*equip.item);
}

void Mend(LogicSer::Item& item) {
  item.startAxis = OrBlank(item.startAxis);
  item.sizeRect = OrBlank(item.sizeRect);
}

void Mend(LogicSer::Mail& mail) { mail.itemList = Mended(mail.itemList); }
