// The chapter editor: its sections' fields, the map's cities, the words written, the lint shown,
// and the requests for a test play and for publishing.
#include "game/EditorScreen.h"

#include <algorithm>
#include <cmath>
#include "game/tGame.h"
#include "game/TextControl.h"
#include "lab/Lint.h"
#include "ui/tDialogBox.h"

namespace {

using tFieldId = tEditorScreen::tFieldId;
using tFieldKind = tEditorScreen::tFieldKind;
using tSection = tEditorScreen::tSection;
using tControl = tEditorScreen::tControl;
using tKind = tDraftEdit::tKind;
constexpr const layout::tEditorLayout& L = layout::kEditor;

// TRANSLATORS: the chapter editor's sections, on their tabs.
const char* const kSectionWords[] = {N_("城市"), N_("饥荒"), N_("目标"), N_("人群"), N_("开场"), N_("结尾")};
// TRANSLATORS: the chapter editor's controls: undo, redo, test play, publish, back to the title.
const char* const kControlWords[] = {N_("撤销"), N_("重做"), N_("试玩"), N_("发布"), N_("返回")};

// A number with `places` decimals, as an author reads and types it.
tText decimal(float v, int places) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", places, double(v));
    return fromUtf8(text);
}

// A value `steps` steps of `size` on from `v`, on the steps' grid so that sums stay round.
float stepped(float v, int steps, float size) { return float(std::lround(v / size) + steps) * size; }

tText onOff(bool on, const tCatalogue& words) { return on ? words.tr("开") : words.tr("关"); }

int cycled(int value, int count, int steps) { return count <= 0 ? 0 : ((value + steps) % count + count) % count; }

tText choiceWords(const tCatalogue& words, const char* label, int index, int count) {
    if (count == 0) return words.tr(label) + u" —";
    return words.tr(label) + u" " + numberText(index + 1) + u"/" + numberText(count);
}

tText cityWords(const tChapterDraft& d, int number, tLanguage language, const tCatalogue& words) {
    // TRANSLATORS: a target of the chapter editor set on every city together.
    if (number == 0) return words.tr("全部城市");
    if (number < 1 || number > int(d.cities.size())) return u"—";
    const tDraftCity& c = d.cities[std::size_t(number - 1)];
    const tText& own = c.name[std::size_t(language)];
    return own.empty() ? c.name[0] : own;
}

const std::vector<tDraftLine>& linesOf(const tChapterDraft& d, tSection s) { return s == tSection::INTRO ? d.intro : d.outro; }

// How far one step of a number field goes, and with Shift held.
struct tStep {
    tDraftField field;
    float size, large;
    int places;
};

std::optional<tStep> stepOf(tFieldId id) {
    switch (id) {
    case tFieldId::CITY_OURS: return tStep{tDraftField::CITY_OURS, 0.1f, 1.0f, 1};
    case tFieldId::CITY_THEIRS: return tStep{tDraftField::CITY_THEIRS, 0.1f, 1.0f, 1};
    case tFieldId::CITY_X: return tStep{tDraftField::CITY_X, 1.0f, 10.0f, 0};
    case tFieldId::CITY_Y: return tStep{tDraftField::CITY_Y, 1.0f, 10.0f, 0};
    case tFieldId::FAMINE_RATE: return tStep{tDraftField::FAMINE_RATE, 0.01f, 0.05f, 2};
    case tFieldId::FAMINE_START: return tStep{tDraftField::FAMINE_START, 0.01f, 0.1f, 2};
    case tFieldId::FAMINE_STOP: return tStep{tDraftField::FAMINE_STOP, 0.01f, 0.1f, 2};
    case tFieldId::TARGET_AMOUNT: return tStep{tDraftField::TARGET_AMOUNT, 0.1f, 1.0f, 1};
    case tFieldId::OUR_AGGRESSION:
    case tFieldId::THEIR_AGGRESSION: return tStep{tDraftField::AGGRESSION, 0.001f, 0.01f, 3};
    case tFieldId::OUR_MORTALITY:
    case tFieldId::THEIR_MORTALITY: return tStep{tDraftField::MORTALITY, 0.001f, 0.01f, 3};
    case tFieldId::OUR_MIGRATION:
    case tFieldId::THEIR_MIGRATION: return tStep{tDraftField::MIGRATION, 50.0f, 500.0f, 0};
    default: return std::nullopt;
    }
}

bool theirs(tFieldId id) {
    return id == tFieldId::THEIR_AGGRESSION || id == tFieldId::THEIR_MORTALITY || id == tFieldId::THEIR_MIGRATION ||
           id == tFieldId::THEIR_PRESET;
}

// The number a field shows and steps, read from the draft.
float valueOf(const tChapterDraft& d, tFieldId id, int city, int famine, int target) {
    const tProfile& p = theirs(id) ? d.theirs : d.ours;
    switch (id) {
    case tFieldId::CITY_OURS: return d.cities[std::size_t(city)].ours;
    case tFieldId::CITY_THEIRS: return d.cities[std::size_t(city)].theirs;
    case tFieldId::CITY_X: return float(d.cities[std::size_t(city)].x);
    case tFieldId::CITY_Y: return float(d.cities[std::size_t(city)].y);
    case tFieldId::FAMINE_RATE: return d.famines[std::size_t(famine)].rate;
    case tFieldId::FAMINE_START: return d.famines[std::size_t(famine)].start;
    case tFieldId::FAMINE_STOP: return d.famines[std::size_t(famine)].stop;
    case tFieldId::TARGET_AMOUNT: return d.targets[std::size_t(target)].amount;
    case tFieldId::OUR_AGGRESSION:
    case tFieldId::THEIR_AGGRESSION: return p.aggression;
    case tFieldId::OUR_MORTALITY:
    case tFieldId::THEIR_MORTALITY: return p.mortality;
    case tFieldId::OUR_MIGRATION:
    case tFieldId::THEIR_MIGRATION: return p.migration;
    default: return 0.0f;
    }
}

