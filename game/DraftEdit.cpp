// The editor's commands carried out on a draft, and the history of them that undo and redo walk.
#include "game/DraftEdit.h"

#include <algorithm>
#include <cmath>
#include "model/Catalogue.h"
#include "ui/Layout.h"

namespace {

using tKind = tDraftEdit::tKind;

// A city's square stays whole on the map.
int onMapX(int x) {
    // The square reaches kCitySquareHalf to each side of its centre, and the map's last column is
    // x + w - 1. On a map starting at 0 and 100 wide, with a half of 4, the centre is held to
    // 4..95.
    return std::clamp(x, layout::kMap.x + layout::kCitySquareHalf, layout::kMap.x + layout::kMap.w - layout::kCitySquareHalf - 1);
}
int onMapY(int y) {
    return std::clamp(y, layout::kMap.y + layout::kCitySquareHalf, layout::kMap.y + layout::kMap.h - layout::kCitySquareHalf - 1);
}
// NaN and the infinities become 0 before any clamp or rounding: NaN would pass through std::clamp,
// and as it never equals itself, assign would report a change each time. Plus infinity thus lands
// on 0, not on an upper bound.
float finite(float v) { return std::isfinite(v) ? v : 0.0f; }
float time01(float v) { return std::clamp(finite(v), 0.0f, 1.0f); }
float amount(float v) { return std::clamp(finite(v), 0.0f, 1000.0f); }

template <class T>
T* entry(std::vector<T>& list, int index) {
    return index >= 0 && index < int(list.size()) ? &list[std::size_t(index)] : nullptr;
}

// Says whether the value differed, and the refusal of edits that change nothing rests on this
// answer. Callers clamp first, so an amount of 1500 on a city already at 1000 is no change.
template <class T>
bool assign(T& place, T value) {
    if (place == value) return false;
    place = value;
    return true;
}

bool setField(tChapterDraft& d, const tDraftEdit& e) {
    const float v = e.value;
    const int cityCount = int(d.cities.size());
    // Whole numbers travel in the float value and are rounded to the nearest: 2.6 picks city 3.
    const int n = int(std::lround(finite(v)));
    switch (e.field) {
    case tDraftField::CITY_X:
    case tDraftField::CITY_Y:
    case tDraftField::CITY_OURS:
    case tDraftField::CITY_THEIRS: {
        tDraftCity* c = entry(d.cities, e.index);
        if (!c) return false;
        if (e.field == tDraftField::CITY_X) return assign(c->x, onMapX(n));
        if (e.field == tDraftField::CITY_Y) return assign(c->y, onMapY(n));
        return assign(e.field == tDraftField::CITY_OURS ? c->ours : c->theirs, amount(v));
    }
    case tDraftField::FAMINE_CITY:
    case tDraftField::FAMINE_START:
    case tDraftField::FAMINE_STOP:
    case tDraftField::FAMINE_RATE: {
        tDraftFamine* f = entry(d.famines, e.index);
        if (!f) return false;
        switch (e.field) {
        // City numbers count from 1, so number 1 is cities[0]. A number out of range is refused,
        // not clamped, and 0 is refused because a famine needs one city.
        case tDraftField::FAMINE_CITY: return n >= 1 && n <= cityCount && assign(f->city, n);
        // A famine's start stays at or before its stop: moving one edge past the other takes it along.
        case tDraftField::FAMINE_START: {
            const float t = time01(v);
            // The first write has its own statement because || would skip the second once the
            // first had changed something. With 0.2 to 0.5, a start of 0.7 gives 0.7 to 0.7; a
            // start of 0.3 leaves the stop at 0.5.
            const bool changed = assign(f->start, t);
            return assign(f->stop, std::max(f->stop, t)) || changed;
        }
        case tDraftField::FAMINE_STOP: {
            const float t = time01(v);
            const bool changed = assign(f->stop, t);
            return assign(f->start, std::min(f->start, t)) || changed;
        }
        default: return assign(f->rate, std::clamp(finite(v), 0.0f, 1.0f));
        }
    }
    case tDraftField::TARGET_CITY:
    case tDraftField::TARGET_PEOPLE:
    case tDraftField::TARGET_ABOVE:
    case tDraftField::TARGET_AMOUNT: {
        tDraftTarget* t = entry(d.targets, e.index);
        if (!t) return false;
        switch (e.field) {
        // Unlike a famine's city, 0 is allowed and means every city together.
        case tDraftField::TARGET_CITY: return n >= 0 && n <= cityCount && assign(t->city, n);
        case tDraftField::TARGET_PEOPLE: return (n == 1 || n == 2) && assign(t->people, n);
        case tDraftField::TARGET_ABOVE: return assign(t->above, v != 0.0f);
        default: return assign(t->amount, amount(v));
        }
    }
    case tDraftField::CARRIES_OURS: return assign(d.carriesOurs, v != 0.0f);
    case tDraftField::CARRIES_THEIRS: return assign(d.carriesTheirs, v != 0.0f);
    case tDraftField::CARRIES_BOTH: return assign(d.carriesBoth, v != 0.0f);
    case tDraftField::AGGRESSION:
    case tDraftField::MORTALITY:
    case tDraftField::MIGRATION: {
        if (e.index != 0 && e.index != 1) return false;
        tProfile& p = e.index == 0 ? d.ours : d.theirs;
        if (e.field == tDraftField::AGGRESSION) return assign(p.aggression, std::clamp(finite(v), -0.1f, 0.1f));
        // A value that is not finite turns into 0 and so ends at the lower bound, 0.9.
        if (e.field == tDraftField::MORTALITY) return assign(p.mortality, std::clamp(finite(v), 0.9f, 1.0f));
        return assign(p.migration, std::clamp(finite(v), 0.0f, 5000.0f));
    }
    case tDraftField::INTRO_SPEAKER:
    case tDraftField::OUTRO_SPEAKER: {
        tDraftLine* line = entry(e.field == tDraftField::INTRO_SPEAKER ? d.intro : d.outro, e.index);
        return line && (n == 1 || n == 2) && assign(line->speaker, n);
    }
    }
    return false;
}

// A city deleted: its famines and its targets go with it, and the later cities' numbers move down.
bool deleteCity(tChapterDraft& d, int index) {
    if (!entry(d.cities, index)) return false;
    const int number = index + 1;
    d.cities.erase(d.cities.begin() + index);
    // Entries of the deleted city must go before the renumbering, or those of the next city would
    // take its number and be erased too. Deleting city 2 of 3 drops what names 2 and turns 3 into
    // 2. Targets with city 0 match neither test and stay.
    std::erase_if(d.famines, [&](const tDraftFamine& f) { return f.city == number; });
    std::erase_if(d.targets, [&](const tDraftTarget& t) { return t.city == number; });
    for (tDraftFamine& f : d.famines)
        if (f.city > number) --f.city;
    for (tDraftTarget& t : d.targets)
        if (t.city > number) --t.city;
    return true;
}

// Null for the lists that hold no spoken lines, which is how WORDS refuses them; ADD and DELETE
// call it only for INTRO or OUTRO.
std::vector<tDraftLine>* linesOf(tChapterDraft& d, tDraftList list) {
    return list == tDraftList::INTRO ? &d.intro : list == tDraftList::OUTRO ? &d.outro : nullptr;
}

}  // namespace

