#include "engine/draw/canvas.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/log.h"

namespace Engine {
namespace {

// Without a graphics card, SDL stretches and turns through a scratch picture as large as the whole target.
constexpr int kLongestTarget = 8192;
// How far past the canvas a stretched piece may reach: a little more than its smoothing needs, and less than would
// make its picture on the scratch large.
constexpr int kStretchedPast = 64;

template <class T>
T* Checked(T* made) {
  if (!made) throw std::runtime_error(fmt::format("cannot draw: {}", SDL_GetError()));
  return made;
}

SDL_Rect ToSdl(const PixelRect& rect) { return {rect.x, rect.y, rect.width, rect.height}; }
Uint8 ToByte(float channel) { return std::lround(std::clamp(channel, 0.f, 1.f) * 255); }

// On one axis, drops the source pixels whose stretched picture lies wholly outside [low, high). A source pixel
// stretched far beyond them is shortened to reach at most `margin` past them.
void Crop(int& source, int& sourceLength, int& target, int& targetLength, int low, int high, int margin) {
  const double stretch = static_cast<double>(targetLength) / sourceLength;
  const int first = std::max(std::floor((low - target) / stretch), 0.0);
  const int end = std::min<double>(std::ceil((high - target) / stretch), sourceLength);
  const int targetEnd = std::min<long>(target + std::lround(end * stretch), high + margin);
  target = std::max<long>(target + std::lround(first * stretch), low - margin);
  targetLength = targetEnd - target;
  source += first;
  sourceLength = end - first;
}

// SDL turns a piece about its own middle, so the piece is moved to where the turn takes that.
SDL_FRect Carried(const PixelRect& target, const Turn& turn) {
  const Vec2 half = Vec2(target.width, target.height) / 2.f;
  Vec2 arm = Vec2(target.x, target.y) + half - turn.origin;
  if (turn.mirrored) arm.y = -arm.y;
  const float angle = turn.clockwiseDegrees * std::numbers::pi_v<float> / 180;
  const Vec2 turned(arm.x * std::cos(angle) - arm.y * std::sin(angle),
                    arm.x * std::sin(angle) + arm.y * std::cos(angle));
  const Vec2 corner = turn.origin + turned - half;
  if (turn.IsOblique()) return {corner.x, corner.y, 2 * half.x, 2 * half.y};
  return {std::round(corner.x), std::round(corner.y), 2 * half.x, 2 * half.y};
}

// The name of the device that the current OpenGL context draws with, as its driver gives it.
std::string GlDeviceName() {
  using GetString = const unsigned char* (*)(unsigned);
  constexpr unsigned kGlRenderer = 0x1F01;
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}

// Rasterisers that draw on the processor behind an accelerated interface. Through one, SDL's own software renderer
// costs a fraction of what the accelerated renderer does.
bool IsSoftwareRasterizer(std::string_view device) {
  return std::ranges::any_of(std::array{"llvmpipe", "softpipe", "swrast"},
                             [&](std::string_view name) { return device.find(name) != std::string_view::npos; });
}

// Whether the system has a device that may draw for the graphics library. Without one, loading that library only to
// learn that it draws on the processor would cost some 60 MB and a tenth of a second.
bool MayHaveGraphicsCard() {
#ifdef __linux__
  std::error_code error;
  for (const auto& node : std::filesystem::directory_iterator("/dev/dri", error)) {
    if (node.path().filename().string().starts_with("renderD")) return true;
  }
  return std::filesystem::exists("/dev/nvidia0", error);
#else
  return true;
#endif
}

SDL_Renderer* SoftwareRenderer(SDL_Window* window, std::string_view why) {
  // Else SDL would show the window's pixels through the accelerated renderer.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  LogInfo(fmt::format("drawing in software on the window's own pixels, renewing only what changed: {}", why));
  return Checked(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
}

// SDL's choice, but where its accelerated renderer has no graphics card behind it: then SDL's software renderer
// drawing on the window's own pixels. SDL_RENDER_DRIVER still chooses for the player.
SDL_Renderer* WindowRenderer(SDL_Window* window) {
  const bool asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
  if (!asked && !MayHaveGraphicsCard()) return SoftwareRenderer(window, "there is no graphics device");
  SDL_Renderer* renderer = Checked(SDL_CreateRenderer(window, -1, 0));
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0) return renderer;
  const std::string_view name = info.name;
  if (asked) {
    LogInfo(fmt::format("drawing with SDL's {} renderer, which SDL_RENDER_DRIVER chose", name));
    return renderer;
  }
  if (!name.starts_with("opengl")) {
    LogInfo(fmt::format("drawing with SDL's {} renderer", name));
    return renderer;
  }
  const std::string device = GlDeviceName();
  if (!IsSoftwareRasterizer(device)) {
    LogInfo(fmt::format("drawing with SDL's {} renderer on the graphics card \"{}\"", name, device));
    return renderer;
  }
  SDL_DestroyRenderer(renderer);
  return SoftwareRenderer(
      window,
      fmt::format("the accelerated renderer would draw through \"{}\", with no graphics card behind it", device));
}

}  // namespace

struct Canvas::Native {
  ~Native() {
    if (scratch) SDL_DestroyTexture(scratch);
    if (kept) SDL_DestroyTexture(kept);
    if (renderer) SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }

