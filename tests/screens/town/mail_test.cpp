/*
 * Runs the mailbox page against a server that the test plays, from the rules of a single mail to
 * the whole list. Open() puts the mails into ServerData before the page is spawned; a tap then
 * sends a request, which the test reads from the peer and may answer. Taking and reading are
 * checked after such an answer, whereas deletion is checked without one. Expiry depends on the
 * running clock, so end times are built from Now() with some slack.
 */
#include <cmath>

#include "content/tables/config_manager.h"
#include "engine/core/clock.h"
#include "engine/scene/frame.h"
#include "engine/widgets/button.h"
#include "foundation/event_center.h"
#include "net/logic_service.h"
#include "net/server_data.h"
#include "peer/peer.h"
#include "screens/town/mail_box_page.h"
#include "ui/items/item_slot.h"
#include "ui/on_canvas.h"
#include "wire/messages/logic.h"

using namespace Engine;
using LogicSer::MsgId;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

namespace {

double Now() { return static_cast<double>(Clock::UnixMilliseconds()) / 1000; }

// A mail that ends `days` from now, with attachments when `items` is given.
Ref<LogicSer::Mail> Letter(std::string id, bool read, std::vector<int32_t> items = {}, double days = 7,
                           bool taken = false) {
  auto mail = MakeRef<LogicSer::Mail>();
  mail->mailId = id;
  mail->title = "书信" + id;
  mail->msg = "正文" + id;
  mail->read = read;
  mail->takeReward = taken;
  // End times are whole seconds. A negative `days` gives a mail that has already expired.
  mail->endTime = static_cast<int64_t>(std::floor(Now() + days * 86400));
  for (const int32_t itemId : items) {
    auto item = MakeRef<LogicSer::SimpleItem>();
    item->itemId = itemId;
    item->count = 3;
    mail->itemList.push_back(item);
  }
  return mail;
}

// Requests carry their ids as the keys of a map, so the ids come out sorted and without
// duplicates, and the flags are dropped.
std::vector<std::string> Ids(const std::map<std::string, bool>& named) {
  std::vector<std::string> ids;
  for (const auto& [id, flag] : named) ids.push_back(id);
  return ids;
}

// The mailbox, on a logic connection to a server that the test plays.
class Mailbox : public OnCanvas {
 protected:
  Mailbox() {
    PlanTable::ConfigManager::GetInstance().Init();
    auto role = MakeRef<LogicSer::AccountInfo>();
    role->uUID = 42;
    role->level = 30;
    ServerData::SetRoleData(role);
    logic->StartNet(peer.Host(), peer.Port(), "token", [] {});
    peer.Accept();
    // Requests need a live connection, so no test body starts before it stands.
    StepUntil([&] { return logic->net->IsConnected(); });
  }
  // Called here, not in a base destructor, because the peer and the handles declared below still
  // exist at this point.
  ~Mailbox() override { Shutdown(); }

  void Open(std::vector<Ref<LogicSer::Mail>> mails) {
    ServerData::SetMailBox(mails);
    box = Spawn(R"(<node use="mail/mailBox"/>)", canvas)->GetComponent<MailBoxPage>();
    StepFrames();
  }
  void Answer(MsgId id, const Serializer::ISerializable& reply) {
    peer.Send(id, reply);
    peer.Settle(*logic->net);
  }
  Handle<Node> Row(int index) const { return box->GetNode()->At("MailBox/Viewport/Content")->ChildAt(index); }
  std::vector<std::string> Titles() const {
    std::vector<std::string> titles;
    for (const Handle<Node> row : box->GetNode()->At("MailBox/Viewport/Content")->Children()) {
      if (row->IsActive()) titles.push_back(row->At("Title")->GetComponent<Text>()->GetText());
    }
    return titles;
  }
  static std::string TextOf(Handle<Node> node, std::string_view path) {
    // Searches below the node too, so a path may name a button whose label is a child: "Append"
    // finds the text of "Append/Text".
    return node->At(path)->GetComponentInChildren<Text>(true)->GetText();
  }
  bool HasRedDot(std::string_view button) const {
    // A button that has no dot node at all counts as one without a red dot.
    const Handle<Node> dot = box->GetNode()->At(button)->Find("red dot");
    return dot && dot->IsActive();
  }
  Handle<Node> View() const { return box->GetNode()->At("MailPage"); }

