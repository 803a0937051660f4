/*
 * Shows item records in a slot cell and attribute records as lines of text, then reads the result
 * back from the nodes. ItemCell loads the configuration tables and makes one cell, which its tests
 * show again and again to see what one Show leaves for the next. AttributeLines fills a content
 * node from a template row and compares that with the single-string form. Cell methods return the
 * cell, so calls can be chained, with the Show first.
 */
#include "content/resources_loader.h"
#include "content/tables/config_manager.h"
#include "engine/draw/image.h"
#include "foundation/lookup.h"
#include "ui/item_records.h"
#include "ui/items/attribute_lines.h"
#include "ui/items/item_slot.h"
#include "ui/on_canvas.h"

using namespace Engine;
using LogicSer::Attribute;
using LogicSer::Item;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using namespace Sample;

struct ItemCell : OnCanvas {
  ItemCell() {
    // The tables come first, because a cell finds an item's name from its id.
    PlanTable::ConfigManager::GetInstance().Init();
    cell = ResourcesLoader::getItemSlotPrefab()->Instantiate(canvas)->GetComponent<ItemSlot>();
  }

  static Ref<Item> Changed(int itemId, LogicSer::ChangeType change) {
    auto item = ItemOf(itemId);
    item->changeType = change;
    return item;
  }
  std::string TextOf(std::string_view path) const { return cell->GetNode()->At(path)->GetComponent<Text>()->GetText(); }
  bool Shows(std::string_view path) const { return cell->GetNode()->At(path)->IsActive(); }
  Ref<Sprite> Ground() const { return cell->GetNode()->At("bg")->GetComponent<Image>()->GetSprite(); }

  Handle<ItemSlot> cell;
};

TEST_F(ItemCell, ShowsTheCountOnlyAboveOne) {
  // One cell takes all the counts in turn. 150000 is shortened to 15 units of ten thousand.
  const std::pair<int64_t, std::string> cases[] = {{1, ""}, {0, ""}, {-4, ""}, {2, "2"}, {150000, "15万"}};
  for (const auto& [count, shown] : cases) {
    cell->Show(ItemOf(kPotion, count));
    EXPECT_EQ(TextOf("count"), shown) << count;
  }
  EXPECT_EQ(TextOf("name"), "金创药");
  EXPECT_TRUE(Shows("itemMask/item"));
}

TEST_F(ItemCell, AnIdAndACountMakeARecordOfTheirOwn) {
  cell->Show(kSword, -3);
  EXPECT_EQ(TextOf("count"), "");
  EXPECT_EQ(TextOf("name"), "戍卒铁剑");
}

TEST_F(ItemCell, TheMarkOfAnAutomaticSaleGoesWithItsItem) {
  cell->Show(Changed(kSword, LogicSer::ChangeType::Cover));
  EXPECT_EQ(TextOf("lvUp"), "自动出售");
  // The same cell showed the mark just before, so it has to be cleared and not merely left unset.
  cell->Show(Changed(kSword, LogicSer::ChangeType::Del));
  EXPECT_EQ(TextOf("lvUp"), "");
}

TEST_F(ItemCell, EachShowClearsTheCheckAndKeepsTheTintWhite) {
  cell->Show(ItemOf(kPotion, 1))->SetCheck(true)->SetBlack();
  // The check and the black tint set before must both be gone after a second Show of the same
  // item.
  cell->Show(ItemOf(kPotion, 1));
  EXPECT_FALSE(Shows("check"));
  EXPECT_EQ(cell->GetNode()->At("itemMask/item")->GetComponent<Image>()->GetColor(), kWhite);
  cell->SetCheck(true)->SetYellow();
  EXPECT_TRUE(Shows("check"));
  EXPECT_EQ(cell->GetNode()->At("itemMask/item")->GetComponent<Image>()->GetColor(), kYellow);
}

TEST_F(ItemCell, AnUnknownItemShowsNoNameAndNoIconAndNoneHidesTheCell) {
  // The take mark is set before the next Show and must outlast it, unlike the check.
  cell->Show(ItemOf(kSword, 1))->SetTakeMark(true);
  cell->Show(ItemOf(99999, 5));
  EXPECT_TRUE(cell->GetNode()->IsActive());
  EXPECT_EQ(TextOf("name"), "");
  EXPECT_FALSE(Shows("itemMask/item"));
  EXPECT_TRUE(Shows("takeMark"));

  // An unknown id keeps the cell visible, but a null record hides the whole cell and logs an
  // error.
  cell->Show(Ref<Item>());
  EXPECT_FALSE(cell->GetNode()->IsActive());
  EXPECT_THAT(log.Errors(), ElementsAre(testing::HasSubstr("item is null")));
  log.Clear();
}

