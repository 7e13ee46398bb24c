// The brief panel: chapter number, targets, and continue / retry / exit.
#pragma once
#include "game/KeyBindings.h"
#include <vector>
#include "game/OptionsScreen.h"
#include "game/Screen.h"
#include "game/tPolledInput.h"
#include "model/tLevel.h"
#include "sim/TargetReading.h"
#include "ui/Layout.h"
#include "ui/Paint.h"
#include "ui/tButton.h"

class Simulation;

struct tBrief final : tScreen {
    enum class tPressed { NONE, RETRY, CONTINUE, EXIT };

    tButtonRef buttonReset;
    tButtonRef buttonContinue;
    tButtonRef buttonExit;
    int x = layout::kBrief.x, y = layout::kBrief.y;
    int w = layout::kBrief.w, h = layout::kBrief.h;
    bool visible = true;
    // Retry was pressed once on a plan that is not empty: a second press empties it.
    bool retryAsked = false;
    tTextControl options{layout::kBriefOptions};
    tTextControl copyCode{layout::kBriefCopyControl, N_("复制代码")};
    // The hint, for a finger or a mouse as much as the H key.
    tTextControl hintControl{layout::kBriefHint, N_("提示")};

    explicit tBrief(const tAssets& assets);
    void useLayout(const layout::tLayout& chosen) override;
    // The buttons' images in the assets' language (after the title's language control).
    void relabel() override;
    // What the player pressed this frame. Retry empties the plan, so with work in the plan
    // (`planHasWork`) the first press only asks, and the hint line says so (hintLine).
    tPressed update(tPolledInput& input, bool planHasWork, const tKeyBindings& keys = defaultKeyBindings());
    // The hint line this panel asks for (a message of the game's catalogue), or null.
    const char* hintLine() const;
    // The panel for chapter `chapter` with its targets where the plan leaves them.
    void draw(tDrawLayer& g, const tLevel* level, int chapter, const std::vector<tTargetReading>& readings) const;
    void setVisible(bool v, bool full);

    // The screen: H leaves for the map and its hint, O opens the options.
    void update(tPolledInput& input, const tGame& game, tRequests& out) override;
    void draw(tDrawLayer& g, const tGame& game) const override;

private:
    const tAssets& assets_;
};

// Where each of the chapter's targets stands under the current plan, in the chapter's order.
std::vector<tTargetReading> readTargets(const tLevel* level, const Simulation& sim);
// The same targets read at the slice of `time` instead of the far past: how they light up as a
// plan's picture sweeps into the past.
std::vector<tTargetReading> readTargetsAt(const tLevel* level, const Simulation& sim, float time);
// "目标 met/all" at the right end of the hint strip, so the planning screen shows how close the plan is.
void drawTargetCount(tDrawLayer& g, const tCatalogue& words, const tPalette& colors, const std::vector<tTargetReading>& readings,
                     const layout::tLayout& at = layout::kDesktop);
// "4 条路线 · 标准 3" in the same place: the plan's routes beside the chapter's par (none when 0).
tText routesAgainstPar(const tCatalogue& words, int routes, int par);
void drawRoutesAgainstPar(tDrawLayer& g, const tCatalogue& words, const tPalette& colors, int routes, int par,
                          const layout::tLayout& at = layout::kDesktop);
