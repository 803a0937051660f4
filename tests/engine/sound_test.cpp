#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "engine/sound/mixer.h"
#include "engine/sound/sound_source.h"
#include "support/sounds.h"
#include "support/stage.h"

namespace {

using namespace Engine;

TEST(Sound, PlaysByGameTimeWithAndWithoutADevice) {
  for (const std::string driver : {"none-such", "dummy"}) {
    setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
    EXPECT_EQ(Mixer::Open(), driver == "dummy");
    const auto node = Node::Create("speaker");
    const auto source = node->AddComponent<SoundSource>();
    source->Play();
    EXPECT_FALSE(source->IsPlaying());

    source->clip = Beep();
    source->Play();
    source->clip = Beep();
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

}  // namespace
