/*
 * Finds glyphs in the system's fonts and renders them to coverage pictures. Fontconfig ranks the
 * fonts once; FreeType opens each one only when a character needs it. `Advance` and `Draw` both go
 * through `Faces::Find`, which remembers the face, index and advance of every character asked for.
 * `Draw` then loads the glyph at the wanted size, thickens, shifts and outlines it, and copies out
 * the pixels.
 */
#include "engine/text/font.h"

#include <fontconfig/fontconfig.h>
#include <freetype/freetype.h>
#include <freetype/ftglyph.h>
#include <freetype/ftoutln.h>
#include <freetype/ftstroke.h>

#include <cmath>
#include <map>
#include <stdexcept>
#include <unordered_map>

namespace Engine {
namespace {

// The sample content was laid out with the first family; any other Chinese one serves.
constexpr char kWanted[] = "WenQuanYi Micro Hei,sans:lang=zh-cn";
constexpr char32_t kChineseSample = U'门';
// As a share of the size: a bold glyph of 28 pixels grows by 1 pixel.
constexpr float kBoldGrowth = 1 / 28.f;

// FreeType counts in 64ths of a pixel, so 0.5 becomes 32.
FT_Pos ToFixed(float pixels) { return std::lround(pixels * 64); }

// Fonts made only of bitmaps are refused, since `Draw` reshapes outlines.
bool Covers(FcPattern* font, char32_t character) {
  FcCharSet* characters = nullptr;
  FcBool outlined = FcFalse;
  FcPatternGetBool(font, FC_OUTLINE, 0, &outlined);
  return outlined && FcPatternGetCharSet(font, FC_CHARSET, 0, &characters) == FcResultMatch &&
         FcCharSetHasChar(characters, character);
}

FcFontSet* RankSystemFonts() {
  FcConfig* config = FcInitLoadConfigAndFonts();
  FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>(kWanted));
  FcConfigSubstitute(config, wanted, FcMatchPattern);
  FcDefaultSubstitute(wanted);
  FcResult result;
  FcFontSet* fonts = FcFontSort(config, wanted, FcTrue, nullptr, &result);
  FcPatternDestroy(wanted);
  FcConfigDestroy(config);
  return fonts;
}

GlyphPicture PictureOf(const FT_BitmapGlyphRec& glyph) {
  const FT_Bitmap& bitmap = glyph.bitmap;
  GlyphPicture picture{glyph.left, glyph.top, static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows)};
  for (int row = 0; row < picture.height; ++row) {
    // The pitch is the distance between rows in the buffer and may exceed the width, so rows are
    // copied one by one and the picture holds no padding.
    const uint8_t* start = bitmap.buffer + row * bitmap.pitch;
    picture.coverage.insert(picture.coverage.end(), start, start + picture.width);
  }
  return picture;
}

}  // namespace

struct Font::Faces {
  struct Glyph {
    FT_Face face;
    FT_UInt index;
    float advance;
  };

  // Null when no font has the character.
  FT_Face FaceWith(char32_t character) {
    for (int i = 0; ranked && i < ranked->nfont; ++i) {
      if (!Covers(ranked->fonts[i], character)) continue;
      if (const FT_Face face = Open(ranked->fonts[i])) return face;
    }
    return nullptr;
  }

  FT_Face Open(FcPattern* font) {
    // The entry stays null when the file cannot be opened, so a bad font is tried once and then
    // passed over by `FaceWith`.
    const auto [entry, isNew] = opened.try_emplace(font);
    FcChar8* file = nullptr;
    if (isNew && FcPatternGetString(font, FC_FILE, 0, &file) == FcResultMatch) {
      int index = 0;
      FcPatternGetInteger(font, FC_INDEX, 0, &index);
      FT_New_Face(library, reinterpret_cast<const char*>(file), index, &entry->second);
    }
    return entry->second;
  }

  const Glyph& Find(char32_t character) {
    if (const auto known = glyphs.find(character); known != glyphs.end()) return known->second;

    // The main Chinese face comes first, so that text keeps one look. A character that no font has
    // falls back to that face, where its index is 0, the glyph for missing characters.
    FT_Face face = FT_Get_Char_Index(chinese, character) ? chinese : FaceWith(character);
    if (!face) face = chinese;
    const FT_UInt index = FT_Get_Char_Index(face, character);
    const bool failed = FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE);
    // Both numbers are in the font's own units: 500 of 1000 units is an advance of 0.5 em.
    const float advance = failed ? 0 : static_cast<float>(face->glyph->metrics.horiAdvance) / face->units_per_EM;
    return glyphs[character] = {face, index, advance};
  }

  FT_Library library = nullptr;
  FT_Stroker stroker = nullptr;
  std::unique_ptr<FcFontSet, void (*)(FcFontSet*)> ranked{RankSystemFonts(), FcFontSetDestroy};
  FT_Face chinese = nullptr;
  std::map<FcPattern*, FT_Face> opened;
  std::unordered_map<char32_t, Glyph> glyphs;
};

Font::Font() : _faces(std::make_unique<Faces>()) {
  if (FT_Init_FreeType(&_faces->library)) throw std::runtime_error("the font library could not start");
  // Needs the library started above, and must come before any `Find`, which relies on this face.
  _faces->chinese = _faces->FaceWith(kChineseSample);
  if (!_faces->chinese) {
    FT_Done_FreeType(_faces->library);
    throw std::runtime_error("no Chinese font was found; install one, such as the package fonts-wqy-microhei");
  }
  FT_Stroker_New(_faces->library, &_faces->stroker);
}

Font& Font::Get() {
  // Never destroyed, so it can still be used while other statics are torn down.
  static Font& font = *new Font;
  return font;
}

float Font::Advance(char32_t character) { return _faces->Find(character).advance; }

GlyphPicture Font::Draw(const GlyphShape& shape) {
  const auto [face, index, advance] = _faces->Find(shape.character);
  // Faces are shared between sizes, so the size is set for every drawing. With a resolution of 0
  // FreeType assumes 72 dots per inch, which makes a point one pixel.
  if (FT_Set_Char_Size(face, 0, ToFixed(shape.size), 0, 0)) return {};
  if (FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING)) return {};

  const float growth = shape.bold ? shape.size * kBoldGrowth : 0;
  FT_Outline_EmboldenXY(&face->glyph->outline, ToFixed(growth), ToFixed(growth / 2));
  // Emboldening extends the outline to the right, so moving it back by half the growth keeps it
  // centred. At size 56 bold adds 2 pixels of width and 1 of height, and the glyph moves 1 pixel
  // left.
  FT_Outline_Translate(&face->glyph->outline, ToFixed(shape.shift - growth / 2), 0);

  FT_Glyph glyph = nullptr;
  if (FT_Get_Glyph(face->glyph, &glyph)) return {};
  if (shape.outline > 0) {
    FT_Stroker_Set(_faces->stroker, ToFixed(shape.outline), FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
    // Keeps just the outer border, which is the filled glyph grown outwards. The last argument
    // frees the glyph that it replaces.
    FT_Glyph_StrokeBorder(&glyph, _faces->stroker, false, true);
  }
  const bool failed = FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, true);
  // The cast holds only after a successful conversion. `PictureOf` copies the pixels, so the glyph
  // can be freed next in either case.
  GlyphPicture picture = failed ? GlyphPicture() : PictureOf(*reinterpret_cast<FT_BitmapGlyph>(glyph));
  FT_Done_Glyph(glyph);
  return picture;
}

}  // namespace Engine
