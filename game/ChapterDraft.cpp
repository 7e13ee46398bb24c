// A chapter draft made into the chapter the game plays, and the named behaviours.
#include "game/ChapterDraft.h"

#include "model/Catalogue.h"

// Turns the plain values an author edits into a level the game can play, and matches a people's
// numbers to the named presets. Every call of toLevel builds new cities, profiles, famines and
// targets from the draft, so a later edit does not reach a level already made. The preset table is
// built once, at first use; presetOf searches it, and a new draft takes its first entry as the
// behaviour of both peoples.
const std::array<tBehaviourPreset, kBehaviourPresetCount>& behaviourPresets() {
    // TRANSLATORS: the named behaviours an author chooses a people's from in the chapter editor.
    static const std::array<tBehaviourPreset, kBehaviourPresetCount> presets = {{
        {N_("安居"), {0.0f, 1.0f, 600.0f}},
        {N_("慢行"), {0.0f, 1.0f, 300.0f}},
        {N_("远走"), {0.0f, 1.0f, 1000.0f}},
        {N_("好斗"), {0.005f, 1.0f, 700.0f}},
        {N_("衰落"), {0.0f, 0.997f, 500.0f}},
    }};
    return presets;
}

int presetOf(const tProfile& profile) {
    const auto& presets = behaviourPresets();
    for (int k = 0; k < kBehaviourPresetCount; ++k) {
        const tProfile& p = presets[std::size_t(k)].profile;
        // Compared exactly, without tolerance: {0, 1, 300} gives 1, while the same numbers with a
        // migration of 301 give -1.
        if (p.aggression == profile.aggression && p.mortality == profile.mortality && p.migration == profile.migration)
            return k;
    }
    return -1;
}

namespace {
// Compares field by field, as presetOf does: a field added to tProfile must be added in both
// places, or profiles that differ in it count as equal.
bool sameProfile(const tProfile& a, const tProfile& b) {
    return a.aggression == b.aggression && a.mortality == b.mortality && a.migration == b.migration;
}
}  // namespace

bool tChapterDraft::operator==(const tChapterDraft& o) const {
    // Written out by hand, so a new member of the draft must be added here or a change to it goes
    // unnoticed.
    return title == o.title && cities == o.cities && famines == o.famines && targets == o.targets && carriesOurs == o.carriesOurs &&
           carriesTheirs == o.carriesTheirs && carriesBoth == o.carriesBoth && sameProfile(ours, o.ours) &&
           sameProfile(theirs, o.theirs) && intro == o.intro && outro == o.outro;
}

tLevelRef tChapterDraft::toLevel(tLanguage language) const {
    auto level = std::make_shared<tLevel>();
    level->title = title;
    for (const tDraftCity& c : cities) {
        auto city = std::make_shared<tCity>();
        const tText& own = c.name[std::size_t(language)];
        // Set before the shown name, which falls back on it: a city without an English name shows
        // its Chinese one in English, while englishName stays empty.
        city->writtenName = c.name[std::size_t(tLanguage::zh)];
        city->name = own.empty() ? city->writtenName : own;
        city->englishName = c.name[std::size_t(tLanguage::en)];
        city->x = float(c.x);
        city->y = float(c.y);
        city->present = std::make_shared<tPopulation>(tPopulation{c.ours, c.theirs});
        level->cities.push_back(city);
    }
    level->ourProfile = std::make_shared<tProfile>(ours);
    level->otherProfile = std::make_shared<tProfile>(theirs);
    for (const tDraftFamine& f : famines)
        level->famines.push_back(std::make_shared<tFamine>(tFamine{f.start, f.stop, f.rate, f.city}));
    for (const tDraftTarget& t : targets) {
        auto target = std::make_shared<tWinCond>();
        // A plain pointer back to the level that owns the target: it does not keep the level
        // alive, and a shared one would make a cycle that is never freed.
        target->level = level.get();
        target->cityId = t.city;
        target->peopleId = t.people;
        target->condType = t.above ? 1 : 0;
        target->number = t.amount;
        level->winConds.push_back(target);
    }
    level->arrowOUR = carriesOurs;
    level->arrowOTHER = carriesTheirs;
    level->arrowBOTH = carriesBoth;
    for (const tDraftLine& line : intro) level->intro->addWord(line.speaker, line.words);
    for (const tDraftLine& line : outro) level->outro->addWord(line.speaker, line.words);
    return level;
}

// The target is not met at the start: city 1 holds 0.2 million of the first people and needs 0.8,
// while city 2 has 1.0 million to send.
tChapterDraft startingDraft() {
    tChapterDraft draft;
    draft.cities = {
        {.name = {u"东城", u"Eastgate"}, .x = 180, .y = 130, .ours = 0.2f, .theirs = 0.5f},
        {.name = {u"西岭", u"Westridge"}, .x = 440, .y = 200, .ours = 1.0f, .theirs = 0.3f},
    };
    draft.targets = {{.city = 1, .people = 1, .above = true, .amount = 0.8f}};
    return draft;
}