// The bar of the famine section: the time line from the present (left) to the far past.
layout::tRect barBox() { return L.field(3, 0, 4); }
float barTime(int px) {
    const layout::tRect b = barBox();
    return std::clamp(float(px - b.x) / float(b.w - 1), 0.0f, 1.0f);
}
float barX(float t) {
    const layout::tRect b = barBox();
    return float(b.x) + t * float(b.w - 1);
}

// A framed box with its words centred, bright while it has the pointer or the focus.
void drawBox(tDrawLayer& g, const tPalette& colors, const layout::tRect& box, const tText& text, bool lit, float alpha = 1.0f) {
    applyColor(g, lit ? colors.accent : colors.text);
    g.setAlpha((lit ? 1.0f : 0.6f) * alpha);
    drawFrame(g, float(box.x), float(box.y), float(box.w), float(box.h));
    g.setAlpha(alpha);
    drawCentredIn(g, text, box);
    g.setAlpha(1.0f);
}

}  // namespace

layout::tRect tEditorScreen::tabBox(tSection s) {
    layout::tRect box = L.firstTab;
    box.x += L.tabPitch * int(s);
    return box;
}

layout::tRect tEditorScreen::controlBox(tControl c) {
    layout::tRect box = L.firstControl;
    box.x += L.controlPitch * int(c);
    return box;
}

tLevelRef tEditorScreen::level() const { return history.draft().toLevel(assets_.language); }

