// The editor's history written as text and read back strictly.
#include "game/DraftFile.h"

#include <cmath>
#include <cstdio>
#include <sstream>

namespace {

constexpr char kHead[] = "veldrane-draft 1";
constexpr char kHex[] = "0123456789abcdef";
// Each count names its enumeration's last member, so a member added at the end must be named here
// instead. The files store these numbers, so reordering members would change what saved drafts
// mean. TITLE is 7, which gives 8 kinds.
constexpr int kKindCount = static_cast<int>(tDraftEdit::tKind::TITLE) + 1;
constexpr int kFieldCount = static_cast<int>(tDraftField::OUTRO_SPEAKER) + 1;
constexpr int kListCount = static_cast<int>(tDraftList::OUTRO) + 1;
// Far past any map or list, yet every sum of two fits an int.
constexpr long kMostCoordinate = 1L << 20;

std::string hexOf(const std::string& bytes) {
    // The fields are read back split at spaces, so an empty text needs a visible mark.
    if (bytes.empty()) return "-";
    std::string out;
    for (unsigned char c : bytes) {
        out += kHex[c >> 4];
        out += kHex[c & 15];
    }
    return out;
}

// Appends to bytes, which the caller passes empty; after a failure it may hold the part already
// read. Accepts only the lower-case digits that hexOf writes: "e5" gives 14 * 16 + 5 = 229.
bool bytesOf(const std::string& hex, std::string& bytes) {
    if (hex == "-") return true;
    if (hex.size() % 2 || hex.size() / 2 > kMostDraftTextBytes) return false;
    auto digit = [](char c) { return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1; };
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = digit(hex[i]), low = digit(hex[i + 1]);
        if (high < 0 || low < 0) return false;
        bytes += static_cast<char>(high * 16 + low);
    }
    return true;
}

}  // namespace

std::string draftText(const tDraftHistory& history) {
    std::string out = std::string(kHead) + "\n";
    char numbers[160];
    for (const tDraftEdit& e : history.done()) {
        // Nine significant digits bring any finite float back exactly, so the replay uses the same
        // values: 0.1f is written as 0.100000001.
        std::snprintf(numbers, sizeof numbers, "e %d %d %d %d %.9g %d %d %d ", static_cast<int>(e.kind),
                      static_cast<int>(e.field), static_cast<int>(e.list), e.index, double(e.value), e.x, e.y,
                      static_cast<int>(e.language));
        out += numbers + hexOf(toUtf8(e.text)) + "\n";
    }
    return out;
}

std::optional<tDraftHistory> readDraft(const std::string& text, std::string& error) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    bool headed = false;
    // The commands are replayed on the starting draft, so a change to startingDraft can alter what
    // saved drafts become or get them refused.
    tDraftHistory history;
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(number) + ": " + why;
        return std::nullopt;
    };
    while (std::getline(in, line)) {
        ++number;
        if (line.empty() || line[0] == '#') continue;
        if (!headed) {
            if (line != kHead) return fail("not a draft of this game's editor");
            headed = true;
            continue;
        }
        if (history.done().size() >= kMostDraftEdits) return fail("more edits than a draft may hold");
        std::istringstream fields(line);
        std::string e, hex, rest;
        int kind = 0, field = 0, list = 0, language = 0;
        long index = 0, x = 0, y = 0;
        double value = 0.0;
        // The read into rest must fail: anything after the text field makes the line malformed.
        if (!(fields >> e >> kind >> field >> list >> index >> value >> x >> y >> language >> hex) || (fields >> rest) ||
            e != "e")
            return fail("malformed edit");
        std::string bytes;
        // These tests come before the casts below, so each number fits its enumeration or int. The
        // 1e9 limit also keeps the later rounding of value within an int. bytesOf stands last and
        // runs only once the numbers have passed.
        if (kind < 0 || kind >= kKindCount || field < 0 || field >= kFieldCount || list < 0 || list >= kListCount ||
            language < 0 || language >= kLanguageCount || std::labs(index) > kMostCoordinate ||
            std::labs(x) > kMostCoordinate || std::labs(y) > kMostCoordinate || !std::isfinite(value) ||
            std::fabs(value) > 1e9 || !bytesOf(hex, bytes))
            return fail("an edit out of range");
        const tDraftEdit edit{.kind = static_cast<tDraftEdit::tKind>(kind),
                              .field = static_cast<tDraftField>(field),
                              .list = static_cast<tDraftList>(list),
                              .index = static_cast<int>(index),
                              .value = static_cast<float>(value),
                              .x = static_cast<int>(x),
                              .y = static_cast<int>(y),
                              .language = static_cast<tLanguage>(language),
                              .text = fromUtf8(bytes)};
        if (!history.apply(edit)) return fail("an edit that changes nothing");
    }
    if (!headed) return fail("not a draft of this game's editor");
    // Undone edits are not written to the text, so redo starts empty here, and the revision equals
    // the number of edits read.
    return history;
}
