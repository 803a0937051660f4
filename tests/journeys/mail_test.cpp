// The post station of the town: a new character's letters read, taken and deleted.
#include <ctime>

#include "journeys/journey.h"
#include "net/server_data.h"
#include "wire/messages/logic.h"

namespace {

// Enters the game with a new character and opens its post station before each test body. `role` is
// the server's own record, so the tests can hold what the screen shows against what the server has
// stored.
class Post : public Journey {
 protected:
  Post() : role(EnterGame()) {
    Tap("mainTownBtn");
    TapText("驿站");
    Await("MailBoxPage/MailBox");
  }

  std::vector<std::string> ServerTitles() const {
    std::vector<std::string> titles;
    for (const auto& mail : role.mail) titles.push_back(mail->title);
    return titles;
  }
  // The reference holds only while the letter stays in the role's mail. A title that is not there
  // throws, so a wait on a deleted letter ends the test instead of running on.
  const LogicSer::Mail& ServerMail(const std::string& title) const {
    for (const auto& mail : role.mail) {
      if (mail->title == title) return *mail;
    }
    throw std::out_of_range(title);
  }
  // The rows, by the titles that they start with.
  std::vector<std::string> Rows() {
    std::vector<std::string> titles;
    // Hidden rows are children of the list too, so they are left out of the titles.
    for (const auto row : Await("MailBox/Viewport/Content")->Children()) {
      if (row->IsActive()) titles.push_back(TextOf(*row->At("Title")).value());
    }
    return titles;
  }
  int64_t Coins() { return ServerData::goldCnt(); }

  Local::Role& role;
};

TEST_F(Post, ALetterIsReadItsAttachmentsTakenAndTheFinishedOnesDeleted) {
  Picture("post-station");
  const std::vector<std::string> arrived = ServerTitles();
  ASSERT_EQ(arrived.size(), 4u);
  EXPECT_EQ(Rows().size(), 4u);

  TapText("都尉手令");
  Await("MailPage/Mail/Title");
  // The server learns of the reading over the socket, some frames after the page opens, so this is
  // waited for.
  ASSERT_TRUE(StepUntil([&] { return ServerMail("都尉手令").read; }));
  EXPECT_EQ(TextAt("Mail/Text/Viewport/Content/Text"), "关外狼群日多，此戒赠予少侠防身。");
  Picture("post-letter");
  Tap("MailPage/GetAppend");
  ASSERT_TRUE(StepUntil([&] { return !Find("MailPage/GetAppend"); }));
  EXPECT_TRUE(ServerMail("都尉手令").takeReward);
  // This looks in the client's item data, where the line before looked at the server's record.
  EXPECT_FALSE(ServerData::GetItemByItemId(1402).empty());
  // What came is shown until the player has seen it.
  Picture("post-items");
  Tap("btnGroup/confirmBtn");
  Tap("MailPage/Close");

  Tap("MailBoxPage/GetAll");
  ASSERT_TRUE(StepUntil([&] { return ServerMail(arrived.front()).takeReward; }));
  Tap("btnGroup/confirmBtn");
  // Taking all leaves this unopened letter as it was, so the delete below keeps it: of four
  // letters, two go and two stay.
  EXPECT_FALSE(ServerMail("中秋贺礼").takeReward);

  Tap("MailBoxPage/DeleteReaded");
  ASSERT_TRUE(StepUntil([&] { return role.mail.size() == 2; }));
  EXPECT_THAT(ServerTitles(), testing::ElementsAre("驿站告示", "中秋贺礼"));
  EXPECT_EQ(Rows().size(), 2u);
  Picture("post-after");
}

TEST_F(Post, TheCrossLeadsBackToTheShopAndTheTabOpensThePostStationAgain) {
  Tap("MailBoxPage/maskBg");
  ASSERT_TRUE(StepUntil([&] { return !Find("MailBoxPage/MailBox") && Find("shopList/view/con/goods"); }));
  // The tab's state is on the parent of its label.
  EXPECT_EQ(IsOn(*FindText("商店")->Parent()), true);
  Picture("post-closed");

  TapText("驿站");
  EXPECT_TRUE(StepUntil([&] { return !!Find("MailBoxPage/MailBox"); }));
}

TEST_F(Post, TheRedDotGoesOnceEveryLetterIsReadTakenAndDeleted) {
  // Looks the dot up afresh at each call, so it serves both for single checks and as the condition
  // of the last wait.
  const auto dot = [&] { return !!Find("btnGroup/Viewport/Content/tab/red dot"); };
  ASSERT_TRUE(dot());
  // These are the two letters that stay behind in the first test, where they are never opened.
  // Once they are read, taking and deleting clears all four.
  for (const char* title : {"驿站告示", "中秋贺礼"}) {
    TapText(title);
    Tap("MailPage/Close");
    ASSERT_TRUE(StepUntil([&] { return ServerMail(title).read; }));
  }
  // Reading is not enough: the ring's letter still has its attachment, so the dot stays.
  EXPECT_TRUE(dot());
  Tap("MailBoxPage/GetAll");
  ASSERT_TRUE(StepUntil([&] { return ServerMail("都尉手令").takeReward; }));
  Tap("btnGroup/confirmBtn");
  Tap("MailBoxPage/DeleteReaded");
  ASSERT_TRUE(StepUntil([&] { return role.mail.empty(); }));
  EXPECT_TRUE(Rows().empty());
  EXPECT_TRUE(Find("MailBoxPage/none"));
  EXPECT_FALSE(dot());
  Picture("post-empty");

  // A letter that comes while the town is shown lights it again.
  const auto letter = role.mail.emplace_back(MakeRef<LogicSer::Mail>());
  letter->mailId = "mail-late";
  letter->title = "边关急报";
  // A day ahead, 86,400 seconds from now, so that the letter has not run out when it arrives.
  letter->endTime = std::time(nullptr) + 86'400;
  LogicSer::NewMailNotify notify;
  notify.mailList = {letter};
  // Adding to the role's mail tells the client nothing, so the notice is sent by hand, and just to
  // the link that plays this role.
  for (const auto& peer : server.logic.Peers()) {
    if (peer->role == &role) peer->Send(LogicSer::MsgId::NewMailNotify, notify);
  }
  EXPECT_TRUE(StepUntil(dot));
}

TEST_F(Post, ALetterLeftOpenAtALogOutIsNotShownToTheNextCharacter) {
  TapText("都尉手令");
  Await("MailPage/Mail/Title");
  LogOut();
  // Another account and name make a new character in the same running client, so whatever the
  // client kept of the open letter would still be there.
  EnterGame("wanderer", "王五");
  Tap("mainTownBtn");
  TapText("驿站");
  Await("MailBoxPage/MailBox");
  // An absence cannot be waited for, so a leftover page gets ten frames in which to show itself.
  Step(10);
  EXPECT_FALSE(Find("MailPage/Mail"));
  EXPECT_EQ(Rows().size(), 4u);
  Picture("post-next-character");
}

TEST_F(Post, AMailedRingShowsItsAttributesAndRequirement) {
  TapText("都尉手令");
  const auto cells = Await("Mail/Text/AppendList/Viewport/Content")->Children();
  ASSERT_FALSE(cells.empty());
  Tap(cells.front());
  // The node is looked for first, because TextAt would begin a wait of its own inside this one.
  ASSERT_TRUE(StepUntil([&] { return Find("needString") && !TextAt("needString").empty(); }));
  EXPECT_TRUE(Find("attribute1/Viewport/Content"));
  Picture("post-item");
}

}  // namespace