  // A window's picture that the renderer may lose when it shows it is drawn on this texture, then copied.
  void KeepPicture(IntVec2 size) {
    if (!keepsApart) return;
    int width = 0, height = 0;
    if (kept && SDL_QueryTexture(kept, nullptr, nullptr, &width, &height) == 0 && IntVec2(width, height) == size)
      return;
    if (kept) SDL_DestroyTexture(kept);
    kept = Checked(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, size.x, size.y));
    SDL_SetRenderTarget(renderer, kept);
  }

  // A picture of a stretched piece as a whole, of which the clip lets a part through. SDL's own software renderer
  // clips a stretched copy by rounding it to whole source pixels, so that a partial drawing would stretch the piece
  // otherwise than a whole one does; the same is done when the piece reaches past the canvas.
  SDL_Texture* Scratch(uint32_t pixelFormat, IntVec2 size) {
    int width = 0, height = 0;
    if (scratch) SDL_QueryTexture(scratch, nullptr, nullptr, &width, &height);
    if (scratch && scratchFormat == pixelFormat && width >= size.x && height >= size.y) return scratch;
    if (scratch) SDL_DestroyTexture(scratch);
    scratch = nullptr;
    scratch = Checked(SDL_CreateTexture(renderer, pixelFormat, SDL_TEXTUREACCESS_TARGET, std::max(size.x, width),
                                        std::max(size.y, height)));
    scratchFormat = pixelFormat;
    return scratch;
  }

  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* kept = nullptr;
  SDL_Texture* scratch = nullptr;
  uint32_t scratchFormat = 0;
  SDL_Window* window = nullptr;
  // SDL's software renderer, which draws stretched pieces that the clip cuts through the scratch picture.
  bool software = true;
  bool keepsApart = false;
  // Of the pixels drawn on.
  uint32_t format = SDL_PIXELFORMAT_ARGB8888;
};

struct Texture::Native {
  SDL_Texture* texture = nullptr;
  bool smooth = false;
  // An opaque picture laid upright at full strength is copied, which is several times quicker than blending it.
  bool opaque = true;
  bool blends = true;
  uint32_t format = SDL_PIXELFORMAT_ARGB8888;
};

Texture::Texture(Canvas& canvas, const Bitmap& bitmap) : Texture(canvas, bitmap.size, SDL_PIXELFORMAT_ARGB8888) {
  Write(0, 0, bitmap);
}

Texture::Texture(Canvas& canvas, IntVec2 size) : Texture(canvas, size, SDL_PIXELFORMAT_ARGB8888) {}

Texture::Texture(Canvas& canvas, IntVec2 size, uint32_t format) : _native(std::make_unique<Native>()), _size(size) {
  _native->format = format;
  _native->texture =
      Checked(SDL_CreateTexture(canvas._native->renderer, format, SDL_TEXTUREACCESS_STATIC, _size.x, _size.y));
  SDL_SetTextureBlendMode(_native->texture, SDL_BLENDMODE_BLEND);
}

std::unique_ptr<Texture> Texture::Opaque(Canvas& canvas, const Bitmap& bitmap) {
  std::unique_ptr<Texture> texture(new Texture(canvas, bitmap.size, canvas._native->format));
  texture->Write(0, 0, bitmap);
  return texture;
}

Texture::~Texture() { SDL_DestroyTexture(_native->texture); }

void Texture::Write(int x, int y, const Bitmap& bitmap) {
  _native->opaque =
      _native->opaque && std::ranges::all_of(bitmap.pixels, [](uint32_t pixel) { return pixel >> 24 == 0xFF; });
  const SDL_Rect area{x, y, bitmap.size.x, bitmap.size.y};
  const int pitch = bitmap.size.x * static_cast<int>(sizeof(uint32_t));
  if (_native->format == SDL_PIXELFORMAT_ARGB8888) {
    SDL_UpdateTexture(_native->texture, &area, bitmap.pixels.data(), pitch);
    return;
  }
  std::vector<uint32_t> converted(bitmap.pixels.size());
  SDL_ConvertPixels(area.w, area.h, SDL_PIXELFORMAT_ARGB8888, bitmap.pixels.data(), pitch, _native->format,
                    converted.data(), pitch);
  SDL_UpdateTexture(_native->texture, &area, converted.data(), pitch);
}

