// `veldrane-lab gif`: hands the picture to veldrane-lab-picture beside the lab (tools/picture/),
// which draws through the game's OpenGL layer; the lab itself links no display library.
#include <limits.h>
#include <unistd.h>
#include <cstdio>
#include <string>
#include <vector>
#include "tools/lab/Lab.h"

int labGif(int argc, char** argv, const LabBounds&) {
    if (argc != 3) {
        std::fputs("usage: veldrane-lab gif CHAPTER.lua PLAN OUT.gif\n", stderr);
        return kLabFailure;
    }
    char self[PATH_MAX] = {};
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    std::string folder = length > 0 ? std::string(self, std::size_t(length)) : std::string();
    folder = folder.substr(0, folder.find_last_of('/') + 1);
    const std::string picture = folder + "veldrane-lab-picture";
    std::vector<char*> arguments{const_cast<char*>(picture.c_str())};
    for (int i = 0; i < argc; ++i) arguments.push_back(argv[i]);
    arguments.push_back(nullptr);
    std::fflush(nullptr);
    ::execv(picture.c_str(), arguments.data());
    std::fprintf(stderr, "veldrane-lab: this lab has no pictures (%s was not built: it needs giflib and EGL)\n",
                 picture.c_str());
    return kLabFailure;
}
