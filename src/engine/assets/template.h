// A subtree described in XML, kept outside the scene to be copied into it. docs/content.md gives the format.
#pragma once

#include "engine/assets/asset.h"
#include "engine/scene/node.h"

namespace Engine {

// Its text begins with the file and the line.
class TemplateError : public std::runtime_error {
 public:
  using runtime_error::runtime_error;
};

class Template final : public Asset {
 public:
  // Widgets and assets that the text names are looked for in its own source, then among the shipped resources.
  explicit Template(const AssetFile& file);
  Template(const Template&) = delete;
  ~Template() override;

  // It lives as long as this template.
  Handle<Node> Root() const { return _root; }
  Handle<Node> Instantiate(Handle<Node> parent = nullptr) const { return _root->Instantiate(parent); }

 private:
  Handle<Node> _root;
};

}  // namespace Engine
