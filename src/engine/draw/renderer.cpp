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
// Pictures beneath are kept for at most this many graphics, each over at most this share of the canvas.
constexpr size_t kMostKeptBeneath = 4;
constexpr int kLeastBeneathShare = 4;

PixelRect Grown(const PixelRect& rect, int by) {
  return {rect.x - by, rect.y - by, rect.width + 2 * by, rect.height + 2 * by};
}

bool Holds(const PixelRect& outer, const PixelRect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.Right() <= outer.Right() && inner.Bottom() <= outer.Bottom();
}

bool Meet(const PixelRect& one, const PixelRect& other) { return !one.Within(other).IsEmpty(); }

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
        if (!Meet(areas[i], areas[j])) continue;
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

// Where a graphic that has changed may change next: within the mask that holds it, and else where it has just
// changed. None when that is too large a share of the canvas to keep a picture of.
std::optional<PixelRect> Reach(const ShownGraphic& shown, const PixelRect& changed, const Viewport& viewport,
                               IntVec2 canvas) {
  const PixelRect reach =
      shown.clip == kScreenRect ? changed : Grown(viewport.ToPixels(shown.clip), 1).Within({0, 0, canvas.x, canvas.y});
  if (reach.width * reach.height * kLeastBeneathShare > canvas.x * canvas.y) return std::nullopt;
  return reach;
}

}  // namespace

bool Renderer::Beneath::Shows(uint64_t over, const PixelRect& within, const std::vector<Drawn>& graphics) const {
  return graphic == over && area == within &&
         std::ranges::equal(drawn, graphics, [](const Drawn& one, const Drawn& other) {
           return one.graphic == other.graphic && one.LooksAlike(other);
         });
}

bool Renderer::Drawn::LooksAlike(const Drawn& other) const {
  const auto same = [](const Affine& one, const Affine& two) {
    return one.xAxis == two.xAxis && one.yAxis == two.yAxis && one.origin == two.origin;
  };
  return area == other.area && bounds == other.bounds && same(toWorld, other.toWorld) && clip == other.clip &&
         opacity == other.opacity && look == other.look;
}

void Renderer::Draw() {
  _sprites.BeginPicture(false);
  _texts.ForgetGone();
  const Viewport viewport(_canvas.Size());
  _canvas.Clear();
  for (const auto& [graphic, drawn] : InSight(viewport)) Draw(graphic, viewport);
}

std::vector<PixelRect> Renderer::DrawChanges() {
  _sprites.BeginPicture(true);
  _texts.ForgetGone();
  const IntVec2 size = _canvas.Size();
  const Viewport viewport(size);
  const auto shown = InSight(viewport);
  const uint64_t picture = ++Graphic::LatestPicture();
  _picture = picture;
  std::vector<Drawn> now;
  now.reserve(shown.size());
  for (const auto& [graphic, drawn] : shown) {
    graphic.graphic->_seenIn = picture;
    now.push_back(drawn);
  }

  const bool whole = size != _drawnSize;
  std::vector<PixelRect> areas;
  std::vector<bool> changed;
  if (whole) {
    _beneath.clear();
    _lastBeneath = {};
    _canvas.Clear();
    for (const auto& [graphic, drawn] : shown) Draw(graphic, viewport);
    areas = {{0, 0, size.x, size.y}};
  } else {
    areas = Differences(now, changed);
    areas.insert(areas.end(), _blurred.begin(), _blurred.end());
    if (_sprites.Arrived()) areas.insert(areas.end(), _waiting.begin(), _waiting.end());
    areas = Merged(std::move(areas));
    if (areas.empty()) return areas;
    DrawWithin(shown, areas, changed, viewport);
  }

  _drawn = std::move(now);
  _drawnSize = size;
  _blurred.clear();
  if (whole || _sprites.Arrived()) _waiting.clear();
  if (_sprites.Waited()) {
    _waiting.insert(_waiting.end(), areas.begin(), areas.end());
    _waiting = Merged(std::move(_waiting));
  }
  if (_sprites.IsWriting()) RequestRedraw();
  if (!_sprites.WasExact()) {
    // What was kept beneath in this picture may be blurred too; what was only copied in it goes as well, for the cost
    // of one more drawing.
    std::erase_if(_beneath, [&](const Beneath& kept) { return kept.used == _picture; });
    _blurred = areas;
    RequestRedraw();
  }
  return areas;
}

Renderer::Shown Renderer::InSight(const Viewport& viewport) const {
  const PixelRect canvas{0, 0, _canvas.Size().x, _canvas.Size().y};
  Shown inSight;
  std::vector<PixelRect> covers;
  const std::vector<ShownGraphic> shown = ShownGraphics();
  for (auto graphic = shown.rbegin(); graphic != shown.rend(); ++graphic) {
    if (!(graphic->opacity * graphic->graphic->Alpha() > 0)) continue;
    const Rect bounds = graphic->graphic->Bounds();
    const Rect onScreen = graphic->toWorld.Apply(bounds).Intersection(graphic->clip);
    const PixelRect painted = viewport.ToPixels(onScreen).Within(canvas);
    if (painted.IsEmpty() ||
        std::ranges::any_of(covers, [&](const PixelRect& cover) { return Holds(cover, painted); })) {
      continue;
    }
    // A pixel more on each side, for the edges that smoothing spreads.
    const PixelRect area = Grown(painted, 1).Within(canvas);
    if (const auto cover = Cover(*graphic, viewport); cover && covers.size() < kMostCovers) covers.push_back(*cover);
    inSight.push_back({*graphic,
                       {graphic->graphic.Id(), area, bounds, graphic->toWorld, graphic->clip, graphic->opacity,
                        graphic->graphic->Look()}});
  }
  std::ranges::reverse(inSight);
  return inSight;
}

