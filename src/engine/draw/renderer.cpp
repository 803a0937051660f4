#include "engine/draw/renderer.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/draw/painter.h"
#include "engine/draw/shown_graphics.h"
#include "engine/scene/frame.h"

namespace Engine {
namespace {

// Beyond these, finding what is hidden or what to merge costs more than drawing does.
constexpr size_t kMostCovers = 8;
constexpr size_t kMostAreas = 6;
constexpr int kLeastCoverShare = 8;

PixelRect Grown(const PixelRect& rect, int by) {
  return {rect.x - by, rect.y - by, rect.width + 2 * by, rect.height + 2 * by};
}

bool Holds(const PixelRect& outer, const PixelRect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.Right() <= outer.Right() && inner.Bottom() <= outer.Bottom();
}

PixelRect Around(const PixelRect& one, const PixelRect& other) {
  const int left = std::min(one.x, other.x);
  const int top = std::min(one.y, other.y);
  return {left, top, std::max(one.Right(), other.Right()) - left, std::max(one.Bottom(), other.Bottom()) - top};
}

// Areas that overlap become one, and too many become the one around them all.
std::vector<PixelRect> Merged(std::vector<PixelRect> areas) {
  std::erase_if(areas, [](const PixelRect& area) { return area.IsEmpty(); });
  for (bool merging = true; merging;) {
    merging = false;
    for (size_t i = 0; i < areas.size(); ++i) {
      for (size_t j = i + 1; j < areas.size(); ++j) {
        if (areas[i].Within(areas[j]).IsEmpty()) continue;
        areas[i] = Around(areas[i], areas[j]);
        areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(j));
        merging = true;
        break;
      }
    }
  }
  if (areas.size() > kMostAreas) {
    for (size_t i = 1; i < areas.size(); ++i) areas[0] = Around(areas[0], areas[i]);
    areas.resize(1);
  }
  return areas;
}

// The pixels that it covers, when it hides what lies behind them. Drawn upright, it fills them to their edges.
std::optional<PixelRect> Cover(const ShownGraphic& shown, const Viewport& viewport) {
  const Affine& toWorld = shown.toWorld;
  const bool upright = toWorld.xAxis.y == 0 && toWorld.yAxis.x == 0 && toWorld.xAxis.x > 0 && toWorld.yAxis.y > 0;
  if (!upright || shown.opacity < 1 || shown.graphic->Tint().a < 1) return std::nullopt;
  const PixelRect covered = viewport.ToPixels(toWorld.Apply(shown.graphic->Bounds()).Intersection(shown.clip));
  // A small one hides too little to be worth finding out whether its picture has holes.
  const IntVec2 canvas = viewport.ToPixels(Vec2(kScreenWidth, 0)) - viewport.ToPixels(Vec2(0, kScreenHeight));
  if (covered.IsEmpty() || covered.width * covered.height * kLeastCoverShare < canvas.x * canvas.y) return std::nullopt;
  if (!shown.graphic->IsOpaque()) return std::nullopt;
  return covered;
}

}  // namespace

bool Renderer::Drawn::LooksAlike(const Drawn& other) const {
  const auto same = [](const Affine& one, const Affine& two) {
    return one.xAxis == two.xAxis && one.yAxis == two.yAxis && one.origin == two.origin;
  };
  return area == other.area && same(toWorld, other.toWorld) && clip == other.clip && opacity == other.opacity &&
         look == other.look;
}

void Renderer::Draw() {
  _sprites.BeginPicture(false);
  const Viewport viewport(_canvas.Size());
  _canvas.Clear();
  DrawWithin(InSight(viewport), {}, viewport);
}

