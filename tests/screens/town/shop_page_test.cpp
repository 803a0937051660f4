/*
 * Checks the shop list inside the town page: how goods sent by the server become rows, what
 * malformed goods do, and how a purchase leaves the item dialog. The fixture opens the town and
 * takes the first request, after which Offer answers it. A further Offer needs AskAgain before it,
 * because an answer belongs to a request. Rows, Goods and Buttons read the scene back as plain
 * values.
 */
#include "screens/town/shop_page.h"

#include "content/resources_loader.h"
#include "engine/assets/template.h"
#include "engine/draw/image.h"
#include "engine/draw/text.h"
#include "screens/town/on_town.h"
#include "ui/items/item_show.h"
#include "wire/messages/logic.h"

using namespace Engine;
using namespace LogicSer;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

struct Shop : OnTown {
  Shop() {
    // The item dialog is a prefab of its own and has to be on the canvas before a test taps a row,
    // since Dialog reaches it through ItemShow::GetInstance.
    ResourcesLoader::Load<Template>("prefab/item/itemShow", true)->Instantiate(canvas);
    town = Open("prefab/gamePlay/GamePlay");
    EXPECT_EQ(server.Expect<ReqShopData>(MsgId::ShopData)->townId, 1);
  }

  // The info text holds item, count, currency item and price, split by "#". So "101#5#1#20" is
  // five of item 101 for 20 of item 1.
  void Offer(const std::vector<std::pair<int32_t, std::string>>& goods) {
    ResShopData reply;
    for (const auto& [id, info] : goods) {
      const auto data = reply.list.emplace_back(MakeRef<ShopData>());
      data->id = id;
      data->shopInfo = info;
    }
    Answer(MsgId::ShopData, reply);
  }

  // Each answer is to a request: the page asks each time it shows.
  void AskAgain() {
    const Handle<Node> page = town->At("contentView/shopList");
    page->SetActive(false);
    page->SetActive(true);
    server.Expect<ReqShopData>(MsgId::ShopData);
  }

  std::vector<Handle<Node>> Rows() const {
    auto rows = town->At("contentView/shopList/view/con")->Children();
    // Hidden rows are dropped from this local list only; the scene keeps them.
    std::erase_if(rows, [](auto row) { return !row->IsActive(); });
    return rows;
  }
  // Each row as "name count price", with the price's own icon or "?".
  std::vector<std::string> Goods() const {
    std::vector<std::string> goods;
    for (const Handle<Node> row : Rows()) {
      const Handle<Node> cell = row->At("item")->ChildAt(0);
      const auto text = [](Handle<Node> node, const char* path) {
        return node->At(path)->GetComponent<Text>()->GetText();
      };
      goods.push_back(text(cell, "name") + " " + text(cell, "count") + " " + text(row, "price"));
    }
    return goods;
  }
  std::vector<std::string> Buttons() const {
    std::vector<std::string> labels;
    for (const auto button : Dialog()->At("view/Viewport/Content")->ChildAt(0)->At("btnGroup")->Children()) {
      if (button->IsActive()) labels.push_back(button->At("val")->GetComponent<Text>()->GetText());
    }
    return labels;
  }
  // Throws when no active button has the label, so a test stops with the missing label instead of
  // tapping an empty handle.
  Handle<Node> Button(const std::string& label) const {
    for (const auto button : Dialog()->At("view/Viewport/Content")->ChildAt(0)->At("btnGroup")->Children()) {
      if (button->IsActive() && button->At("val")->GetComponent<Text>()->GetText() == label) return button;
    }
    throw std::runtime_error("no button " + label);
  }
  static Handle<Node> Dialog() { return ItemShow::GetInstance()->GetNode(); }

  Handle<Node> town;
};

TEST_F(Shop, ListsTheGoodsInTheServersOrderWithTheirPrices) {
  Offer({{3, "103#1#2#10"}, {1, "101#5#1#20"}});
  // Row 3 stays ahead of row 1, as sent. A count of 1 is drawn as empty text, which leaves two
  // blanks before the price 10.
  EXPECT_THAT(Goods(), ElementsAre("还魂丹  10", "金创药 5 20"));
  const Handle<Image> currency = Rows().at(0)->At("good")->GetComponent<Image>();
  EXPECT_EQ(currency->GetSprite(), ResourcesLoader::LoadItemImg(2));
  Picture("shop");

  AskAgain();
  Offer({{4, "202#1#1#100"}});
  EXPECT_EQ(Rows().size(), 1u);
}

TEST_F(Shop, AMalformedRowEndsTheListThereAndIsLogged) {
  // The cases are a missing field, a count that is no number, a price that is no number and an
  // empty price. The good row before the bad one stays, and the good row after it is not shown.
  for (const char* bad : {"103#1#2", "103#x#2#10", "103#1#2#十", "103#1#2#"}) {
    Offer({{1, "101#5#1#20"}, {2, bad}, {3, "103#1#2#10"}});
    EXPECT_THAT(Goods(), ElementsAre("金创药 5 20")) << bad;
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr(bad))) << bad;
    // Each round expects exactly one error, so the log must be emptied before the next. AskAgain
    // then makes the request that the next Offer answers, including the one after the loop.
    log.Clear();
    AskAgain();
  }
  // Ids that are no numbers show nothing, but the row stands.
  Offer({{1, "甲#5#乙#20"}});
  EXPECT_EQ(Rows().size(), 1u);
}

TEST_F(Shop, ARowOffersThreeAmountsAndBuysWithoutAskingAgain) {
  Offer({{1, "101#5#1#20"}, {7, "103#1#2#10"}});
  Tap(Rows().at(1));
  ASSERT_TRUE(Dialog()->IsActive());
  EXPECT_THAT(Buttons(), ElementsAre("买1个", "买5个", "买50个"));
  Picture("shop_goods");

  Tap(Button("买5个"));
  EXPECT_FALSE(Dialog()->IsActive());
  const auto request = server.Expect<ReqBuyShopItem>(MsgId::BuyShopItem);
  // The request carries the id of the shop row, 7, and not the item id 103 or the row's position.
  EXPECT_EQ(std::pair(request->cnfId, request->count), std::pair(7, 5));
  ResBuyShopItem reply;
  reply.succeed = true;
  Answer(MsgId::BuyShopItem, reply);
}

}  // namespace
