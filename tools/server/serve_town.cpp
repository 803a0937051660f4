/*
 * Handles the town's requests on the logic port: shop, gift code, adverts, rankings, paid notices
 * and red packets. Handlers that need only the peer are free functions, while those that reach
 * into the server, for its red packets or its roles, are lambdas that capture it. Checks on a
 * request come before any exchange, and a failed one throws a Refusal.
 */
#include <algorithm>

#include "content/tables/config_manager.h"
#include "net/role_rules.h"
#include "server/local_server.h"

namespace Local {
namespace {

using namespace LogicSer;

constexpr int kNoticePrice = 500;
constexpr int kAdvertPay = 40;
// A share of a red packet costs its sender one diamond.
constexpr int kCoinsPerShare = 100;

// Level times 100, combat power and kills, as the three rankings count them.
using Scores = std::array<int64_t, 3>;
constexpr std::pair<const char*, Scores> kRivals[] = {
    {"霍青", {2860, 123'456, 9'812}}, {"班小超", {2415, 86'020, 15'230}}, {"楼兰客", {1990, 41'300, 2'207}},
    {"沙里飞", {1232, 9'870, 640}},   {"驼铃", {510, 1'520, 12}},
};

ResShopData ListGoods(Peer&, const ReqShopData& request) {
  ResShopData reply;
  for (const auto& row : PlanTable::ConfigManager::GetInstance().GetConfigList<PlanTable::GroceryStore>()) {
    if (row->City != request.townId) continue;
    const auto goods = reply.list.emplace_back(MakeRef<ShopData>());
    goods->id = row->Id;
    goods->shopInfo = row->GoodsInfo;
  }
  return reply;
}

ResBuyShopItem Buy(Peer& peer, const ReqBuyShopItem& request) {
  const auto row = Row<PlanTable::GroceryStore>(request.cnfId);
  if (request.count < 1 || request.count > row->Max) throw Refusal("购买数量不对");
  // The numbers are item id, items per purchase, id of the item paid with, and price. With 5 items
  // for 20 and a count of 3, amount is 15 and the cost is 60. at() throws on a row that is too
  // short.
  const std::vector<int> offer = Numbers(row->GoodsInfo);
  const int64_t amount = int64_t{offer.at(1)} * request.count;
  std::vector<ItemRef> goods{NewItem(offer.at(0), amount)};
  // Equipment goes out as separate items, not as one stack: an amount of 3 becomes three items,
  // the first slot being filled anew as well.
  if (Extend::IsEquip(goods.front())) {
    goods.resize(amount);
    std::ranges::generate(goods, [&] { return NewItem(offer.at(0)); });
  }
  Award(peer, {NewItem(offer.at(2), int64_t{offer.at(3)} * request.count)}, goods);
  return Succeeded<ResBuyShopItem>();
}

// The one exchange that the client books from the reply and not from a push.
ResCdKeyReward Redeem(Peer& peer, const ReqCdKeyReward& request) {
  Role& role = peer.GetRole();
  if (request.key != "JADEGATE") throw Refusal("激活码无效");
  if (role.redeemedCode) throw Refusal("激活码已经用过");
  ResCdKeyReward reply;
  reply.list = role.Exchange({}, {NewItem(kDiamonds, 200), NewItem(103, 3), NewItem(1302, 1, 2)});
  // Set after the exchange, so that a throw there leaves the code unused for this role.
  role.redeemedCode = true;
  return reply;
}

ResWatchAd PayForAdvert(Peer& peer, const ReqWatchAd&) {
  // A reference, so the decrement below is kept in the role. At 1 the advert pays and leaves 0,
  // and the next request is refused.
  int32_t& left = peer.GetRole().info->leftGoldAdTimes;
  if (left <= 0) throw Refusal("次数不足");
  --left;
  Award(peer, {}, {NewItem(kDiamonds, kAdvertPay)});
  return {};
}

}  // namespace

void Server::ServeTown() {
  logic.On<ReqShopData>(MsgId::ShopData, ListGoods);
  logic.On<ReqBuyShopItem>(MsgId::BuyShopItem, Buy);
  logic.On<ReqCdKeyReward>(MsgId::CdKeyReward, Redeem);
  logic.On<ReqWatchAd>(MsgId::WatchAd, PayForAdvert);
  logic.On<ReqRanKList>(MsgId::RankList,
                        [this](Peer&, const ReqRanKList& request) { return Ranking(request.rankType); });

  logic.On<ReqSendGameLineNotice>(MsgId::SendGameLineNotice, [this](Peer& peer, const ReqSendGameLineNotice& request) {
    Exchange(peer, {NewItem(kDiamonds, kNoticePrice)}, {});
    Announce(peer.GetRole().info->name + "：" + request.line);
    return ResSendGameLineNotice();
  });

  logic.On<ReqSendRedProfit>(MsgId::SendRedProfit, [this](Peer& peer, const ReqSendRedProfit& request) {
    if (request.cnt < 1) throw Refusal("红包个数不对");
    Exchange(peer, {NewItem(kDiamonds, request.cnt)}, {});
    _redPackets.push_back({.sharesLeft = request.cnt});
    HongBaoNotify notify;
    // The size after the push, so the first packet is uid 1 and TakeRedProfit finds it at uid - 1.
    // Erasing a packet would shift the uids of later ones.
    notify.uid = std::ssize(_redPackets);
    notify.sendRoleName = peer.GetRole().info->name;
    notify.msg = request.msg;
    notify.count = request.cnt;
    Broadcast(MsgId::HongBaoNotify, notify);
    return Succeeded<ResSendRedProfit>();
  });

  logic.On<ReqTakeRedProfit>(MsgId::TakeRedProfit, [this](Peer& peer, const ReqTakeRedProfit& request) {
    if (request.uid < 1 || request.uid > std::ssize(_redPackets)) throw Refusal("没有这个红包");
    RedPacket& packet = _redPackets[request.uid - 1];
    ResTakeRedProfit reply;
    // Shares are tested first, so an empty packet records no taker. insert yields false for a role
    // that has already taken one; both cases get an empty list, not a refusal.
    if (packet.sharesLeft > 0 && packet.takers.insert(peer.GetRole().info->uUID).second) {
      --packet.sharesLeft;
      reply.list = {NewItem(kCoins, kCoinsPerShare)};
      Exchange(peer, {}, reply.list);
    }
    return reply;
  });
}

ResRanKList Server::Ranking(int type) {
  if (type < 0 || type >= std::ssize(Scores())) throw Refusal("没有这个榜单");
  ResRanKList reply;
  const auto enter = [&](int64_t uid, const std::string& name, const Scores& scores) {
    const auto row = reply.rankList.emplace_back(MakeRef<RankBean>());
    row->roleId = uid;
    row->name = name;
    row->val = scores[type];
  };
  // The size is read before the row goes in, so the rivals get ids 1 to 5.
  for (const auto& [name, scores] : kRivals) enter(std::ssize(reply.rankList) + 1, name, scores);
  for (const Role* role : AllRoles()) {
    const AccountInfo& info = *role->info;
    // A level 12 role scores 1200 in the first ranking, just below the rival with 1232. Kills are
    // entered as 0, which puts roles below the rivals in the third.
    enter(info.uUID, info.name, {int64_t{info.level} * 100, Extend::BattleCnt(info.roleAttribute), 0});
  }
  // Highest first; on a tie the rivals stay ahead, as they were entered first.
  std::ranges::stable_sort(reply.rankList, std::greater(), [](const Ref<RankBean>& row) { return row->val; });
  return reply;
}

}  // namespace Local
