/*
 * Registers the reader of ".clip" files, which turns their XML into an `AnimationClip` with its
 * events in file order.
 */
#include "engine/animation/animation_clip.h"

#include <pugixml.hpp>

#include "engine/core/describe.h"

namespace Engine {
namespace {

Ref<Asset> ReadClip(AssetFile file) {
  pugi::xml_document document;
  const bool parsed = document.load_buffer(file.content.data(), file.content.size());
  const pugi::xml_node root = document.child("clip");

  auto clip = MakeRef<AnimationClip>();
  clip->length = root.attribute("length").as_float();
  // A missing length reads as 0, which `isnormal` refuses along with infinity and NaN.
  // `ClipPlayer` runs until the length is reached, so an infinite one would never end.
  if (!parsed || !std::isnormal(clip->length) || clip->length < 0) throw std::runtime_error("not a clip with a length");
  for (const pugi::xml_node element : root.children("event")) {
    const auto& event = clip->events.emplace_back(MakeRef<AnimationEvent>());
    event->time = element.attribute("time").as_float();
    event->functionName = element.attribute("call").as_string();
  }
  return clip;
}

const AssetFormat kFormat(TypeOf<AnimationClip>(), {".clip"}, ReadClip);

}  // namespace

DESCRIBE(AnimationEvent) {
  type.Field("time", &AnimationEvent::time).Field("functionName", &AnimationEvent::functionName);
}

DESCRIBE(AnimationClip) { type.Field("length", &AnimationClip::length).Field("events", &AnimationClip::events); }

}  // namespace Engine