std::vector<tEditorScreen::tField> tEditorScreen::fields(const tGame& game) const {
    const tChapterDraft& d = history.draft();
    const tCatalogue& words = game.assets.words();
    const tLanguage language = game.assets.language;
    std::vector<tField> out;
    auto add = [&](tFieldId id, tFieldKind kind, int row, int column, int span, tText text) {
        out.push_back({id, kind, L.field(row, column, span), std::move(text)});
    };
    auto number = [&](tFieldId id, const char* label, int row, int column, int span) {
        const std::optional<tStep> s = stepOf(id);
        const float v = valueOf(d, id, city, famine, target);
        tText shown = s->places == 1 && (id == tFieldId::CITY_OURS || id == tFieldId::CITY_THEIRS || id == tFieldId::TARGET_AMOUNT)
                          ? formatNumber(v)
                          : decimal(v, s->places);
        add(id, tFieldKind::NUMBER, row, column, span, words.tr(label) + u" " + shown);
    };
    // TRANSLATORS: the chapter editor's buttons that add and delete the entry shown.
    const tText addWords = words.tr("新增"), deleteWords = words.tr("删除");
    switch (section) {
    case tSection::CITIES:
        // TRANSLATORS: the chapter editor's fields of a city.
        add(tFieldId::CITY_CHOICE, tFieldKind::CHOICE, 0, 0, 2, choiceWords(words, N_("城市"), city, int(d.cities.size())));
        add(tFieldId::CITY_ADD, tFieldKind::ACTION, 0, 2, 1, addWords);
        if (d.cities.empty()) break;
        add(tFieldId::CITY_DELETE, tFieldKind::ACTION, 0, 3, 1, deleteWords);
        add(tFieldId::CITY_NAME_ZH, tFieldKind::TEXT, 1, 0, 2, words.tr("中文名") + u" " + d.cities[std::size_t(city)].name[0]);
        add(tFieldId::CITY_NAME_EN, tFieldKind::TEXT, 1, 2, 2, words.tr("英文名") + u" " + d.cities[std::size_t(city)].name[1]);
        number(tFieldId::CITY_OURS, N_("夏族"), 2, 0, 2);
        number(tFieldId::CITY_THEIRS, N_("外族"), 2, 2, 2);
        number(tFieldId::CITY_X, N_("横"), 3, 0, 2);
        number(tFieldId::CITY_Y, N_("纵"), 3, 2, 2);
        break;
    case tSection::FAMINES:
        add(tFieldId::FAMINE_CHOICE, tFieldKind::CHOICE, 0, 0, 2, choiceWords(words, N_("饥荒"), famine, int(d.famines.size())));
        add(tFieldId::FAMINE_ADD, tFieldKind::ACTION, 0, 2, 1, addWords);
        if (d.famines.empty()) break;
        add(tFieldId::FAMINE_DELETE, tFieldKind::ACTION, 0, 3, 1, deleteWords);
        add(tFieldId::FAMINE_CITY, tFieldKind::CHOICE, 1, 0, 2,
            words.tr("城市") + u" " + cityWords(d, d.famines[std::size_t(famine)].city, language, words));
        // TRANSLATORS: a famine's fields: what is left of the people at each step, where it starts and stops on the time bar.
        number(tFieldId::FAMINE_RATE, N_("存留"), 1, 2, 2);
        number(tFieldId::FAMINE_START, N_("开始"), 2, 0, 2);
        number(tFieldId::FAMINE_STOP, N_("结束"), 2, 2, 2);
        add(tFieldId::FAMINE_BAR, tFieldKind::BAR, 3, 0, 4, {});
        break;
    case tSection::TARGETS: {
        add(tFieldId::TARGET_CHOICE, tFieldKind::CHOICE, 0, 0, 2, choiceWords(words, N_("目标"), target, int(d.targets.size())));
        add(tFieldId::TARGET_ADD, tFieldKind::ACTION, 0, 2, 1, addWords);
        if (d.targets.empty()) break;
        add(tFieldId::TARGET_DELETE, tFieldKind::ACTION, 0, 3, 1, deleteWords);
        const tDraftTarget& t = d.targets[std::size_t(target)];
        add(tFieldId::TARGET_CITY, tFieldKind::CHOICE, 1, 0, 2, words.tr("城市") + u" " + cityWords(d, t.city, language, words));
        add(tFieldId::TARGET_PEOPLE, tFieldKind::CHOICE, 1, 2, 2, t.people == 1 ? words.tr("夏族") : words.tr("外族"));
        // TRANSLATORS: a target's condition in the chapter editor: above or below its amount.
        add(tFieldId::TARGET_ABOVE, tFieldKind::SWITCH, 2, 0, 2, t.above ? words.tr("超过") : words.tr("低于"));
        number(tFieldId::TARGET_AMOUNT, N_("人数"), 2, 2, 2);
        if (shown_ && std::size_t(target) < shown_->winConds.size())
            add(tFieldId::TARGET_TEXT, tFieldKind::SHOWN, 3, 0, 4, shown_->winConds[std::size_t(target)]->ToString(words));
        break;
    }
    case tSection::PEOPLES: {
        // TRANSLATORS: the switches of the route types a chapter offers, as the planning screen's buttons name them.
        add(tFieldId::CARRIES_BOTH, tFieldKind::SWITCH, 0, 0, 1, words.tr("双") + u" " + onOff(d.carriesBoth, words));
        add(tFieldId::CARRIES_OURS, tFieldKind::SWITCH, 0, 1, 1, words.tr("夏") + u" " + onOff(d.carriesOurs, words));
        add(tFieldId::CARRIES_THEIRS, tFieldKind::SWITCH, 0, 2, 1, words.tr("外") + u" " + onOff(d.carriesTheirs, words));
        auto preset = [&](const tProfile& p) {
            const int k = presetOf(p);
            // TRANSLATORS: a people's behaviour whose numbers are no preset's.
            return k < 0 ? words.tr("自定") : words.tr(behaviourPresets()[std::size_t(k)].name);
        };
        add(tFieldId::OUR_PRESET, tFieldKind::CHOICE, 1, 0, 2, words.tr("夏族") + u" " + preset(d.ours));
        add(tFieldId::THEIR_PRESET, tFieldKind::CHOICE, 1, 2, 2, words.tr("外族") + u" " + preset(d.theirs));
        // TRANSLATORS: a people's numbers: its aggression, its survival at each step, its migration speed.
        number(tFieldId::OUR_AGGRESSION, N_("侵扰"), 2, 0, 1);
        number(tFieldId::OUR_MORTALITY, N_("存活"), 2, 1, 1);
        number(tFieldId::THEIR_AGGRESSION, N_("侵扰"), 2, 2, 1);
        number(tFieldId::THEIR_MORTALITY, N_("存活"), 2, 3, 1);
        number(tFieldId::OUR_MIGRATION, N_("迁速"), 3, 0, 2);
        number(tFieldId::THEIR_MIGRATION, N_("迁速"), 3, 2, 2);
        break;
    }
    case tSection::INTRO:
    case tSection::OUTRO: {
        const std::vector<tDraftLine>& lines = linesOf(d, section);
        // TRANSLATORS: a line of a conversation in the chapter editor, and who says it.
        add(tFieldId::LINE_CHOICE, tFieldKind::CHOICE, 0, 0, 2, choiceWords(words, N_("台词"), line, int(lines.size())));
        add(tFieldId::LINE_ADD, tFieldKind::ACTION, 0, 2, 1, addWords);
        if (!lines.empty()) {
            add(tFieldId::LINE_DELETE, tFieldKind::ACTION, 0, 3, 1, deleteWords);
            const tDraftLine& l = lines[std::size_t(line)];
            add(tFieldId::LINE_SPEAKER, tFieldKind::CHOICE, 1, 0, 1, fill(words.tr("说话人 %s"), {numberText(l.speaker)}));
            add(tFieldId::LINE_WORDS, tFieldKind::TEXT, 1, 1, 3, l.words);
        }
        // TRANSLATORS: the chapter's title in the chapter editor, as the list of player chapters shows it.
        add(tFieldId::TITLE, tFieldKind::TEXT, 3, 0, 4, words.tr("章名") + u" " + d.title);
        break;
    }
    }
    return out;
}

void tEditorScreen::enter(int /*state*/, const tGame& game) {
    writing.reset();
    dragging.reset();
    barDrag.reset();
    refreshShown(game);
}

void tEditorScreen::selectionsInRange() {
    const tChapterDraft& d = history.draft();
    auto held = [](int& at, std::size_t size) { at = std::clamp(at, 0, std::max(0, int(size) - 1)); };
    held(city, d.cities.size());
    held(famine, d.famines.size());
    held(target, d.targets.size());
    held(line, linesOf(d, section == tSection::OUTRO ? tSection::OUTRO : tSection::INTRO).size());
}

