/*
 * Keeps the player logged in on the logic server across losses of the link. StartNet opens the
 * socket or redirects the existing one, and each time a link stands OnConnected picks one of three
 * paths: run the caller's entry, run it again with a fresh token, or log in again by itself. Fresh
 * tokens come from LoginService over a separate connection. Three flags record how far the session
 * got and decide the path. The request methods send one message and act on its reply; they use net
 * directly, so StartNet must come first.
 */
#include "net/logic_service.h"

#include "engine/core/describe.h"
#include "engine/core/log.h"
#include "foundation/event_center.h"
#include "net/link_policy.h"
#include "net/logic_pushes.h"
#include "net/login_service.h"
#include "net/ports.h"
#include "net/server_data.h"
#include "wire/messages/logic.h"

using namespace LogicSer;

namespace {

// What outlives the live service: the server's notices, until the marquee takes them.
struct Remembered {
  Handle<LogicService> instance;
  std::queue<std::string> lines;
};

Remembered& Kept() {
  static Remembered& kept = *new Remembered;
  return kept;
}

auto FillMailIds(const LogicService::MailIds& uids) {
  // Borrows the list, so the result must be used within the caller's own statement. For the ids a,
  // b, a the third emplace finds its key present, and the throw ends the filling.
  return [&uids](auto& req) {
    for (const std::string& uid : uids) {
      if (!req.mailUidList.emplace(uid, false).second) throw std::invalid_argument("the mail " + uid + " is repeated");
    }
  };
}

auto FillItemUid(const Ref<Item>& item) {
  return [uid = item->itemUUID](auto& req) { req.itemUid = uid; };
}

}  // namespace

Handle<LogicService> LogicService::GetInstance() { return Kept().instance; }

std::queue<std::string>& LogicService::lineMsg() { return Kept().lines; }

void LogicService::Awake() { Kept().instance = this; }

void LogicService::StartNet(std::string addr, int32_t port, std::string token, Action connected, Action failed) {
  _token = std::move(token);
  _entry = std::move(connected);
  _failed = std::move(failed);
  // Reset before anything connects: a new session must not take the Relogin path on the strength
  // of the old one's login.
  _entryRun = _loggedIn = _entered = false;
  const auto onConnected = [self = Handle(this)] { self->OnConnected(); };
  if (net) {
    // A link that still stands belongs to the last token, and perhaps to another server.
    net->CloseAll();
    net->ChangeAddrPort(std::move(addr), port);
    // This path relies on the handlers that the first call put on the socket, and so returns
    // before registering them again.
    return net->Reconnect(onConnected);
  }
  net = Socket_Tcp::NewNamed("logic", std::move(addr), port, GetNode(), onConnected);
  const auto giveUp = [self = Handle(this)] {
    // Read when it runs, so it is the latest StartNet's callback; the local copy stays valid if
    // the call replaces _failed.
    if (const Action failed = self->_failed) failed();
  };
  Extend::RegisterErrorMsg(net, onConnected, true, giveUp);
  RegistNotify(*net);
}

// When the first attempt failed, it is the reconnect that must enter the game; and so it must again when the server
// took the link but never answered the login.
void LogicService::OnConnected() {
  const Handle<LogicService> self = this;
  // Only an answered login leads here. A link lost while the login was still pending leaves
  // _loggedIn false and takes the last path below, through the caller's entry.
  if (_loggedIn) return FetchToken([self] { self->Relogin(); });
  // The exchange returns the old value: the first standing sees false and runs the entry with the
  // token StartNet was given, while later ones see true and fetch another token first.
  if (!std::exchange(_entryRun, true)) {
    if (_entry) _entry();
    return;
  }
  FetchToken([self] {
    if (const Action entry = self->_entry) entry();
  });
}

void LogicService::FetchToken(Action then) {
  const auto withToken = [self = Handle(this), then = std::move(then)](const std::string& token) {
    // Stored first: the continuation logs in, and LoginToSer sends whatever _token holds.
    self->_token = token;
    then();
  };
  // A link that nobody is logged in on is as good as lost, which brings the question back.
  const auto abandon = [tcp = net] { tcp->Abandon(); };
  const auto fetch = [&] { LoginService::GetInstance()->ConnectToLogin(GetNode(), withToken, abandon); };
  if (!Engine::Guard("fetching a token", fetch)) abandon();
}

void LogicService::Relogin() {
  LoginToSer([self = Handle(this)](const Ref<ResLogin>& res) {
    // A reply without a role leaves the stored role as it is and skips entering, but the reconnect
    // is still announced.
    if (res->info) ServerData::SetRoleData(res->info, false);
    // Before that, the loading page that is under way enters the game, once its answers have come.
    if (res->info && self->_entered) {
      self->net->SendDataToServer<ReqEnterGame>(MsgId::EnterGame);
      self->ReqMailList([](const Ref<ResMailList>& mail) { ServerData::SetMailBox(mail->mailList); });
    }
    EventCenter::EM::Singleton().Invoke(EventCenter::EType::GameReconnected);
    NetPorts::Get().fly("重连成功");
  });
}

void LogicService::LoginToSer(Reply<ResLogin> res) {
  const auto fill = [&](ReqLogin& req) { req.token = _token; };
  const auto answered = [self = Handle(this), res = std::move(res)](const Ref<ResLogin>& reply) {
    // Set by the answer, not by sending, so that a loss in between reruns the entry instead of
    // Relogin.
    self->_loggedIn = true;
    if (res) res(reply);
  };
  net->SendAndListen<ReqLogin, ResLogin>(MsgId::Login, fill, answered);
}

