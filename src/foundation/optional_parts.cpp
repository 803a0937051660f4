#include "foundation/optional_parts.h"

#include "engine/draw/text.h"

using namespace Engine;

namespace Utils {

void SetText(const Handle<Text>& text, std::string line) {
  if (text) text->SetText(std::move(line));
}

void ShowNode(const Handle<Node>& node, bool shown) {
  if (node) node->SetActive(shown);
}

void ShowNode(const Handle<Component>& part, bool shown) {
  if (part) part->GetNode()->SetActive(shown);
}

}  // namespace Utils