  // Declared before `logic`, so it exists first and the constructor can pass its host and port to
  // the connection.
  Peer peer;
  Handle<LogicService> logic = Node::Create("logic")->AddComponent<LogicService>();
  Handle<MailBoxPage> box;
};

TEST_F(Mailbox, TheRulesOfAMail) {
  struct Case {
    Ref<LogicSer::Mail> mail;
    bool deletable, receivable;
  };
  // A mail can be deleted once it is read and holds nothing left to take: no attachments, taken
  // ones or expired ones. It can be received while it has attachments that are neither taken nor
  // expired, read or not. An unread expired mail allows neither.
  const Case cases[] = {
      {Letter("读过无附件", true), true, false},
      {Letter("未读无附件", false), false, false},
      {Letter("未读有附件", false, {201}), false, true},
      {Letter("已领", true, {201}, 7, true), true, false},
      {Letter("读过待领", true, {201}), false, true},
      {Letter("过期待领", true, {201}, -1), true, false},
      {Letter("过期未读", false, {201}, -1), false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MailBoxPage::CanDelete(*c.mail), c.deletable) << c.mail->mailId;
    EXPECT_EQ(MailBoxPage::CanReceiv(*c.mail), c.receivable) << c.mail->mailId;
  }

  // Ends beyond any calendar.
  const auto endless = Letter("永远", true, {201});
  // Scaling such an end to milliseconds would overflow 64 bits, as would subtracting the present
  // time from INT64_MIN. The far end must still count as lasting and the other as expired.
  endless->endTime = INT64_MAX;
  EXPECT_FALSE(MailBoxPage::MailIsExpired(*endless));
  endless->endTime = INT64_MIN;
  EXPECT_TRUE(MailBoxPage::MailIsExpired(*endless));
}

TEST_F(Mailbox, AMailExpiresWhenItsRemainingTimeRoundsToNothing) {
  const auto mail = Letter("将尽", true, {201}, 0);
  // Rounded up and two seconds on, so that between two and three seconds remain and both
  // thresholds are still ahead.
  mail->endTime = static_cast<int64_t>(std::ceil(Now())) + 2;
  const auto remaining = [&] { return static_cast<double>(mail->endTime) - Now(); };
  while (remaining() > 0.62) StepFrames();
  // The turning point is half a second: up to 0.62 left rounds to 1, and up to 0.42 rounds to 0.
  // The gap of 0.12 above the half leaves room for the frame that ends the wait.
  EXPECT_FALSE(MailBoxPage::MailIsExpired(*mail)) << remaining();
  while (remaining() > 0.42) StepFrames();
  EXPECT_TRUE(MailBoxPage::MailIsExpired(*mail)) << remaining();
}

TEST_F(Mailbox, EachRowTellsItsStateAndTheBulkButtonsWhatTheyWouldDo) {
  auto lasting = Letter("久", false, {}, 0);
  // 90,061 seconds are a day, an hour, a minute and a second. The last 61 keep the text at one day
  // and one hour while the test runs.
  lasting->endTime = static_cast<int64_t>(std::ceil(Now())) + 90061;
  Open({Letter("甲", true, {201}, -1), Letter("乙", true, {201}, 7, true), Letter("丙", false, {201}), lasting});
  EXPECT_THAT(Titles(), ElementsAre("书信甲 <color=#C33535>已过期</color>", "书信乙 <color=#67AD2E>已领取</color>",
                                    "书信丙 <color=#4C8DAE>待领取</color>", "书信久"));
  EXPECT_EQ(TextOf(Row(0), "Time"), "已过期，下次登录时自动<color=#C33535>删除</color>");
  EXPECT_EQ(TextOf(Row(3), "Time"), "有效时长：1天1小时");
  const Color appendColors[] = {kRed, kGray, kGreen};
  for (int i = 0; i < 3; ++i) {
    // Red is for the expired mail, gray for the taken one and green for the one still waiting.
    EXPECT_EQ(Row(i)->At("Append/Text")->GetComponent<Text>()->GetColor(), appendColors[i]) << i;
  }
  EXPECT_EQ(TextOf(Row(0), "Append"), "已过期");
  EXPECT_EQ(TextOf(Row(1), "Append"), "附件");
  EXPECT_FALSE(Row(3)->At("Append")->IsActive());
  // This mark follows reading, not taking: the first mail was read but its attachments have
  // expired untaken.
  EXPECT_TRUE(Row(0)->At("taked")->IsActive());
  EXPECT_FALSE(Row(2)->At("taked")->IsActive());
  // The first two mails can be deleted and the third can be received, so both buttons have work to
  // do.
  EXPECT_TRUE(HasRedDot("DeleteReaded"));
  EXPECT_TRUE(HasRedDot("GetAll"));
  Picture("mailbox");
}

TEST_F(Mailbox, DeletingSendsOneRequestAndTheRowsGoAtOnce) {
  // Two mails share the id 丙, one expired and one without attachments. Both rows go, but the
  // request names the id once.
  Open({Letter("甲", true), Letter("乙", false, {201}), Letter("丙", true, {201}, -1), Letter("丙", true),
        Letter("丁", true, {201}, 7, true)});
  Tap(box->GetNode()->At("DeleteReaded"));
  // No answer has been sent yet, so the rows go without waiting for the server.
  EXPECT_THAT(Titles(), ElementsAre("书信乙 <color=#4C8DAE>待领取</color>"));
  EXPECT_THAT(Ids(peer.Expect<LogicSer::ReqDeleteMail>(MsgId::DeleteMail)->mailUidList),
              UnorderedElementsAre("甲", "丙", "丁"));
  EXPECT_FALSE(HasRedDot("DeleteReaded"));

  // With only the waiting mail left, the tap gives a line of text and sends no request.
  Tap(box->GetNode()->At("DeleteReaded"));
  EXPECT_THAT(FloatingLines(), ElementsAre("没有已读邮件"));
  EXPECT_TRUE(peer.HeardNothing());
}

TEST_F(Mailbox, TakingAllMarksWhatTheServerGaveAndLeavesTheRestWaiting) {
  Open({Letter("甲", false, {201}), Letter("乙", true, {202}), Letter("丙", true)});
  Tap(box->GetNode()->At("GetAll"));
  // The map sorts by the bytes of the ids, which puts 乙 before 甲 although the mailbox holds them
  // the other way round.
  EXPECT_THAT(Ids(peer.Expect<LogicSer::ReqTakeRewardMail>(MsgId::TakeRewardMail)->mailUidList),
              ElementsAre("乙", "甲"));
  LogicSer::ResTakeRewardMail reply;
  // The answer grants one of the two, and the page must mark that one alone.
  reply.mailUidList = {"甲"};
  Answer(MsgId::TakeRewardMail, reply);
  EXPECT_THAT(Titles(),
              ElementsAre("书信甲 <color=#67AD2E>已领取</color>", "书信乙 <color=#4C8DAE>待领取</color>", "书信丙"));
  // Taking also marks a mail as read; this one started unread.
  EXPECT_TRUE(ServerData::FindMail("甲")->read);

  // Removes 乙, the last mail with something to take. The list is reloaded by hand because changing
  // the vector raises no event.
  ServerData::mailBox().erase(ServerData::mailBox().begin() + 1);
  box->LoadMailList();
  Tap(box->GetNode()->At("GetAll"));
  EXPECT_THAT(FloatingLines(), ElementsAre("没有可以领取的附件"));
  EXPECT_TRUE(peer.HeardNothing());
}

TEST_F(Mailbox, AnOpenedMailIsReadAndItsAttachmentsTakenFromItsView) {
  const auto mail = Letter("甲", false, {201, 202});
  // The extra 100 seconds keep the time at 6 days and 23 hours until it is read.
  mail->endTime = static_cast<int64_t>(std::ceil(Now())) + 6 * 86400 + 23 * 3600 + 100;
  Open({mail});
  Tap(Row(0));
  EXPECT_THAT(Ids(peer.Expect<LogicSer::ReqReadMail>(MsgId::ReadMail)->mailUidList), ElementsAre("甲"));
  LogicSer::ResReadMail read;
  read.mailUidList = {"甲"};
  Answer(MsgId::ReadMail, read);
  EXPECT_TRUE(Row(0)->At("taked")->IsActive());

  ASSERT_TRUE(View()->IsActive());
  EXPECT_EQ(TextOf(View(), "Mail/Title"), "书信甲");
  EXPECT_EQ(TextOf(View(), "Mail/Text/Viewport/Content/Text"), "正文甲");
  EXPECT_EQ(TextOf(View(), "Mail/Time"), "有效时长：6天23小时");
  const Handle<Node> cells = View()->At("Mail/Text/AppendList/Viewport/Content");
  // One cell for each attached item, whatever its count; each item here has a count of 3.
  ASSERT_EQ(cells->ChildCount(), 2);
  EXPECT_TRUE(cells->ChildAt(1)->GetComponent<ItemSlot>());
  const Handle<Node> take = View()->At("GetAppend");
  EXPECT_TRUE(take->IsActive());
  EXPECT_EQ(TextOf(View(), "GetAppend/Text"), "领取附件");
  Picture("mail-open");

  Tap(take);
  EXPECT_THAT(Ids(peer.Expect<LogicSer::ReqTakeRewardMail>(MsgId::TakeRewardMail)->mailUidList), ElementsAre("甲"));
  LogicSer::ResTakeRewardMail taken;
  taken.mailUidList = {"甲"};
  Answer(MsgId::TakeRewardMail, taken);
  // The button goes once the server has confirmed the mail, and the row behind the view changes
  // with it.
  EXPECT_FALSE(take->IsActive());
  EXPECT_EQ(Titles().at(0), "书信甲 <color=#67AD2E>已领取</color>");

  Tap(View()->At("Close"));
  EXPECT_FALSE(View()->IsActive());
}

TEST_F(Mailbox, AnExpiredMailOpensWithoutAWayToTakeIt) {
  Open({Letter("甲", true, {201}, -1)});
  Tap(Row(0));
  // The mail was already read, so opening it has nothing to report to the server.
  EXPECT_TRUE(peer.HeardNothing());
  EXPECT_FALSE(View()->At("GetAppend")->IsActive());
  EXPECT_EQ(TextOf(View(), "Mail/Time"), "已过期，下次登录时自动<color=#C33535>删除</color>");
}

TEST_F(Mailbox, NewMailRedrawsTheListUntilTheMailboxHasGone) {
  Open({Letter("甲", true)});
  ServerData::mailBox().push_back(Letter("乙", false));
  EventCenter::EM::Singleton().Invoke(EventCenter::EType::NewMail_Received);
  EXPECT_THAT(Titles(), ElementsAre("书信甲", "书信乙"));
  box->GetNode()->DestroyNow();
  // The call is itself the check: a listener left behind by the destroyed page would run on an
  // object that is gone.
  EventCenter::EM::Singleton().Invoke(EventCenter::EType::Mail_StateChanged);
}

}  // namespace
