/*
 * Runs a small scene from a temporary folder and drives it with JSON requests, or through the
 * pilot directly, to check places, clicks, record encoding and scripts. Ask hands the request text
 * to the pilot and parses the reply, so a reply that is not valid JSON throws and fails the test.
 * Each test gets a fresh folder, pilot and click count.
 */
#include "pilot/pilot.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "engine/core/clock.h"
#include "engine/device/files.h"
#include "engine/draw/bitmap.h"
#include "engine/input/event_trigger.h"
#include "pilot/requests.h"
#include "support/folders.h"

using namespace Engine;
using Json = nlohmann::json;
using testing::HasSubstr;
using testing::ThrowsMessage;

namespace {

class Piloting : public testing::Test {
 protected:
  Piloting() {
    _folder.Write("data/settings.json", "{}");
    _folder.Write("data/resources/scenes/boot.xml", R"(<scene><node name="page" anchor="fill">
      <node name="ok" anchor="top-left" pos="10 -20" size="200 80"><Image color="red"/>
        <node name="label" anchor="fill"><Text text="确定"/></node></node>
      <node name="cover" anchor="fill" active="false"><Image/></node>
    </node></scene>)");
    // Built only now because the pilot needs the settings and the scene on disk; the next line
    // already looks up a node of that scene.
    _pilot.emplace(Options{_folder.Path() / "data", _folder.Path() / "home"});
    _pilot->Find("ok")->AddComponent<EventTrigger>()->Add(PointerEventKind::Click, [this](auto&&) { ++_clicks; });
  }

  Json Ask(const std::string& request) { return Json::parse(Answer(*_pilot, request)); }

  TempFolder _folder;
  // Declared after the folder, so the pilot is destroyed before the files it runs on are removed.
  std::optional<Pilot> _pilot;
  int _clicks = 0;
};

}  // namespace

TEST_F(Piloting, TheTreeThePointerAndThePictureAgreeOnPlaces) {
  const Json children = Ask(R"({"op":"tree"})")["roots"][0]["children"];
  ASSERT_EQ(children.size(), 1u);
  // The scene's y axis points up and the answer's points down, so pos "10 -20" from the top left
  // becomes 10, 20.
  EXPECT_EQ(children[0]["rect"], Json({10, 20, 200, 80}));
  EXPECT_EQ(children[0]["components"], Json({"Image", "EventTrigger"}));
  EXPECT_EQ(children[0]["children"][0]["text"], "确定");

  Ask(R"({"op":"pointer","phase":"down","x":15,"y":25})");
  Ask(R"({"op":"pointer","phase":"up","x":15,"y":25})");
  // Pointer requests take effect only once frames are stepped, so the click is not there yet.
  EXPECT_EQ(_clicks, 0);
  EXPECT_EQ(Ask(R"({"op":"step","frames":5})"), Json({{"ok", true}}));
  EXPECT_EQ(_clicks, 1);
  EXPECT_EQ(Clock::Now(), 5 * Clock::kFixedStep);

  const auto file = _folder.Path() / "shot.png";
  Ask(Json({{"op", "shot"}, {"file", file}}).dump());
  // The button's first pixel, opaque red with alpha in the top byte; it ties the picture to the
  // rect above.
  EXPECT_EQ(Bitmap::Decode(ReadFile(file)).At(10, 20), 0xFFFF0000);
}

TEST_F(Piloting, ABadRequestIsAnsweredWithAnError) {
  for (const char* request : {"", "[", "3", "\"\xFF\"", "{}", R"({"op":"fly"})", R"({"op":"step","frames":-1})",
                              R"({"op":"pointer","phase":"down"})", R"({"op":"key","key":"tab"})",
                              R"({"op":"text","text":7})", R"({"op":"shot","file":"/nowhere/a.png"})"}) {
    const Json answer = Ask(request);
    EXPECT_EQ(answer["ok"], false) << request;
    EXPECT_TRUE(answer["error"].is_string()) << request;
  }
  // Nested this deeply, the value could exhaust the stack of a recursive walk and end the process
  // instead of giving an error.
  const std::string deep = std::string(100'000, '[') + std::string(100'000, ']');
  EXPECT_EQ(Ask(R"({"op":"encode","type":"LogicSer::Item","value":)" + deep + "}")["ok"], false);
}

TEST_F(Piloting, EncodesAndDecodesRecords) {
  const auto decode = [this](const char* type, const char* hex) {
    return Ask(Json({{"op", "decode"}, {"type", type}, {"hex", hex}}).dump());
  };
  // The last eight bytes are 9223372036854775807, lowest byte first. A detour through a double
  // would round that number up by one.
  const char* body = "05ffffffffffffff7f";
  EXPECT_EQ(Ask(R"({"op":"encode","type":"LogicSer::BeingAtkNotify",
                    "value":{"attacker":"","attackerUid":9223372036854775807}})")["hex"],
            body);
  EXPECT_EQ(decode("LogicSer::BeingAtkNotify", body)["value"].dump(),
            R"({"attacker":null,"attackerUid":9223372036854775807})");
  EXPECT_EQ(decode("LogicSer::Item", "00"), Json({{"ok", true}, {"value", nullptr}}));

  // The last two are an odd number of digits and digits that are not hexadecimal.
  for (const char* hex : {"", "1507", "010", "01zz"}) EXPECT_EQ(decode("LogicSer::Item", hex)["ok"], false) << hex;
  for (const char* type : {"Item", "LogicSer::MsgId"}) EXPECT_EQ(decode(type, "01")["ok"], false) << type;
}

TEST_F(Piloting, RunsScriptsInTheGamesInterpreter) {
  const auto run = [this](const std::string& code) { return Ask(Json({{"op", "lua"}, {"code", code}}).dump()); };
  EXPECT_EQ(run("return 1 + 1"), Json({{"ok", true}, {"value", 2}}));
  // Of several returned values only the first is answered.
  EXPECT_EQ(run("return 'a' .. 'b', 5")["value"], "ab");
  // 2^63 is one past the largest signed 64-bit integer, hence the unsigned literal.
  EXPECT_EQ(run("return BitLeftShift(1, 63)")["value"], 9223372036854775808u) << "exactly";
  EXPECT_EQ(run("return {}"), Json({{"ok", true}}));
  EXPECT_EQ(run("local x = nil\nreturn x.y")["error"], "pilot:2: attempt to index local 'x' (a nil value)");
  EXPECT_EQ(run("return (")["ok"], false);
}

TEST_F(Piloting, ATapWaitsForWhatCoversItsTarget) {
  EXPECT_FALSE(_pilot->Find("cover"));
  // A path matches whole names, so "age/ok" must not find "page/ok".
  EXPECT_FALSE(_pilot->Find("age/ok"));
  const Handle<Node> cover = _pilot->Find("page")->At("cover");
  cover->SetActive(true);
  // The cover goes away after half a second of game time, so the first tap has to let frames pass
  // before it can reach the button.
  cover->GetComponent<Component>()->CallAfter("open", 0.5f, [cover] { cover->SetActive(false); });
  _pilot->TapText("确定");
  _pilot->Tap("page/ok");
  EXPECT_EQ(_clicks, 2);
}

TEST(Client, SaysWhereItLookedForItsData) {
  const TempFolder empty;
  const Options options{empty.Path(), empty.Path()};
  EXPECT_THAT([&] { Client client(options); }, ThrowsMessage<std::runtime_error>(HasSubstr(empty.Path().string())));
}
