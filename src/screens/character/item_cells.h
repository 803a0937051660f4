// The item cell that a holder of the character window's pages shows its item in, made when it has none yet.
#pragma once

#include <string_view>

#include "engine/scene/node.h"

class ItemSlot;

// The holder's first child.
Handle<ItemSlot> CellIn(Handle<Engine::Node> holder);
// The holder's child of that name.
Handle<ItemSlot> CellIn(Handle<Engine::Node> holder, std::string_view name);