Canvas::Canvas(IntVec2 size) : _native(std::make_unique<Native>()) {
  _native->surface = Checked(SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_XRGB8888));
  _native->renderer = Checked(SDL_CreateSoftwareRenderer(_native->surface));
  _native->format = _native->surface->format->format;
}

Canvas::Canvas(uint32_t windowId) : _native(std::make_unique<Native>()) {
  _native->window = SDL_GetWindowFromID(windowId);
  _native->renderer = WindowRenderer(_native->window);
  // Drawing without a graphics card goes to the window's own pixels, which stay as they were drawn.
  SDL_RendererInfo info;
  _native->software = SDL_GetRendererInfo(_native->renderer, &info) == 0 && std::string_view(info.name) == "software";
  _native->keepsApart = !_native->software;
  const SDL_Surface* pixels = _native->keepsApart ? nullptr : SDL_GetWindowSurface(_native->window);
  if (pixels && pixels->format->BytesPerPixel == sizeof(uint32_t)) _native->format = pixels->format->format;
}

Canvas::~Canvas() = default;

IntVec2 Canvas::Size() const {
  IntVec2 size{0, 0};
  // While the kept picture is the target, SDL gives its size, which is the window's only until the window changes.
  if (_native->kept) {
    SDL_GetWindowSizeInPixels(_native->window, &size.x, &size.y);
  } else {
    SDL_GetRendererOutputSize(_native->renderer, &size.x, &size.y);
  }
  return size;
}

void Canvas::Clear() {
  _native->KeepPicture(Size());
  SDL_SetRenderDrawColor(_native->renderer, 0, 0, 0, SDL_ALPHA_OPAQUE);
  SDL_RenderClear(_native->renderer);
  _area = {0, 0, Size().x, Size().y};
  SetClip(_area);
}

void Canvas::ClearArea(const PixelRect& area) {
  KeepWithin(area);
  Fill(_area, kBlack, {});
}

void Canvas::KeepWithin(const PixelRect& area) {
  _area = area.Within({0, 0, Size().x, Size().y});
  SetClip(_area);
}

void Canvas::SetClip(const PixelRect& clip) {
  const PixelRect within = clip.Within(_area);
  if (within == _clip) return;
  _clip = within;
  const SDL_Rect area = ToSdl(within);
  // To SDL an empty clip can mean none at all; nothing is drawn while it is empty.
  if (!within.IsEmpty()) SDL_RenderSetClipRect(_native->renderer, &area);
}

void Canvas::Fill(const PixelRect& target, Color color, const Turn& turn) {
  if (!turn.IsUpright()) {
    if (!_white) _white = std::make_unique<Texture>(*this, Bitmap{{2, 2}, std::vector<uint32_t>(4, 0xFFFFFFFF)});
    return Copy(*_white, {0, 0, 2, 2}, target, color, turn);
  }

  const SDL_Rect area = ToSdl(target.Within(_clip));
  if (SDL_RectEmpty(&area)) return;
  SDL_SetRenderDrawBlendMode(_native->renderer, color.a < 1 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(_native->renderer, ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a));
  SDL_RenderFillRect(_native->renderer, &area);
}