bool applyDraftEdit(tChapterDraft& d, const tDraftEdit& e) {
    switch (e.kind) {
    case tKind::SET: return setField(d, e);
    case tKind::MOVE: {
        tDraftCity* c = entry(d.cities, e.index);
        if (!c) return false;
        const bool moved = assign(c->x, onMapX(e.x));
        return assign(c->y, onMapY(e.y)) || moved;
    }
    case tKind::RENAME: {
        tDraftCity* c = entry(d.cities, e.index);
        // Every city keeps a Chinese name: the chapter's own, which the others fall back on.
        if (!c || (e.language == tLanguage::zh && e.text.empty())) return false;
        return assign(c->name[std::size_t(e.language)], e.text);
    }
    case tKind::WORDS: {
        std::vector<tDraftLine>* lines = linesOf(d, e.list);
        tDraftLine* line = lines ? entry(*lines, e.index) : nullptr;
        return line && assign(line->words, e.text);
    }
    case tKind::ADD:
        switch (e.list) {
        case tDraftList::CITIES: {
            const tText number = numberText(long(d.cities.size()) + 1);
            d.cities.push_back({.name = {u"城" + number, u"Town " + number}, .x = onMapX(e.x), .y = onMapY(e.y)});
            return true;
        }
        case tDraftList::FAMINES:
            // A famine must name a city, so none can be added while there are no cities;
            // deleteCity keeps the same rule by removing a city's famines.
            if (d.cities.empty()) return false;
            d.famines.push_back({});
            return true;
        case tDraftList::TARGETS: d.targets.push_back({}); return true;
        case tDraftList::INTRO:
        case tDraftList::OUTRO: {
            std::vector<tDraftLine>& lines = *linesOf(d, e.list);
            // Speakers take turns unless the author says otherwise.
            lines.push_back({.speaker = lines.empty() || lines.back().speaker == 2 ? 1 : 2, .words = {}});
            return true;
        }
        }
        return false;
    case tKind::DELETE:
        switch (e.list) {
        case tDraftList::CITIES: return deleteCity(d, e.index);
        case tDraftList::FAMINES:
            if (!entry(d.famines, e.index)) return false;
            d.famines.erase(d.famines.begin() + e.index);
            return true;
        case tDraftList::TARGETS:
            if (!entry(d.targets, e.index)) return false;
            d.targets.erase(d.targets.begin() + e.index);
            return true;
        case tDraftList::INTRO:
        case tDraftList::OUTRO: {
            std::vector<tDraftLine>& lines = *linesOf(d, e.list);
            if (!entry(lines, e.index)) return false;
            lines.erase(lines.begin() + e.index);
            return true;
        }
        }
        return false;
    case tKind::TITLE: return assign(d.title, e.text);
    case tKind::PRESET: {
        const int k = int(std::lround(finite(e.value)));
        if ((e.index != 0 && e.index != 1) || k < 0 || k >= kBehaviourPresetCount) return false;
        tProfile& p = e.index == 0 ? d.ours : d.theirs;
        const tProfile& preset = behaviourPresets()[std::size_t(k)].profile;
        // Choosing the preset a people already has counts as no change. Otherwise the whole
        // profile is replaced, including numbers set one by one.
        if (presetOf(p) == k) return false;
        p = preset;
        return true;
    }
    }
    return false;
}

