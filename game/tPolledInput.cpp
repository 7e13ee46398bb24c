// Frame records folded into the polled model that the screens query.
#include "game/tPolledInput.h"

namespace {

int slotOf(int button) { return button == MOUSE_LEFT || button == MOUSE_RIGHT ? button : 0; }

// Counts waiting to be taken stay within what screens may add up: a source that reports absurd
// numbers (a damaged device or recording) cannot make a sum of counts overflow.
constexpr int kMostPending = 1 << 16;

int addCapped(int count, int more) {
    const long sum = long(count) + long(more);
    return int(sum > kMostPending ? kMostPending : sum < -kMostPending ? -kMostPending : sum);
}

}  // namespace

void tPolledInput::feed(const tFrameInput& frame) {
    const bool moved = frame.pointerX != frame_.pointerX || frame.pointerY != frame_.pointerY;
    if (moved || frame.leftPresses > 0 || frame.rightPresses > 0 || frame.wheel != 0)  // no sum: counts may be absurd
        device_ = frame.touch ? tDevice::TOUCH : tDevice::MOUSE;
    for (int key : frame.keys)
        device_ = (key & KEY_FROM_PAD) ? tDevice::PAD : key == KEY_TWO_FINGER_TAP ? tDevice::TOUCH : tDevice::KEYBOARD;
    frame_ = frame;
    const bool down[3] = {false, frame.leftDown, frame.rightDown};
    const int presses[3] = {0, frame.leftPresses, frame.rightPresses};
    for (int slot : {MOUSE_LEFT, MOUSE_RIGHT}) {
        presses_[slot] = addCapped(presses_[slot], presses[slot]);
        // A new press makes the button held again after a discard, for this frame at least even when
        // it was let go before the frame was read, so a quick click acts like a held one; a release
        // with no new press ends it.
        if (presses[slot] > 0) held_[slot] = true;
        else if (!down[slot]) held_[slot] = false;
    }
    for (int key : frame.keys) keys_[key] = addCapped(keys_[key], 1);
    wheel_ = addCapped(wheel_, frame.wheel);
    if (!frame.pasted.empty()) pasted_ = frame.pasted;
    // Text waiting untaken is held to what a few frames bring, as a recording's frame is.
    if (text_.size() + frame.text.size() <= 4 * kMostTypedBytes) text_ += frame.text;
}

bool tPolledInput::held(int button) const {
    const int slot = slotOf(button);
    return slot && held_[slot];
}

int tPolledInput::hit(int button) {
    const int slot = slotOf(button);
    if (!slot) return 0;
    const int n = presses_[slot];
    presses_[slot] = 0;
    return n;
}

int tPolledInput::keyHit(int key) {
    int n = 0;
    for (auto it = keys_.begin(); it != keys_.end();) {
        const bool same = key & ~KEY_CODE_MASK ? it->first == key : (it->first & KEY_CODE_MASK) == key;
        if (same) {
            n += it->second;
            it = keys_.erase(it);
        } else {
            ++it;
        }
    }
    return n;
}

std::vector<int> tPolledInput::takeKeys() {
    std::vector<int> keys;
    for (const auto& [key, presses] : keys_) keys.insert(keys.end(), static_cast<std::size_t>(presses), key);
    keys_.clear();
    return keys;
}

int tPolledInput::wheel() {
    const int n = wheel_;
    wheel_ = 0;
    return n;
}

void tPolledInput::flushMouse() {
    ++mouseFlushes;
    for (int slot : {MOUSE_LEFT, MOUSE_RIGHT}) {
        presses_[slot] = 0;
        held_[slot] = false;
    }
    wheel_ = 0;
}

void tPolledInput::flushKeys() {
    ++keyFlushes;
    pasted_.clear();
    text_.clear();
    keys_.clear();
}

bool tPolledInput::anyPending() const {
    return !keys_.empty() || !text_.empty() || wheel_ != 0 || presses_[0] + presses_[1] + presses_[2] > 0;
}
