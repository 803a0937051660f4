// Binding buttons. The action runs after a short feedback: a click sounds, the button swells and takes no other click.
#pragma once

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/node.h"

namespace Engine {
class Button;
class SoundClip;
class Toggle;
class ToggleGroup;
}  // namespace Engine

namespace Utils {

// Makes the action the node's only click handler, adding a button when there is none. Without an action it only
// disables the button.
void AddBtnEvent(Handle<Engine::Node> btnTans, Engine::Action event_);
void ButtonEvent(Handle<Engine::Node> obj, Engine::Action action);
// Without an action the click still gives its feedback.
void ButtonEventCall(Handle<Engine::Node> obj, std::function<void(Handle<Engine::Button>)> action);
// A click on the button hides the panel.
void HideOnClick(Handle<Engine::Node> button, Handle<Engine::Node> panel);
// Removes the button at once.
void ButtonUnset(Handle<Engine::Node> obj);

// Those of the group that are on.
std::vector<Handle<Engine::Toggle>> ActiveToggleList(Handle<Engine::ToggleGroup> group);

// The port through which the click sound comes from the scripts' loader. Without one, clicks are silent.
using SoundLoader = std::function<Ref<Engine::SoundClip>(const std::string& path)>;
void SetSoundLoader(SoundLoader loader);

}  // namespace Utils
