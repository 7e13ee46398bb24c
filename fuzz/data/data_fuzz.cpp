// Fuzzes the strict reader of data chapters: any bytes give a chapter or a refusal naming where,
// and a chapter read, written and read again is the same chapter in the same words.
#include <cstdint>
#include <string>
#include "model/ChapterReader.h"
#include "model/ChapterWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const tLevelLoad load = readChapterData(text, "f");
    if (!load.level || !load.level->ourProfile || !load.level->otherProfile) __builtin_trap();
    if (load.failed()) {
        if (load.error.rfind("f:", 0) != 0) __builtin_trap();
        return 0;
    }
    const std::string written = writeChapter(*load.level);
    const tLevelLoad again = readChapterData(written, "written");
    if (again.failed() || !again.repairs.empty() || writeChapter(*again.level) != written) __builtin_trap();
    return 0;
}
