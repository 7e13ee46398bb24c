// The editor's draft kept between runs as its history: the commands that made it, one a line, so
// that it comes back as it was made and its edits can be undone as before.
#pragma once
#include <optional>
#include <string>
#include "game/DraftEdit.h"

// Among the player's files, not in the chapters folder: a draft is no chapter to play yet.
inline constexpr const char* kDraftFileName = "editor.draft";
// More edits than an author makes; a longer file is damaged.
inline constexpr std::size_t kMostDraftEdits = 20000;
// More than any name or line needs.
inline constexpr std::size_t kMostDraftTextBytes = 1024;

// "veldrane-draft 1", then a line for each kept command: "e KIND FIELD LIST INDEX VALUE X Y
// LANGUAGE TEXT", the enumerations by number, the value exact, the text's UTF-8 bytes in hex ("-"
// for none). Lines starting with "#" are comments.
std::string draftText(const tDraftHistory& history);
// The history the text's commands make from the starting draft; nothing, with `error` ("line N:
// why"), for a text that is not one: another format, a field out of range, or a command that would
// change nothing, which no kept history holds.
std::optional<tDraftHistory> readDraft(const std::string& text, std::string& error);
