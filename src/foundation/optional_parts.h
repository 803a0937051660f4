// Filling in the parts of a widget that its template may leave out: a part that is missing is passed over.
#pragma once

#include <string>

#include "engine/scene/node.h"

namespace Engine {
class Text;
}  // namespace Engine

namespace Utils {

void SetText(const Handle<Engine::Text>& text, std::string line);
void ShowNode(const Handle<Engine::Node>& node, bool shown);
// Shows or hides the node of the component.
void ShowNode(const Handle<Engine::Component>& part, bool shown);

}  // namespace Utils
