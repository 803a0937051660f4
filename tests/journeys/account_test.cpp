// From the login screen into the game: accounts, passwords, the server list and a new character.
#include <nlohmann/json.hpp>

#include <set>

#include "engine/core/utf8.h"
#include "engine/device/preferences.h"
#include "engine/device/secrets.h"
#include "engine/scene/scene.h"
#include "journeys/journey.h"
#include "net/player_cache.h"
#include "screens/account/create_role.h"
#include "ui/tips/tips_manager.h"
#include "wire/messages/logic.h"

using namespace Engine;
using testing::Contains;
using testing::ElementsAre;

namespace {

// The fixture enters nothing by itself, so a test starts where Journey leaves it and calls LogIn,
// LogInAndChooseTheServer or EnterGame to go as far as it needs.
class Account : public Journey {
 protected:
  // As a new account, up to character creation.
  void LogInAndChooseTheServer() {
    LogIn();
    // A new account has no row chosen, and startBtn without a choice only brings the line 未选择服务器,
    // so the row has to be tapped first.
    TapText("玉门春风");
    Tap("serverList/startBtn");
    Tap("btnGroup/yesBtn");
  }

  void ExpectFloating(const std::string& line) { EXPECT_TRUE(AwaitText(line)) << line; }

  // Gives the names in the order of the rows, so a caller can check the sorting as well as the
  // content. Rows that are present but hidden are left out, and a shown row whose name has no text
  // throws from value().
  std::vector<std::string> ServerRows() {
    std::vector<std::string> names;
    for (const auto row : Await("listOfSer/Viewport/Content")->Children()) {
      if (row->IsActive()) names.push_back(TextOf(*row->At("name")).value());
    }
    return names;
  }
};

TEST_F(Account, ANewPlayerCreatesACharacterAndComesToTheMainScreen) {
  Picture("login");
  LogIn();
  Await("serverList/startBtn");
  Picture("server-list");
  // The highest index first, and no server remembered for a new account.
  EXPECT_THAT(ServerRows(), ElementsAre("玉门春风", "阳关三叠", "楼兰古城"));

  // Pressed before any row is chosen, to see the refusal; the same button then works once a row
  // has been tapped.
  Tap("serverList/startBtn");
  ExpectFloating("未选择服务器");
  TapText("玉门春风");
  Tap("serverList/startBtn");
  Await("btnGroup/yesBtn");
  Picture("server-confirm");
  Tap("btnGroup/yesBtn");

  Await("createRole/check");
  Picture("create-role");
  Tap("job/wizard");
  Fill("roleName", "云中君");
  Tap("createRole/check");
  // The three conditions must hold in the same step: the main screen exists, and neither the
  // loading page nor the creation screen is left. ASSERT stops the test here, since what follows
  // reads the main screen.
  ASSERT_TRUE(StepUntil([&] { return Find("battlePage") && !Find("loadingPage") && !Find("createRole"); }));
  Picture("main");
  // FindRole gives a pointer that may be null, as the next test relies on for a refused name, so
  // it is asserted before the role is read.
  const Local::Role* role = server.FindRole("云中君");
  ASSERT_TRUE(role);
  // The wizard button tapped above must reach the server as job 2.
  EXPECT_EQ(role->info->job, 2);
  EXPECT_EQ(TextAt("nameBtn/name"), "云中君");
  EXPECT_FALSE(Find("login"));
}

}  // namespace

