// Buttons, hint line, dialogue boxes and wrapped text: looks, timings and layout.
#include "tests/support/PaletteLines.h"
#include "tests/support/GameFixture.h"
#include "ui/tDialogBox.h"
#include "ui/tHint.h"

namespace {

class WidgetTest : public ::testing::Test {
public:
    SharedScope scope;
    tRecorder& rec = scope.rec;
};

// What tells the states apart: whether it is drawn, how bright, and the hovered second copy.
TEST_F(WidgetTest, ButtonLooks) {
    struct Case {
        bool visible, active, mouseover;
        const char* alpha;
        int copies;
    };
    const Case cases[] = {
        {false, true, true, nullptr, 0},
        {true, true, false, "alpha 0.6", 1},
        {true, true, true, "alpha 0.6", 2},
        {true, false, false, "alpha 0.2", 1},
        {true, false, true, "alpha 0.2", 1},  // an inactive button does not light up
    };
    for (const auto& c : cases) {
        tButton button;
        button.setImage(scope.assets.images.undo);
        button.x = 5;
        button.y = 7;
        button.visible = c.visible;
        button.active = c.active;
        button.mouseover = c.mouseover;
        rec.clear();
        button.draw(rec);
        EXPECT_EQ(rec.count("image gfx/undo.png 5 7"), c.copies) << c.visible << c.active << c.mouseover;
        if (c.alpha) {
            EXPECT_TRUE(rec.inOrder({"blend light", c.alpha, "image gfx/undo.png 5 7"})) << rec.dump();
        }
    }
}

TEST_F(WidgetTest, ButtonHitTestEdges) {
    tButton button;
    button.setImage(scope.assets.images.sys);
    button.x = 25;
    button.y = 300;
    const int right = 25 + button.w, bottom = 300 + button.h;
    struct Case {
        int x, y, visible, active, expected;
    };
    const Case cases[] = {
        {25, 300, 1, 1, 1},    {right, bottom, 1, 1, 1}, {right + 1, bottom, 1, 1, 0}, {right, bottom + 1, 1, 1, 0},
        {24, 300, 1, 1, 0},    {30, 310, 0, 1, 0},       {30, 310, 1, 0, 0},
    };
    for (const auto& c : cases) {
        button.visible = c.visible;
        button.active = c.active;
        EXPECT_EQ(button.isIn(c.x, c.y), c.expected) << c.x << "," << c.y;
    }
    button.visible = 1;
    button.active = 1;
    button.mouseover = 1;
    button.setVisible(0);
    button.setVisible(1);
    EXPECT_EQ(button.mouseover, 0);
}

TEST_F(WidgetTest, HintDrawsTextAndFrameOnlyWhenSet) {
    tHint hint;
    hint.draw(rec, paletteOf(tPaletteId::STANDARD));
    EXPECT_TRUE(rec.log.empty());

    hint.setText(u"选择时间点");  // 5 characters of 12: 60 wide
    hint.draw(rec, paletteOf(tPaletteId::STANDARD));
    EXPECT_TRUE(rec.inOrder({colorLine(kColors.hint), "alpha 0.8", "blend light", "text 选择时间点 15 455",
                             "linewidth 1", "alpha 0.2", "line 10 450 85 450", "line 85 450 85 476",
                             "line 85 476 10 476", "line 10 476 10 450", "alpha 1"}))
        << rec.dump();
}

// A text too long for the strip takes two lines within it, risen to the screen's foot; a text
// longer still ends its second line with "…". The test font is 12 wide a character: 42 fit.
TEST_F(WidgetTest, AHintTooLongForItsStripTakesTwoLines) {
    tHint hint;
    const tText oneLine(42, u'甲'), twoLines(60, u'乙'), more(100, u'丙');
    struct Case {
        const tText* text;
        std::size_t lines;
        bool cut;
    };
    for (const Case& c : {Case{&oneLine, 1, false}, Case{&twoLines, 2, false}, Case{&more, 2, true}}) {
        hint.setText(*c.text);
        const std::vector<tText> lines = hint.lines(rec);
        ASSERT_EQ(lines.size(), c.lines) << c.text->size();
        for (const tText& line : lines) EXPECT_LE(rec.textWidth(line) + 3 * hint.inner, hint.width);
        EXPECT_EQ(lines.back().back() == u'…', c.cut);
        if (!c.cut) {
            tText joined;
            for (const tText& line : lines) joined += line;
            EXPECT_EQ(joined, *c.text) << "a character lost";
        }
    }
    hint.setText(twoLines);
    rec.clear();
    hint.draw(rec, paletteOf(tPaletteId::STANDARD));
    EXPECT_NE(rec.dump().find(" 15 445"), std::string::npos) << rec.dump();
    EXPECT_NE(rec.dump().find(" 15 " + std::to_string(445 + scope.assets.lineHeight())), std::string::npos) << rec.dump();
}

// Frames of update() until `box` has revealed `count` characters.
int framesUntil(tDialogBox& box, int count) {
    int frames = 0;
    while (box.revealed < count && frames < 1000) {
        box.update();
        ++frames;
    }
    return frames;
}

TEST_F(WidgetTest, TypewriterTimings) {
    tDialogBox box;
    box.setText(u"ab\ncd");
    EXPECT_FALSE(box.isIdle());
    EXPECT_EQ(framesUntil(box, 1), 2);
    EXPECT_EQ(box.outputText, u"a");
    EXPECT_EQ(framesUntil(box, 3), 4);  // "b", then the line feed
    EXPECT_EQ(framesUntil(box, 4), 20);  // pause after a line feed
    EXPECT_EQ(framesUntil(box, 5), 2);
    EXPECT_TRUE(box.isIdle());
    box.update();
    EXPECT_EQ(box.revealed, 5);

    // The delay left by a text ending in a line feed carries into the next one.
    box.setText(u"x\n");
    framesUntil(box, 2);
    box.setText(u"y");
    EXPECT_EQ(box.outputText, u"");
    EXPECT_EQ(framesUntil(box, 1), 20);

    box.setText(u"");
    EXPECT_TRUE(box.isIdle());
}

// Positions of glyph images drawn, as (x, y) pairs.
std::vector<std::pair<float, float>> glyphs(const tRecorder& rec) {
    std::vector<std::pair<float, float>> out;
    for (const auto& line : rec.withPrefix("image glyph ")) {
        std::istringstream in(line.substr(12));
        float x = 0, y = 0;
        in >> x >> y;
        out.emplace_back(x, y);
    }
    return out;
}

TEST_F(WidgetTest, WrappedTextBreaksOncePastWidth) {
    const tText text(40, u'字');
    const float height = drawWrappedText(rec, text, 100, 50, 270, 1.2f);
    const auto at = glyphs(rec);
    ASSERT_EQ(at.size(), 40u);
    // Each line ends between 270 and 270 plus one advance from its start.
    int lineStart = 0;
    for (size_t i = 1; i <= at.size(); ++i) {
        if (i == at.size() || at[i].second != at[i - 1].second) {
            const float end = at[i - 1].first + 12 - 100;
            if (i != at.size()) {
                EXPECT_GT(end, 270);
                EXPECT_LE(end, 270 + 12);
            }
            EXPECT_EQ(at[lineStart].first, 100);
            lineStart = static_cast<int>(i);
        }
    }
    EXPECT_EQ(at[23].second, 50 + 1.2f * 16);
    EXPECT_FLOAT_EQ(height, 1.2f * 16 + 16);
}

TEST_F(WidgetTest, WrappedTextLineFeedsMissingGlyphsAndScale) {
    EXPECT_FLOAT_EQ(drawWrappedText(rec, u"a\n\nb", 0, 0, 270, 1.2f), 2 * 1.2f * 16 + 16);
    auto at = glyphs(rec);
    ASSERT_EQ(at.size(), 2u);
    EXPECT_FLOAT_EQ(at[1].second, 2 * 1.2f * 16);  // an empty line of 1.2 line heights between

    rec.clear();
    scope.assets.font->glyphs.erase(u'缺');
    rec.setScale(2, 3);
    drawWrappedText(rec, u"a缺b", 10, 20, 270, 1.2f);
    at = glyphs(rec);
    ASSERT_EQ(at.size(), 2u);
    EXPECT_FLOAT_EQ(at[1].first, 10 + 12 * 2);  // the missing glyph took no room
    EXPECT_FLOAT_EQ(at[1].second, 20);
}

TEST_F(WidgetTest, WrappedLinesDoNotMoveWhileTheTextIsTyped) {
    // The full stop at the line's end pulls its word onto the next line: that word must start there
    // from the moment it appears, not jump down when the stop is revealed.
    const tText text = tText(23, u'字') + u"。后";
    drawWrappedText(rec, text, 0, 0, 270, 1.2f);
    const auto whole = glyphs(rec);
    ASSERT_EQ(whole.size(), text.size());
    EXPECT_EQ(whole[22], std::make_pair(0.0f, 1.2f * 16));  // the 23rd character opens line two
    for (std::size_t shown = 0; shown <= text.size(); ++shown) {
        rec.clear();
        drawWrappedText(rec, text, 0, 0, 270, 1.2f, shown);
        const auto part = glyphs(rec);
        ASSERT_EQ(part.size(), shown);
        EXPECT_TRUE(std::equal(part.begin(), part.end(), whole.begin())) << shown;
    }
}

TEST_F(WidgetTest, DialogBoxLayout) {
    tDialogBox box;
    box.avatar = scope.assets.images.vesk;
    box.x = 170;
    box.y = 50;
    box.setText(u"一\n二");
    box.draw(rec, paletteOf(tPaletteId::STANDARD));
    const std::string right = "image gfx/vesk.png " + formatNumbers({170.0 + 270 + 20 + 20, 50});
    EXPECT_EQ(rec.log, (std::vector<std::string>{"color 255 255 255", "blend light", "alpha 1", right}));

    framesUntil(box, 1);
    rec.clear();
    box.draw(rec, paletteOf(tPaletteId::STANDARD));
    EXPECT_TRUE(rec.inOrder({right, "image glyph 180 60", "linewidth 2", "alpha 0.4",
                             "line 170 50 470 50", "line 470 50 470 86", "alpha 1"}))
        << rec.dump();

    framesUntil(box, 3);
    rec.clear();
    box.avatarAlign = 1;
    box.draw(rec, paletteOf(tPaletteId::STANDARD));
    // Two lines: 1.2 line heights plus one, truncated, plus the margins.
    const int height = static_cast<int>(1.2f * 16 + 16) + 20;
    EXPECT_TRUE(rec.contains("line 470 50 470 " + formatNumbers({50.0 + height})));
    EXPECT_TRUE(rec.contains("image gfx/vesk.png " + formatNumbers({170.0 - scope.assets.images.vesk->width - 5, 50})));

    rec.clear();
    box.visible = 0;
    box.draw(rec, paletteOf(tPaletteId::STANDARD));
    EXPECT_TRUE(rec.log.empty());
}

}  // namespace

