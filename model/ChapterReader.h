// The strict reader of chapters written as plain data: the player's chapters, which may come from anyone.
#pragma once
#include <string>
#include "model/tLevelLoader.h"

// A data chapter has the shape of a chapter script (`cities = {{"栖云", 160, 150, 1.2, 0}, ...}`,
// the same tables and field names) but holds only assignments of plain values to those names:
// strings, decimal numbers with at most a leading minus, true and false, and tables of them, with
// comments between. Anything else (a call, an operator, a variable, a long string) is refused, so
// reading one runs no code and needs no interpreter, in the browser as on the desktop.
//
// The text is read into the chapter through the loader's own entry points, with its limits and
// its mending, and refused past the reader's own limits (file size, values, nesting, text lengths).
// A refused chapter's error is "PATH:LINE: why". The load carries no interpreter.
tLevelLoad readChapterData(const std::string& text, const std::string& path);
// The file at `path`, read whole (no larger than a chapter script may be), then as above.
tLevelLoad loadChapterData(const std::string& path);

// The reader's limits, for the tests of hostile files.
inline constexpr std::size_t kMaxDataNesting = 4;       // tables within tables; a chapter needs 2
inline constexpr std::size_t kMaxDataValues = 200000;   // every value of the file
inline constexpr std::size_t kMaxDataNameBytes = 32;    // a field's name
