/*
 * Checks that files stay inside their folder and that downloads are kept by key. Every test has
 * its own temporary folders, and a download runs as a coroutine that moves on only while frames
 * are stepped.
 */
#include "foundation/stream_files.h"

#include <gmock/gmock.h>

#include "engine/device/folders.h"
#include "foundation/updateable.h"
#include "support/folders.h"
#include "support/log_capture.h"
#include "support/stage.h"

namespace {

using namespace Utils;
using Engine::ToValue;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;

TEST(StreamFiles, AreWrittenListedAndReadInsideTheirFolder) {
  const TempFolder home;
  Engine::Device::SetHomeFolder(home.Path());
  for (const char* name : {"saves/[a].json", "saves/b.txt", "saves/deep/c.json"}) {
    WriterDecoder(name, ToValue(std::vector{1, 2}));
  }
  EXPECT_EQ(FileDecoder<std::vector<int>>("saves/b.txt"), (std::vector{1, 2}));
  // The listing is sorted and does not go into the deep folder.
  EXPECT_THAT(LoadAllFiles("saves"), ElementsAre(EndsWith("/files/saves/[a].json"), EndsWith("/b.txt")));
  // Brackets are literal and the question mark stands for one character, so only [a].json matches.
  EXPECT_THAT(LoadAllFiles("saves", "[?].*"), ElementsAre(EndsWith(".json")));
  EXPECT_THROW(FileDecoder<int>("missing"), std::runtime_error);

  EXPECT_THROW(WriterDecoder("../preferences.json", ToValue(1)), std::invalid_argument);
  // The file exists, but an absolute path is refused all the same.
  EXPECT_THROW(FileDecoder<int>(home.Write("outside", "1").string()), std::invalid_argument);
  EXPECT_THROW(LoadAllFiles(".."), std::invalid_argument);
}

TEST(StreamFiles, ADownloadIsKeptOnlyWhenItSucceedsAndIsNew) {
  const TempFolder server;
  const LogCapture log;
  const auto download = [&server](const char* file) {
    // The handle turns false once the routine has ended, which ends the loop.
    const auto routine = Updateable::RunCoroutine(DownlodFile("key", server.Path() / file));
    while (routine) StepFrames();
  };
  server.Write("first", "41");
  server.Write("second", "42");

  download("missing");
  EXPECT_FALSE(GetFileData("key"));
  EXPECT_FALSE(GetFileData<int>("key"));
  download("first");
  download("second");
  // The second download is logged and dropped, so the first value stays.
  EXPECT_EQ(GetFileData<int>("key"), 41);
  EXPECT_EQ(GetFileData<std::string>("key"), "41");
  EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("cannot download"), HasSubstr("already")));
}

}  // namespace
