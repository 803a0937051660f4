/*
 * Checks that settings are found by dotted keys and that each error names the file or key at
 * fault.
 */
#include "foundation/settings.h"

#include <gmock/gmock.h>

#include "engine/assets/resources.h"
#include "support/folders.h"

namespace {

auto ThrowsNaming(const char* text) { return testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr(text)); }

TEST(Settings, ErrorsNameTheFileOrTheKey) {
  const TempFolder data;
  Engine::SetDataFolder(data.Path());
  EXPECT_THAT([] { Settings::Text("a"); }, ThrowsNaming("settings.json"));
  data.Write("settings.json", "{\"a\":");
  EXPECT_THAT([] { Settings::Text("a"); }, ThrowsNaming("settings.json is not valid JSON"));

  // The file is replaced after two failed reads, so a failure must not be remembered.
  data.Write("settings.json", R"({"login": {"host": "here", "port": 3564}})");
  EXPECT_EQ(Settings::Text("login.host"), "here");
  EXPECT_EQ(Settings::Integer("login.port"), 3564);
  // host is a text, so a path through it is simply absent and does not throw.
  EXPECT_FALSE(Settings::Has("login.host.name"));
  EXPECT_THAT([] { Settings::Text("login.port"); }, ThrowsNaming("\"login.port\""));
  EXPECT_THAT([] { Settings::Integer("chat.port"); }, ThrowsNaming("\"chat.port\""));
}

}  // namespace
