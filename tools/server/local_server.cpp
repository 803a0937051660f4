/*
 * Wires up the login, logic and chat servers, handles the entry of a character into the game, and
 * gives the request handlers their means to change a character and tell its client. A ticket binds
 * a connection to an account and a place; the role found or created there then serves the later
 * requests. Exchange and Award let the role settle the trade first and send the price, the gains
 * and the attributes after it, so a refusal from the role comes before anything is sent.
 */
#include "server/local_server.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/utf8.h"
#include "net/role_rules.h"

namespace Local {
namespace {

using namespace LogicSer;

constexpr int kRenamePrice = 1000;
constexpr size_t kLongestName = 6;

// Sells when the star rank is ticked in the rule and the highest need lies below rule.lv. With
// needs "1#10" and "2#14" the highest is 14, so lv 15 sells the item and lv 14 keeps it. Ranks of
// 4 and up have no tick and are kept.
bool IsSoldAtOnce(const ReqAutoGameOption& rule, const ItemRef& item) {
  const bool classes[] = {rule.zero, rule.one, rule.two, rule.three};
  if (!Extend::IsEquip(item) || item->starRank >= std::ssize(classes) || !classes[item->starRank]) return false;
  if (item->itemType == EquipType::ItemTypeBlessMedal && !rule.containMedal) return false;
  int highestNeed = 0;
  for (const auto& need : Row<PlanTable::Item>(item->itemId)->NeedLevel) {
    highestNeed = std::max(highestNeed, Numbers(need).back());
  }
  return highestNeed < rule.lv;
}

// An empty list sends no message, so a trade with no price or no gains does not give the client an
// empty notice.
void PushChanges(Peer& peer, std::vector<ItemRef> changes, bool show) {
  if (changes.empty()) return;
  ItemChangeNotify notify;
  notify.list = std::move(changes);
  notify.show = show;
  peer.Send(MsgId::ItemChangeNotify, notify);
}

// Relies on the Del entries standing first, as Role::Exchange returns them: the list is split at
// the first entry of another type.
void PushExchange(Peer& peer, std::vector<ItemRef> changes, bool show) {
  // Apart, so that the window of gains does not list the price.
  const auto gains =
      std::ranges::find_if(changes, [](const ItemRef& item) { return item->changeType != ChangeType::Del; });
  PushChanges(peer, {changes.begin(), gains}, false);
  PushChanges(peer, {gains, changes.end()}, show);
  PushAttributes(peer);
}

}  // namespace

Server::Server(int loginPort) : login(network, loginPort), logic(network, 0), chat(network, 0) {
  ServeLogin();
  ServeEntry();
  ServeItems(logic);
  ServeGrowth(logic);
  ServeMail(logic);
  ServeTown();
  ServeChat();
}

std::string Server::Address() const { return fmt::format("{}:{}", kLoopback, login.Port()); }

Role* Server::FindRole(std::string_view name) {
  for (Role* role : AllRoles()) {
    if (role->info->name == name) return role;
  }
  return nullptr;
}

void Server::Announce(const std::string& line) {
  GameLineNoticeNotify notice;
  notice.msg = line;
  Broadcast(MsgId::GameLineNoticeNotify, notice);
}

void Server::ServeEntry() {
  logic.On<ReqLogin>(MsgId::Login, [this](Peer& peer, const ReqLogin& request) {
    // Extracting takes the ticket out of the map, so a token serves for one login and is refused
    // the second time.
    const auto ticket = _tickets.extract(request.token);
    if (!ticket) throw Refusal("登录已失效，请重新登录", Refusal::kAlert);
    peer.account = ticket.mapped().account;
    peer.place = ticket.mapped().server;
    const auto role = peer.account->roles.find(peer.place);
    // Null means that the account has no character on this server yet, which the reply reports as
    // isNewHuman.
    peer.role = role == peer.account->roles.end() ? nullptr : &role->second;

    ResLogin reply;
    reply.isNewHuman = !peer.role;
    if (peer.role) reply.info = peer.role->info;
    return reply;
  });

  logic.On<ReqCreateNewRole>(MsgId::CreateNewRole, [this](Peer& peer, const ReqCreateNewRole& request) {
    auto& roles = peer.GetAccount().roles;
    if (roles.contains(peer.place)) throw Refusal("已经创建过角色");
    CheckRoleName(request.name);
    // Counts the roles of all accounts: the first gets 10001, the third 10003. This keeps ids
    // unique as long as roles are only added.
    const int64_t uid = 10'001 + std::ssize(AllRoles());
    // The constructor refuses an unknown job, and then no entry is left in the map and peer.role
    // is not changed.
    peer.role = &roles.try_emplace(peer.place, uid, request.name, request.job, peer.place).first->second;
    if (onNewRole) onNewRole(*peer.role);
    auto reply = Succeeded<ResCreateNewRole>();
    reply.info = peer.role->info;
    return reply;
  });

  logic.On<ReqEnterGame>(MsgId::EnterGame, [this](Peer& peer, const ReqEnterGame&) {
    Announce(fmt::format("欢迎{}来到玉门关", peer.GetRole().info->name.c_str()));
    return ResEnterGame();
  });

  logic.On<ReqAlterName>(MsgId::AlterName, [this](Peer& peer, const ReqAlterName& request) {
    CheckRoleName(request.name);
    // The name is checked before the price is taken, and a lack of diamonds throws before the old
    // name is replaced. The character's own present name counts as taken too.
    Exchange(peer, {NewItem(kDiamonds, kRenamePrice)}, {});
    peer.GetRole().info->name = request.name;
    return ResAlterName();
  });

  logic.On<ReqEquipCollectionInfo>(MsgId::EquipCollectionInfo, [](Peer&, auto&) { return ResEquipCollectionInfo(); });
  logic.On<ReqOfflineReward>(MsgId::OfflineReward, [](Peer&, auto&) { return ResOfflineReward(); });
}

// The pointers lead into map nodes, which do not move when other accounts or roles are added.
std::vector<Role*> Server::AllRoles() {
  std::vector<Role*> all;
  for (auto& [name, account] : _accounts) {
    for (auto& [server, role] : account.roles) all.push_back(&role);
  }
  return all;
}

void Server::CheckRoleName(const std::string& name) {
  if (name.empty() || Engine::Utf8::Length(name) > kLongestName) throw Refusal("名字须为一至六个字");
  if (FindRole(name)) throw Refusal("这个名字已经有人用了");
}

void Server::Broadcast(MsgId id, const Serializer::ISerializable& message) const {
  for (const auto& peer : logic.Peers()) {
    // A connection without a role has not entered with a character and is passed over.
    if (peer->role) peer->Send(id, message);
  }
}

void Exchange(Peer& peer, const std::vector<ItemRef>& take, const std::vector<ItemRef>& give, bool show) {
  PushExchange(peer, peer.GetRole().Exchange(take, give), show);
}

void Award(Peer& peer, const std::vector<ItemRef>& price, const std::vector<ItemRef>& goods) {
  Role& role = peer.GetRole();
  std::vector<ItemRef> kept;
  std::vector<ItemRef> sold;
  for (const ItemRef& item : goods) {
    const bool sell = IsSoldAtOnce(role.autoSell, item);
    // A matching item with a Price of 120 is replaced by 120 coins in what the role receives, so
    // it needs no place in the bag.
    kept.push_back(sell ? NewItem(kCoins, Row<PlanTable::Item>(item->itemId)->Price) : item);
    if (sell) sold.emplace_back(item)->changeType = ChangeType::Cover;
  }
  std::vector<ItemRef> changes = role.Exchange(price, kept);
  // Appended after the role's own changes, because PushExchange needs the price at the front of
  // the list.
  changes.insert(changes.end(), sold.begin(), sold.end());
  PushExchange(peer, std::move(changes), true);
}

void PushAttributes(Peer& peer) {
  Role& role = peer.GetRole();
  // The recount puts a new object in roleAttribute, so it has to come before the notice reads it.
  role.RecountAttributes();
  AttributeNotify notify;
  notify.sum = role.info->roleAttribute;
  notify.rolePower = role.info->extraAttribute;
  peer.Send(MsgId::AttributeNotify, notify);
}

void Kill(Peer& peer, const std::string& killer, const std::vector<int64_t>& lost) {
  Role& role = peer.GetRole();
  BeingKilledNotify notify;
  notify.killer = killer;
  std::vector<ItemRef> fromBag;
  for (const int64_t uid : lost) {
    const auto worn = std::ranges::find_if(
        role.info->equip, [uid](const Ref<Equip>& equip) { return equip->item && equip->item->itemUUID == uid; });
    // A piece that is not worn must be in the bag, or InBag refuses. Bag pieces are gathered and
    // leave in one Exchange below.
    if (worn == role.info->equip.end()) {
      fromBag.push_back(role.InBag(uid));
      continue;
    }
    // The Del mark goes on a copy made for the notice, not on the piece itself.
    notify.itemList.emplace_back(MakeRef<Item>(*(*worn)->item))->changeType = ChangeType::Del;
    (*worn)->item = nullptr;
  }
  for (const ItemRef& change : role.Exchange(fromBag, {})) notify.itemList.push_back(change);
  // Lists what is still worn after the losses. Emptied slots keep their entry in info->equip, so
  // the item has to be tested.
  std::ranges::copy_if(role.info->equip, std::back_inserter(notify.list),
                       [](const Ref<Equip>& equip) { return !!equip->item; });
  peer.Send(MsgId::BeingKilledNotify, notify);
}

}  // namespace Local
