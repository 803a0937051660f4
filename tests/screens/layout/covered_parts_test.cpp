// Every template of the game, laid out on the screen as it stands at rest and with all that it can show: nothing that
// a player reads or taps lies under a corner ornament of its frame, nor under a mark of its own cell.
#include "support/covered_parts.h"

#include <fmt/format.h>

#include <filesystem>

#include "engine/layout/layout.h"
#include "ui/on_canvas.h"

using namespace Engine;

namespace {

// The folders of templates; the scenes only hold them, and the theme is values.
constexpr const char* kTemplateFolders[] = {"prefab", "prefab_p", "widgets", "mail", "chat", "main", "lists"};

std::vector<std::string> Templates() {
  std::vector<std::string> names;
  const std::filesystem::path resources = SampleDataFolder() / "resources";
  for (const char* folder : kTemplateFolders) {
    for (const auto& file : std::filesystem::recursive_directory_iterator(resources / folder)) {
      if (file.path().extension() != ".xml") continue;
      names.push_back(std::filesystem::relative(file.path(), resources).replace_extension().string());
    }
  }
  std::ranges::sort(names);
  return names;
}

struct Templates : OnCanvas {};

TEST_F(Templates, LeaveWhatAPlayerReadsOrTapsUncovered) {
  const std::vector<std::string> names = ::Templates();
  ASSERT_GT(names.size(), 30u);
  // Hidden, so that no screen wakes and asks for what a test has not given it.
  const Handle<Node> holder = Spawn(R"(<node name="holder" anchor="fill" inset="0" active="false"/>)", canvas);
  for (const std::string& name : names) {
    const Handle<Node> made = Spawn(fmt::format(R"(<node use="{}"/>)", name), holder);
    Layout::Now(made);
    EXPECT_THAT(CoveredParts(made, true), testing::IsEmpty()) << name;
    made->DestroyNow();
  }
}

}  // namespace