void tEditorScreen::refreshShown(const tGame& game) {
    selectionsInRange();
    if (shown_ && shownRevision_ == history.revision() && shownLanguage_ == game.assets.language) return;
    shown_ = level();
    shownRevision_ = history.revision();
    shownLanguage_ = game.assets.language;
    problems = game.assets.font ? lintLevel(*shown_, "", *game.assets.font) : std::vector<std::string>{};
    problemShown = std::clamp(problemShown, 0, std::max(0, int(problems.size()) - 1));
}

void tEditorScreen::say(const tText& said, tRequests& out) {
    note_ = said;
    noteFrames_ = kNoteFrames;
    out.hintLine(said);
}

void tEditorScreen::edit(const tDraftEdit& e, const tGame& game, tRequests& out) {
    const bool hadWin = canPublish();
    if (!history.apply(e)) return;
    game.music.effect(tSound::BUTTON);
    refreshShown(game);
    const tCatalogue& words = game.assets.words();
    // TRANSLATORS: the chapter editor's hint line after an edit, and after one that set aside the won test play.
    say(hadWin ? words.tr("已修改；要发布，请再试玩并赢下这一章") : words.tr("已修改；") + game.undoPrompt(), out);
}

void tEditorScreen::step(const tField& f, int steps, bool large, const tGame& game, tRequests& out) {
    const tChapterDraft& d = history.draft();
    switch (f.id) {
    case tFieldId::CITY_CHOICE: city = cycled(city, int(d.cities.size()), steps); return;
    case tFieldId::FAMINE_CHOICE: famine = cycled(famine, int(d.famines.size()), steps); return;
    case tFieldId::TARGET_CHOICE: target = cycled(target, int(d.targets.size()), steps); return;
    case tFieldId::LINE_CHOICE: line = cycled(line, int(linesOf(d, section).size()), steps); return;
    case tFieldId::FAMINE_CITY: {
        const int now = d.famines[std::size_t(famine)].city - 1;
        const float next = float(cycled(now, int(d.cities.size()), steps) + 1);
        return edit({.kind = tKind::SET, .field = tDraftField::FAMINE_CITY, .index = famine, .value = next}, game, out);
    }
    case tFieldId::TARGET_CITY: {
        // 0 (every city) and then each city.
        const float next = float(cycled(d.targets[std::size_t(target)].city, int(d.cities.size()) + 1, steps));
        return edit({.kind = tKind::SET, .field = tDraftField::TARGET_CITY, .index = target, .value = next}, game, out);
    }
    case tFieldId::TARGET_PEOPLE: {
        const float next = float(cycled(d.targets[std::size_t(target)].people - 1, 2, steps) + 1);
        return edit({.kind = tKind::SET, .field = tDraftField::TARGET_PEOPLE, .index = target, .value = next}, game, out);
    }
    case tFieldId::LINE_SPEAKER: {
        const tDraftField field = section == tSection::INTRO ? tDraftField::INTRO_SPEAKER : tDraftField::OUTRO_SPEAKER;
        const float next = float(cycled(linesOf(d, section)[std::size_t(line)].speaker - 1, 2, steps) + 1);
        return edit({.kind = tKind::SET, .field = field, .index = line, .value = next}, game, out);
    }
    case tFieldId::OUR_PRESET:
    case tFieldId::THEIR_PRESET: {
        const int now = presetOf(theirs(f.id) ? d.theirs : d.ours);
        const int next = now < 0 ? (steps > 0 ? 0 : kBehaviourPresetCount - 1) : cycled(now, kBehaviourPresetCount, steps);
        return edit({.kind = tKind::PRESET, .index = theirs(f.id) ? 1 : 0, .value = float(next)}, game, out);
    }
    case tFieldId::TARGET_ABOVE:
    case tFieldId::CARRIES_BOTH:
    case tFieldId::CARRIES_OURS:
    case tFieldId::CARRIES_THEIRS: return act(f, game, out);
    default: break;
    }
    const std::optional<tStep> s = stepOf(f.id);
    if (!s) return;
    const int index = f.id == tFieldId::FAMINE_RATE || f.id == tFieldId::FAMINE_START || f.id == tFieldId::FAMINE_STOP ? famine
                      : f.id == tFieldId::TARGET_AMOUNT                                                              ? target
                      : s->field == tDraftField::AGGRESSION || s->field == tDraftField::MORTALITY ||
                              s->field == tDraftField::MIGRATION
                          ? (theirs(f.id) ? 1 : 0)
                          : city;
    // Shift: as many small steps at once as make a large one, so the value stays on the small grid.
    const int small = large ? steps * int(std::lround(s->large / s->size)) : steps;
    const float v = stepped(valueOf(d, f.id, city, famine, target), small, s->size);
    edit({.kind = tKind::SET, .field = s->field, .index = index, .value = v}, game, out);
}

