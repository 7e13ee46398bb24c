// The keyboard's actions, their default keys and the keys' names.
#include "game/KeyBindings.h"

#include <algorithm>

namespace {

// One row per action: the name written to settings and recordings, the default key and the words
// for the options screen. Changing a name makes actionNamed miss the bindings stored under the old
// one.
struct tActionInfo {
    tAction action;
    std::string_view name;
    int key;
    const char* words;
};
// Rows must stand in tAction's order, because infoOf takes the action's value as the index. The
// assertion below checks the number of rows, not their order.
constexpr tActionInfo kActions[] = {
    {tAction::CONTINUE, "continue", KEY_SPACE, N_("继续对话")},
    {tAction::SKIP, "skip", KEY_ESCAPE, N_("跳过、返回、菜单")},
    {tAction::READ_BACK, "read-back", KEY_TAB, N_("回看上一句")},
    {tAction::HINT, "hint", KEY_H, N_("提示")},
    {tAction::UNDO, "undo", KEY_Z | KEY_CTRL, N_("撤销")},
    {tAction::REDO, "redo", KEY_Y | KEY_CTRL, N_("重做")},
    {tAction::STEP_PRESENT, "step-present", KEY_LEFT_BRACKET, N_("时间往现在微调")},
    {tAction::STEP_PAST, "step-past", KEY_RIGHT_BRACKET, N_("时间往过去微调")},
    {tAction::MUTE, "mute", KEY_M, N_("静音开关")},
    {tAction::LOUDER, "louder", KEY_EQUALS, N_("音乐大声些")},
    {tAction::SOFTER, "softer", KEY_MINUS, N_("音乐小声些")},
    {tAction::LANGUAGE, "language", KEY_L, N_("换语言")},
    {tAction::OPTIONS, "options", KEY_O, N_("选项")},
    {tAction::NEXT_ROUTE, "next-route", 'r', N_("选这座城的下一条路线")},
    {tAction::CLOSE_ROUTE, "close-route", 'c', N_("在时间点关闭选中的路线")},
    {tAction::REMOVE_ROUTE, "remove-route", 'x', N_("删除选中的路线")},
    {tAction::REOPEN_ROUTE, "reopen-route", 'v', N_("重新打开选中的路线")},
    {tAction::PIN, "pin", 'p', N_("固定或放开这座城")},
    {tAction::SUBMIT, "submit", 's', N_("提交")},
};
static_assert(std::size(kActions) == kActionCount);

const tActionInfo& infoOf(tAction action) { return kActions[static_cast<std::size_t>(action)]; }

}  // namespace

tKeyBindings defaultKeyBindings() {
    tKeyBindings keys;
    // Placed by the row's action, so each slot matches what tKeyBindings::of reads.
    for (const tActionInfo& info : kActions) keys.keys[static_cast<std::size_t>(info.action)] = info.key;
    return keys;
}

void tKeyBindings::bind(tAction action, int key) {
    // The old key is read before anything is overwritten, since it goes to the action that loses
    // `key`. With undo on Ctrl+Z and redo on Ctrl+Y, binding undo to Ctrl+Y leaves redo on Ctrl+Z.
    // Binding a key to its own action changes nothing.
    const int old = of(action);
    for (int& other : keys)
        if (other == key) other = old;
    keys[static_cast<std::size_t>(action)] = key;
}

int actionHit(tPolledInput& input, const tKeyBindings& keys, tAction action) {
    const int key = keys.of(action);
    int presses = 0;
    // Keys that always act too, whatever is bound, unless bound to another action.
    auto also = [&](int fixed) {
        // The search includes the action's own binding, so Escape bound to SKIP is counted once,
        // by the last line, not twice. The match is on the whole code with its modifiers:
        // Ctrl+Enter bound somewhere does not stop plain Enter.
        if (std::find(keys.keys.begin(), keys.keys.end(), fixed) == keys.keys.end()) presses += input.keyHit(fixed);
    };
    switch (action) {
    case tAction::CONTINUE: also(KEY_ENTER); break;
    case tAction::SKIP: also(KEY_ESCAPE); break;
    case tAction::LOUDER: also(KEY_PAD_PLUS); break;
    case tAction::SOFTER: also(KEY_PAD_MINUS); break;
    case tAction::REDO:
        // With redo itself on Z, with or without Ctrl, the fixed Ctrl+Shift+Z is left out.
        if ((key & KEY_CODE_MASK) != KEY_Z) also(KEY_Z | KEY_CTRL | KEY_SHIFT);
        also(KEY_PAD_Y);
        break;
    case tAction::UNDO:
        also(KEY_PAD_X);
        also(KEY_TWO_FINGER_TAP);
        break;
    case tAction::HINT: also(KEY_PAD_BACK); break;
    case tAction::NEXT_ROUTE: also(KEY_PAD_RIGHT_TRIGGER); break;
    default: break;
    }
    // A key bound with Ctrl counts only presses with Ctrl alone, so Ctrl+Shift+Z stays redo's.
    return presses + input.keyHit(key);
}

