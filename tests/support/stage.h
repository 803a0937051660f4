// Small means of putting things on the scene and letting game time pass.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/node.h"

// Frames of 1/50 s.
void StepFrames(int count = 1);
void StepSeconds(float seconds);
// Lets that much game time pass as the window's loop does while the picture may rest: of the frames at 50 a second it
// runs only those that follow a changed picture, that something has asked for by then, or that end a tenth of a
// second without one.
void StepResting(float seconds);
// Runs frames while the network does its work. Throws when the condition has not come true in 20 real seconds.
void StepUntil(const std::function<bool()>& condition);

// Instantiates a template given as text. It may use the shipped resources of the data folder that is set.
Handle<Engine::Node> Spawn(std::string xml, Handle<Engine::Node> parent = nullptr);
