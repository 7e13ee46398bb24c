// What each version of the recorded input brought: a replay plays a recording under the version it
// was made with, so that every run replays as it was played.
#pragma once

// 1: the first; 2: the language recorded.
// 3: the time cursor snaps and steps by [ and ]; Shift held is recorded.
// 4: the plan strip under the time bar answers the pointer and the wheel; a press skips the review;
//    the run's settings that change what it does (reduced motion, text speed, keys) are recorded;
//    the planning screen is played by keys alone (arrows, Tab, Enter and the route keys); a
//    finger is told from the mouse (no pointer drawn, a route by two taps, two-finger tap undoes);
//    the conversation's 跳过 and the brief panel's 提示 controls answer a press.
// 5: plans are shared: Ctrl+V pastes a plan code on the planning screen (the text pasted is
//    recorded), Ctrl+C and the 复制代码 controls of the brief panel and the review copy one.
// 6: a finger in a conversation acts when lifted: a tap moves on, a swipe to the right reads back
//    and one to the left forward again.
// 7: a gamepad does all: it acts on the route chosen (RT chooses the focused city's next): Ⓐ closes
//    it at the cursor, Ⓧ removes it, Ⓨ reopens it; Escape (Ⓑ) lets a chosen route go before it opens
//    the menu; LB reads a conversation back; the selection's arrows (the d-pad) choose a chapter.
// 8: the chapter editor, reached from the title: the text typed (an input method's words too) is
//    recorded, and Delete is a key.
// 9: the display's shape is recorded: a small wide screen plays in the small layout, one held
//    upright asks to be turned and takes no press.
inline constexpr int kInputVersion = 9;
inline constexpr int kFirstSnappingInput = 3;
inline constexpr int kFirstPlanStripInput = 4;
inline constexpr int kFirstReviewSkipInput = 4;
inline constexpr int kFirstKeyboardInput = 4;
inline constexpr int kFirstTouchInput = 4;
inline constexpr int kFirstShareInput = 5;
inline constexpr int kFirstSwipeInput = 6;
inline constexpr int kFirstWholePadInput = 7;
inline constexpr int kFirstEditorInput = 8;
inline constexpr int kFirstShapeInput = 9;