void tEditorScreen::act(const tField& f, const tGame& game, tRequests& out) {
    const tChapterDraft& d = history.draft();
    const tDraftList list = section == tSection::INTRO ? tDraftList::INTRO : tDraftList::OUTRO;
    switch (f.id) {
    case tFieldId::CITY_ADD: {
        // A new city where no other stands, toward the map's middle.
        const layout::tRect m = layout::kMap;
        edit({.kind = tKind::ADD, .list = tDraftList::CITIES, .x = m.x + m.w / 2 + 30 * int(d.cities.size() % 5),
              .y = m.y + m.h / 2 - 30 * int(d.cities.size() % 3)},
             game, out);
        city = int(history.draft().cities.size()) - 1;
        return;
    }
    case tFieldId::CITY_DELETE: return edit({.kind = tKind::DELETE, .list = tDraftList::CITIES, .index = city}, game, out);
    case tFieldId::FAMINE_ADD:
        edit({.kind = tKind::ADD, .list = tDraftList::FAMINES}, game, out);
        famine = int(history.draft().famines.size()) - 1;
        return;
    case tFieldId::FAMINE_DELETE: return edit({.kind = tKind::DELETE, .list = tDraftList::FAMINES, .index = famine}, game, out);
    case tFieldId::TARGET_ADD:
        edit({.kind = tKind::ADD, .list = tDraftList::TARGETS}, game, out);
        target = int(history.draft().targets.size()) - 1;
        return;
    case tFieldId::TARGET_DELETE: return edit({.kind = tKind::DELETE, .list = tDraftList::TARGETS, .index = target}, game, out);
    case tFieldId::LINE_ADD:
        edit({.kind = tKind::ADD, .list = list}, game, out);
        line = int(linesOf(history.draft(), section).size()) - 1;
        return;
    case tFieldId::LINE_DELETE: return edit({.kind = tKind::DELETE, .list = list, .index = line}, game, out);
    case tFieldId::TARGET_ABOVE:
        return edit({.kind = tKind::SET, .field = tDraftField::TARGET_ABOVE, .index = target,
                     .value = d.targets[std::size_t(target)].above ? 0.0f : 1.0f},
                    game, out);
    case tFieldId::CARRIES_BOTH: return edit({.kind = tKind::SET, .field = tDraftField::CARRIES_BOTH, .value = d.carriesBoth ? 0.0f : 1.0f}, game, out);
    case tFieldId::CARRIES_OURS: return edit({.kind = tKind::SET, .field = tDraftField::CARRIES_OURS, .value = d.carriesOurs ? 0.0f : 1.0f}, game, out);
    case tFieldId::CARRIES_THEIRS:
        return edit({.kind = tKind::SET, .field = tDraftField::CARRIES_THEIRS, .value = d.carriesTheirs ? 0.0f : 1.0f}, game, out);
    case tFieldId::CITY_NAME_ZH: writing = d.cities[std::size_t(city)].name[0]; return;
    case tFieldId::CITY_NAME_EN: writing = d.cities[std::size_t(city)].name[1]; return;
    case tFieldId::LINE_WORDS: writing = linesOf(d, section)[std::size_t(line)].words; return;
    case tFieldId::TITLE: writing = d.title; return;
    default: return;
    }
}

void tEditorScreen::actControl(tControl c, const tGame& game, tRequests& out) {
    const tCatalogue& words = game.assets.words();
    game.music.effect(tSound::BUTTON);
    switch (c) {
    case tControl::UNDO:
    case tControl::REDO: {
        const bool hadWin = canPublish();
        const bool done = c == tControl::UNDO ? history.undo() : history.redo();
        if (!done) {
            // TRANSLATORS: the chapter editor's hint line when there is nothing to undo or to redo.
            say(c == tControl::UNDO ? words.tr("没有可以撤销的修改") : words.tr("没有可以重做的修改"), out);
            return;
        }
        refreshShown(game);
        // TRANSLATORS: the chapter editor's hint line after an undo and after a redo.
        if (hadWin) say(words.tr("已修改；要发布，请再试玩并赢下这一章"), out);
        else say(c == tControl::UNDO ? words.tr("已撤销；") + game.redoPrompt() : words.tr("已重做；") + game.undoPrompt(), out);
        return;
    }
    case tControl::TEST_PLAY:
        // TRANSLATORS: the chapter editor's hint line when a test play cannot begin.
        if (history.draft().cities.size() < 2) return say(words.tr("试玩至少要两座城市"), out);
        if (!shown_->arrowBOTH && !shown_->arrowOUR && !shown_->arrowOTHER)
            return say(words.tr("试玩要有一种路线可走"), out);
        out.ask(tRequest::tKind::TEST_PLAY);
        return;
    case tControl::PUBLISH:
        // TRANSLATORS: the chapter editor's hint line when publishing is refused: no won test play of the chapter as it stands.
        if (!canPublish()) return say(words.tr("先试玩并赢下这一章，才能发布"), out);
        out.ask(tRequest::tKind::PUBLISH);
        return;
    case tControl::BACK: out.go(tGame::TITLEMENU); return;
    }
}

int tEditorScreen::fieldAt(const std::vector<tField>& shown, int px, int py) const {
    for (std::size_t i = 0; i < shown.size(); ++i)
        if (shown[i].kind != tFieldKind::SHOWN && shown[i].box.contains(px, py)) return int(i);
    return -1;
}

void tEditorScreen::keepWriting(const tGame& game, tRequests& out) {
    if (!writing) return;
    const tText words = *std::exchange(writing, std::nullopt);
    const std::vector<tField> shown = fields(game);
    const int f = std::clamp(focus, 0, std::max(0, int(shown.size()) - 1));
    if (shown.empty()) return;
    switch (shown[std::size_t(f)].id) {
    case tFieldId::CITY_NAME_ZH: return edit({.kind = tKind::RENAME, .index = city, .language = tLanguage::zh, .text = words}, game, out);
    case tFieldId::CITY_NAME_EN: return edit({.kind = tKind::RENAME, .index = city, .language = tLanguage::en, .text = words}, game, out);
    case tFieldId::TITLE: return edit({.kind = tKind::TITLE, .text = words}, game, out);
    case tFieldId::LINE_WORDS:
        return edit({.kind = tKind::WORDS, .list = section == tSection::INTRO ? tDraftList::INTRO : tDraftList::OUTRO,
                     .index = line, .text = words},
                    game, out);
    default: return;
    }
}