namespace {

TEST_F(Account, CreationRefusesAnIllegalNameAndDrawsNamesFromItsTables) {
  LogInAndChooseTheServer();
  Await("createRole/check");
  Fill("roleName", "李@青");
  Tap("createRole/check");
  EXPECT_TRUE(AwaitText("名字不合法"));
  // The line on the screen alone would not prove that the name was held back, so the server is
  // asked too.
  EXPECT_FALSE(server.FindRole("李@青"));

  const std::set<std::string_view> surnames(CreateRole::firName.begin(), CreateRole::firName.end());
  const std::set<std::string_view> givenNames(CreateRole::secondName.begin(), CreateRole::secondName.end());
  // The draw is random, so no exact name can be expected; five draws are each checked for
  // membership in the two tables.
  for (int i = 0; i < 5; ++i) {
    Tap("createRole/random");
    Step(10);
    const std::string name = TextAt("roleName");
    // A surname is one character.
    size_t split = 0;
    // Next moves split past the first character. For a name such as 李青, six bytes in UTF-8, split
    // goes from 0 to 3, so bytes 0 to 2 are the surname and the rest is the given name.
    Utf8::Next(name, split);
    EXPECT_TRUE(surnames.contains(std::string_view(name).substr(0, split))) << name;
    EXPECT_TRUE(givenNames.contains(std::string_view(name).substr(split))) << name;
  }
}

TEST_F(Account, ARepeatedAnswerThatTheRoleIsNewShowsTheOneCreationScreen) {
  LogInAndChooseTheServer();
  Await("createRole/check");
  LogicSer::ResLogin reply;
  reply.isNewHuman = true;
  // These come on top of the answer that already opened the screen. At(0) is the connected client,
  // and at throws if there is none.
  for (int i = 0; i < 3; ++i) server.logic.Peers().at(0)->Send(LogicSer::MsgId::Login, reply);
  // Nothing shows that the answers were handled, so they are given a while.
  (void)StepUntil([] { return false; }, std::chrono::seconds(1));
  const auto screens = Await("Canvas")->Children();
  // Find could not tell one screen from two, so the children of the canvas are counted by name.
  EXPECT_EQ(std::ranges::count_if(screens, [](const auto& screen) { return screen->Name() == "createRole"; }), 1);
  Fill("roleName", "李青");
  Tap("createRole/check");
  // The screen that is left must still work, so a role is created through it.
  EXPECT_TRUE(StepUntil([&] { return Find("battlePage") && !Find("loadingPage") && !Find("createRole"); }));
}

TEST_F(Account, TheLoginChecksComeBeforeTheServerIsAsked) {
  struct Case {
    std::string account, password, refusal;
  };
  // The last two are one past the limits: 21 characters of account against 20, and 31 of password
  // against 30. In each of them the other field is valid, so only one check can refuse.
  const Case cases[] = {
      {"", "secret", "账号和密码不能为空"},
      {"traveller", "", "账号和密码不能为空"},
      {std::string(21, 'a'), "secret", "账号不符合规范"},
      {"traveller", std::string(31, 'p'), "密码不符合规范"},
  };
  for (const Case& each : cases) {
    LogIn(each.account, each.password);
    EXPECT_TRUE(AwaitText(each.refusal)) << each.account << " / " << each.password;
    // The server list opens after a successful login, so its absence shows that the login went no
    // further.
    EXPECT_FALSE(Find("serverList/startBtn"));
    // At 50 steps a second this is three seconds. The first two cases expect the same line, and
    // one still showing from the first would satisfy the second.
    Step(150);
  }
  // The longest that pass: 20 units of account and 30 of password.
  LogIn("一二三四五六七八九十一二三四五六七八九十", std::string(30, 'p'));
  // The account has 20 characters but 60 bytes in UTF-8, so getting here also shows that the limit
  // is not counted in bytes.
  Await("serverList/startBtn");
}

TEST_F(Account, RegistrationChecksItsFieldsAndHandsTheNewAccountToTheLoginPanel) {
  AwaitLoginLink();
  Tap("prelogin/regiterBtn");
  Await("assign/btn");
  // Fills all three fields on every attempt, so nothing typed for an earlier one takes part in the
  // next.
  const auto tryRegistering = [&](const std::string& account, const std::string& pwd1, const std::string& pwd2) {
    Fill("assign/account", account);
    Fill("assign/pwd1", pwd1);
    Fill("assign/pwd2", pwd2);
    Tap("assign/btn");
  };
  // The passwords are compared before their length is.
  tryRegistering("walker", std::string(40, 'x'), std::string(40, 'y'));
  EXPECT_TRUE(AwaitText("两次密码不相同"));
  // The passwords agree and are short enough, which leaves the space in the account as the reason
  // to refuse.
  tryRegistering("a b", "secret", "secret");
  EXPECT_TRUE(AwaitText("账号不符合规范"));
  Picture("register");
  Step(150);

  tryRegistering("walker", "secret", "secret");
  AwaitText("注册成功");
  Picture("register-done");
  Tap("btnGroup/confirmBtn");
  Await("prelogin/loginBtn");
  EXPECT_EQ(TextAt("prelogin/account"), "walker");
  EXPECT_EQ(TextAt("prelogin/pwd"), "secret");
  Tap("prelogin/regiterBtn");
  // The panel must not keep what was typed before when it is opened again.
  EXPECT_EQ(TextAt("assign/account"), "");
  Tap("assign/backBtn");

  // Nothing is typed here: the account and password handed over by the registration are what log
  // in.
  Tap("prelogin/loginBtn");
  Await("serverList/startBtn");
}

TEST_F(Account, ThePasswordChangesAndOnlyTheNewOneLogsIn) {
  // The local server registers an account at its first login.
  LogIn("walker", "old-secret");
  Tap("serverList/backBtn");

  Tap("prelogin/changePwdBtn");
  Await("pwdPage/btn");
  // Pressed with the fields still empty, to see that a missing account name is refused first.
  Tap("pwdPage/btn");
  EXPECT_TRUE(AwaitText("账号名不能为空"));
  Fill("pwdPage/account", "walker");
  Fill("pwdPage/oldInput", "old-secret");
  Fill("pwdPage/pwd1", "new-secret");
  // One letter longer than pwd1, so that the comparison is what refuses; the account and old
  // password are already right.
  Fill("pwdPage/pwd2", "new-secrets");
  Tap("pwdPage/btn");
  EXPECT_TRUE(AwaitText("两次新密码不相同"));
  Picture("change-password");
  Step(150);
  Fill("pwdPage/pwd2", "new-secret");
  Tap("pwdPage/btn");
  AwaitText("密码修改成功，请牢记密码");
  Tap("btnGroup/confirmBtn");
  Await("prelogin/loginBtn");
  // The old password opens nothing any more, so neither the panel nor the store keeps it.
  EXPECT_EQ(TextAt("prelogin/pwd"), "new-secret");
  Picture("password-changed");
  // Each poll makes a new lookup. While nothing is found the optional is empty and compares
  // unequal to the text, so the wait simply goes on.
  ASSERT_TRUE(StepUntil([] { return Secrets::Lookup("password", "walker")->Found() == "new-secret"; }));
  Tap("prelogin/changePwdBtn");
  EXPECT_EQ(TextAt("pwdPage/pwd1"), "");
  Tap("pwdPage/backBtn");

  Tap("prelogin/loginBtn");
  Await("serverList/startBtn");
  Tap("serverList/backBtn");
  // The panel holds the new password by now, so the old one has to be typed over it to be tried.
  Fill("prelogin/pwd", "old-secret");
  Tap("prelogin/loginBtn");
  EXPECT_TRUE(AwaitText("账号或密码错误"));
}

TEST_F(Account, ANewBulletinLightsItsButtonUntilItIsRead) {
  const Handle<Node> button = Await("login/bulletinBtn");
  ASSERT_TRUE(StepUntil([&] { return !!Find("bulletinBtn/red dot"); }));
  Tap("login/bulletinBtn");
  EXPECT_THAT(TextAt("bulletin/page/text/v/c/content"), testing::HasSubstr("欢迎来到玉门"));
  EXPECT_FALSE(Find("bulletinBtn/red dot"));
  Picture("bulletin");
  Tap("bulletin/page/close");
  EXPECT_TRUE(StepUntil([&] { return !Find("bulletin/page"); }));
  // The handle was taken before the bulletin was read, so this shows that the same button remains
  // and only its dot has gone.
  EXPECT_TRUE(button->IsActiveInTree());
}

TEST_F(Account, ALongMarkedUpBulletinStaysWithinItsPageAndScrolls) {
  std::string line = "<size=120><color=red>";
  // Eight characters 200 times, 1600 in all at size 120, far more than the page can show at once.
  for (int i = 0; i < 200; ++i) line += "玉门关外风沙大，";
  server.bulletin = line + "</color></size>";
  ASSERT_TRUE(StepUntil([&] { return !!Find("bulletinBtn/red dot"); }));
  Tap("login/bulletinBtn");
  const Handle<Node> content = Await("bulletin/page/text/v/c/content");
  // TextOf gives the text with its marks, so it can be compared with what the server sent, tags
  // included.
  EXPECT_EQ(TextOf(*content), server.bulletin);
  const Rect page = Await("bulletin/page")->WorldRect();
  const Rect view = Await("bulletin/page/text/v")->WorldRect();
  // The intersection equals the page only if no part of the page lies outside the screen.
  EXPECT_EQ(page.Intersection(kScreenRect), page);
  EXPECT_LE(content->WorldRect().width, view.width);
  Picture("bulletin-long");

  // The position before the drag. Y grows upward, so dragging by +400 must make it larger if the
  // content scrolls with the finger.
  const float top = content->WorldRect().y;
  Drag(view.Center(), view.Center() + Vec2(0, 400));
  EXPECT_GT(content->WorldRect().y, top);
}

TEST_F(Account, AClickShowsARingFromAPoolThatGrowsWhenAllAreInUse) {
  const Handle<Node> manager = Await("Canvas/UIManager");
  // With false it gives the size of the pool, with true the rings in use now; a ring that has
  // ended stays as an inactive child.
  const auto effects = [&](bool shownOnly) {
    return std::ranges::count_if(manager->Children(), [&](const Handle<Node>& child) {
      return child->Name() == "click" && (!shownOnly || child->IsActive());
    });
  };
  EXPECT_EQ(effects(false), 5);
  const Vec2 sky = Await("login/logo")->WorldRect().Center() + Vec2(0, 150);
  // One tap more than the five rings at hand. All six rings must show at once for the pool to be
  // forced to grow, so nothing waits between the taps.
  for (int i = 0; i < 6; ++i) Tap(sky);
  EXPECT_EQ(effects(true), 6);
  PictureNow("click");
  // Thirty steps are 0.6 s, by which time every ring must have ended.
  Step(30);
  EXPECT_EQ(effects(true), 0);
  for (int i = 0; i < 6; ++i) Tap(sky);
  // Six taps again, and still six rings: the ones that ended are used again and no seventh is
  // made.
  EXPECT_EQ(effects(false), 6);
}

TEST_F(Account, AServerUnderMaintenanceTurnsThePlayerBack) {
  // Set before the taps that bring the refusal about. The text is the beginning of the line
  // awaited below.
  AllowErrors("服务器维护中");
  LogIn();
  TapText("楼兰古城");
  Tap("serverList/startBtn");
  Tap("btnGroup/yesBtn");
  AwaitText("服务器维护中，请稍后再来");
  Picture("server-refused");
  // The player stays at the server list and can choose another.
  EXPECT_TRUE(Find("serverList/startBtn"));
}

}  // namespace