std::vector<PixelRect> Renderer::DrawChanges() {
  _sprites.BeginPicture(true);
  const IntVec2 size = _canvas.Size();
  const Viewport viewport(size);
  const auto shown = InSight(viewport);
  const uint64_t picture = ++Graphic::LatestPicture();
  std::vector<Drawn> now;
  now.reserve(shown.size());
  for (const auto& [graphic, drawn] : shown) {
    graphic.graphic->_seenIn = picture;
    now.push_back(drawn);
  }

  const bool whole = size != _drawnSize;
  std::vector<PixelRect> areas;
  if (whole) {
    _canvas.Clear();
    DrawWithin(shown, {}, viewport);
    areas = {{0, 0, size.x, size.y}};
  } else {
    areas = Differences(now);
    areas.insert(areas.end(), _blurred.begin(), _blurred.end());
    areas = Merged(std::move(areas));
    if (areas.empty()) return areas;
    DrawWithin(shown, areas, viewport);
  }

  _drawn = std::move(now);
  _drawnSize = size;
  _blurred.clear();
  if (!_sprites.WasExact()) {
    _blurred = areas;
    RequestRedraw();
  }
  return areas;
}

std::vector<std::pair<ShownGraphic, Renderer::Drawn>> Renderer::InSight(const Viewport& viewport) const {
  const PixelRect canvas{0, 0, _canvas.Size().x, _canvas.Size().y};
  std::vector<std::pair<ShownGraphic, Drawn>> inSight;
  std::vector<PixelRect> covers;
  const std::vector<ShownGraphic> shown = ShownGraphics();
  for (auto graphic = shown.rbegin(); graphic != shown.rend(); ++graphic) {
    if (!(graphic->opacity * graphic->graphic->Alpha() > 0)) continue;
    const Rect onScreen = graphic->toWorld.Apply(graphic->graphic->Bounds()).Intersection(graphic->clip);
    const PixelRect painted = viewport.ToPixels(onScreen).Within(canvas);
    if (painted.IsEmpty() ||
        std::ranges::any_of(covers, [&](const PixelRect& cover) { return Holds(cover, painted); })) {
      continue;
    }
    // A pixel more on each side, for the edges that smoothing spreads.
    const PixelRect area = Grown(painted, 1).Within(canvas);
    if (const auto cover = Cover(*graphic, viewport); cover && covers.size() < kMostCovers) covers.push_back(*cover);
    inSight.push_back(
        {*graphic,
         {graphic->graphic.Id(), area, graphic->toWorld, graphic->clip, graphic->opacity, graphic->graphic->Look()}});
  }
  std::ranges::reverse(inSight);
  return inSight;
}

std::vector<PixelRect> Renderer::Differences(const std::vector<Drawn>& now) const {
  std::unordered_map<uint64_t, size_t> before;
  for (size_t i = 0; i < _drawn.size(); ++i) before.emplace(_drawn[i].graphic, i);
  std::vector<bool> stays(_drawn.size());
  std::vector<PixelRect> areas;
  size_t lastPlace = 0;
  for (const Drawn& drawn : now) {
    const auto found = before.find(drawn.graphic);
    if (found == before.end()) {
      areas.push_back(drawn.area);
      continue;
    }
    // Graphics that changed places in the order may now cover each other the other way.
    if (found->second < lastPlace) return {{0, 0, _drawnSize.x, _drawnSize.y}};
    lastPlace = found->second;
    stays[found->second] = true;
    const Drawn& old = _drawn[found->second];
    if (!old.LooksAlike(drawn)) {
      areas.push_back(old.area);
      areas.push_back(drawn.area);
    }
  }
  for (size_t i = 0; i < _drawn.size(); ++i) {
    if (!stays[i]) areas.push_back(_drawn[i].area);
  }
  return areas;
}

// With no areas, everywhere.
void Renderer::DrawWithin(const std::vector<std::pair<ShownGraphic, Drawn>>& shown, const std::vector<PixelRect>& areas,
                          const Viewport& viewport) {
  const auto drawAll = [&](const std::optional<PixelRect>& area) {
    for (const auto& [graphic, drawn] : shown) {
      if (area && drawn.area.Within(*area).IsEmpty()) continue;
      Painter painter(_canvas, _sprites, _glyphs, _texts, viewport, graphic);
      const Handle<Graphic> drawing = graphic.graphic;
      Guard("Draw", [&] { drawing->Draw(painter); });
    }
  };
  if (areas.empty()) return drawAll(std::nullopt);
  for (const PixelRect& area : areas) {
    _canvas.ClearArea(area);
    drawAll(area);
  }
}

Bitmap TakePicture(IntVec2 size) {
  Canvas canvas(size);
  Renderer(canvas).Draw();
  return canvas.Read();
}

}  // namespace Engine
