#include <fmt/format.h>

#include <fstream>
#include <sstream>

#include "journeys/journey.h"
#include "script/lua_script.h"
#include "server/local_server.h"

namespace {

std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The first block of Lua under the heading.
std::string ExampleOf(const std::string& document, const std::string& heading) {
  const size_t section = document.find("\n## " + heading + "\n");
  if (section == std::string::npos) throw std::runtime_error("no section " + heading);
  const std::string opening = "```lua\n";
  const size_t begin = document.find(opening, section) + opening.size();
  return document.substr(begin, document.find("```", begin) - begin);
}

using ScriptDemo = Journey;

// The script builds its window from a template, connects, writes the login field by field, reads the reply and
// lists what it names, sliding the window in and waiting in a coroutine. No host code of the screen's own is involved.
TEST_F(ScriptDemo, TheDocumentsExampleAloneLogsInAndShowsTheServersTheReplyNames) {
  const std::string example = ExampleOf(Read(SourceFolder() / "docs/scripting.md"), "A worked example");
  EXPECT_EQ(example, Read(SourceFolder() / "assets/packages/scripts_p/login_demo.lua")) << "the shipped one";

  Await("prelogin/loginBtn");
  const std::string address = server.Address();
  const auto colon = address.rfind(':');
  LuaAdapter::LuaScript::Execute(fmt::format("local LoginDemo = (function()\n{}\nend)()\n"
                                             R"(LoginDemo.Open(Utils.GetCanvas(), "{}", {}, "游侠"))",
                                             example, address.substr(0, colon), address.substr(colon + 1)),
                                 "scripting.md");
  const Handle<Engine::Node> window = Find("loginDemo");
  ASSERT_TRUE(window);
  EXPECT_EQ(window->LocalPosition().y, 300);
  AwaitText("可选的服务器：3 个");
  Step(25);
  EXPECT_EQ(window->LocalPosition().y, 0);
  for (const char* name : {"楼兰古城", "阳关三叠", "玉门春风"}) {
    EXPECT_EQ(TextAt(fmt::format("loginDemo/servers/{}/name", name)), name);
  }
  EXPECT_EQ(TextAt("loginDemo/servers/楼兰古城/state"), "维护");
  EXPECT_EQ(TextAt("loginDemo/servers/玉门春风/state"), "畅通");
  Picture("script-demo");
}

TEST_F(ScriptDemo, TheShippedScriptOpensByItsNameInTheManifest) {
  Await("prelogin/loginBtn");
  const std::string address = server.Address();
  const auto colon = address.rfind(':');
  LuaAdapter::LuaScript::Execute(fmt::format(R"(require("LoginDemo").Open(Utils.GetCanvas(), "{}", {}, "游侠"))",
                                             address.substr(0, colon), address.substr(colon + 1)),
                                 "journey");
  AwaitText("可选的服务器：3 个");
}

}  // namespace
