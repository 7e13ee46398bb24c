// FreeType rasterisation of every glyph at start-up, shelf-packed so the whole font is a few textures.
#include "platform/font/BitmapFont.h"
#include <ft2build.h>
#include FT_FREETYPE_H
#include <algorithm>
#include <memory>

namespace {

struct tFreeTypeDeleter {
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using tLibrary = std::unique_ptr<FT_LibraryRec_, tFreeTypeDeleter>;
using tFace = std::unique_ptr<FT_FaceRec_, tFreeTypeDeleter>;

// Rows of glyphs left to right; a new row when one is full, a new page when the rows are.
class tShelfPacker {
public:
    explicit tShelfPacker(tFontPixels& font) : font(font) {}

    void place(tGlyphPlacement& glyph) {
        // One empty texel around each glyph keeps smoothing from reaching a neighbour.
        const int w = glyph.width + 1, h = glyph.height + 1;
        if (font.pages.empty() || penX + w > font.pageWidth) {
            penX = 0;
            penY += rowHeight;
            rowHeight = 0;
        }
        if (font.pages.empty() || penY + h > font.pageHeight) {
            font.pages.emplace_back(size_t(font.pageWidth) * font.pageHeight, uint8_t(0));
            penX = penY = rowHeight = 0;
        }
        glyph.page = int(font.pages.size()) - 1;
        glyph.x = penX;
        glyph.y = penY;
        penX += w;
        rowHeight = std::max(rowHeight, h);
    }

private:
    tFontPixels& font;
    int penX = 0, penY = 0, rowHeight = 0;
};

void copyBitmap(const FT_Bitmap& bitmap, std::vector<uint8_t>& page, int pageWidth, int atX, int atY) {
    for (unsigned row = 0; row < bitmap.rows; ++row) {
        const uint8_t* src = bitmap.buffer + ptrdiff_t(row) * bitmap.pitch;
        uint8_t* dst = &page[size_t(atY + int(row)) * pageWidth + atX];
        for (unsigned col = 0; col < bitmap.width; ++col) {
            if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO)
                dst[col] = (src[col >> 3] & (0x80 >> (col & 7))) ? 255 : 0;
            else
                dst[col] = src[col];
        }
    }
}

}  // namespace

std::optional<tFontPixels> rasteriseFont(const std::string& bytes, int size, std::string& error) {
    FT_Library rawLibrary = nullptr;
    if (FT_Init_FreeType(&rawLibrary) != 0) {
        error = "FreeType cannot start";
        return std::nullopt;
    }
    tLibrary library(rawLibrary);
    FT_Face rawFace = nullptr;
    if (FT_New_Memory_Face(library.get(), reinterpret_cast<const FT_Byte*>(bytes.data()), FT_Long(bytes.size()), 0,
                           &rawFace) != 0) {
        error = "not a font FreeType can read";
        return std::nullopt;
    }
    tFace face(rawFace);
    FT_Select_Charmap(face.get(), FT_ENCODING_UNICODE);  // else the font's own map stays

    int pixelSize = size;
    while (pixelSize > 0 && FT_Set_Pixel_Sizes(face.get(), 0, FT_UInt(pixelSize)) != 0) --pixelSize;
    if (pixelSize <= 0) {
        error = "offers no pixel size at or below " + std::to_string(size);
        return std::nullopt;
    }

    tFontPixels font;
    font.pixelSize = pixelSize;
    const FT_Size_Metrics& metrics = face->size->metrics;
    const int ascender = int((metrics.ascender + 63) >> 6);
    font.lineHeight = int((metrics.height + 63) >> 6);
    font.pageWidth = font.pageHeight = kFontPageSize;

    tShelfPacker packer(font);
    FT_UInt index = 0;
    for (FT_ULong code = FT_Get_First_Char(face.get(), &index); index != 0;
         code = FT_Get_Next_Char(face.get(), code, &index)) {
        if (code > 0xFFFF) break;  // codes come in ascending order
        if (FT_Load_Glyph(face.get(), index, FT_LOAD_RENDER) != 0) continue;
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        tGlyphPlacement glyph;
        glyph.code = char16_t(code);
        glyph.advance = float(slot->advance.x) / 64.0f;
        glyph.offsetX = slot->bitmap_left;
        glyph.offsetY = ascender - slot->bitmap_top;
        const bool drawable = bitmap.width > 0 && bitmap.rows > 0 && int(bitmap.width) < font.pageWidth &&
                              int(bitmap.rows) < font.pageHeight &&
                              (bitmap.pixel_mode == FT_PIXEL_MODE_MONO || bitmap.pixel_mode == FT_PIXEL_MODE_GRAY);
        if (drawable) {
            glyph.width = int(bitmap.width);
            glyph.height = int(bitmap.rows);
            packer.place(glyph);
            copyBitmap(bitmap, font.pages[glyph.page], font.pageWidth, glyph.x, glyph.y);
        }
        font.glyphs.push_back(glyph);
    }
    if (font.lineHeight <= 0) font.lineHeight = pixelSize;
    return font;
}