namespace {

constexpr char kLastAccount[] = R"({"Data":"traveller"})";

// A home in which an earlier version of the client left the password in the settings, in the clear, beside the
// account it belonged to.
template <const char* kStored>
class EarlierVersion : public Journey {
 protected:
  // `inTheStore` is what the desktop's store already holds, filed as earlier versions filed it, under no account.
  explicit EarlierVersion(std::optional<std::string> inTheStore = std::nullopt)
      : Journey([inTheStore](const TempFolder& home) {
          // Each value is itself JSON text, so dump escapes it into a string within the JSON of
          // the file. This is done in the function handed to Journey, because the body of this
          // constructor would run only after the base is built.
          home.Write("preferences.json", nlohmann::json({{"userPwd", kStored}, {"userAccount", kLastAccount}}).dump());
          // Comes before Save, so that what is saved here goes to the store in memory.
          Secrets::KeepInMemory();
          if (inTheStore) Secrets::Save("password", *inTheStore);
        }) {}

  // What the store holds for the account, and under no account.
  static std::optional<std::string> Remembered() { return Secrets::Lookup("password", "traveller")->Found(); }
  static std::optional<std::string> UnderNoAccount() { return Secrets::Lookup("password")->Found(); }
};

// Arrays rather than literals, because a template argument of pointer type cannot point to a
// string literal.
constexpr char kReadable[] = R"({"Data":"old-s3cret"})";
// Lacks the opening quote of the value and the closing brace, so it does not parse, yet it still
// holds the password that must not leak.
constexpr char kDamaged[] = R"({"Data": old-s3cret)";
using LeftAPassword = EarlierVersion<kReadable>;
using LeftADamagedPassword = EarlierVersion<kDamaged>;

TEST_F(LeftAPassword, ItMovesIntoTheSecretStoreAndLeavesTheSettings) {
  ASSERT_TRUE(StepUntil([&] { return TextAt("prelogin/pwd") == "old-s3cret"; }));
  // The field may fill before the move is finished, so the settings and the store get a few more
  // steps.
  Step(5);
  EXPECT_EQ(TextAt("prelogin/account"), "traveller");
  EXPECT_FALSE(Preferences::HasKey("userPwd"));
  EXPECT_EQ(Remembered(), "old-s3cret");
  EXPECT_FALSE(log.Mentions("old-s3cret"));
}

TEST_F(LeftADamagedPassword, ItLeavesTheSettingsAndStaysOutOfTheLog) {
  // The expected result is an empty field, which cannot be waited for, so a fixed number of steps
  // passes first.
  Step(10);
  EXPECT_EQ(TextAt("prelogin/pwd"), "");
  EXPECT_FALSE(Preferences::HasKey("userPwd"));
  EXPECT_FALSE(Remembered());
  EXPECT_FALSE(log.Mentions("old-s3cret"));
}

// The store already holds the password of a later login than the one the settings kept.
class LeftAPasswordBesideTheStore : public EarlierVersion<kReadable> {
 protected:
  // Differs from the old-s3cret in the settings, so the field tells which of the two was taken.
  LeftAPasswordBesideTheStore() : EarlierVersion("later-s3cret") {}
};

// The store's password moves to the account it belonged to, and the one filed under no account is forgotten.
TEST_F(LeftAPasswordBesideTheStore, TheStoresPasswordShowsAndTheSettingsForgetTheirs) {
  ASSERT_TRUE(StepUntil([&] { return TextAt("prelogin/pwd") == "later-s3cret"; }));
  EXPECT_FALSE(Preferences::HasKey("userPwd"));
  ASSERT_TRUE(StepUntil([] { return Remembered() == "later-s3cret"; }));
  EXPECT_FALSE(UnderNoAccount());
  // The part that old-s3cret and later-s3cret share, so this one check covers both.
  EXPECT_FALSE(log.Mentions("s3cret"));
}

// A home that remembers no account, such as a new one, beside a store that remembers the password of another home's
// last account, the old way and the new.
class ANewHome : public Journey {
 protected:
  // Writes no settings, so no account is remembered. The two passwords differ, one filed under no
  // account and one under traveller, and neither may show.
  ANewHome()
      : Journey([](const TempFolder&) {
          Secrets::KeepInMemory();
          Secrets::Save("password", "old-s3cret");
          Secrets::Save("password", "s3cret", "traveller");
        }) {}
};

TEST_F(ANewHome, ShowsNoPasswordBesideTheEmptyAccount) {
  Step(20);
  EXPECT_EQ(TextAt("prelogin/account"), "");
  EXPECT_EQ(TextAt("prelogin/pwd"), "");
  Picture("login-new-home");
}

// Each login files its password under its account, and the store keeps that of the last one only.
TEST_F(Account, TheLastLoginsPasswordIsRememberedInTheSecretStoreUnderItsAccount) {
  LogIn("traveller", "s3cret");
  Await("serverList/startBtn");
  EXPECT_EQ(Secrets::Lookup("password", "traveller")->Found(), "s3cret");
  EXPECT_EQ(PlayerCache::RestoreSetting<std::string>("userAccount"), "traveller");
  EXPECT_FALSE(Preferences::HasKey("userPwd"));

  Tap("serverList/backBtn");
  Fill("prelogin/account", "wanderer");
  Fill("prelogin/pwd", "other");
  Tap("prelogin/loginBtn");
  Await("serverList/startBtn");
  ASSERT_TRUE(StepUntil([] { return Secrets::Lookup("password", "wanderer")->Found() == "other"; }));
  // Read after the new password has been seen in the store, so these look at the state that the
  // second login left.
  EXPECT_FALSE(Secrets::Lookup("password", "traveller")->Found());
  EXPECT_FALSE(Secrets::Lookup("password")->Found());
}

}  // namespace