void Canvas::Copy(Texture& texture, PixelRect source, PixelRect target, Color tint, const Turn& turn) {
  if (source.IsEmpty() || target.IsEmpty() || _clip.IsEmpty()) return;
  const bool stretched = source.width != target.width || source.height != target.height;
  if (turn.IsUpright()) {
    if (target.Within(_clip).IsEmpty()) return;
    // A stretched piece is trimmed where the canvas ends, not where the clip does, so that whatever the clip, each of
    // its pixels is the one that a whole drawing makes.
    const PixelRect bounds = stretched ? PixelRect{0, 0, Size().x, Size().y} : _clip;
    Crop(source.x, source.width, target.x, target.width, bounds.x, bounds.Right(), kStretchedPast);
    Crop(source.y, source.height, target.y, target.height, bounds.y, bounds.Bottom(), kStretchedPast);
  } else if (std::max(target.width, target.height) > kLongestTarget) {
    return;
  }
  const bool throughScratch = stretched && turn.IsUpright() && _native->software && target.Within(_clip) != target;

  auto& [native, smooth, opaque, blends, format] = *texture._native;
  const bool wantsBlend = !(opaque && turn.IsUpright() && tint.a >= 1) && !throughScratch;
  if (std::exchange(blends, wantsBlend) != wantsBlend) {
    SDL_SetTextureBlendMode(native, blends ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  }
  // Smoothing reads pixels in pairs.
  const bool wantsSmooth = source.width > 1 && source.height > 1;
  if (std::exchange(smooth, wantsSmooth) != wantsSmooth) {
    // SDL reads a texture's scale mode when it carries out the copies that it holds back, not when it is given them.
    SDL_RenderFlush(_native->renderer);
    SDL_SetTextureScaleMode(native, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  }
  const Color strength = throughScratch ? kWhite : tint;
  SDL_SetTextureColorMod(native, ToByte(strength.r), ToByte(strength.g), ToByte(strength.b));
  SDL_SetTextureAlphaMod(native, ToByte(strength.a));

  if (throughScratch) return CopyThroughScratch(texture, source, target, tint);
  const SDL_Rect from = ToSdl(source);
  if (turn.IsUpright()) {
    const SDL_Rect to = ToSdl(target);
    SDL_RenderCopy(_native->renderer, native, &from, &to);
  } else {
    const SDL_FRect to = Carried(target, turn);
    SDL_RenderCopyExF(_native->renderer, native, &from, &to, turn.clockwiseDegrees, nullptr,
                      turn.mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
  }
}

// Stretched whole on the scratch picture, as it comes, then laid on the canvas where the clip lets it at one pixel
// to one: which is how SDL itself stretches a piece that reaches past the canvas.
void Canvas::CopyThroughScratch(Texture& texture, const PixelRect& source, const PixelRect& target, Color tint) {
  SDL_Renderer* renderer = _native->renderer;
  SDL_Texture* scratch = _native->Scratch(texture._native->format, {target.width, target.height});
  SDL_Texture* drawnOn = SDL_GetRenderTarget(renderer);
  SDL_SetRenderTarget(renderer, scratch);
  const SDL_Rect piece = ToSdl(source), whole{0, 0, target.width, target.height};
  SDL_RenderCopy(renderer, texture._native->texture, &piece, &whole);
  SDL_SetRenderTarget(renderer, drawnOn);
  // The target has a clip of its own again.
  const PixelRect clip = std::exchange(_clip, {});
  SetClip(clip);

  const PixelRect shown = target.Within(_clip);
  const SDL_Rect from{shown.x - target.x, shown.y - target.y, shown.width, shown.height};
  const SDL_Rect to = ToSdl(shown);
  const bool blends = !(texture._native->opaque && tint.a >= 1);
  SDL_SetTextureBlendMode(scratch, blends ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(scratch, ToByte(tint.r), ToByte(tint.g), ToByte(tint.b));
  SDL_SetTextureAlphaMod(scratch, ToByte(tint.a));
  SDL_RenderCopy(renderer, scratch, &from, &to);
}

void Canvas::Present(const std::vector<PixelRect>& areas) {
  if (!_native->kept && !areas.empty() && _native->window) {
    // Drawn on the window's own pixels, of which only those areas need to reach the screen.
    std::vector<SDL_Rect> changed;
    for (const PixelRect& area : areas) changed.push_back(ToSdl(area));
    SDL_RenderFlush(_native->renderer);
    SDL_UpdateWindowSurfaceRects(_native->window, changed.data(), static_cast<int>(changed.size()));
    return;
  }
  if (!_native->kept) return SDL_RenderPresent(_native->renderer);
  SDL_SetRenderTarget(_native->renderer, nullptr);
  SDL_RenderSetClipRect(_native->renderer, nullptr);
  SDL_RenderCopy(_native->renderer, _native->kept, nullptr, nullptr);
  SDL_RenderPresent(_native->renderer);
  SDL_SetRenderTarget(_native->renderer, _native->kept);
  // The target has a clip of its own again.
  _clip = {};
  SetClip(_area);
}

Bitmap Canvas::Read() { return Read({0, 0, Size().x, Size().y}); }

Bitmap Canvas::Read(const PixelRect& area) {
  Bitmap bitmap{{area.width, area.height}};
  bitmap.pixels.resize(static_cast<size_t>(area.width) * area.height);
  const SDL_Rect from = ToSdl(area);
  SDL_RenderReadPixels(_native->renderer, &from, SDL_PIXELFORMAT_ARGB8888, bitmap.pixels.data(),
                       area.width * static_cast<int>(sizeof(uint32_t)));
  return bitmap;
}

}  // namespace Engine
