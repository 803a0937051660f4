/*
 * Showing the shop page requests the current town's goods, and the reply fills one ShopItem row
 * per record. Each row parses its goods text, shows the item and its price, and opens an item
 * dialog when tapped. The dialog's buttons send the purchase by the shop record's id, while the
 * item's own id only selects what the dialog displays.
 */
#include "screens/town/shop_page.h"

#include "content/resources_loader.h"
#include "engine/core/describe.h"
#include "engine/draw/image.h"
#include "engine/draw/text.h"
#include "foundation/buttons.h"
#include "foundation/children.h"
#include "foundation/lookup.h"
#include "foundation/numbers.h"
#include "foundation/strings.h"
#include "net/logic_service.h"
#include "net/mend_records.h"
#include "screens/town/town_page.h"
#include "ui/items/item_show.h"
#include "ui/items/item_slot.h"
#include "wire/messages/logic.h"

using namespace Engine;
using namespace LogicSer;

namespace {

constexpr std::pair<const char*, int32_t> kPurchases[] = {{"买1个", 1}, {"买5个", 5}, {"买50个", 50}};

void OpenGoods(int32_t goodsId, int32_t itemId) {
  const Handle<ItemShowCell> card = extendItemShowCell::OpenDialog(ItemShow::ItemOf(itemId, 0));
  if (!card) return;
  // The count sent is the number in kPurchases. It is separate from the count in the goods text,
  // which only the row's slot shows.
  for (const auto& [label, count] : kPurchases) {
    card->AddBtnEvent(
        [goodsId, count = count] {
          const auto fill = [&](ReqBuyShopItem& req) {
            req.cnfId = goodsId;
            req.count = count;
          };
          // What was bought comes with the bag's push; the reply only ends the wait.
          LogicService::GetInstance()->net->SendAndListen<ReqBuyShopItem, ResBuyShopItem>(
              MsgId::BuyShopItem, fill, [](const auto&) {}, true);
        },
        label);
  }
}

}  // namespace

// "1001#5#2#300" gives item 1001, count 5, price item 2 and price 300. Fields after the fourth are
// ignored.
ShopItem::Goods ShopItem::ReadGoods(std::string_view shopInfo) {
  const std::vector<std::string> fields = Strings::SplitOld(shopInfo, "#");
  const auto refuse = [&] { return std::invalid_argument("货物信息有误: " + std::string(shopInfo)); };
  if (fields.size() < 4) throw refuse();
  const auto id = [](const std::string& field) { return Utils::ParseNumber<int32_t>(field).value_or(0); };
  const auto count = Utils::ParseNumber<int32_t>(fields[1]);
  const auto price = Utils::ParseNumber<int64_t>(fields[3]);
  // This asks whether the fields parsed, not what they hold, so a count or price of "0" is
  // accepted.
  if (!count || !price) throw refuse();
  return {.itemId = id(fields[0]), .count = *count, .priceItemId = id(fields[2]), .price = *price};
}

void ShopItem::load() {
  // The guard makes repeated calls harmless, and Show relies on that by calling this every time.
  if (std::exchange(b, true)) return;
  itemSlot = Utils::FindNode(GetNode(), "item");
  priceCnt = Utils::FindType<Text>(GetNode(), "price");
  priceImg = Utils::FindType<Image>(GetNode(), "good");
}

void ShopItem::Show(const Ref<ShopData>& data) {
  load();
  if (!data) return;
  const Goods goods = ReadGoods(data->shopInfo);

  // The item cell is created the first time a row is shown and reused afterwards, so refilling the
  // row does not stack cells in the slot.
  const Handle<Node> cell =
      itemSlot->ChildCount() == 0 ? ResourcesLoader::getItemSlotPrefab()->Instantiate(itemSlot) : itemSlot->ChildAt(0);
  cell->GetComponent<ItemSlot>()->SetSize()->Show(goods.itemId, goods.count);
  priceImg->SetSprite(ResourcesLoader::LoadItemImg(goods.priceItemId));
  priceImg->SetEnabled(priceImg->GetSprite() != nullptr);
  priceCnt->SetText(std::to_string(goods.price));
  Utils::ButtonEvent(GetNode(), [goodsId = data->id, itemId = goods.itemId] { OpenGoods(goodsId, itemId); });
}

void ShopPage::Awake() {
  content = Utils::FindNode(GetNode(), "view/con");
  Utils::CloseAllChild(content);
}

void ShopPage::OnEnable() {
  const Handle<TownPage> town = TownPage::instance;
  // Without a town screen the request carries town 0. The id is read now, when the page shows, so
  // a later change of town needs another opening.
  const auto fill = [townId = town ? town->curTown : 0](ReqShopData& req) { req.townId = townId; };
  const auto show = [self = Handle(this)](const Ref<ResShopData>& reply) {
    // The old rows are closed only once a reply is here, so the previous goods stay visible while
    // waiting. If the third of five records is malformed, the first two remain shown.
    Utils::CloseAllChild(self->content);
    int index = 0;
    for (const Ref<ShopData>& data : Mended(reply->list)) {
      // A malformed row ends the list here, and the handler's boundary logs why.
      ShopItem::ReadGoods(data->shopInfo);
      Utils::ReloadViewListWithOldChild(self->content, &index,
                                        [&](Handle<Node> row) { row->GetComponent<ShopItem>()->Show(data); });
    }
  };
  LogicService::GetInstance()->net->SendAndListen<ReqShopData, ResShopData>(MsgId::ShopData, fill, show);
}

void BookShop::Awake() {
  content = Utils::FindNode(GetNode(), "view/con");
  Utils::CloseAllChild(content);
}

DESCRIBE(ShopItem) { type.Method("load", &ShopItem::load); }
DESCRIBE(ShopPage) {}
DESCRIBE(BookShop) {}
