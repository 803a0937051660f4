/*
 * Checks saving, finding, replacing and removing secrets against a desktop keyring, with no store
 * at all, and in memory. Both working stores go through one shared list of expectations, and
 * Finished turns an asynchronous task into a result that can be read. The keyring test starts the
 * test program again inside a private session bus, where an environment variable sends it to that
 * list.
 */
#include "engine/device/secrets.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "support/folders.h"
#include "support/log_capture.h"

using namespace Engine;

namespace {

// Secrets are asked on a worker, so this waits on the real clock.
Ref<SecretTask> Finished(Ref<SecretTask> task) {
  // After 20 seconds the expectation below fails, yet the unfinished task is still returned to the
  // caller.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!task->IsDone() && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_TRUE(task->IsDone());
  return task;
}

// Within a private session bus that carries a freshly unlocked keyring of a temporary home.
constexpr const char* kInKeyring = "JADEGATE_IN_KEYRING";

// Needs a store that holds no login secret, and leaves none behind.
void ExpectTheStoreKeepsAndForgets() {
  EXPECT_FALSE(Finished(Secrets::Lookup("login"))->Found());
  EXPECT_TRUE(Finished(Secrets::Save("login", "s3cret 玉门"))->Succeeded());
  EXPECT_EQ(Finished(Secrets::Lookup("login"))->Found(), "s3cret 玉门");
  EXPECT_FALSE(Finished(Secrets::Lookup("another"))->Found());

  EXPECT_TRUE(Finished(Secrets::Save("login", "newer"))->Succeeded());
  EXPECT_EQ(Finished(Secrets::Lookup("login"))->Found(), "newer");

  // Each account has its own, and the one under no account is found apart from theirs.
  EXPECT_TRUE(Finished(Secrets::Save("login", "of li", "li"))->Succeeded());
  EXPECT_TRUE(Finished(Secrets::Save("login", "of wang", "wang"))->Succeeded());
  EXPECT_EQ(Finished(Secrets::Lookup("login", "li"))->Found(), "of li");
  EXPECT_EQ(Finished(Secrets::Lookup("login", "wang"))->Found(), "of wang");
  EXPECT_EQ(Finished(Secrets::Lookup("login"))->Found(), "newer");
  EXPECT_FALSE(Finished(Secrets::Lookup("login", "zhao"))->Found());

  // Replacing leaves one, that of its account.
  EXPECT_TRUE(Finished(Secrets::Replace("login", "li again", "li"))->Succeeded());
  EXPECT_EQ(Finished(Secrets::Lookup("login", "li"))->Found(), "li again");
  EXPECT_FALSE(Finished(Secrets::Lookup("login", "wang"))->Found());
  EXPECT_FALSE(Finished(Secrets::Lookup("login"))->Found());

  // Only li's secret is left by now, so this shows that Remove without an account reaches an
  // account's secret too.
  EXPECT_TRUE(Finished(Secrets::Remove("login"))->Succeeded());
  EXPECT_FALSE(Finished(Secrets::Lookup("login", "li"))->Found());
  EXPECT_FALSE(Finished(Secrets::Lookup("login"))->Found());
}

TEST(Secrets, TheDesktopsStoreKeepsThemUnderTheirKey) {
  // The child started below has the variable set and ends here; without this branch it would start
  // another child in turn.
  if (std::getenv(kInKeyring)) return ExpectTheStoreKeepsAndForgets();

  const TempFolder home;
  // The shell gets the program as $0 and the test filter as $1. The path carries this process's id
  // because /proc/self would mean whichever process opens it, and it stays valid while std::system
  // waits.
  const std::string command = fmt::format(
      "HOME='{0}' XDG_DATA_HOME='{0}/data' XDG_RUNTIME_DIR='{0}' {1}=1 dbus-run-session -- sh -c "
      "'echo | gnome-keyring-daemon --unlock --components=secrets >/dev/null && exec \"$0\" --gtest_filter=\"$1\"' "
      "/proc/{2}/exe Secrets.TheDesktopsStoreKeepsThemUnderTheirKey >&2",
      home.Path().string(), kInKeyring, getpid());
  EXPECT_EQ(std::system(command.c_str()), 0);
}

TEST(Secrets, WithoutAStoreNothingIsFoundAndNothingIsKept) {
  const LogCapture log;
  setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus", 1);
  unsetenv("DISPLAY");
  const auto save = Finished(Secrets::Save("login", "s3cret"));
  EXPECT_FALSE(save->Succeeded());
  EXPECT_FALSE(Finished(Secrets::Lookup("login"))->Found());
  EXPECT_THAT(log.Warnings(), testing::Contains(testing::HasSubstr("secret store")));
  // The warning may speak of the store but must not carry the secret's text.
  EXPECT_FALSE(log.Mentions("s3cret"));
}

TEST(Secrets, InMemoryTheyLastForTheProcessAndAreThereAtOnce) {
  Secrets::KeepInMemory();
  ExpectTheStoreKeepsAndForgets();
  const auto save = Secrets::Save("login", "s3cret");
  EXPECT_TRUE(save->IsDone() && save->Succeeded());
  const auto lookup = Secrets::Lookup("login");
  ASSERT_TRUE(lookup->IsDone());
  EXPECT_EQ(lookup->Found(), "s3cret");
  // Nobody waits for this task: in memory the removal must be done before the call returns.
  Secrets::Remove("login");
  EXPECT_FALSE(Secrets::Lookup("login")->Found());
}

}  // namespace
