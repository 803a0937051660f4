// A process killed in the middle of saving leaves the old file or the new one, never a mixture or nothing.
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "attacks/attack.h"
#include "engine/device/files.h"
#include "engine/device/folders.h"
#include "engine/device/preferences.h"
#include "engine/packages/package_cache.h"
#include "support/folders.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

// The content of the nth save: large enough that a kill often lands inside one, and telling its number.
std::string Payload(int64_t round) { return fmt::format("{}:{}", round, std::string(64 * 1024 + round % 4096, 'x')); }

bool IsPayload(std::string_view text) {
  const size_t colon = text.find(':');
  if (colon == std::string_view::npos) return false;
  return Payload(std::stoll(std::string(text.substr(0, colon)))) == text;
}

class InterruptedWrites : public testing::Test, protected Seeded {
 protected:
  InterruptedWrites() { Device::SetHomeFolder(home.Path()); }

  // Runs `save` over and over in a child process, which is killed after a random while.
  void KillWhileSaving(const std::function<void(int64_t round)>& save) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int64_t round = 0;; ++round) save(round);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(dice.Between(0, 30000)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
  }

  int64_t Kills() const { return Knob("JADEGATE_KILLS", 20); }

  // The unfinished saves left behind.
  size_t Drafts() const {
    size_t drafts = 0;
    for (const auto& entry : fs::recursive_directory_iterator(home.Path())) {
      drafts += entry.path().filename().string().starts_with(".draft-");
    }
    return drafts;
  }

  TempFolder home;
};

TEST_F(InterruptedWrites, PreferencesHoldOneWholeSave) {
  const fs::path file = home.Path() / "preferences.json";
  Preferences::SetString("payload", Payload(0));
  for (int64_t kill = 0; kill < Kills(); ++kill) {
    KillWhileSaving([](int64_t round) { Preferences::SetString("payload", Payload(round)); });
    const auto stored = nlohmann::json::parse(ReadFile(file), nullptr, false);
    ASSERT_TRUE(stored.is_object()) << "after kill " << kill;
    EXPECT_TRUE(IsPayload(stored.value("payload", ""))) << "after kill " << kill;
  }
  // The next run's first save clears away what the killed ones left.
  Preferences::SetString("payload", Payload(1));
  EXPECT_EQ(Drafts(), 0u);
}

TEST_F(InterruptedWrites, APackageIsStoredWholeOrNotAtAll) {
  const auto store = [](int64_t round) {
    const std::string text = Payload(round);
    const Bytes file(text.begin(), text.end());
    PackageCache::Store({"town", VersionHash::Of(file)}, file);
    PackageCache::DropOtherVersions({"town", VersionHash::Of(file)});
  };
  for (int64_t kill = 0; kill < Kills(); ++kill) {
    KillWhileSaving(store);
    for (const VersionHash& version : PackageCache::Versions("town")) {
      const std::optional<Bytes> file = PackageCache::Read({"town", version});
      ASSERT_TRUE(file);
      EXPECT_EQ(VersionHash::Of(*file), version) << "after kill " << kill;
    }
  }
  store(1);
  EXPECT_EQ(Drafts(), 0u);
}

}  // namespace