void tEditorScreen::updateWriting(tPolledInput& input, const tGame& game, tRequests& out) {
    const tCatalogue& words = game.assets.words();
    // TRANSLATORS: the chapter editor's hint line while words are written.
    out.hintLine(words.tr("输入文字（可用输入法）；Enter 确定，Esc键取消，退格删字"));
    // A frame's keys come apart from its text: Backspace takes off what stood before the frame,
    // the text follows, and Enter or Escape ends the writing with it.
    bool keep = false, drop = false;
    for (int key : input.takeKeys()) {
        const int code = key & KEY_CODE_MASK;
        if (code == KEY_BACKSPACE && !writing->empty()) writing->pop_back();
        keep = keep || code == KEY_ENTER;
        drop = drop || code == KEY_ESCAPE;
    }
    *writing += fromUtf8(input.takeText());
    if (drop) {
        writing.reset();
        return;
    }
    if (keep) return keepWriting(game, out);
    // A press anywhere keeps what was written; the press then acts as ever.
    const std::vector<tField> shown = fields(game);
    const bool onField = focus < int(shown.size()) && shown[std::size_t(focus)].box.contains(input.x(), input.y());
    if (input.held(MOUSE_LEFT) && !onField) keepWriting(game, out);
}

void tEditorScreen::updateMap(tPolledInput& input, const tGame& game, tRequests& out) {
    const tChapterDraft& d = history.draft();
    const int px = input.x(), py = input.y();
    if (dragging) {
        dragX = px, dragY = py;
        if (input.held(MOUSE_LEFT)) return;
        const int which = *std::exchange(dragging, std::nullopt);
        return edit({.kind = tKind::MOVE, .index = which, .x = dragX, .y = dragY}, game, out);
    }
    if (!layout::kMap.contains(px, py) || !input.held(MOUSE_LEFT) || input.hit(MOUSE_LEFT) == 0) return;
    for (int k = int(d.cities.size()) - 1; k >= 0; --k) {
        const tDraftCity& c = d.cities[std::size_t(k)];
        if (std::abs(c.x - px) <= layout::kCitySquareHalf && std::abs(c.y - py) <= layout::kCitySquareHalf) {
            city = k;
            if (section != tSection::CITIES) section = tSection::CITIES, focus = 0;
            dragging = k;
            dragX = c.x, dragY = c.y;
            return;
        }
    }
    // A press on open map in the cities' section puts a new city there.
    if (section == tSection::CITIES) {
        edit({.kind = tKind::ADD, .list = tDraftList::CITIES, .x = px, .y = py}, game, out);
        city = int(history.draft().cities.size()) - 1;
    }
}

