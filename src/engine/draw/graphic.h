// What every component that draws has in common.
#pragma once

#include "engine/core/color.h"
#include "engine/core/geometry.h"
#include "engine/scene/component.h"

namespace Engine {

class Painter;

class Graphic : public Component {
 public:
  Color GetColor() const { return _color; }
  void SetColor(Color color) { Repaint(_color, color); }
  float Alpha() const { return _color.a; }
  void SetAlpha(float alpha) { SetColor(_color.WithAlpha(alpha)); }
  // Multiplies the colour. Widgets show their state with it, which leaves the colour to the screen. Not copied.
  Color Tint() const { return _tint; }
  void SetTint(Color tint) { Repaint(_tint, tint); }

  // Whether the pointer stops at the node's rectangle, even where nothing shows.
  bool BlocksPointer() const { return _blocksPointer; }
  void SetBlocksPointer(bool blocks) { _blocksPointer = blocks; }
  // Whether the masks above it clip it.
  bool IsMaskable() const { return _maskable; }
  void SetMaskable(bool maskable) { Repaint(_maskable, maskable); }

  // The room it asks of a layout.
  virtual float PreferredWidth() const = 0;
  virtual float PreferredHeightAt(float width) const = 0;
  // At the node's present width.
  float PreferredHeight() const;

  // Holds all that it draws, in the node's space.
  virtual Rect Bounds() const;
  // Whether, drawn upright at full strength, it hides everything behind its bounds.
  virtual bool IsOpaque() const { return false; }
  virtual void Draw(Painter& painter) const = 0;
  // Changes with every change of a member that bears on the picture.
  uint64_t Look() const { return _look; }
  // Whether the window's latest picture showed it: neither clipped away nor hidden behind an opaque graphic. What
  // animates it need not ask for frames while it is not.
  bool WasInSight() const { return _seenIn != 0 && _seenIn == LatestPicture(); }

 protected:
  explicit Graphic(bool blocksPointer) : Component(Drawing::Graphic), _blocksPointer(blocksPointer) {}

  // These set a member that bears on the picture, or on the preferred size too.
  template <class T>
  void Repaint(T& member, T value) {
    if (member == value) return;
    member = std::move(value);
    ++_look;
    PictureChanged();
  }
  template <class T>
  void Remeasure(T& member, T value) {
    if (member == value) return;
    member = std::move(value);
    ++_look;
    SizeChanged();
  }
  virtual void SizeChanged();

 private:
  void PictureChanged() const;

  Color _color = kWhite;
  Color _tint = kWhite;
  friend class Renderer;
  // The number of the window's latest picture, which counts from 1.
  static uint64_t& LatestPicture();

  uint64_t _seenIn = 0;
  uint64_t _look = 0;
  bool _blocksPointer;
  bool _maskable = true;
};

}  // namespace Engine
