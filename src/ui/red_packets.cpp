/*
 * Answers the server's red packet notices. A packet with few shares is claimed immediately and
 * announced with a flying tip; a larger one becomes a card that is claimed by a click. Both ways
 * identify the packet to the server by its uid.
 */
#include "ui/red_packets.h"

#include <fmt/format.h>

#include "content/resources_loader.h"
#include "engine/draw/text.h"
#include "foundation/buttons.h"
#include "foundation/lookup.h"
#include "net/logic_service.h"
#include "net/mend_records.h"
#include "ui/tips/tips_manager.h"
#include "wire/messages/logic.h"

using namespace Engine;
using namespace LogicSer;

namespace {

constexpr int32_t kMostSharesOfSmallPacket = 10;

// The text is built now and copied into the callback, because the packet is only a reference and
// the answer comes later.
void TakeAtOnce(const HongBaoNotify& packet) {
  const std::string news = "自动领取小额红包  " + packet.sendRoleName;
  LogicService::GetInstance()->ReqTakeRedProfit(packet.uid, [news](const auto&) { ExtentOfTips::Fly(news, kYellow); });
}

void TakeCard(Handle<Node> card, int64_t uid) {
  const auto fill = [uid](ReqTakeRedProfit& req) { req.uid = uid; };
  const auto showItems = [](const Ref<ResTakeRedProfit>& res) {
    const auto items = Mended(res->list);
    if (!items.empty()) TipsManager::GetInstance().ItemShowWindows(items, "领取红包获得下列物品");
  };
  const Ref<Socket_Tcp> net = LogicService::GetInstance()->net;
  net->SendAndListen<ReqTakeRedProfit, ResTakeRedProfit>(MsgId::TakeRedProfit, fill, showItems, true);
  // On a refusal too, or the card of an emptied packet would cover the screen for good.
  net->AfterAnswer(MsgId::TakeRedProfit, [card] {
    // The card may have been destroyed while the answer was on its way.
    if (card) card->Destroy();
  });
}

void ShowCard(const HongBaoNotify& packet, Handle<Node> pool) {
  const Handle<Node> card = ResourcesLoader::LoadPrefab("redCard")->Instantiate(pool);
  Utils::Center(card);
  Utils::FindType<Text>(card, "info/Viewport/Content/info")
      ->SetText(fmt::format("{}的{}个红包\n大佬说:{}", packet.sendRoleName, packet.count, packet.msg));
  // Copies the uid for the same reason: the click comes long after this call has returned.
  Utils::ButtonEvent(card, [card, uid = packet.uid] { TakeCard(card, uid); });
}

}  // namespace

void ListenForRedPackets(Handle<Node> pool) {
  LogicService::GetInstance()->HongBaoNotify([pool](const Ref<HongBaoNotify>& packet) {
    // The limit is inclusive: 10 shares are taken at once, 11 make a card. The pool has to be
    // alive whenever a large packet arrives.
    packet->count <= kMostSharesOfSmallPacket ? TakeAtOnce(*packet) : ShowCard(*packet, pool);
  });
}