std::string_view actionName(tAction action) { return infoOf(action).name; }

std::optional<tAction> actionNamed(std::string_view name) {
    for (const tActionInfo& info : kActions)
        if (info.name == name) return info.action;
    // Names are matched exactly, so an unknown or differently cased one gives no action.
    return std::nullopt;
}

bool bindableKey(int key) {
    // A bit beyond the key code and Ctrl, such as Shift, refuses the key.
    if (key & ~(KEY_CODE_MASK | KEY_CTRL)) return false;
    const int code = key & KEY_CODE_MASK;
    // Letters are held by their lower-case codes, so 'a' (97) passes and 'A' (65) does not. The
    // last range relies on the numbering of the key constants: a code added between KEY_PAD_MINUS
    // and KEY_BACKSPACE becomes bindable.
    return (code > 32 && code < 127 && !(code >= 'A' && code <= 'Z')) || code == KEY_TAB || code == KEY_SPACE ||
           code == KEY_ESCAPE || code == KEY_ENTER || (code >= KEY_PAD_MINUS && code <= KEY_BACKSPACE);
}

tText actionWords(tAction action, const tCatalogue& words) { return words.tr(infoOf(action).words); }

tText keyWords(int key, const tCatalogue& words) {
    const int code = key & KEY_CODE_MASK;
    tText name;
    // A pad's buttons as the pad shows them: the face buttons are the font's circled capitals.
    if (key & KEY_FROM_PAD || (code >= KEY_PAD_X && code <= KEY_PAD_BACK) || code == KEY_PAD_LEFT_TRIGGER ||
        code == KEY_PAD_RIGHT_TRIGGER) {
        // KEY_FROM_PAD tells the two sources of one code apart: Enter from a pad reads Ⓐ, from the
        // keyboard "Enter". These names return at once, without the Ctrl prefix; a code with no
        // case here goes on to the keyboard's names.
        switch (code) {
        case KEY_ENTER: return u"Ⓐ";
        case KEY_ESCAPE: return u"Ⓑ";
        case KEY_PAD_X: return u"Ⓧ";
        case KEY_PAD_Y: return u"Ⓨ";
        case KEY_PAD_LEFT_SHOULDER: return u"LB";
        case KEY_PAD_RIGHT_SHOULDER: return u"RB";
        case KEY_PAD_LEFT_TRIGGER: return u"LT";
        case KEY_PAD_RIGHT_TRIGGER: return u"RT";
        case KEY_PAD_BACK: return u"Back";
        case KEY_UP: case KEY_DOWN: case KEY_LEFT: case KEY_RIGHT: return words.tr("十字键");
        default: break;
        }
    }
    switch (code) {
    // TRANSLATORS: names of keys on the options screen's list of keys.
    case KEY_TAB: name = u"Tab"; break;
    case KEY_SPACE: name = words.tr("空格"); break;
    case KEY_ESCAPE: name = u"Esc"; break;
    case KEY_ENTER: name = u"Enter"; break;
    case KEY_BACKSPACE: name = u"Backspace"; break;
    case KEY_PAD_MINUS: name = words.tr("小键盘 −"); break;
    case KEY_PAD_PLUS: name = words.tr("小键盘 +"); break;
    case KEY_UP: name = u"↑"; break;
    case KEY_DOWN: name = u"↓"; break;
    case KEY_LEFT: name = u"←"; break;
    case KEY_RIGHT: name = u"→"; break;
    default:
        // Letters are shown as capitals: 'h' is 104 - 97 + 65 = 72, 'H'. A code that matches
        // nothing leaves the name empty.
        if (code >= 'a' && code <= 'z') name = tText(1, static_cast<char16_t>(code - 'a' + 'A'));
        else if (code > 32 && code < 127) name = tText(1, static_cast<char16_t>(code));
        break;
    }
    return (key & KEY_CTRL) ? u"Ctrl+" + name : name;
}
