// Every chapter's reference plan as a picture through `veldrane-lab gif`: a GIF that giflib reads
// back, of at least 20 frames and at most 2 MB, whose first and last pictures differ (the map at
// the present and in the far past). Exits 77 (skipped) where the lab gets no OpenGL context,
// unless CI is set, where that is a failure.
#include <gif_lib.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <vector>
#include "tests/support/Ci.h"

namespace {

constexpr int kSkipped = 77;
constexpr long kMostBytes = 2L << 20;

// The pictures as shown: each frame drawn over the one before, as its disposal asks.
std::vector<std::vector<int>> pictures(GifFileType* gif) {
    std::vector<std::vector<int>> out;
    std::vector<int> canvas(std::size_t(gif->SWidth) * std::size_t(gif->SHeight), -1);
    for (int k = 0; k < gif->ImageCount; ++k) {
        const SavedImage& image = gif->SavedImages[k];
        GraphicsControlBlock control{};
        control.TransparentColor = NO_TRANSPARENT_COLOR;
        DGifSavedExtensionToGCB(gif, k, &control);
        const GifImageDesc& d = image.ImageDesc;
        for (int y = 0; y < d.Height; ++y)
            for (int x = 0; x < d.Width; ++x) {
                const int index = image.RasterBits[y * d.Width + x];
                if (index == control.TransparentColor) continue;
                canvas[std::size_t(d.Top + y) * std::size_t(gif->SWidth) + std::size_t(d.Left + x)] = index;
            }
        out.push_back(canvas);
    }
    return out;
}

}  // namespace

int main() {
    if (chdir(VELDRANE_SOURCE_DIR) != 0) return 1;
    int failures = 0;
    auto fail = [&](const std::string& what) {
        std::printf("FAIL %s\n", what.c_str());
        ++failures;
    };
    const std::string out = std::string(VELDRANE_BINARY_DIR) + "/plan-picture.gif";
    for (int n = 1; n <= 20; ++n) {
        const std::string chapter = "level/level" + std::to_string(n) + ".lua";
        const std::string command = std::string("'") + VELDRANE_BINARY_DIR + "/veldrane-lab' gif " + chapter +
                                    " level/solutions/level" + std::to_string(n) + ".plan '" + out + "' 2>&1";
        std::string said;
        int status = -1;
        if (FILE* run = popen(command.c_str(), "r")) {
            char line[512];
            while (std::fgets(line, sizeof line, run)) said += line;
            status = pclose(run);
        }
        if (status != 0) {
            if (said.find("no OpenGL context") != std::string::npos && !runningInCi()) {
                std::printf("SKIPPED %s", said.c_str());
                return kSkipped;
            }
            fail(chapter + ": " + said);
            continue;
        }
        struct stat file {};
        if (stat(out.c_str(), &file) != 0 || file.st_size > kMostBytes)
            fail(chapter + ": " + std::to_string(long(file.st_size)) + " bytes, more than 2 MB");
        int error = 0;
        GifFileType* gif = DGifOpenFileName(out.c_str(), &error);
        if (!gif || DGifSlurp(gif) != GIF_OK) {
            fail(chapter + ": giflib cannot read the picture back");
            if (gif) DGifCloseFile(gif, &error);
            continue;
        }
        const auto shown = pictures(gif);
        if (gif->ImageCount < 20) fail(chapter + ": only " + std::to_string(gif->ImageCount) + " frames");
        if (gif->SWidth != 640 || gif->SHeight != 480) fail(chapter + ": not 640 by 480");
        if (!shown.empty() && shown.front() == shown.back()) fail(chapter + ": the first and last pictures are the same");
        std::printf("%s: %d frames, %ld bytes\n", chapter.c_str(), gif->ImageCount, long(file.st_size));
        DGifCloseFile(gif, &error);
    }
    std::remove(out.c_str());
    return failures ? 1 : 0;
}