TEST_F(ItemCell, QualityGroundsAndTheShineOfTheFinest) {
  const std::pair<int32_t, const char*> grounds[] = {{0, "bai"},  {1, "lu"}, {2, "lan"},
                                                     {3, "hong"}, {4, "zi"}, {5, "huang"}};
  for (const auto& [level, ground] : grounds) {
    const Handle<ItemSlot> each = ResourcesLoader::getItemSlotPrefab()->Instantiate(canvas)->GetComponent<ItemSlot>();
    each->Show(ItemOf(kSword + level % 3, level * 7))->ResetSmallSize(110);
    // Spreads the six cells from -300 to 300 in steps of 120, wider than their size of 110, so
    // they do not overlap in the picture.
    each->GetNode()->SetLocalPosition2D({-300.f + 120.f * static_cast<float>(level), 0});
    each->flashBg(level);
    EXPECT_EQ(each->GetNode()->At("bg")->GetComponent<Image>()->GetSprite(),
              ResourcesLoader::Load<Sprite>(std::string("common/itemImg/") + ground, true));
    EXPECT_EQ(each->GetNode()->At("effect")->IsActive(), level == 5) << level;
  }
  Picture("item-cells");

  cell->Show(ItemOf(kSword, 1))->flashBg(5);
  // 7 has no ground of its own: the shine goes off, and the ground set for 5 stays.
  cell->flashBg(7);
  EXPECT_FALSE(Shows("effect"));
  EXPECT_EQ(Ground(), ResourcesLoader::Load<Sprite>("common/itemImg/huang", true));
}

TEST_F(ItemCell, SizesFollowTheParentOrTheCaller) {
  const Handle<Node> holder = Spawn(R"(<node size="140 120"/>)", canvas);
  cell->GetNode()->SetParent(holder);
  // SetSize takes both sides from the parent, while ResetSmallSize makes a square of the number
  // given.
  EXPECT_EQ(cell->SetSize()->GetNode()->Size(), Vec2(140, 120));
  EXPECT_EQ(cell->ResetSmallSize(80)->GetNode()->Size(), Vec2(80, 80));
  cell->GetNode()->SetParent(nullptr);
  // Without a parent there is no size to follow, so the 80 by 80 from before remains.
  EXPECT_EQ(cell->SetSize()->GetNode()->Size(), Vec2(80, 80));
  // Detached from the canvas, the cell no longer goes away with it and has to be destroyed here.
  cell->GetNode()->Destroy();
}

// ---- The attribute lines

struct AttributeLines : OnCanvas {
  std::vector<std::string> Rows() const {
    std::vector<std::string> shown;
    for (const auto row : content->Children()) {
      if (row->IsActive()) shown.push_back(row->GetComponent<Text>()->GetText());
    }
    return shown;
  }
  // The first child serves as the template row, so the content must have at least one child.
  void Fill(const Ref<Attribute>& a) { extendItemShowCell::PutAttributeInContentView(content, content->ChildAt(0), a); }

  Handle<Node> content = Spawn(R"(<node><node name="row"><Text/></node></node>)", canvas);
};

TEST_F(AttributeLines, TheTwoFormsDifferInTwoWordsAndInTheOrderOfTheLastTwo) {
  auto a = MakeRef<Attribute>();
  a->def = 7;
  a->mDef = -2;
  a->atkMax = 5;
  a->expUp = 10;
  a->atkSpeed = 800;
  // Fields left at 0 get no line, a negative one does, and a range with only its maximum set
  // starts at 0.
  EXPECT_EQ(extendItemShowCell::GetAttributeText(a), "攻击力:0-5\n防御:7\n魔御:-2\n攻击速度:800ms\n经验增强:10%");
  Fill(a);
  EXPECT_THAT(Rows(), ElementsAre("攻击力:0-5", "物理防御:7", "魔法防御:-2", "经验增强:10%", "攻击速度:800ms"));
}

TEST_F(AttributeLines, RowsAreReusedAndThoseLeftOverHidden) {
  auto many = MakeRef<Attribute>();
  // Ten single fields, each with a line of its own.
  many->hp = 1, many->mp = 2, many->luck = 3, many->hit = 4, many->dodge = 5, many->critical = 6;
  many->suckBlood = 7, many->defRate = 8, many->hpRecover = 9, many->mpRecover = 10;
  Fill(many);
  EXPECT_EQ(Rows().size(), 10u);
  const int rows = content->ChildCount();

  auto few = MakeRef<Attribute>();
  few->magicMin = 3, few->magicMax = 4, few->hpPercent = 5, few->goldGainUp = 6;
  Fill(few);
  // Four fields give three rows, as the two magic bounds share one. The order is that of the
  // cell's code and not of the assignments above.
  EXPECT_THAT(Rows(), ElementsAre("魔法力:3-4", "金币掉落增强:6%", "血量增强:5%"));
  // The rows no longer needed are still children, only inactive, ready for a longer list.
  EXPECT_EQ(content->ChildCount(), rows);

  // An empty record hides even the template row, and the string form is empty as well.
  Fill(MakeRef<Attribute>());
  EXPECT_THAT(Rows(), IsEmpty());
  EXPECT_EQ(extendItemShowCell::GetAttributeText(MakeRef<Attribute>()), "");
}

}  // namespace
