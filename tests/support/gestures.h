// What a player does, fed through the input queue. Each runs the frames it takes. Points are screen units, y up.
#pragma once

#include <string>

#include "engine/input/key.h"
#include "engine/scene/node.h"

Engine::Vec2 MiddleOf(Handle<Engine::Node> node);

void PressAt(Engine::Vec2 point);
void MoveTo(Engine::Vec2 point);
void ReleaseAt(Engine::Vec2 point);
void ClickAt(Engine::Vec2 point);
inline void ClickOn(Handle<Engine::Node> node) { ClickAt(MiddleOf(node)); }
// It rests before it lets go, so nothing glides on.
void DragBy(Engine::Vec2 from, Engine::Vec2 way);

void TypeText(std::string text);
void TapKey(Engine::Key key);
