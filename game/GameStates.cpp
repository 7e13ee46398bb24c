// The game's states in one table: hint lines, discards on entry, and the screen of each.
#include "game/GameStates.h"

#include <algorithm>
#include "game/Conversation.h"
#include "game/OptionsScreen.h"
#include "game/PlanningScreen.h"
#include "game/tBrief.h"
#include "game/tEpilogue.h"
#include "game/tLevelSelector.h"
#include "game/tTitle.h"

namespace {

using namespace gameState;

// As in gettext, N_ marks the words for the catalogue and leaves them untranslated, so the
// pointers can stand in a constexpr table. Each text names only controls of its own device; a
// device without words of its own leaves its field null and shares the mouse's and keys' line.
constexpr const char* kHintConversation = N_("点击鼠标继续；Tab键或滚轮回看；Esc键跳过");
constexpr const char* kHintConversationTouch = N_("轻点继续，右滑回看；点“跳过”跳过");
constexpr const char* kHintConversationPad = N_("Ⓐ 继续；Ⓑ 跳过");
// Dragging has no gamepad text, so hintPad keeps its null default and this line serves there too.
constexpr const char* kHintDragging = N_("拖动到另一个城市创建路线；右键取消");
constexpr const char* kHintDraggingTouch = N_("拖到另一个城市创建路线；再放一根手指取消");
// Where the button comes up decides between two outcomes, a new start time or the loss of the
// route, so the line must name both.
constexpr const char* kHintDragArrow = N_("在路线内松开鼠标设置起始时间；在路线外松开删除该路线；右键取消");
constexpr const char* kHintDragArrowTouch = N_("在路线内抬起手指设置起始时间；在路线外抬起删除该路线；再放一根手指取消");
// The readout's words explained where they first appear (a tenth of the bar is one 格), and how to
// steer off the edges the cursor snaps to or step it exactly.
constexpr const char* kHintTimebar = N_("拖动游标：“三格”是从现在往过去走了时间条十格中的三格；按住 Shift 不吸附，[ ] 微调");
// Shift and the bracket keys are left out here, since a finger has neither.
constexpr const char* kHintTimebarTouch = N_("拖动游标：“三格”是从现在往过去走了时间条十格中的三格");
constexpr const char* kHintReview = N_("稍候，正在审核论文……（Esc键跳过）");
constexpr const char* kHintReviewTouch = N_("稍候，正在审核论文……（轻点跳过）");
constexpr const char* kHintReviewPad = N_("稍候，正在审核论文……（Ⓑ 跳过）");
constexpr const char* kHintEpilogue = N_("Esc键跳过");
constexpr const char* kHintEpilogueTouch = N_("轻点继续");
constexpr const char* kHintEpiloguePad = N_("Ⓑ 跳过");
// The conversation's screen plays this state too, but Escape here goes back to the map, hence
// words apart from kHintConversation.
constexpr const char* kHintReread = N_("回看对话：滚轮或Tab键往前，点击往后；Esc键回到地图");
constexpr const char* kHintRereadTouch = N_("回看对话：右滑往前，轻点或左滑往后；点“跳过”回到地图");
constexpr const char* kHintRereadPad = N_("回看对话：LB 往前，Ⓐ 往后；Ⓑ 回到地图");
constexpr const char* kHintOptions = N_("点击更改，或用方向键选择、更改，Enter 确定；Esc键返回");
constexpr const char* kHintOptionsTouch = N_("轻点更改；点“返回”回去");
constexpr const char* kHintOptionsPad = N_("十字键选择、更改，Ⓐ 确定；Ⓑ 返回");

// Each use in the table becomes a plain function of the type tStateInfo::make asks for, so a
// Screen must derive from tScreen and be constructible from tAssets alone.
template <class Screen>
std::unique_ptr<tScreen> make(tAssets& assets) {
    return std::make_unique<Screen>(assets);
}

// tEpilogue is built from one image instead of the whole of the assets, so the template above
// cannot make it.
std::unique_ptr<tScreen> makeEpilogue(tAssets& assets) { return std::make_unique<tEpilogue>(assets.images.moru); }

// A row with a null make borrows a screen through screenOf, which must then name a row that has
// one: OUTRO gives 10, the INTRO row, whose make builds tConversation. TERMINATE names itself and
// has none, which ends the frame loop. The three drag rows discard nothing, because a drag starts
// with the button held and discarding the mouse would make it read as up. Designated initialisers
// must follow the order of the fields in tStateInfo.
constexpr tStateInfo kStates[] = {
    {.state = TITLEMENU, .name = "TITLEMENU", .hint = nullptr, .hintOnEntry = false, .discardsKeys = false,
     .discardsMouse = false, .make = make<tTitle>, .screenOf = TITLEMENU},
    {.state = NORMAL, .name = "NORMAL", .hint = nullptr, .hintOnEntry = false, .discardsKeys = true,
     .discardsMouse = true, .make = make<tPlanningScreen>, .screenOf = NORMAL},
    {.state = DRAGGING, .name = "DRAGGING", .hint = kHintDragging, .hintOnEntry = true, .discardsKeys = false,
     .discardsMouse = false, .make = nullptr, .screenOf = NORMAL, .hintTouch = kHintDraggingTouch},
    {.state = DRAGARROW, .name = "DRAGARROW", .hint = kHintDragArrow, .hintOnEntry = true, .discardsKeys = false,
     .discardsMouse = false, .make = nullptr, .screenOf = NORMAL, .hintTouch = kHintDragArrowTouch},
    {.state = DRAGTIMEBAR, .name = "DRAGTIMEBAR", .hint = kHintTimebar, .hintOnEntry = true, .discardsKeys = false,
     .discardsMouse = false, .make = nullptr, .screenOf = NORMAL, .hintTouch = kHintTimebarTouch},
    {.state = REVIEW, .name = "REVIEW", .hint = kHintReview, .hintOnEntry = false, .discardsKeys = false,
     .discardsMouse = true, .make = nullptr, .screenOf = NORMAL, .hintTouch = kHintReviewTouch, .hintPad = kHintReviewPad},
    {.state = BRIEFPANEL, .name = "BRIEFPANEL", .hint = nullptr, .hintOnEntry = false, .discardsKeys = true,
     .discardsMouse = true, .make = make<tBrief>, .screenOf = BRIEFPANEL},
    {.state = SELECTLEVEL, .name = "SELECTLEVEL", .hint = nullptr, .hintOnEntry = false, .discardsKeys = true,
     .discardsMouse = false, .make = make<tLevelSelector>, .screenOf = SELECTLEVEL},
    {.state = INTRO, .name = "INTRO", .hint = kHintConversation, .hintOnEntry = false, .discardsKeys = true,
     .discardsMouse = true, .make = make<tConversation>, .screenOf = INTRO, .hintTouch = kHintConversationTouch,
     .hintPad = kHintConversationPad},
    {.state = OUTRO, .name = "OUTRO", .hint = kHintConversation, .hintOnEntry = false, .discardsKeys = true,
     .discardsMouse = true, .make = nullptr, .screenOf = INTRO, .hintTouch = kHintConversationTouch,
     .hintPad = kHintConversationPad},
    {.state = EPILOGUE, .name = "EPILOGUE", .hint = kHintEpilogue, .hintOnEntry = true, .discardsKeys = true,
     .discardsMouse = true, .make = makeEpilogue, .screenOf = EPILOGUE, .hintTouch = kHintEpilogueTouch,
     .hintPad = kHintEpiloguePad},
    {.state = OPTIONS, .name = "OPTIONS", .hint = kHintOptions, .hintOnEntry = false, .discardsKeys = true,
     .discardsMouse = true, .make = make<tOptionsScreen>, .screenOf = OPTIONS, .hintTouch = kHintOptionsTouch,
     .hintPad = kHintOptionsPad},
    {.state = REREAD, .name = "REREAD", .hint = kHintReread, .hintOnEntry = false, .discardsKeys = true,
     .discardsMouse = true, .make = nullptr, .screenOf = INTRO, .hintTouch = kHintRereadTouch, .hintPad = kHintRereadPad},
    {.state = TERMINATE, .name = "TERMINATE", .hint = nullptr, .hintOnEntry = false, .discardsKeys = false,
     .discardsMouse = false, .make = nullptr, .screenOf = TERMINATE},
};

}  // namespace

// The span views a constant array that lives as long as the program, so callers may keep it.
std::span<const tStateInfo> gameStates() { return kStates; }

const tStateInfo* stateInfo(int state) {
    // Searched by number because numbers are not positions: INTRO is 10 but stands at index 8, and
    // TERMINATE is -1.
    const auto* found = std::find_if(std::begin(kStates), std::end(kStates),
                                     [state](const tStateInfo& info) { return info.state == state; });
    // The pointer leads into the table itself and is not the caller's to free. A number without a
    // row gives null, which tGame::draw tests before using the entry.
    return found == std::end(kStates) ? nullptr : found;
}
