/*
 * Draws one item into a small cell. `Show` first puts the cell back to a plain look, because the
 * same cell may have shown another item, and then fills it from the item's table row. Tint, check
 * mark and shine are part of that reset, so callers set them after `Show`, not before. The parts
 * are looked up by path on first need, through `get`, and a part that the cell's layout lacks is
 * passed over.
 */
#include "ui/items/item_slot.h"

#include <array>

#include "content/resources_loader.h"
#include "content/tables/extend_of_config.h"
#include "content/tables/rows.h"
#include "engine/core/describe.h"
#include "engine/draw/image.h"
#include "engine/draw/text.h"
#include "foundation/colors.h"
#include "foundation/log.h"
#include "foundation/lookup.h"
#include "foundation/numbers.h"
#include "foundation/optional_parts.h"
#include "ui/animation/src_animator.h"
#include "ui/items/item_show.h"
#include "wire/messages/logic.h"

using namespace Engine;
using LogicSer::Item;

namespace {

// The grounds of the qualities, from plain to the finest.
constexpr std::array<const char*, 6> kGrounds{"bai", "lu", "lan", "hong", "zi", "huang"};
// The last index of `kGrounds`; the two have to change together.
constexpr int32_t kFinest = 5;
// An opaque grey, 80 of 255 in each channel.
constexpr const char* kDimmed = "505050FF";

constexpr int32_t kFramesASecond = 10;

// A set that is missing leaves the player as it was.
void Play(const Handle<SrcAnimator>& player, const std::vector<Ref<Sprite>>& frames) {
  if (player && !frames.empty()) player->SetClips(frames, kFramesASecond, true);
}

}  // namespace

void ItemSlot::get() {
  // The flag is raised by the same step that tests it, so the animator below is added to the icon
  // just once, however often the operations call this.
  if (std::exchange(_found, true)) return;
  const Handle<Node> self = GetNode();
  itemImg = Utils::FindType<Image>(self, "itemMask/item");
  if (itemImg) itemImgAnimation = itemImg->GetNode()->AddComponent<SrcAnimator>();
  effect = Utils::FindType<SrcAnimator>(self, "effect");
  count = Utils::FindType<Text>(self, "count");
  lvUp = Utils::FindType<Text>(self, "lvUp");
  itemName = Utils::FindType<Text>(self, "name");
  bgImg = Utils::FindType<Image>(self, "bg");
  check = self->Find("check");
  takeMark = self->Find("takeMark");
  // The take mark is hidden here and not in `Show`, so a mark set later outlasts the next item
  // shown in this cell.
  if (takeMark) takeMark->SetActive(false);
}

Handle<ItemSlot> ItemSlot::Show(const Ref<Item>& item) {
  get();
  SetWhite();
  if (check) check->SetActive(false);
  Utils::ShowNode(effect, false);
  // Comes before the null test, so that a cell hidden by an earlier null item returns with the
  // next real one.
  GetNode()->SetActive(true);
  Utils::SetText(lvUp, "");
  Utils::SetText(itemName, "");
  if (!item) {
    GetNode()->SetActive(false);
    Log::Error("item is null");
    // Even a hidden cell is returned, so a caller's chain goes on working.
    return this;
  }

  const auto row = extendOfConfig::GetConfigById<PlanTable::Item>(item->itemId);
  Utils::ShowNode(itemImg, true);
  if (!row) {
    Utils::ShowNode(itemImg, false);
    Utils::ShowNode(effect, false);
    return this;
  }
  Utils::SetText(itemName, row->Name);
  Play(itemImgAnimation, ResourcesLoader::LoadAll<Sprite>("item/" + std::to_string(row->Looks), false, true));
  if (itemImgAnimation) itemImgAnimation->setNativeSize(1.0f);
  // This text takes the place of the level mark, which was emptied above for every other kind of
  // change.
  if (item->changeType == LogicSer::ChangeType::Cover) Utils::SetText(lvUp, "自动出售");
  // A single item shows no number: a count of 1 gives an empty text, a count of 2 is written out.
  Utils::SetText(count, item->count > 1 ? Utils::NumShowChinese(item->count) : "");
  return this;
}

// Wraps the id and count in a record, so that both forms of `Show` draw by the same path.
Handle<ItemSlot> ItemSlot::Show(int32_t itemId, int32_t itemCnt) { return Show(ItemShow::ItemOf(itemId, itemCnt)); }

