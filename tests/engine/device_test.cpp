/*
 * Checks what the device layer keeps on disk and what it lets out to the system. The home folder
 * is state shared by the whole process, so a test that stores something first points it at a
 * temporary folder of its own. Pointing it at another folder, or working in a child process,
 * stands in for a further run of the program, whose data must then come from the files.
 */
#include "engine/device/device.h"

#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "engine/device/files.h"
#include "engine/device/folders.h"
#include "engine/device/preferences.h"
#include "support/folders.h"
#include "support/log_capture.h"

namespace {

using namespace Engine;

TEST(Preferences, AreReadBackByKindInTheNextRun) {
  const TempFolder first, second;
  Device::SetHomeFolder(first.Path());
  Preferences::SetString("屏蔽玩家", "甲,\"乙\"\n");
  // This byte is not valid UTF-8, and storing it must not cost the other keys their values.
  Preferences::SetString("broken", "\xff");
  Preferences::SetInt("volume", 1);
  // The float replaces the int under the same key, so GetInt below falls back to its default 7
  // even though the stored number is whole.
  Preferences::SetFloat("volume", 1);
  Preferences::SetInt("gone", 2);
  Preferences::DeleteKey("gone");

  // No call saves explicitly, so the values have to be on disk by now.
  std::filesystem::copy(first.Path(), second.Path());
  Device::SetHomeFolder(second.Path());
  EXPECT_EQ(Preferences::GetString("屏蔽玩家"), "甲,\"乙\"\n");
  EXPECT_EQ(Preferences::GetFloat("volume"), 1);
  EXPECT_EQ(Preferences::GetInt("volume", 7), 7);
  EXPECT_FALSE(Preferences::HasKey("gone"));
}

TEST(Preferences, ADamagedFileIsSetAsideBesideEarlierOnes) {
  const TempFolder home;
  const LogCapture log;
  // Number 1 is taken, so the damaged file has to become number 2 and leave this one as it was.
  const auto earlier = home.Write("preferences.damaged-1.json", "earlier");
  home.Write("preferences.json", "{\"a\": \"cut");
  Device::SetHomeFolder(home.Path());

  Preferences::SetInt("b", 1);
  EXPECT_EQ(log.Errors().size(), 1u);
  EXPECT_EQ(ReadFile(earlier), "earlier");
  EXPECT_EQ(ReadFile(home.Path() / "preferences.damaged-2.json"), "{\"a\": \"cut");
}

TEST(Preferences, SurviveAKillInTheMiddleOfWriting) {
  constexpr size_t kSize = 50'000;
  for (int round = 0; round < 8; ++round) {
    const TempFolder home;
    Device::SetHomeFolder(home.Path());
    // The home folder is set before the fork, so that writer and reader share it.
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
      // Writes a text of only 'a' and one of only 'b' in turn and never leaves the loop, so the
      // child cannot run on into the rest of the test.
      for (int turn = 0;; turn ^= 1) Preferences::SetString("text", std::string(kSize, 'a' + turn));
    }
    while (!std::filesystem::exists(home.Path() / "preferences.json")) usleep(100);
    // Waits from 0 to 10.5 ms, so that the kill falls at different points of a write.
    usleep(round * 1500);
    kill(writer, SIGKILL);
    // The writer has to be gone before its file is read.
    waitpid(writer, nullptr, 0);
    // Either text will do, but it must be whole.
    EXPECT_EQ(Preferences::GetString("text").size(), kSize);
  }
}

TEST(Files, APathFromOutsideStaysInItsFolder) {
  const TempFolder root;
  const auto folder = root.Write("in/file", "").parent_path();
  // The link lies inside the folder but leads to its parent.
  std::filesystem::create_directory_symlink(root.Path(), folder / "link");

  // The folder "new" does not exist, yet the step into it and back must resolve. The temporary
  // path may itself contain links, hence canonical.
  EXPECT_EQ(PathInside(folder, "new/../a/b"), canonical(folder) / "a/b");
  for (const char* path : {"..", "../inner", "a/../../b", "/etc/passwd", "link/x", "new/../link/x"}) {
    EXPECT_THROW(PathInside(folder, path), std::invalid_argument) << path;
  }
}

TEST(Device, OnlyWebAddressesReachTheBrowser) {
  std::vector<std::string> opened;
  // Records the address in place of opening a browser.
  Device::SetDesktop({.openAddress = [&opened](const std::string& address) { opened.push_back(address); }});
  for (const char* address : {"file:///etc/passwd", "/bin/sh", "--help", "http://", "http:///x", "http://a\nb"}) {
    EXPECT_FALSE(Device::OpenAddress(address)) << address;
  }
  // The scheme is lowered and the character, space and backticks are escaped, while the existing
  // %20 must not turn into %2520.
  EXPECT_TRUE(Device::OpenAddress("HTTPS://example.com/门 `x`?a=%20"));
  EXPECT_THAT(opened, testing::ElementsAre("https://example.com/%E9%97%A8%20%60x%60?a=%20"));
}

TEST(Device, TheIdOutlivesTheRun) {
  const TempFolder home;
  Device::SetHomeFolder(home.Path());
  // The statement runs in a child process, which returns the id's length as its exit code. The
  // parent has not asked for an id yet, so its own call below must find the one on disk.
  EXPECT_EXIT(_exit(Device::UniqueId().size()), testing::ExitedWithCode(32), "");
  const std::string kept = ReadFile(home.Path() / "device-id");
  EXPECT_EQ(Device::UniqueId(), kept);
}

}  // namespace