std::vector<PixelRect> Renderer::Differences(const std::vector<Drawn>& now, std::vector<bool>& changed) const {
  changed.assign(now.size(), false);
  // Most pictures show the graphics of the last in the same places of the order; only where they part is the map made.
  std::unordered_map<uint64_t, size_t> before;
  const auto placeBefore = [&](size_t i) -> std::optional<size_t> {
    if (i < _drawn.size() && _drawn[i].graphic == now[i].graphic) return i;
    if (before.empty()) {
      for (size_t j = 0; j < _drawn.size(); ++j) before.emplace(_drawn[j].graphic, j);
    }
    const auto found = before.find(now[i].graphic);
    return found == before.end() ? std::nullopt : std::optional(found->second);
  };
  std::vector<bool> stays(_drawn.size());
  std::vector<PixelRect> areas;
  size_t lastPlace = 0;
  for (size_t i = 0; i < now.size(); ++i) {
    const Drawn& drawn = now[i];
    const std::optional<size_t> place = placeBefore(i);
    if (!place) {
      changed[i] = true;
      areas.push_back(drawn.area);
      continue;
    }
    // Graphics that changed places in the order may now cover each other the other way.
    if (*place < lastPlace) return {{0, 0, _drawnSize.x, _drawnSize.y}};
    lastPlace = *place;
    stays[*place] = true;
    const Drawn& old = _drawn[*place];
    if (!old.LooksAlike(drawn)) {
      changed[i] = true;
      areas.push_back(old.area);
      areas.push_back(drawn.area);
    }
  }
  for (size_t i = 0; i < _drawn.size(); ++i) {
    if (!stays[i]) areas.push_back(_drawn[i].area);
  }
  return areas;
}

void Renderer::DrawWithin(const Shown& shown, std::vector<PixelRect>& areas, const std::vector<bool>& changed,
                          const Viewport& viewport) {
  for (PixelRect& area : areas) {
    for (size_t i = DrawBeneath(shown, changed, area, viewport); i < shown.size(); ++i) {
      if (Meet(shown[i].second.area, area)) Draw(shown[i].first, viewport);
    }
  }
}

// A graphic that changes from one picture to the next over others that stay, a moving line on a see-through strip
// or a figure's frames, would have all of those drawn again under it each time. What they make together is kept as
// a picture once it has stayed the same for two pictures, and copied from then on.
size_t Renderer::DrawBeneath(const Shown& shown, const std::vector<bool>& changed, PixelRect& area,
                             const Viewport& viewport) {
  const auto meets = [&](size_t i, const PixelRect& where) { return Meet(shown[i].second.area, where); };
  const auto drawAll = [&] {
    _canvas.ClearArea(area);
    return size_t{0};
  };
  size_t over = 0;
  while (over < shown.size() && !(changed[over] && meets(over, area))) ++over;
  if (over == shown.size()) return drawAll();
  const std::optional<PixelRect> reachable = Reach(shown[over].first, area, viewport, _canvas.Size());
  if (!reachable || !Holds(*reachable, area)) return drawAll();
  const PixelRect reach = *reachable;
  std::vector<Drawn> beneath;
  for (size_t i = 0; i < over; ++i) {
    if (meets(i, reach)) beneath.push_back(shown[i].second);
  }
  if (beneath.empty()) return drawAll();

  const uint64_t graphic = shown[over].second.graphic;
  const auto kept =
      std::ranges::find_if(_beneath, [&](const Beneath& one) { return one.Shows(graphic, reach, beneath); });
  if (kept != _beneath.end()) {
    kept->used = _picture;
    _canvas.KeepWithin(area);
    _canvas.Copy(*kept->picture, {area.x - reach.x, area.y - reach.y, area.width, area.height}, area, kWhite, {});
    return over;
  }
  if (!_lastBeneath.Shows(graphic, reach, beneath)) {
    _lastBeneath = {graphic, reach, std::move(beneath)};
    return drawAll();
  }

  area = reach;
  _canvas.ClearArea(area);
  for (size_t i = 0; i < over; ++i) {
    if (meets(i, area)) Draw(shown[i].first, viewport);
  }
  Bitmap picture = _canvas.Read(area);
  // The canvas has no see-through pixels, whatever its format says.
  for (uint32_t& pixel : picture.pixels) pixel |= 0xFF000000;
  if (_beneath.size() == kMostKeptBeneath) {
    _beneath.erase(std::ranges::min_element(_beneath, {}, &Beneath::used));
  }
  _beneath.push_back({graphic, reach, std::move(beneath), Texture::Opaque(_canvas, picture), _picture});
  _lastBeneath = {};
  ++_keptBeneath;
  return over;
}

void Renderer::Draw(const ShownGraphic& graphic, const Viewport& viewport) {
  Painter painter(_canvas, _sprites, _glyphs, _texts, viewport, graphic);
  const Handle<Graphic> drawing = graphic.graphic;
  Guard("Draw", [&] { drawing->Draw(painter); });
}

Bitmap TakePicture(IntVec2 size) {
  Canvas canvas(size);
  Renderer(canvas).Draw();
  return canvas.Read();
}

}  // namespace Engine
