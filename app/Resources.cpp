// The image table in load order, from one source, and the loading of it.
#include "app/Resources.h"
#include "ui/Paint.h"
#include "ui/Layout.h"

#include <cstdio>
#include <string>
#include "model/BuiltInCatalogues.h"

namespace {

// TOP_LEFT stands for no call at all: placeHandle leaves such an image with the handle it had when
// loaded.
enum class tHandle { TOP_LEFT, CENTRE, LEFT_MIDDLE };

// The pointer to member lets one row fill the same slot in any language's tImages, so a new image
// needs a row here and no change to the loops.
struct tImageEntry {
    tImageRef tImages::*slot;
    // A lettered row's path must begin with "gfx/": loadResources cuts off exactly four characters
    // to build the language's own path.
    const char* path;
    int flags;
    tHandle handle = tHandle::TOP_LEFT;
    bool fontAfter = false;  // the font is read right after this image
    // Its picture has words: each language but Chinese has its own in gfx/LANG/, the same size.
    bool lettered = false;
};

// Row order is load order. The font is read after the fourteenth row, titletext; a second row with
// fontAfter would read it again and replace the first.
constexpr tImageEntry kImageTable[] = {
    {.slot = &tImages::arrow, .path = "gfx/arrow.png", .flags = IMAGE_FILTERED, .handle = tHandle::LEFT_MIDDLE},
    {.slot = &tImages::cross, .path = "gfx/cross.png", .flags = IMAGE_FILTERED, .handle = tHandle::CENTRE},
    {.slot = &tImages::vesk, .path = "gfx/vesk.png", .flags = IMAGE_DEFAULT},
    {.slot = &tImages::moru, .path = "gfx/moru.png", .flags = IMAGE_DEFAULT},
    {.slot = &tImages::grid, .path = "gfx/grid.png", .flags = IMAGE_DEFAULT},
    {.slot = &tImages::submit, .path = "gfx/submit.png", .flags = IMAGE_DEFAULT, .lettered = true},
    {.slot = &tImages::end, .path = "gfx/end.png", .flags = IMAGE_DEFAULT, .lettered = true},
    {.slot = &tImages::cont, .path = "gfx/continue.png", .flags = IMAGE_DEFAULT, .lettered = true},
    {.slot = &tImages::retry, .path = "gfx/retry.png", .flags = IMAGE_DEFAULT, .lettered = true},
    {.slot = &tImages::exit, .path = "gfx/exit.png", .flags = IMAGE_DEFAULT, .lettered = true},
    {.slot = &tImages::begin, .path = "gfx/begin.png", .flags = IMAGE_DEFAULT, .lettered = true},
    {.slot = &tImages::bg, .path = "gfx/bg.png", .flags = IMAGE_DEFAULT},
    {.slot = &tImages::bg1, .path = "gfx/bg1.png", .flags = IMAGE_DEFAULT},
    {.slot = &tImages::titletext, .path = "gfx/titletext.png", .flags = IMAGE_DEFAULT, .fontAfter = true, .lettered = true},
    {.slot = &tImages::sys, .path = "gfx/sys.png", .flags = IMAGE_DEFAULT, .lettered = true},
    {.slot = &tImages::both, .path = "gfx/both.png", .flags = IMAGE_DEFAULT, .lettered = true},
    {.slot = &tImages::our, .path = "gfx/our.png", .flags = IMAGE_DEFAULT, .lettered = true},
    {.slot = &tImages::other, .path = "gfx/other.png", .flags = IMAGE_DEFAULT, .lettered = true},
    {.slot = &tImages::undo, .path = "gfx/undo.png", .flags = IMAGE_DEFAULT, .lettered = true},
    {.slot = &tImages::cursor, .path = "gfx/cursor.png", .flags = IMAGE_DEFAULT},
    {.slot = &tImages::logo1, .path = "gfx/logo1.png", .flags = IMAGE_DEFAULT},
    {.slot = &tImages::logotext, .path = "gfx/logotext.png", .flags = IMAGE_DEFAULT, .lettered = true},
    {.slot = &tImages::ing, .path = "gfx/ing.png", .flags = IMAGE_DEFAULT},
    {.slot = &tImages::claim, .path = "gfx/claim.png", .flags = IMAGE_DEFAULT, .lettered = true},
    {.slot = &tImages::ingtext, .path = "gfx/ingtext.png", .flags = IMAGE_DEFAULT, .lettered = true},
    {.slot = &tImages::redo, .path = "gfx/redo.png", .flags = IMAGE_DEFAULT, .lettered = true},
    {.slot = &tImages::epilogue, .path = "gfx/epilogue.png", .flags = IMAGE_DEFAULT, .lettered = true},
};

void placeHandle(tDrawLayer& g, const tImageRef& image, tHandle handle) {
    // A failed load arrives here as null, and the height below could not be read from it.
    if (!image) return;
    switch (handle) {
        case tHandle::TOP_LEFT: break;
        case tHandle::CENTRE: g.midHandle(image); break;
        // The halving is done in integers, so the handle falls on a whole pixel: a height of 25
        // gives 12, not 12.5.
        case tHandle::LEFT_MIDDLE: g.setHandle(image, 0.0f, float(image->height / 2)); break;
    }
}

}  // namespace

