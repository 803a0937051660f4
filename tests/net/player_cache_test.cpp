/*
 * Checks that settings survive the trip through the preferences as JSON under a `Data` key, and
 * what a reader gets when the stored value does not fit the type asked for.
 */
#include "net/player_cache.h"

#include <gtest/gtest.h>

#include "engine/device/preferences.h"
#include "foundation/json.h"
#include "support/log_capture.h"

using namespace PlayerCache;
namespace Preferences = Engine::Preferences;

namespace {

TEST(PlayerCache, StoresJsonThatReadsBack) {
  StoreSetting("屏蔽玩家", "甲,\"乙\"");
  StoreSetting("gameVolume", 0.1f);
  StoreSetting("list", std::vector<int32_t>{1, 2, 3});
  StoreSetting("nothing", nullptr);

  EXPECT_EQ(Preferences::GetString("list"), R"({"Data":[1,2,3]})");
  EXPECT_EQ(Preferences::GetString("nothing"), R"({"Data":null})");
  EXPECT_EQ(RestoreSetting<std::string>("屏蔽玩家"), "甲,\"乙\"");
  EXPECT_EQ(RestoreSetting<float>("gameVolume"), 0.1f);
  // Written as 32-bit numbers and read as bytes: the type asked for on reading decides, as long as
  // the values fit.
  EXPECT_EQ(RestoreSetting<std::vector<uint8_t>>("list"), (std::vector<uint8_t>{1, 2, 3}));
  RemoveKey("gameVolume");
  EXPECT_EQ(RestoreSetting<float>("gameVolume"), 0);
}

TEST(PlayerCache, ConvertsWhatFitsAndGivesTheDefaultOtherwise) {
  const LogCapture log;
  // Each case is the stored JSON, the type asked for and the result written back as JSON. 300 fits
  // a Long but not a Byte, and 2.0 is a whole number while 2.5 is not, so those misfits give 0.
  const std::array<std::string, 3> cases[] = {
      {"300", "Long", "300"},
      {"300", "Byte", "0"},
      {"2.0", "Int", "2"},
      {"2.5", "Int", "0"},
      {"true", "Int", "0"},
      {"true", "Bool", "true"},
      {R"("5")", "Int", "5"},
      {R"("true")", "Bool", "false"},
      {"5", "string", "null"},
      {"null", "IntArray", "null"},
      {R"(["x"])", "IntArray", "null"},
      {"{damaged", "Int", "0"},
      {"9223372036854775807", "Long", "9223372036854775807"},
  };
  for (const auto& [data, type, expected] : cases) {
    // Written past `StoreSetting`, since damaged text could not be stored through it.
    Preferences::SetString("key", R"({"Data":)" + data + "}");
    EXPECT_EQ(Json::Write(RestoreSetting("key", type)), expected) << data << " as " << type;
  }
  EXPECT_TRUE(log.Mentions("damaged"));
  // Type names are matched by case: `string` is known, `String` throws.
  EXPECT_THROW(RestoreSetting("key", "String"), std::invalid_argument);
}

}  // namespace