void tEditorScreen::update(tPolledInput& input, const tGame& game, tRequests& out) {
    refreshShown(game);
    const tKeyBindings& keys = game.settings.keys;
    const tCatalogue& words = game.assets.words();
    if (writing) return updateWriting(input, game, out);
    input.takeText();  // typed outside a text field: the keys alone act
    const int px = input.x(), py = input.y();
    std::vector<tField> shown = fields(game);
    const int count = int(shown.size()) + kControlCount;
    focus = std::clamp(focus, 0, count - 1);

    // TRANSLATORS: the chapter editor's hint line.
    if (noteFrames_ > 0) {
        --noteFrames_;
        out.hintLine(note_);
    } else {
        out.hintLine(input.device() == tPolledInput::tDevice::KEYBOARD
                         ? words.tr("↑ ↓ 选择，← → 更改（Shift 十倍），Enter 确定，Tab键换页；Esc键返回")
                         : words.tr("点地图放城市，拖动城市移动；点两端的 < > 更改"));
    }
    // While the chapter is published, its cancel alone answers: the control under the pointer or Escape.
    if (game.publication) {
        const bool cancel = actionHit(input, keys, tAction::SKIP) ||
                            (input.hit(MOUSE_LEFT) && controlBox(tControl::PUBLISH).contains(px, py));
        input.takeKeys();
        if (cancel) out.ask(tRequest::tKind::CANCEL_PUBLISH);
        return;
    }

    if (actionHit(input, keys, tAction::SKIP)) return actControl(tControl::BACK, game, out);
    if (actionHit(input, keys, tAction::UNDO)) return actControl(tControl::UNDO, game, out);
    if (actionHit(input, keys, tAction::REDO)) return actControl(tControl::REDO, game, out);
    // Tab and a pad's shoulders go through the sections; Shift+Tab and the left shoulder back.
    const int tabs = input.keyHit(KEY_TAB | KEY_SHIFT) + input.keyHit(KEY_PAD_LEFT_SHOULDER);
    const int nextTabs = input.keyHit(KEY_TAB) + input.keyHit(KEY_PAD_RIGHT_SHOULDER);
    if (nextTabs || tabs) {
        section = static_cast<tSection>(cycled(int(section), kSectionCount, nextTabs - tabs));
        focus = 0;
        selectionsInRange();
        return;
    }
    focus = cycled(focus, count, input.keyHit(KEY_DOWN) - input.keyHit(KEY_UP));
    // Shift marks the key itself: a quick chord may be let go before the frame reads it as held.
    const int largeSteps = input.keyHit(KEY_RIGHT | KEY_SHIFT) - input.keyHit(KEY_LEFT | KEY_SHIFT);
    const bool large = input.shiftHeld() || largeSteps != 0;
    const int keySteps = largeSteps ? largeSteps : input.keyHit(KEY_RIGHT) - input.keyHit(KEY_LEFT);
    const bool enter = input.keyHit(KEY_ENTER) + input.keyHit(KEY_SPACE) > 0;
    const bool remove = input.keyHit(KEY_DELETE) > 0;
    if (focus < int(shown.size())) {
        const tField& f = shown[std::size_t(focus)];
        if (keySteps) return step(f, keySteps, large, game, out);
        if (enter) return act(f, game, out);
    } else if (enter) {
        return actControl(static_cast<tControl>(focus - int(shown.size())), game, out);
    }
    if (remove) {
        for (const tField& f : shown)
            if (f.id == tFieldId::CITY_DELETE || f.id == tFieldId::FAMINE_DELETE || f.id == tFieldId::TARGET_DELETE ||
                f.id == tFieldId::LINE_DELETE)
                return act(f, game, out);
    }

    // The pointer: tabs, controls, fields, the famine bar, the lint and the map.
    hoveredField_.reset();
    hoveredControl_.reset();
    const int at = fieldAt(shown, px, py);
    if (at >= 0) hoveredField_ = at;
    for (int c = 0; c < kControlCount; ++c)
        if (controlBox(static_cast<tControl>(c)).contains(px, py)) hoveredControl_ = c;
    if (const int notches = input.wheel(); notches && at >= 0) return step(shown[std::size_t(at)], notches, large, game, out);
    if (barDrag) {
        const float t = std::round(barTime(px) * 100.0f) / 100.0f;
        if (input.held(MOUSE_LEFT)) return;
        const tDraftField field = *std::exchange(barDrag, std::nullopt) == tFieldId::FAMINE_START ? tDraftField::FAMINE_START
                                                                                                  : tDraftField::FAMINE_STOP;
        return edit({.kind = tKind::SET, .field = field, .index = famine, .value = t}, game, out);
    }
    if (dragging || layout::kMap.contains(px, py)) return updateMap(input, game, out);
    if (!input.held(MOUSE_LEFT) || input.hit(MOUSE_LEFT) == 0) return;
    for (int s = 0; s < kSectionCount; ++s)
        if (tabBox(static_cast<tSection>(s)).contains(px, py)) {
            game.music.effect(tSound::BUTTON);
            section = static_cast<tSection>(s);
            focus = 0;
            selectionsInRange();
            return;
        }
    if (hoveredControl_) {
        focus = int(shown.size()) + *hoveredControl_;
        return actControl(static_cast<tControl>(*hoveredControl_), game, out);
    }
    if (L.lint.contains(px, py) && !problems.empty()) {
        problemShown = cycled(problemShown, int(problems.size()), 1);
        return;
    }
    if (at < 0) return;
    focus = at;
    const tField& f = shown[std::size_t(at)];
    switch (f.kind) {
    case tFieldKind::CHOICE:
    case tFieldKind::NUMBER:
        // The box's left third steps back, its right third on; its middle only takes the focus.
        if (px < f.box.x + f.box.w / 3) step(f, -1, large, game, out);
        else if (px >= f.box.x + f.box.w - f.box.w / 3) step(f, 1, large, game, out);
        return;
    case tFieldKind::BAR: {
        // The famine's nearer edge follows the pointer until it is let go.
        const tDraftFamine& fam = history.draft().famines[std::size_t(famine)];
        const float t = barTime(px);
        barDrag = std::abs(t - fam.start) <= std::abs(t - fam.stop) ? tFieldId::FAMINE_START : tFieldId::FAMINE_STOP;
        return;
    }
    default: return act(f, game, out);
    }
}

