// An item's or a role's combat attributes as the player reads them: one line for each that is not 0.
#pragma once

#include <string>

#include "engine/scene/node.h"
#include "wire/messages/logic_fwd.h"

namespace extendItemShowCell {

// The lines joined by line feeds; empty when every attribute is 0.
std::string GetAttributeText(const Ref<LogicSer::Attribute>& a);

// One row of `content` a line, each a copy of `rowTemplate` whose own text shows it. Rows are reused, and those left
// over are hidden.
void PutAttributeInContentView(Handle<Engine::Node> content, Handle<Engine::Node> rowTemplate,
                               const Ref<LogicSer::Attribute>& a);
void PutAttributeInContentView(const Ref<LogicSer::Attribute>& a, Handle<Engine::Node> content,
                               Handle<Engine::Node> rowTemplate);

}  // namespace extendItemShowCell
