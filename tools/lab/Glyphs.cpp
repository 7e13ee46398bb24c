// `veldrane-lab glyphs OUT`: the compact glyph file the game reads at start-up, made from the BDF
// font with the same reader the game and the checks use, so the two cannot tell different glyphs.
#include <cstdio>
#include <string>
#include "platform/font/BitmapFont.h"
#include "stream/Streams.h"
#include "tools/lab/Lab.h"
#include "ui/Layout.h"

int labGlyphs(int argc, char** argv, const LabBounds&) {
    if (argc != 1) {
        std::fputs("usage: veldrane-lab glyphs OUT\n", stderr);
        return kLabFailure;
    }
    const std::optional<std::string> bytes = readStream(layout::kFontLocation);
    std::string error = "cannot be read";
    const std::optional<tBitmapFont> font =
        bytes ? tBitmapFont::read(*bytes, layout::kFontPixelSize, error) : std::nullopt;
    if (!font) {
        std::fprintf(stderr, "veldrane-lab: the font %s %s\n", layout::kFontLocation, error.c_str());
        return kLabFailure;
    }
    if (!writeFileAtomically(argv[0], font->compact())) {
        std::fprintf(stderr, "veldrane-lab: cannot write %s\n", argv[0]);
        return kLabFailure;
    }
    std::printf("%s: %zu glyphs of %d pixels\n", argv[0], font->glyphCount(), font->pixelSize());
    return 0;
}