Handle<ItemSlot> ItemSlot::SetCheck(bool show) {
  get();
  if (check) check->SetActive(show);
  return this;
}

void ItemSlot::SetTakeMark(bool show) {
  // Unlike its neighbours this does not call `get`; until something else has, the mark is unset
  // and the call does nothing.
  if (takeMark) takeMark->SetActive(show);
}

Handle<ItemSlot> ItemSlot::Tint(Color color) {
  get();
  if (itemImg) itemImg->SetColor(color);
  return this;
}

// Each of the three sets the icon's colour outright, so the last call wins and tints do not add
// up.
Handle<ItemSlot> ItemSlot::SetWhite() { return Tint(kWhite); }
Handle<ItemSlot> ItemSlot::SetYellow() { return Tint(kYellow); }
Handle<ItemSlot> ItemSlot::SetBlack() { return Tint(Utils::HexToColor(kDimmed)); }

Handle<ItemSlot> ItemSlot::SetItemScale(Vec3 scale) {
  get();
  // Scales the icon alone; the ground, the texts and the marks keep their size.
  if (itemImg) itemImg->GetNode()->SetLocalScale(scale);
  return this;
}

Handle<ItemSlot> ItemSlot::SetSize() {
  // Takes the parent's size as it is now; a later change of the parent needs another call.
  if (const Handle<Node> parent = GetNode()->Parent()) GetNode()->SetSize(parent->Size());
  return this;
}

Handle<ItemSlot> ItemSlot::SetSize(int32_t x, int32_t y) {
  return SetSize(Vec2(static_cast<float>(x), static_cast<float>(y)));
}

Handle<ItemSlot> ItemSlot::SetSize(Vec2 size) {
  GetNode()->SetSize(size);
  return this;
}

Handle<ItemSlot> ItemSlot::ResetSmallSize(int32_t size) { return SetSize(size, size); }

// Levels 0 to 5 each load a ground. Level 0 also hides the shine and level 5 starts it, while 1 to
// 4 leave it as `Show` set it, which is hidden. A level such as -1 or 6 hides the shine and keeps
// the ground that is there.
void ItemSlot::flashBg(int32_t lv) {
  get();
  if (lv < 0 || lv >= static_cast<int32_t>(kGrounds.size())) return Utils::ShowNode(effect, false);
  ResourcesLoader::Load<Sprite>(
      std::string(bgImgRoot) + kGrounds[lv],
      [this](const Ref<Sprite>& ground) {
        if (bgImg) bgImg->SetSprite(ground);
      },
      true);
  if (lv == 0) return Utils::ShowNode(effect, false);
  if (lv != kFinest) return;
  ResourcesLoader::LoadAll<Sprite>(
      std::string(root) + "orange",
      [this](const std::vector<Ref<Sprite>>& frames) {
        // The shine is switched on along with its frames, in the callback, rather than when the
        // load is asked for.
        Utils::ShowNode(effect, true);
        Play(effect, frames);
      },
      false, true);
}

DESCRIBE(ItemSlot) {
  using ShowItem = Handle<ItemSlot> (ItemSlot::*)(const Ref<Item>&);
  using ShowId = Handle<ItemSlot> (ItemSlot::*)(int32_t, int32_t);
  using Fit = Handle<ItemSlot> (ItemSlot::*)();
  using Sized = Handle<ItemSlot> (ItemSlot::*)(int32_t, int32_t);
  type.Method("get", &ItemSlot::get);
  type.Method("Show", static_cast<ShowItem>(&ItemSlot::Show)).Method("Show", static_cast<ShowId>(&ItemSlot::Show));
  type.Method("SetCheck", &ItemSlot::SetCheck).Method("SetTakeMark", &ItemSlot::SetTakeMark);
  type.Method("SetWhite", &ItemSlot::SetWhite).Method("SetYellow", &ItemSlot::SetYellow);
  type.Method("SetBlack", &ItemSlot::SetBlack).Method("SetItemScale", &ItemSlot::SetItemScale);
  type.Method("SetSize", static_cast<Fit>(&ItemSlot::SetSize))
      .Method("SetSize", static_cast<Sized>(&ItemSlot::SetSize));
  type.Method("ResetSmallSize", &ItemSlot::ResetSmallSize).Method("flashBg", &ItemSlot::flashBg);
}