namespace {

// A dialogue box drawn every frame lays its text out once per change of the text, not per frame:
// a chapter within its limits (twenty unbreakable words of hundreds of characters) would otherwise
// cost the whole frame.
TEST_F(WidgetTest, ADialogueLaysItsTextOutOncePerChange) {
    tDialogBox box;
    box.keepTogether.assign(20, tText(683, u'词'));
    box.setText(tText(1365, u'字'));
    box.revealAll();
    for (int frame = 0; frame < 100; ++frame) box.draw(rec, paletteOf(tPaletteId::STANDARD));
    EXPECT_EQ(box.lines.layouts(), 1);
    box.setText(u"另一行");
    box.revealAll();
    box.draw(rec, paletteOf(tPaletteId::STANDARD));
    box.draw(rec, paletteOf(tPaletteId::STANDARD));
    EXPECT_EQ(box.lines.layouts(), 2);
    // The same glyphs in the same places as a layout afresh.
    box.setText(tText(300, u'字'));
    box.revealAll();
    rec.clear();
    box.draw(rec, paletteOf(tPaletteId::STANDARD));
    const auto cached = glyphs(rec);
    rec.clear();
    drawWrappedText(rec, box.Text, float(box.x + box.inner), float(box.y + box.inner), box.textAreaW,
                    box.textLineInterval, box.outputText.size(), box.keepTogether);
    EXPECT_EQ(cached, glyphs(rec));
    EXPECT_GT(cached.back().second, cached.front().second);  // over several lines
}

}  // namespace
