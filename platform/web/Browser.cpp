// Waits through the browser's animation frames; the blocking loop around it is unwound by Asyncify.
#include "platform/web/Browser.h"
#include <emscripten.h>

namespace {

constexpr double kPeriod = 1.0 / 60.0;
// Animation frames jitter by a few milliseconds; one this close to its tick counts as on time,
// or a 60 Hz display would drop to 30 frames a second now and then.
constexpr double kOnTime = kPeriod / 4.0;

double secondsNow() { return emscripten_get_now() / 1000.0; }

EM_ASYNC_JS(void, waitForAnimationFrame, (), { await new Promise(resolve => requestAnimationFrame(resolve)); });

}  // namespace

void tBrowserFramePacer::wait() {
    do {
        waitForAnimationFrame();
    } while (secondsNow() < next - kOnTime);
    const double now = secondsNow();
    next = now - next > kResyncAfter ? now + kPeriod : next + kPeriod;
}

void yieldToBrowserFor(int milliseconds) { emscripten_sleep(unsigned(milliseconds)); }

void announceFrameShown() {
    static bool told = false;
    if (told) return;
    told = true;
    EM_ASM({
        if (Module.onFirstFrame) Module.onFirstFrame();
    });
}

void offerDownload(const std::string& path) {
    EM_ASM({
        var path = UTF8ToString($0);
        var bytes = FS.readFile(path);
        var link = document.createElement("a");
        link.href = URL.createObjectURL(new Blob([bytes], {type: "image/gif"}));
        link.download = path.substring(path.lastIndexOf("/") + 1);
        document.body.appendChild(link);
        link.click();
        link.remove();
        setTimeout(function () { URL.revokeObjectURL(link.href); }, 10000);
        FS.unlink(path);
    }, path.c_str());
}

void announceGameEnded() {
    EM_ASM({
        if (Module.onGameEnded) Module.onGameEnded();
    });
}

namespace {

// Takes the string the page gathered in Module[name], leaving it empty: its length first, then its
// bytes into room made here.
std::string takePageText(const char* name) {
    const int length = EM_ASM_INT({
        var name = UTF8ToString($0);
        Module.textTaken = Module[name] || "";
        Module[name] = "";
        return lengthBytesUTF8(Module.textTaken);
    }, name);
    if (length <= 0) return {};
    std::string text(std::size_t(length) + 1, '\0');
    EM_ASM({ stringToUTF8(Module.textTaken, $0, $1); }, text.data(), length + 1);
    text.resize(std::size_t(length));
    return text;
}

}  // namespace

std::string pageClipboardText() { return takePageText("pastedText"); }

void pageWantsText(bool wanted) {
    EM_ASM({
        if (Module.wantText) Module.wantText(!!$0);
    }, wanted ? 1 : 0);
}

std::string pageTypedText() { return takePageText("typedText"); }

bool setPageClipboardText(const std::string& utf8) {
    return EM_ASM_INT({
        if (!navigator.clipboard || !navigator.clipboard.writeText) return 0;
        navigator.clipboard.writeText(UTF8ToString($0)).catch(function () {});
        return 1;
    }, utf8.c_str()) != 0;
}