// Works in two passes: the first fills the Chinese set from the whole table, the second copies
// that set for each other language and replaces the lettered pictures it finds.
tAssets loadResources(tDrawLayer& g) {
    tAssets assets;
    tImages& chinese = assets.imagesIn[static_cast<int>(tLanguage::zh)];
    for (const tImageEntry& entry : kImageTable) {
        tImageRef image = g.loadImage(entry.path, entry.flags);
        placeHandle(g, image, entry.handle);
        chinese.*entry.slot = image;
        // A missing or zero-width arrow leaves arrowImageWidth at its initial value. Set in this
        // pass, the width reaches the other languages with the copy below.
        if (entry.slot == &tImages::arrow && image && image->width > 0) chinese.arrowImageWidth = image->width;
        if (entry.fontAfter) assets.font = g.loadFont(layout::kFontGlyphsLocation, layout::kFontPixelSize, true);
    }
    for (int k = 0; k < kLanguageCount; ++k) {
        const tLanguage language = static_cast<tLanguage>(k);
        // This also passes over the catalogue at the end of the loop body, so no words are loaded
        // here for Chinese.
        if (language == tLanguage::zh) continue;
        tImages& images = assets.imagesIn[k];
        // The copy needs the finished Chinese set, and comes before the lettered pictures, which
        // it would otherwise overwrite.
        images = chinese;
        for (const tImageEntry& entry : kImageTable) {
            if (!entry.lettered) continue;
            // For a language code "xx", "gfx/submit.png" becomes "gfx/xx/submit.png".
            const std::string path = std::string("gfx/") + languageCode(language) + "/" + (entry.path + 4);
            // A language without its own picture shows the Chinese one rather than nothing.
            if (tImageRef image = g.loadImage(path, entry.flags)) {
                placeHandle(g, image, entry.handle);
                images.*entry.slot = image;
            }
        }
        // Declared inside the loop so that one language's error is not printed again for the next.
        std::string error;
        assets.wordsIn[k] = loadCatalogue(language, "game", &error);
        if (!error.empty()) std::fprintf(stderr, "veldrane: %s\n", error.c_str());
    }
    // Chosen only once both loops have filled the sets; they write to imagesIn, while the shell
    // draws from assets.images.
    assets.useLanguage(tLanguage::zh);
    // Every screen writes in this one font.
    g.setFont(assets.font);
    // A failed load does not stop the function: the caller has to test assets.font, as run in
    // main.cpp does before it opens the display.
    return assets;
}