// A refused edit returns before the history is touched, so redo stays available.
bool tDraftHistory::apply(const tDraftEdit& edit) {
    if (!applyDraftEdit(now_, edit)) return false;
    done_.push_back(edit);
    // The undone edits followed a draft that this edit has now replaced, so they could no longer
    // be replayed as made.
    undone_.clear();
    ++revision_;
    return true;
}

bool tDraftHistory::undo() {
    if (done_.empty()) return false;
    // Copied across before the pop destroys it; the last edit undone is the first that redo takes
    // back.
    undone_.push_back(done_.back());
    done_.pop_back();
    // The draft is the start with the kept commands: undo plays them again rather than reversing one.
    now_ = start_;
    // Replaying from start_ meets each edit with the same draft it first changed, so the results
    // go unchecked. This needs applyDraftEdit to give the same result each time; the cost grows
    // with the number of kept edits.
    for (const tDraftEdit& edit : done_) applyDraftEdit(now_, edit);
    // Revisions only go up: an undo followed by a redo restores the draft but leaves the number
    // two higher, so anything recorded for the old number stays outdated.
    ++revision_;
    return true;
}

bool tDraftHistory::redo() {
    if (undone_.empty()) return false;
    // The draft is as it was before this edit, since apply empties undone_ whenever it keeps
    // another one, so the edit takes effect again.
    applyDraftEdit(now_, undone_.back());
    done_.push_back(undone_.back());
    undone_.pop_back();
    ++revision_;
    return true;
}
