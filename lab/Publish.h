// Publishing a chapter: only with a winning plan of its author's, checked, and with the par the
// lab finds from that plan recorded in the chapter's file.
#pragma once
#include <optional>
#include <string>
#include <vector>
#include "lab/LabJob.h"
#include "lab/Margin.h"
#include "lab/Par.h"
#include "platform/api/DrawLayer.h"

struct PublishOptions {
    double searchBudget = 10.0;  // seconds of processor time for each route count the par search tries
    // Wall-clock seconds for the proof that no fewer routes win; past it the par is "at least".
    double proofBudget = 60.0;
    int threads = 1;
};

struct Publication {
    bool published = false;
    // Why the chapter was not published, one line each: what the lint found, the targets the
    // author's plan misses (in the brief panel's words), a plan that cannot be played.
    std::vector<std::string> refusals;
    std::optional<MarginReport> margins;  // how forgiving the author's plan is, when it could be played
    ParResult par;
    tLevelRef chapter;  // as published, read back from `file`
    std::string file;   // the chapter file, as data
    // A bound of the control that stopped the work (a cancel among them): nothing is published.
    tLabStop stoppedBy = tLabStop::none;
};

// The lint (the chapter's text as it stands), the plan played (it must win), its margins, then the
// par search from it; the chapter then carries its par, what was proved of it and the fingerprint
// it was proved on, and, when it has hints to go with them, the par plan as its ghost routes.
// `font` must outlive the job. The job pauses often and reports each stage.
tLabJob<Publication> publishJob(tLevelRef level, Plan plan, const tFont& font, PublishOptions options);
Publication publishChapter(const tLevelRef& level, const Plan& plan, const tFont& font,
                           const PublishOptions& options = {}, const tLabControl& control = {});

// The par as a player reads it: "par 3, proved" or "par 3, at least 2"; empty when never published.
std::string parWords(const tChapterPar& par);
// The author's plan's margins in a line: its narrowest time window and its tightest target.
std::string marginWords(const MarginReport& report);
