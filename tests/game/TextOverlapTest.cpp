// No words lie over other words: on every screen a player meets, in both languages and measured
// with the game's own font, no two texts drawn in one frame overlap, unless something drawn
// between them covers the first (a panel, a plate, the conversation's shade). Two features placed
// on one spot by different hands show up here before a player sees them.
#include <filesystem>
#include <fstream>
#include <sstream>
#include "model/BuiltInCatalogues.h"
#include "model/tLevelLoader.h"
#include "platform/font/BitmapFont.h"
#include "game/PlayerChapters.h"
#include "model/ChapterWriter.h"
#include "sim/ChapterFingerprint.h"
#include "tests/support/GameFixture.h"
#include "ui/Layout.h"

namespace {

struct tBox {
    float x0, y0, x1, y1;
    bool overlaps(const tBox& o, float slack) const {
        return x0 + slack < o.x1 && o.x0 + slack < x1 && y0 + slack < o.y1 && o.y0 + slack < y1;
    }
};

struct tDrawnText {
    std::string text;
    tBox box;
};

// The game's glyphs with a recorder's image each, named by its character, so that text drawn glyph by
// glyph (wrapped lines, the conversations) shows in the drawing log too.
class tLoggedGlyphs final : public tFont::tSource {
public:
    explicit tLoggedGlyphs(const tBitmapFont& font) : font(font), inner(font) {}
    std::optional<float> advance(char16_t c) const override { return inner.advance(c); }
    // Named "glyph:WIDTH:C", WIDTH its ink's.
    std::optional<tGlyph> make(char16_t c) override {
        std::optional<tGlyph> glyph = inner.make(c);
        const tBdfGlyph* bits = font.find(c);
        if (glyph && bits && bits->width > 0)
            glyph->image = tRecorder::makeImage("glyph:" + std::to_string(bits->width) + ":" + toUtf8(tText(1, c)),
                                                bits->width, bits->height);
        return glyph;
    }

private:
    const tBitmapFont font;
    tBdfGlyphSource inner;
};

std::shared_ptr<tFont> realFont() {
    std::ifstream in(std::filesystem::path(VELDRANE_SOURCE_DIR) / layout::kFontGlyphsLocation, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    std::optional<tBitmapFont> font = tBitmapFont::read(bytes, layout::kFontPixelSize, error);
    if (!font) return nullptr;
    auto made = std::make_shared<tFont>();
    made->lineHeight = font->lineHeight();
    made->pixelSize = font->pixelSize();
    made->source = std::make_shared<tLoggedGlyphs>(std::move(*font));
    return made;
}

class TextOverlapTest : public GameTest {
public:
    void SetUp() override {
        GameTest::SetUp();
        font = realFont();
        ASSERT_TRUE(font) << "the game's glyph file cannot be read";
        scope->assets.font = font;
        scope->rec.setFont(font);
        tAssets& assets = scope->assets;
        assets.imagesIn[0] = assets.images;
        assets.imagesIn[1] = assets.images;
        assets.wordsIn[1] = loadCatalogue(tLanguage::en, "game");
        game->chapterFolder = (std::filesystem::path(VELDRANE_SOURCE_DIR) / "level").string();
        ensureLoader();
    }

    // The texts of one drawing of the game, each with the box its line takes; a filled rectangle
    // covers the texts drawn before it that it overlaps.
    std::vector<tDrawnText> drawnTexts() {
        rec->clear();
        draw();
        std::vector<tDrawnText> texts;
        // Glyphs drawn one after another on one line are one text.
        bool inRun = false;
        for (const std::string& entry : rec->log) {
            if (entry.rfind("image glyph:", 0) == 0) {
                const std::size_t yAt = entry.rfind(' '), xAt = entry.rfind(' ', yAt - 1);
                const std::size_t colon = entry.find(':', 12);
                const float ink = std::stof(entry.substr(12, colon - 12));
                const std::string c = entry.substr(colon + 1, xAt - colon - 1);
                const float x = std::stof(entry.substr(xAt + 1, yAt - xAt - 1)), y = std::stof(entry.substr(yAt + 1));
                const float advance = ink;
                tDrawnText* last = inRun && !texts.empty() ? &texts.back() : nullptr;
                // A glyph's image stands at its own offset below the pen; the line's ink is what counts.
                const bool sameLine = last && std::abs(last->box.y0 - y) < 8.0f && x >= last->box.x1 - 4.0f;
                if (sameLine) {
                    last->text += c;
                    last->box.x1 = std::max(last->box.x1, x + advance);
                    last->box.y0 = std::min(last->box.y0, y);
                    last->box.y1 = std::max(last->box.y1, y + 9.0f);
                } else {
                    texts.push_back({c, {x, y, x + advance, y + 9.0f}});
                }
                inRun = true;
                continue;
            }
            inRun = false;
            if (entry.rfind("rect ", 0) == 0) {
                std::istringstream in(entry.substr(5));
                float x, y, w, h;
                if (!(in >> x >> y >> w >> h)) continue;
                const tBox cover{x, y, x + w, y + h};
                std::erase_if(texts, [&](const tDrawnText& t) { return t.box.overlaps(cover, 0.0f); });
                continue;
            }
            if (entry.rfind("text ", 0) != 0) continue;
            // "text WORDS X Y": the words may hold spaces, the two numbers close the line.
            const std::size_t yAt = entry.rfind(' '), xAt = entry.rfind(' ', yAt - 1);
            const std::string words = entry.substr(5, xAt - 5);
            const float x = std::stof(entry.substr(xAt + 1, yAt - xAt - 1)), y = std::stof(entry.substr(yAt + 1));
            const int width = font->textWidth(fromUtf8(words));
            if (width <= 0 || words.find_first_not_of(' ') == std::string::npos) continue;
            // The line's ink: the font's 13 pixels under the pen, not its leading.
            texts.push_back({words, {x, y + 1.0f, x + float(width), y + float(font->pixelSize) - 1.0f}});
        }
        return texts;
    }

    // Every pair of texts that overlap by more than a pixel, in words.
    std::vector<std::string> overlaps(const std::string& screen) {
        const std::vector<tDrawnText> texts = drawnTexts();
        std::vector<std::string> found;
        if (texts.size() < 2) found.push_back(screen + ": shows " + std::to_string(texts.size()) + " texts: nothing to judge");
        for (std::size_t i = 0; i < texts.size(); ++i)
            for (std::size_t j = i + 1; j < texts.size(); ++j) {
                const tDrawnText &a = texts[i], &b = texts[j];
                // The same words twice on one spot (a glow drawn under its text) are one text.
                if (a.text == b.text && std::abs(a.box.x0 - b.box.x0) < 3 && std::abs(a.box.y0 - b.box.y0) < 3) continue;
                if (a.box.overlaps(b.box, 1.0f))
                    found.push_back(screen + ": \"" + a.text + "\" and \"" + b.text + "\"");
            }
        return found;
    }

    void startChapter(int n) {
        const std::string path = game->chapterFolder + "/level" + std::to_string(n) + ".lua";
        const tLevelRef level = loadLevel(path).level;
        ASSERT_TRUE(level) << path;
        game->levelSelector.currentLevel = n;
        game->startLevel(level);
        game->level->id = n;
    }

    std::shared_ptr<tFont> font;
};

// The screens of a first chapter and a late one, in each language: the title, the selection with a
// chapter's record and solutions, the opening conversation, the planning screen with a pinned city
// and a route, the brief panel, the options (both pages), the review and the closing conversation.
TEST_F(TextOverlapTest, NoWordsLieOverOtherWordsOnAnyScreen) {
    std::vector<std::string> found;
    auto look = [&](const std::string& screen) {
        frames(2);
        const std::vector<std::string> more = overlaps(screen);
        found.insert(found.end(), more.begin(), more.end());
    };
    for (tLanguage language : {tLanguage::zh, tLanguage::en}) {
        game->useLanguage(language);
        const std::string tongue = language == tLanguage::zh ? "zh " : "en ";
        game->enterState(tGame::TITLEMENU);
        look(tongue + "title");
        game->levelSelector.passedLevel = layout::kChapterCount;
        for (int n : {1, 12, 17, 20}) {
            game->enterState(tGame::SELECTLEVEL);
            game->levelSelector.currentLevel = n;
            look(tongue + "selection, chapter " + std::to_string(n));
            startChapter(n);
            for (int k = 0; k < 200; ++k) frame();  // the first line typed out
            look(tongue + "opening conversation " + std::to_string(n));
            toNormal();
            const tLevel& level = *game->level;
            for (tRouteType type : {tRouteType::BOTH, tRouteType::OUR, tRouteType::OTHER})
                if (createArrow(*game, level.cities.back(), level.cities.front(), type).done()) break;
            ASSERT_FALSE(game->sim.allRoutes().empty()) << "no route could be drawn in chapter " << n;
            setTime(*game, 0.5f);
            pointer(level.cities.front()->x, level.cities.front()->y);
            look(tongue + "planning " + std::to_string(n));
            game->planning.togglePin(level.cities.front());
            look(tongue + "planning, a city pinned, " + std::to_string(n));
            const tCity &a = *level.cities.back(), &b = *level.cities.front();
            pointer((a.x + b.x) / 2, (a.y + b.y) / 2);  // on the route: what it carries
            look(tongue + "planning, the route under the pointer, " + std::to_string(n));
            game->enterState(tGame::BRIEFPANEL);
            look(tongue + "brief " + std::to_string(n));
            game->returnState = tGame::BRIEFPANEL;
            game->enterState(tGame::OPTIONS);
            look(tongue + "options");
            game->options.onKeysPage = true;
            look(tongue + "options' keys");
            game->options.onKeysPage = false;
            game->enterState(tGame::REVIEW);
            look(tongue + "review " + std::to_string(n));
            game->enterState(tGame::OUTRO);
            for (int k = 0; k < 200; ++k) frame();
            look(tongue + "closing conversation " + std::to_string(n));
        }
    }
    for (const std::string& f : found) ADD_FAILURE() << f;
}

// The selection's second row: empty, then with more player chapters than it shows, their titles
// too long for a cell, one chosen (its record and par where a chapter's solutions stand).
TEST_F(TextOverlapTest, NoWordsLieOverOtherWordsInThePlayerChaptersRow) {
    tLevelRef level = loadLevel(game->chapterFolder + "/level1.lua").level;
    ASSERT_TRUE(level);
    std::vector<std::string> found;
    auto look = [&](const std::string& screen) {
        frames(2);
        const std::vector<std::string> more = overlaps(screen);
        found.insert(found.end(), more.begin(), more.end());
    };
    for (tLanguage language : {tLanguage::zh, tLanguage::en}) {
        game->useLanguage(language);
        const std::string tongue = language == tLanguage::zh ? "zh " : "en ";
        game->enterState(tGame::SELECTLEVEL);
        look(tongue + "selection, no player chapters");
        for (int i = 0; i < layout::kPlayerChapterCells + 2; ++i) {
            level->title = u"一个很长很长的玩家章节标题，长过格子 Long title " + fromUtf8(std::to_string(i));
            level->cities[0]->present->a = 1.0f + 0.01f * float(i);
            level->par = {3, i % 2 == 0 ? 3 : 2, fingerprintText(chapterFingerprint(*level))};
            ASSERT_TRUE(savePlayerChapter(scratch->folders(), *level, writeChapter(*level)).written);
        }
        game->enterState(tGame::SELECTLEVEL);
        ASSERT_EQ(game->levelSelector.playerChapters.size(), std::size_t(layout::kPlayerChapterCells + 2));
        for (int chosen : {0, 1}) {
            game->levelSelector.playerChosen = chosen;
            game->levelSelector.playerFirst = chosen;
            look(tongue + "selection, player chapter " + std::to_string(chosen) + " chosen");
        }
        game->levelSelector.playerChosen = -1;
        std::filesystem::remove_all(scratch->root / kPlayerChaptersFolder);
    }
    for (const std::string& f : found) ADD_FAILURE() << f;
}

}  // namespace