void LogicService::CreateRole(const Fill<ReqCreateNewRole>& req, Reply<ResCreateNewRole> res) {
  net->SendAndListen<ReqCreateNewRole, ResCreateNewRole>(MsgId::CreateNewRole, req, std::move(res));
}

void LogicService::EnterGame(Action res) {
  // Set on sending: if the link is lost before the answer, Relogin enters the game again.
  _entered = true;
  net->SendAndListen<ReqEnterGame, ResEnterGame>(MsgId::EnterGame, [res = std::move(res)](const auto&) {
    if (res) res();
  });
}

void LogicService::ReqUseItem(const Fill<ReqUsedItem>& req, Reply<ResUsedItem> res) {
  net->SendAndListen<ReqUsedItem, ResUsedItem>(MsgId::UsedItem, req, std::move(res));
}

void LogicService::BuyShopItem(const Fill<ReqBuyShopItem>& req, Reply<ResBuyShopItem> res) {
  net->SendAndListen<ReqBuyShopItem, ResBuyShopItem>(MsgId::BuyShopItem, req, std::move(res));
}

void LogicService::ReqTakeRedProfit(int64_t uid, Reply<ResTakeRedProfit> res) {
  const auto fill = [&](auto& req) { req.uid = uid; };
  // Qualified because inside the class the bare name means this method.
  net->SendAndListen<LogicSer::ReqTakeRedProfit, ResTakeRedProfit>(MsgId::TakeRedProfit, fill, std::move(res));
}

void LogicService::ReqEquipCollectionInfo(Reply<ResEquipCollectionInfo> res) {
  net->SendAndListen<LogicSer::ReqEquipCollectionInfo, ResEquipCollectionInfo>(MsgId::EquipCollectionInfo,
                                                                               std::move(res));
}

void LogicService::ReqOfflineReward(Reply<ResOfflineReward> res) {
  net->SendAndListen<LogicSer::ReqOfflineReward, ResOfflineReward>(MsgId::OfflineReward, std::move(res));
}

void LogicService::ReqGameInstanceData(Reply<ResGameInstanceData> res) {
  net->SendAndListen<LogicSer::ReqGameInstanceData, ResGameInstanceData>(MsgId::GameInstanceData, std::move(res));
}

void LogicService::ReqEmbedInfo(Reply<ResEmbedInfo> res) {
  net->SendAndListen<LogicSer::ReqEmbedInfo, ResEmbedInfo>(MsgId::EmbedInfo, std::move(res));
}

void LogicService::ReqGetStorageData(Reply<ResGetStorageData> res) {
  net->SendAndListen<LogicSer::ReqGetStorageData, ResGetStorageData>(MsgId::GetStorageData, std::move(res));
}

void LogicService::TakeItemFormStorage(const Ref<Item>& item, Action call) {
  const auto onTaken = [item, call = std::move(call)](const auto&) {
    ServerData::DelFormStorage(item);
    if (call) call();
  };
  net->SendAndListen<ReqTakeItemFormStorage, ResTakeItemFormStorage>(MsgId::TakeItemFormStorage, FillItemUid(item),
                                                                     onTaken);
}

void LogicService::InsertStorage(const Ref<Item>& item, Action call) {
  // The count is noted at the request. With 5 pieces, taking them out of the bag leaves 0 on the
  // shared record, and without restoring 5 the storage would receive an empty stack.
  const auto onStored = [item, count = item->count, call = std::move(call)](const auto&) {
    // The item is usually the bag's own entry, which taking it out counts down to nothing.
    ServerData::TakeItemFromPackage({item});
    item->count = count;
    ServerData::InsertToStorage(item);
    if (call) call();
  };
  net->SendAndListen<ReqInsertItemToStorage, ResInsertItemToStorage>(MsgId::InsertItemToStorage, FillItemUid(item),
                                                                     onStored);
}

void LogicService::ReqMailList(Reply<ResMailList> res) {
  net->SendAndListen<LogicSer::ReqMailList, ResMailList>(MsgId::MailList, std::move(res));
}

void LogicService::ReadMail(Reply<ResReadMail> res, const MailIds& uids) {
  net->SendAndListen<ReqReadMail, ResReadMail>(MsgId::ReadMail, FillMailIds(uids), std::move(res), true);
}

void LogicService::DeleteMail(Reply<ResDeleteMail> res, const MailIds& uids) {
  net->SendAndListen<ReqDeleteMail, ResDeleteMail>(MsgId::DeleteMail, FillMailIds(uids), std::move(res), true);
}

void LogicService::TakeMailReward(Reply<ResTakeRewardMail> res, const MailIds& uids) {
  net->SendAndListen<ReqTakeRewardMail, ResTakeRewardMail>(MsgId::TakeRewardMail, FillMailIds(uids), std::move(res),
                                                           true);
}

void LogicService::ListenItemChangeNotify(Reply<ItemChangeNotify> action) {
  // A later StartNet reuses the socket without calling RegistNotify again, so the replacement
  // stays in force.
  net->RegistFunc<ItemChangeNotify>(MsgId::ItemChangeNotify, std::move(action));
}

void LogicService::HongBaoNotify(Reply<LogicSer::HongBaoNotify> callback) {
  net->RegistFunc<LogicSer::HongBaoNotify>(MsgId::HongBaoNotify, std::move(callback));
}

DESCRIBE(LogicService) {}