namespace {

TEST_F(Account, TheTopBarRenamesTheRoleThroughTheInputWindow) {
  // The reference is to the server's own role, which lets the test compare the new name on both
  // sides.
  Local::Role& role = EnterGame();
  Tap("topUI/nameBtn");
  Await("tipPage/input");
  // Six characters are too many.
  Fill("tipPage/input", "一二三四五六");
  Tap("btnGroup/yesBtn");
  EXPECT_TRUE(AwaitText("名字也太长了吧"));
  Picture("rename");

  // The window stays open after the refusal, so it is filled again without being opened again.
  Fill("tipPage/input", "飞将军");
  Tap("btnGroup/yesBtn");
  ASSERT_TRUE(StepUntil([&] { return TextAt("nameBtn/name") == "飞将军"; }));
  EXPECT_EQ(std::string(role.info->name), "飞将军");
  EXPECT_FALSE(Find("tipPage/input"));
}

TEST_F(Account, AfterALogOutTheLastServerLeadsTheListAndTheRoleComesBack) {
  EnterGame("traveller", "李青");
  Tap("optionBtn");
  Tap("page/logOut");
  Tap("btnGroup/yesBtn");
  Await("prelogin/loginBtn");
  EXPECT_EQ(TextAt("prelogin/account"), "traveller");

  // Nothing is typed, so the password must have been filled in along with the account.
  Tap("prelogin/loginBtn");
  Await("serverList/startBtn");
  const auto rows = Await("listOfSer/Viewport/Content")->Children();
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(TextOf(*rows[0]->At("name")), "玉门春风");
  // 玉门春风 leads the list of a new account as well, so this mark and the selection are what show
  // that the last server was remembered.
  EXPECT_TRUE(rows[0]->At("last")->IsActive());
  EXPECT_EQ(IsOn(*rows[0]), true);
  // Hidden rows are passed over before IsOn is read, since its optional is dereferenced here.
  EXPECT_EQ(std::ranges::count_if(rows, [](const auto& row) { return row->IsActive() && *IsOn(*row); }), 1);
  Picture("server-list-again");

  // No row is tapped this time: the remembered choice is enough to start.
  Tap("serverList/startBtn");
  Tap("btnGroup/yesBtn");
  ASSERT_TRUE(StepUntil([&] { return Find("battlePage") && !Find("loadingPage") && !Find("login"); }));
  EXPECT_FALSE(Find("createRole"));
  EXPECT_EQ(TextAt("nameBtn/name"), "李青");
  // The main screen of the session before the log-out must not be left beside the new one.
  EXPECT_EQ(std::ranges::count_if(Await("Canvas/UIManager/uiGroup")->Children(),
                                  [](const auto& page) { return page->Name() == "battlePage"; }),
            1);
}

TEST_F(Account, TheTopBarOpensTheChatScreen) {
  EnterGame();
  Tap("topUI/chatBtn");
  Await("chat/panel/close");
  Picture("chat");
  Tap("chat/panel/close");
  EXPECT_TRUE(StepUntil([&] { return !Find("chat/panel"); }));
}

TEST_F(Account, TheBackKeyAsksBeforeTheGameEnds) {
  EnterGame();
  Press(Key::Back);
  AwaitText("大侠真的不再玩会儿了嘛?");
  Picture("quit");
  Tap("btnGroup/noBtn");
  EXPECT_TRUE(StepUntil([&] { return !FindText("大侠真的不再玩会儿了嘛?"); }));
  EXPECT_TRUE(Find("battlePage"));
}

TEST_F(Account, TheLoadingPageFillsWhileTheRolesDataComes) {
  LogInAndChooseTheServer();
  Fill("roleName", "李青");
  Tap("createRole/check");
  // The creation screen stood in front of it until now.
  ASSERT_TRUE(StepUntil([&] { return Find("loadingPage") && !Find("createRole"); }));
  PictureNow("loading");
  ASSERT_TRUE(StepUntil([&] { return Find("battlePage") && !Find("loadingPage"); }));
}

// The states of the tips window that the journeys above do not reach by themselves.
TEST_F(Account, TheWaitAndThePickerWindowsOverTheMainScreen) {
  EnterGame();
  const TipsNode::Use waiting = TipsManager::GetInstance().Loading("connecting...", 5);
  Step(30);
  Picture("waiting");
  // The wait is ended by hand before the picker opens over the same screen.
  waiting.EndMask();

  std::vector<Ref<LogicSer::Item>> books;
  for (const int id : {302, 304, 306}) {
    books.push_back(MakeRef<LogicSer::Item>());
    books.back()->itemId = id;
    books.back()->count = 1;
  }
  // Zero stands for no choice yet. The callback writes here by reference, so the test waits for it
  // before this variable goes out of scope.
  int32_t chosen = 0;
  TipsManager::GetInstance().ItemShowFunctionWin(books, "选择一本技能书",
                                                 [&](const Ref<LogicSer::Item>& book) { chosen = book->itemId; });
  const auto cells = Await("itemList/view/con")->Children();
  // The second cell, so book 304 of the three; at throws if the list is shorter.
  Tap(cells.at(1));
  // The choice is made once the cell's press has been shown.
  Step(10);
  Picture("picker");
  Tap("btnGroup/yesBtn");
  ASSERT_TRUE(StepUntil([&] { return chosen != 0; }));
  EXPECT_EQ(chosen, 304);
}

}  // namespace
