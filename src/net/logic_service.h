// The client of the logic server: its connection, the log-in with a token, and the requests that screens share.
#pragma once

#include <queue>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "net/socket_tcp.h"
#include "wire/messages/logic_fwd.h"

class LogicService final : public Engine::Component {
 public:
  using Action = Engine::Action;
  using MailIds = std::vector<std::string>;

  static Handle<LogicService> GetInstance();
  // The server's notices, until the marquee takes them.
  static std::queue<std::string>& lineMsg();

  // `connected` runs as soon as a link stands, and is expected to call `LoginToSer`; it runs again, with a fresh token,
  // after a loss before that login was answered. After a later loss the service asks the player, fetches a fresh
  // token, logs in again by itself and raises `GameReconnected`. `failed` runs when the player, told that the server
  // cannot be reached, is to go back to the login.
  void StartNet(std::string addr, int32_t port, std::string token, Action connected, Action failed = {});

  void LoginToSer(Reply<LogicSer::ResLogin> res);
  void CreateRole(const Fill<LogicSer::ReqCreateNewRole>& req, Reply<LogicSer::ResCreateNewRole> res);
  void EnterGame(Action res);
  void ReqUseItem(const Fill<LogicSer::ReqUsedItem>& req, Reply<LogicSer::ResUsedItem> res);
  void BuyShopItem(const Fill<LogicSer::ReqBuyShopItem>& req, Reply<LogicSer::ResBuyShopItem> res);
  void ReqTakeRedProfit(int64_t uid, Reply<LogicSer::ResTakeRedProfit> res);
  void ReqEquipCollectionInfo(Reply<LogicSer::ResEquipCollectionInfo> res);
  void ReqOfflineReward(Reply<LogicSer::ResOfflineReward> res);
  void ReqGameInstanceData(Reply<LogicSer::ResGameInstanceData> res);
  void ReqEmbedInfo(Reply<LogicSer::ResEmbedInfo> res);

  void ReqGetStorageData(Reply<LogicSer::ResGetStorageData> res);
  // These two bring the role model up to date before `call`.
  void TakeItemFormStorage(const Ref<LogicSer::Item>& item, Action call);
  void InsertStorage(const Ref<LogicSer::Item>& item, Action call);

  void ReqMailList(Reply<LogicSer::ResMailList> res);
  // With a repeated id these throw and send nothing.
  void ReadMail(Reply<LogicSer::ResReadMail> res, const MailIds& uids);
  void DeleteMail(Reply<LogicSer::ResDeleteMail> res, const MailIds& uids);
  void TakeMailReward(Reply<LogicSer::ResTakeRewardMail> res, const MailIds& uids);

  // Replaces the service's own handler, which keeps the bag current.
  void ListenItemChangeNotify(Reply<LogicSer::ItemChangeNotify> action);
  void HongBaoNotify(Reply<LogicSer::HongBaoNotify> callback);

  // Missing until the first `StartNet`.
  Ref<Socket_Tcp> net;

 private:
  void Awake() override;

  void OnConnected();
  void FetchToken(Action then);
  void Relogin();

  std::string _token;
  // What `StartNet` was given.
  Action _entry;
  Action _failed;
  // Since the last `StartNet`: whether the entry has run, whether the server answered a login, and whether the game
  // was entered.
  bool _entryRun = false;
  bool _loggedIn = false;
  bool _entered = false;
};
