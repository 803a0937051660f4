/*
 * Checks that sounds keep game time whether or not an audio device opens, and that a missing
 * device is reported once. The SDL driver is chosen through the environment before Mixer::Open,
 * and stepped frames stand in for the passing of time. The second test also catches what is
 * written to the standard error descriptor.
 */
#include <fcntl.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "engine/scene/node.h"
#include "engine/sound/mixer.h"
#include "engine/sound/sound_source.h"
#include "support/folders.h"
#include "support/log_capture.h"
#include "support/sounds.h"
#include "support/stage.h"

namespace {

using namespace Engine;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

TEST(Sound, PlaysByGameTimeWithAndWithoutADevice) {
  for (const std::string driver : {"none-such", "dummy"}) {
    setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
    EXPECT_EQ(Mixer::Open(), driver == "dummy");
    const auto node = Node::Create("speaker");
    const auto source = node->AddComponent<SoundSource>();
    source->Play();
    // Play without a clip starts nothing.
    EXPECT_FALSE(source->IsPlaying());

    source->clip = Beep();
    source->Play();
    // Assigning a clip during playback must not stop the source.
    source->clip = Beep();
    // A frame lasts 0.02 seconds, so the source still plays at 0.18 and has ended one frame later,
    // at 0.2.
    StepSeconds(0.18f);
    EXPECT_TRUE(source->IsPlaying());
    StepFrames();
    EXPECT_FALSE(source->IsPlaying());

    source->loop = true;
    source->Play();
    StepSeconds(1);
    EXPECT_TRUE(source->IsPlaying());
    node->SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    Mixer::Close();
    node->DestroyNow();
    StepFrames();
  }
  EXPECT_THROW(SoundClip("RIFF"), std::runtime_error);
  EXPECT_THROW(SoundClip(""), std::runtime_error);
}

// The system's sound library, looking for a device that is not there, would fill the standard error line after line;
// the player reads once, in our log, that there is no sound.
TEST(Sound, AMachineWithoutTheDeviceSaysSoOnceInOurLog) {
  setenv("SDL_AUDIODRIVER", "alsa", 1);
  setenv("AUDIODEV", "jadegate-no-such-device", 1);
  const TempFolder folder;
  const std::string caught = (folder.Path() / "stderr").string();
  std::fflush(stderr);
  // Keeps the real standard error so that it can be put back. The flushes before each switch keep
  // buffered text on the side where it was written.
  const int standardError = dup(2);
  const int file = open(caught.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  dup2(file, 2);
  close(file);
  const LogCapture log;
  const bool opened = Mixer::Open();
  std::fflush(stderr);
  dup2(standardError, 2);
  close(standardError);
  unsetenv("AUDIODEV");

  EXPECT_FALSE(opened);
  std::ifstream written(caught);
  // The extra parentheses keep this from being parsed as a function declaration.
  const std::string text((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
  EXPECT_THAT(text, Not(HasSubstr("ALSA lib")));
  EXPECT_THAT(log.Warnings(), ElementsAre(HasSubstr("there is no sound")));
}

}  // namespace