void tEditorScreen::draw(tDrawLayer& g, const tGame& game) const {
    const tCatalogue& words = assets_.words();
    const tPalette& colors = assets_.colors();
    const tChapterDraft& d = history.draft();
    g.setBlend(tBlend::LIGHT);
    applyColor(g, colors.frame);
    g.setAlpha(0.8f);
    drawFrame(g, float(layout::kMap.x), float(layout::kMap.y), float(layout::kMap.w), float(layout::kMap.h));
    g.setAlpha(1.0f);

    // The map: each city where it stands (or where the pointer holds it), its present's peoples.
    if (shown_) {
        for (std::size_t k = 0; k < shown_->cities.size(); ++k) {
            tCity place = *shown_->cities[k];
            if (dragging == int(k)) place.x = float(dragX), place.y = float(dragY);
            for (const tDraftFamine& f : d.famines)
                if (f.city == int(k) + 1) map_.drawFamine(g, place);
            map_.drawCity(g, place, *place.present);
            if (int(k) == city) {
                applyColor(g, colors.accent);
                drawFrame(g, place.x - 12.0f, place.y - 12.0f, 24.0f, 24.0f);
            }
            map_.drawCityName(g, place);
        }
    }

    for (int s = 0; s < kSectionCount; ++s) {
        const bool lit = int(section) == s;
        drawBox(g, colors, tabBox(static_cast<tSection>(s)), words.tr(kSectionWords[s]), lit);
    }
    const std::vector<tField> shown = fields(game);
    for (int c = 0; c < kControlCount; ++c) {
        const tControl control = static_cast<tControl>(c);
        const bool lit = hoveredControl_ == c || focus == int(shown.size()) + c;
        const bool off = (control == tControl::UNDO && !history.canUndo()) || (control == tControl::REDO && !history.canRedo()) ||
                         (control == tControl::PUBLISH && !canPublish());
        // While publishing, its control is the cancel.
        const bool cancels = control == tControl::PUBLISH && game.publication;
        // TRANSLATORS: the publish control while the chapter is being published.
        const tText label = cancels ? words.tr("取消") : words.tr(kControlWords[c]);
        drawBox(g, colors, controlBox(control), label, lit || cancels, off && !cancels ? 0.5f : 1.0f);
    }

    for (std::size_t i = 0; i < shown.size(); ++i) {
        const tField& f = shown[i];
        const bool lit = focus == int(i) || hoveredField_ == int(i);
        if (f.kind == tFieldKind::SHOWN) {
            applyColor(g, colors.text);
            g.setAlpha(0.85f);
            g.drawText(f.words, float(f.box.x + 4), float(f.box.y + 2));
            g.setAlpha(1.0f);
            continue;
        }
        if (f.kind == tFieldKind::BAR) {
            applyColor(g, lit ? colors.accent : colors.frame);
            g.setAlpha(0.8f);
            drawFrame(g, float(f.box.x), float(f.box.y), float(f.box.w), float(f.box.h));
            // The famines of the chosen one's city, the chosen one bright.
            const int cityOf = d.famines[std::size_t(famine)].city;
            for (std::size_t k = 0; k < d.famines.size(); ++k) {
                const tDraftFamine& fam = d.famines[k];
                if (fam.city != cityOf) continue;
                applyColor(g, colors.famine);
                g.setAlpha(int(k) == famine ? 0.8f : 0.3f);
                const float x1 = barX(fam.start), x2 = barX(fam.stop);
                g.drawRect(x1, float(f.box.y + 3), std::max(1.0f, x2 - x1), float(f.box.h - 6));
            }
            // Its ends, as the planning screen's time bar names them.
            applyColor(g, colors.text);
            g.setAlpha(0.6f);
            g.drawText(words.trc("bar end", "现在"), float(f.box.x + 4), float(f.box.y + 2));
            const tText past = words.trc("bar end", "过去");
            g.drawText(past, float(f.box.x + f.box.w - 4 - g.textWidth(past)), float(f.box.y + 2));
            g.setAlpha(1.0f);
            continue;
        }
        tText text = f.words;
        if (writing && focus == int(i)) {
            // The words as written so far, the caret after them.
            const tText label = f.id == tFieldId::LINE_WORDS ? tText() : f.words.substr(0, f.words.find(u' ') + 1);
            text = label + *writing + u"_";
        }
        if (f.kind == tFieldKind::CHOICE || f.kind == tFieldKind::NUMBER) {
            applyColor(g, lit ? colors.accent : colors.text);
            g.setAlpha(0.7f);
            g.drawText(u"<", float(f.box.x + 3), float(f.box.y + 2));
            g.drawText(u">", float(f.box.x + f.box.w - 9), float(f.box.y + 2));
        }
        // Words longer than the box show their end, where writing goes on.
        if (g.textWidth(text) > f.box.w - 8) {
            while (text.size() > 1 && g.textWidth(u"…" + text) > f.box.w - 8) text.erase(0, 1);
            text = u"…" + text;
        }
        drawBox(g, colors, f.box, text, lit || (writing && focus == int(i)));
    }

    const layout::tRect& lint = L.lint;
    if (game.publication) {
        // In the lint's place while publishing: what the lab is doing, and how far it has come.
        const tLabProgress& progress = game.publication->progress();
        applyColor(g, colors.accent);
        // TRANSLATORS: the chapter editor while publishing: the checks, then the search for the par.
        g.drawText(words.tr("正在发布：检查方案、寻找标准……"), float(lint.x), float(lint.y));
        applyColor(g, colors.text);
        g.setAlpha(0.8f);
        // TRANSLATORS: how many plans the search has played so far while publishing.
        g.drawText(fill(words.tr("已试 %s 个方案"), {numberText(progress.plans)}), float(lint.x), float(lint.y + L.lintPitch));
        drawFrame(g, float(lint.x), float(lint.y + 2 * L.lintPitch), float(lint.w), 10.0f);
        if (progress.fraction >= 0.0) {
            applyColor(g, colors.accent);
            g.drawRect(float(lint.x + 1), float(lint.y + 2 * L.lintPitch + 1), float(lint.w - 2) * float(progress.fraction), 8.0f);
        }
        g.setAlpha(1.0f);
        game.hint.draw(g, colors);
        return;
    }
    // The lint: how many problems, then the one shown, wrapped.
    applyColor(g, problems.empty() ? colors.targetMet : colors.warning);
    // TRANSLATORS: the chapter editor's lint, clean and with problems (a click shows the next).
    const tText head = problems.empty() ? words.tr("检查：没有问题")
                                        : fill(words.tr("检查：%1$s 处问题，第 %2$s 处"),
                                               {numberText(long(problems.size())), numberText(problemShown + 1)});
    g.drawText(head, float(lint.x), float(lint.y));
    if (!problems.empty()) {
        applyColor(g, colors.text);
        g.setAlpha(0.9f);
        drawWrappedText(g, fromUtf8(problems[std::size_t(problemShown)]), float(lint.x), float(lint.y + L.lintPitch), lint.w,
                        1.0f);
        g.setAlpha(1.0f);
    }
    game.hint.draw(g, colors);
}
