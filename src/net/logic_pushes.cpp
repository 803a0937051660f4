/*
 * Handles what the logic server sends unasked: RegistNotify ties message ids to handlers on the
 * connection. A handler typically brings ServerData up to date, then raises an event or asks
 * NetPorts to show something, so that whoever reacts reads the new state. The captcha differs: it
 * opens a question whose answer goes back through LogicService, and the function that closes the
 * newest question is kept between pushes.
 */
#include "net/logic_pushes.h"

#include <fmt/format.h>

#include "engine/scene/frame.h"
#include "foundation/clocks.h"
#include "foundation/event_center.h"
#include "net/logic_service.h"
#include "net/mend_records.h"
#include "net/ports.h"
#include "net/server_data.h"
#include "wire/messages/logic.h"

using namespace LogicSer;
using EventCenter::EType;

namespace {

// Nobody reads the question and types the answer within this time.
constexpr int64_t kScriptAnswerMills = 1000;

void Raise(auto event) { EventCenter::EM::Singleton().Invoke(event); }

void SendCaptchaAnswer(const std::string& line) {
  const auto fill = [&](ReqInputCheckLineString& req) { req.line = line; };
  const auto onPassed = [](const auto&) { NetPorts::Get().fly("验证成功"); };
  LogicService::GetInstance()->net->SendAndListen<ReqInputCheckLineString, ResInputCheckLineString>(
      MsgId::InputCheckLineString, fill, onPassed, true);
}

// What closes the last question, which a newer one makes void.
Engine::Action& OpenCaptcha() {
  static auto& close = *new Engine::Action;
  return close;
}

void OnCaptcha(const Ref<MapCheckAliveNotify>& push) {
  // The clock starts when this callback is built, just before the question opens. An answer after
  // 1000 ms still counts as typed by a script; one after 1001 ms is sent.
  const auto answer = [shownAt = Utils::CurTimeOfMills()](const std::string& line) {
    if (Utils::CurTimeOfMills() - shownAt <= kScriptAnswerMills) {
      NetPorts::Get().alert("请关闭脚本软件", Engine::RequestQuit);
      return false;
    }
    SendCaptchaAnswer(line);
    return true;
  };
  // The index counts from zero, so 0 asks for character 1. It is widened first so that adding 1
  // cannot overflow a narrower type.
  const std::string notice =
      fmt::format("请输入验证码\n{}\n的第{}个字母或数字(大小写敏感)", push->question, int64_t{push->index} + 1);
  // The slot is emptied before the old question is closed, so its closer cannot be run twice.
  if (const Engine::Action close = std::exchange(OpenCaptcha(), {})) close();
  OpenCaptcha() = NetPorts::Get().input(notice, "输入错误三次将会封号1小时", answer);
}

void OnLineNotice(const Ref<GameLineNoticeNotify>& push) {
  LogicService::lineMsg().push(push->msg);
  Raise("New_Broadcast");
}

void OnBeingKilled(const Ref<BeingKilledNotify>& push) {
  // What is worn is replaced before the changes are read, so that the one event the reading raises finds the worn
  // pieces and the bag both new.
  ServerData::GetRoleData()->equip = Mended(push->list);
  const auto lost = Mended(push->itemList);
  ServerData::ReadItemChange(lost);
  // The records are shared, not copied, so they may be relabelled as gains for the display only
  // after the bag has read them as they came.
  for (const Ref<Item>& item : lost) item->changeType = ChangeType::Add;
  NetPorts::Get().showItems(lost, "您被击杀" + push->killer + "，掉落下列装备");
}

void OnKilledPerson(const Ref<KilledPersonNotify>& push) {
  ServerData::ReadItemChange(push->itemList);
  NetPorts::Get().showItems(Mended(push->itemList), "您击杀" + push->deadRole + "斩获下列装备");
}

void OnNewMail(const Ref<NewMailNotify>& push) {
  for (const Ref<Mail>& mail : Mended(push->mailList)) ServerData::AddMail(mail);
  // One event follows the whole list, so listeners find all its mails already added.
  Raise(EType::NewMail_Received);
}

void OnItemChange(const Ref<ItemChangeNotify>& push) {
  if (push->show) NetPorts::Get().showItems(Mended(push->list), "恭喜获得");
  // Raises `ItemChangeChange` once the bag has changed.
  ServerData::ReadItemChange(push->list);
}

void OnGuildEnter(const Ref<GuildEnterNotify>& push) {
  // Without a role the update is skipped but the player is still told. An empty name means removal
  // from the guild, and by the time it is tested it has also cleared the name on the role.
  if (const Ref<AccountInfo> role = ServerData::GetRoleData()) {
    role->guildName = push->guildName;
    role->guildId = push->guildId;
  }
  if (push->guildName.empty()) return NetPorts::Get().fly("你被会长请离行会，另谋高就吧");
  NetPorts::Get().fly("你已经通过行会  " + push->guildName + "  的审核");
}

void OnAttribute(const Ref<AttributeNotify>& push) {
  AccountInfo& role = *ServerData::GetRoleData();
  role.roleAttribute = OrBlank(push->sum);
  role.extraAttribute = OrBlank(push->rolePower);
  // It may come after the answer that redrew a page of the role's attributes.
  Raise(EType::AttributeChange);
}

void OnCharge(const Ref<ChargeNotify>& push) {
  // The bag takes the purchase before the event, so listeners find it there.
  ServerData::ReadItemChange(push->item);
  Raise("充值");
  NetPorts::Get().showItems(Mended(push->item), "购买成功");
}

}  // namespace

void RegistNotify(Socket_Tcp& net) {
  net.RegistFunc<MapCheckAliveNotify>(MsgId::MapCheckAliveNotify, OnCaptcha);
  net.RegistFunc<GameLineNoticeNotify>(MsgId::GameLineNoticeNotify, OnLineNotice);
  net.RegistFunc<GuildTransportNotify>(MsgId::GuildTransportNotify);
  net.RegistFunc<BeingKilledNotify>(MsgId::BeingKilledNotify, OnBeingKilled);
  net.RegistFunc<KilledPersonNotify>(MsgId::KilledPersonNotify, OnKilledPerson);
  net.RegistFunc<NewMailNotify>(MsgId::NewMailNotify, OnNewMail);
  net.RegistFunc<ZeroTimeInvokeNotify>(MsgId::ZeroTimeInvokeNotify, [](const auto&) { Raise(EType::ZeroTime_Out); });
  net.RegistFunc<ItemChangeNotify>(MsgId::ItemChangeNotify, OnItemChange);
  net.RegistFunc<GuildEnterNotify>(MsgId::GuildEnterNotify, OnGuildEnter);
  net.RegistFunc<AttributeNotify>(MsgId::AttributeNotify, OnAttribute);
  net.RegistFunc<GuildRequestNotify>(MsgId::GuildRequestNotify,
                                     [](const auto&) { NetPorts::Get().fly("新的成员申请"); });
  net.RegistFunc<ChargeNotify>(MsgId::ChargeNotify, OnCharge);
}
