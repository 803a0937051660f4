#include "engine/draw/renderer.h"

#include "engine/core/log.h"
#include "engine/draw/painter.h"
#include "engine/draw/shown_graphics.h"
#include "engine/scene/frame.h"

namespace Engine {

void Renderer::Draw() {
  _sprites.BeginPicture(false);
  DrawGraphics();
}

void Renderer::DrawHurried() {
  _sprites.BeginPicture(true);
  DrawGraphics();
  if (!_sprites.WasExact()) RequestRedraw();
}

void Renderer::DrawGraphics() {
  _canvas.Clear();
  const Viewport viewport(_canvas.Size());
  for (const ShownGraphic& shown : ShownGraphics()) {
    if (!(shown.opacity * shown.graphic->Alpha() > 0)) continue;
    Painter painter(_canvas, _sprites, _glyphs, viewport, shown);
    Guard("Draw", [&] { shown.graphic->Draw(painter); });
  }
}

Bitmap TakePicture(IntVec2 size) {
  Canvas canvas(size);
  Renderer(canvas).Draw();
  return canvas.Read();
}

}  // namespace Engine
