/*
 * Puts marker pictures on widgets and creates character nodes from a template the scripts load.
 * Show and Hide serve both markers and find a marker by its child name, so the widget itself is
 * the only record of whether one was made. Hiding deactivates the child and the next Show wakes it
 * again.
 */
#include "ui/markers.h"

#include "engine/core/describe.h"
#include "engine/draw/image.h"
#include "script/script_helpers.h"

using namespace Engine;

namespace Extend {
namespace {

struct Marker {
  const char* name;
  const char* picture;
  Vec2 anchor;
  bool maskable;
};

constexpr Marker kRedDot{"red dot", "etc_p/red", {1, 1}, false};
constexpr Marker kLock{"locked Mark", "etc_p/locked", {0.5f, 0.5f}, true};

void Show(const Marker& marker, Handle<Node> node, Ref<Sprite> picture) {
  // The name is the key: a child already called this is taken as the marker, and the picture
  // passed in is then ignored.
  if (const Handle<Node> made = node->Find(marker.name)) return made->SetActive(true);

  if (!picture) picture = loadSprite(marker.picture);
  const Handle<Node> mark = Node::Create(marker.name, node);
  mark->SetAnchors(marker.anchor, marker.anchor);
  const Handle<Image> image = mark->AddComponent<Image>();
  image->SetSprite(picture);
  // Comes after SetSprite, since the native size is that of the sprite.
  image->SetNativeSize();
  image->SetMaskable(marker.maskable);
  // A dot overhangs its widget, and must not take the neighbour's clicks.
  image->SetBlocksPointer(false);
  // Without a picture it would be a white square.
  image->SetEnabled(!!picture);
}

void Hide(const Marker& marker, Handle<Node> node) {
  if (const Handle<Node> made = node->Find(marker.name)) made->SetActive(false);
}

}  // namespace

void SetOnRedDot(Handle<Node> node, const Ref<Sprite>& picture) {
  // Only showing the dot asks whether the node is active. The lock can be put on a hidden node,
  // and either marker can be taken off one.
  if (node->IsActive()) Show(kRedDot, node, picture);
}

void SetRedDotOff(Handle<Node> node) { Hide(kRedDot, node); }

void SetOnLock(Handle<Node> node, const Ref<Sprite>& picture) { Show(kLock, node, picture); }

void SetLockOff(Handle<Node> node) { Hide(kLock, node); }

Ref<Sprite> loadSprite(const std::string& path) { return Utils::loadByType<Sprite>(path); }

Handle<Node> getRoleInstance(Handle<Node> parent) {
  // Loaded once for the process.
  static Handle<Node>& role = *new Handle<Node>;
  // A failed load leaves role empty, so the throw below is not final: the next call asks the
  // loader again.
  if (!role) role = Utils::CallScriptLoader<Handle<Node>>("LoadPrefab", "worldBattle/role", &TypeOf<Node>());
  if (!role) throw std::runtime_error("the scripts' loader has no worldBattle/role");
  return role->Instantiate(parent);
}

DESCRIBE_NAMESPACE("Extend") {
  type.Extension("SetOnRedDot", SetOnRedDot).Extension("SetRedDotOff", SetRedDotOff);
  type.Extension("SetOnLock", SetOnLock).Extension("SetLockOff", SetLockOff);
  type.Static("loadSprite", loadSprite).Static("getRoleInstance", getRoleInstance);
}

}  // namespace Extend
