// Reads a data chapter: a parser of plain values into a tree, then the tree walked into the loader
// exactly as the loader script walks a chapter script's tables.
#include "model/ChapterReader.h"
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>
#include "stream/Streams.h"

namespace {

// Turns the text of a data chapter into a level without running any code. tParser reads NAME =
// VALUE assignments into a tree of tValue nodes, and tWalker then passes that tree to a
// tLevelLoader, entry by entry; both stop at the first thing they refuse and keep one message for
// it. The walk starts after the whole text has parsed, so nothing reaches the loader from a text
// that does not parse. mendLevel follows in both cases. Strings stay raw UTF-8 bytes in the tree
// and are widened one byte per unit on the way to the loader.
struct tValue {
    enum Kind { text, number, flag, table };
    Kind kind = number;
    int line = 0;
    bool boolean = false;
    double value = 0.0;
    std::string bytes;
    std::vector<tValue> items;       // a table's entries without names, in order
    std::vector<std::string> names;  // and its named entries, `named[i]` under `names[i]`
    std::vector<tValue> named;

    // Returns a pointer into `named`, good until that vector grows; null means the field was not
    // given. `names` and `named` must stay the same length for the shared index to hold.
    const tValue* field(const std::string& name) const {
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == name) return &named[i];
        return nullptr;
    }
};

const char* kindName(tValue::Kind kind) {
    switch (kind) {
        case tValue::text: return "a string";
        case tValue::number: return "a number";
        case tValue::flag: return "true or false";
        case tValue::table: return "a table";
    }
    return "a value";
}

// Well-formed UTF-8 (no overlong forms, surrogates or code points past U+10FFFF): the text the
// writer writes back byte for byte, so what a chapter's limits measured is what it holds.
bool validUtf8(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        // The leading bits give the length: 0 is one byte, 110 two, 1110 three, 11110 four.
        // Anything else, such as a continuation byte on its own, gives 0 and is refused, as is a
        // sequence cut off by the end of the text.
        const std::size_t length = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > text.size()) return false;
        // Keeps the payload bits of the first byte; the loop appends six bits from each further
        // one. E6 A0 96 has length 3 and mask 0x0F: 0x6, then 0x1A0, then 0x6816.
        unsigned long code = length == 1 ? b : b & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const unsigned char c = static_cast<unsigned char>(text[i + k]);
            if ((c & 0xC0) != 0x80) return false;
            code = code << 6 | (c & 0x3F);
        }
        // The smallest code point that needs each length, indexed by the length. C0 80 decodes to
        // 0, below the 0x80 where two bytes start, so it is refused as overlong.
        static const unsigned long least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

// A name as a message shows it: a file of one long word must not make a message of megabytes.
std::string shown(const std::string& name) { return name.size() > 40 ? name.substr(0, 40) : name; }

// Compares with ASCII ranges, so the answer does not vary with the locale and the bytes of a
// multi-byte character are never part of a name.
bool isNameStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isNameChar(char c) { return isNameStart(c) || isDigit(c); }

// Lua's words that begin code; named in the refusal so an author sees why a script is not data.
bool isKeyword(const std::string& word) {
    // `true`, `false` and `nil` are not here, because tParser::value settles them itself.
    static const char* const words[] = {"and",   "break", "do",  "else", "elseif", "end",    "for",
                                        "function", "goto", "if", "in",   "local",  "not",    "or",
                                        "repeat", "return", "then", "until", "while"};
    for (const char* w : words)
        if (word == w) return true;
    return false;
}

// Reads the text in one forward pass with the cursor `pos_` and the line count `line_`. The
// reading methods return false once `fail` has recorded a message, and callers pass that false
// straight up. It keeps references to the text and the path, so both must outlive it.
class tParser {
public:
    tParser(const std::string& text, const std::string& path) : s_(text), path_(path) {}
    std::string error;

    // The file's assignments, in order; false (with `error`) at the first thing that is not data.
    bool parse(std::vector<std::pair<std::string, tValue>>& top) {
        // The loop below expects the cursor at a name or at the end, so blanks and comments are
        // cleared here and again after each assignment.
        if (!space()) return false;
        while (pos_ < s_.size()) {
            // Kept because the value may run over many lines; a repeated name is then reported
            // where the name stands, not where its value ends.
            const int line = line_;
            std::string name;
            if (!isNameStart(s_[pos_])) return fail("expected a name such as `cities`, found " + found());
            word(name);
            if (isKeyword(name)) return fail("`" + name + "` begins code; a data chapter holds only NAME = VALUE");
            if (!space()) return false;
            // A second `=` makes this a comparison, which is code and not an assignment.
            if (peek() != '=' || peek(1) == '=') return fail("expected `=` after `" + shown(name) + "`, found " + found());
            ++pos_;
            if (!space()) return false;
            tValue v;
            if (!value(v, 0)) return false;
            for (const auto& [seen, _] : top)
                if (seen == name) {
                    line_ = line;
                    return fail("`" + name + "` is given twice");
                }
            top.emplace_back(name, std::move(v));
            if (!space()) return false;
            if (peek() == ';') {
                ++pos_;
                if (!space()) return false;
            }
        }
        return true;
    }

private:
    const std::string& s_;
    const std::string& path_;
    std::size_t pos_ = 0;
    int line_ = 1;
    // Counts values over the whole file, tables and their entries included, against
    // kMaxDataValues.
    std::size_t values_ = 0;

    // Gives '\0' past the end, so looking ahead needs no bounds test. A zero byte in the file
    // looks the same, which is why the end itself is tested with `pos_`.
    char peek(std::size_t ahead = 0) const { return pos_ + ahead < s_.size() ? s_[pos_ + ahead] : '\0'; }
    bool fail(const std::string& why) {
        // The first message wins, so a caller that fails again on the way out cannot cover the
        // real cause.
        if (error.empty()) error = path_ + ":" + std::to_string(line_) + ": " + why;
        return false;
    }
    // What stands at the cursor, for a message: a word, or one character, or the end.
    std::string found() const {
        if (pos_ >= s_.size()) return "the end of the file";
        if (isNameStart(s_[pos_])) {
            std::size_t end = pos_;
            while (end < s_.size() && isNameChar(s_[end]) && end - pos_ < 40) ++end;
            return "`" + s_.substr(pos_, end - pos_) + "`";
        }
        const unsigned char c = static_cast<unsigned char>(s_[pos_]);
        if (c < 0x20 || c >= 0x7f) return "a byte " + std::to_string(c);
        return "`" + std::string(1, s_[pos_]) + "`";
    }
    void newline() {
        // \r\n, \n\r, \n or \r: one line, as Lua counts them.
        const char c = s_[pos_++];
        // The second character joins the line end only when it differs from the first: "\r\n" is
        // one line, "\n\n" two.
        if ((peek() == '\n' || peek() == '\r') && peek() != c) ++pos_;
        ++line_;
    }
    void word(std::string& out) {
        const std::size_t start = pos_;
        while (pos_ < s_.size() && isNameChar(s_[pos_])) ++pos_;
        out = s_.substr(start, pos_ - start);
    }
    // A long bracket's level at the cursor ("[[" 0, "[==[" 2), or -1 when there is none.
    int longBracket() const {
        if (peek() != '[') return -1;
        std::size_t n = 1;
        while (peek(n) == '=') ++n;
        return peek(n) == '[' ? static_cast<int>(n - 1) : -1;
    }
    // Blanks, line ends and comments ("-- to the line's end", "--[[ long ]]").
    bool space() {
        while (pos_ < s_.size()) {
            const char c = s_[pos_];
            if (c == '\n' || c == '\r') {
                newline();
            } else if (c == ' ' || c == '\t' || c == '\f' || c == '\v') {
                ++pos_;
            } else if (c == '-' && peek(1) == '-') {
                pos_ += 2;
                // Asked right after the two dashes: `--[[` opens a long comment, while `-- [[`
                // with a blank between is an ordinary one.
                const int level = longBracket();
                if (level < 0) {
                    while (pos_ < s_.size() && s_[pos_] != '\n' && s_[pos_] != '\r') ++pos_;
                    continue;
                }
                const int line = line_;
                pos_ += static_cast<std::size_t>(level) + 2;
                const std::string close = "]" + std::string(static_cast<std::size_t>(level), '=') + "]";
                // The closing bracket must have the same number of equals signs, so `]]` inside
                // `--[==[` does not end the comment. Line ends go through newline() to keep the
                // line numbers of later messages right.
                while (pos_ < s_.size() && s_.compare(pos_, close.size(), close) != 0) {
                    if (s_[pos_] == '\n' || s_[pos_] == '\r') {
                        newline();
                    } else {
                        ++pos_;
                    }
                }
                if (pos_ >= s_.size()) {
                    // The count has run to the end of the file by now; going back makes the
                    // message point to where the comment began.
                    line_ = line;
                    return fail("a long comment is never closed");
                }
                pos_ += close.size();
            } else {
                break;
            }
        }
        return true;
    }

    bool value(tValue& v, std::size_t depth) {
        // Counted before anything is stored, so the number of nodes in the tree is bounded
        // whatever the shape of the file.
        if (++values_ > kMaxDataValues)
            return fail("the chapter holds more than " + std::to_string(kMaxDataValues) + " values");
        // Set before parsing: for a table, or a string with escaped line breaks, this is the line
        // where it starts.
        v.line = line_;
        const char c = peek();
        if (c == '"' || c == '\'') {
            v.kind = tValue::text;
            return text(v.bytes);
        }
        if (c == '{') {
            // An assignment's own value has depth 0 and a table's entries one more than the table.
            // The check bounds the recursion between value() and table(), and with it the use of
            // the stack.
            if (depth >= kMaxDataNesting)
                return fail("tables are nested more than " + std::to_string(kMaxDataNesting) + " deep");
            return table(v, depth + 1);
        }
        // A comment cannot be mistaken for a minus here, since callers have run space() first.
        if (c == '-' || c == '.' || isDigit(c)) {
            v.kind = tValue::number;
            return number(v.value);
        }
        if (isNameStart(c)) {
            std::string name;
            word(name);
            if (name == "true" || name == "false") {
                v.kind = tValue::flag;
                v.boolean = name == "true";
                return true;
            }
            if (name == "nil") return fail("`nil` is no value to give: leave the entry out");
            if (isKeyword(name)) return fail("`" + name + "` begins code; a data chapter holds only values");
            return fail("`" + shown(name) + "` is a name, not a value: only strings, numbers, true, false and tables");
        }
        if (longBracket() >= 0) return fail("long strings are not accepted; write \"...\" with \\n for a line break");
        return fail("expected a value, found " + found());
    }

    // Called with the cursor on `{`; on success leaves it just after the matching `}`. Named and
    // unnamed entries may be mixed here, and tWalker decides which of them a place accepts.
    bool table(tValue& v, std::size_t depth) {
        v.kind = tValue::table;
        ++pos_;
        if (!space()) return false;
        while (peek() != '}') {
            // At the end peek() gives '\0', which is no `}`, so the loop has to test for the end
            // itself. The message carries the line of the opening brace.
            if (pos_ >= s_.size()) {
                line_ = v.line;
                return fail("a table is never closed");
            }
            // `[1] = 2` stops here, but `[[text]]` goes on to value(), which has its own message
            // for long strings.
            if (peek() == '[' && longBracket() < 0)
                return fail("bracketed keys are not accepted; write NAME = VALUE or the value alone");
            // Looks ahead without moving: a word, then blanks, then a single `=` makes a named
            // field. In `{a == 1}` the second `=` rules that out, and the word goes to value() to
            // be refused there.
            std::size_t ahead = 0;
            while (isNameChar(peek(ahead))) ++ahead;
            std::size_t afterName = ahead;
            while (peek(afterName) == ' ' || peek(afterName) == '\t') ++afterName;
            if (isNameStart(peek()) && peek(afterName) == '=' && peek(afterName + 1) != '=') {
                std::string name;
                word(name);
                if (name.size() > kMaxDataNameBytes)
                    return fail("a field's name is longer than " + std::to_string(kMaxDataNameBytes) + " bytes");
                if (v.field(name) != nullptr) return fail("the field `" + name + "` is given twice");
                if (!space()) return false;
                ++pos_;  // the `=`
                if (!space()) return false;
                // Name and empty value are added together, so the two vectors keep the same
                // length. The value is then parsed in place; the recursion fills that node and
                // does not touch this vector, so the reference from back() stays good.
                v.names.push_back(name);
                v.named.emplace_back();
                if (!value(v.named.back(), depth)) return false;
            } else {
                v.items.emplace_back();
                if (!value(v.items.back(), depth)) return false;
            }
            if (!space()) return false;
            // A separator may also stand before the closing brace, so `{1, 2,}` has two entries;
            // without one, the next thing must be the brace.
            if (peek() == ',' || peek() == ';') {
                ++pos_;
                if (!space()) return false;
            } else if (peek() != '}') {
                if (pos_ >= s_.size()) {
                    line_ = v.line;
                    return fail("a table is never closed");
                }
                return fail("expected `,` or `}` after a value, found " + found() +
                            ": a data chapter holds values, no expressions or calls");
            }
        }
        ++pos_;
        return true;
    }

    // Decodes a quoted string into `out`, which starts empty. The quote that opened it ends it;
    // the other kind is an ordinary character, and a bare line end inside is refused.
    bool text(std::string& out) {
        const char quote = s_[pos_++];
        while (true) {
            // Tested on each turn, so a very long string is given up one byte past the limit
            // instead of being stored whole.
            if (out.size() > kMaxTextBytes)
                return fail("a string is longer than " + std::to_string(kMaxTextBytes) + " bytes");
            if (pos_ >= s_.size() || s_[pos_] == '\n' || s_[pos_] == '\r') return fail("a string is never closed");
            const char c = s_[pos_++];
            // Checked after the escapes are decoded, because they can build a character byte by
            // byte: \230\160\150 gives E6 A0 96, one valid character, while \230 alone is refused.
            if (c == quote) return validUtf8(out) || fail("a string is not valid UTF-8");
            if (c != '\\') {
                out.push_back(c);
                continue;
            }
            const char e = peek();
            static const char plain[] = "abfnrtv";
            static const char meant[] = "\a\b\f\n\r\t\v";
            // strchr also finds the terminating zero of `plain`, so '\0' must be ruled out first.
            // The position in `plain` picks the byte in `meant`.
            if (const char* at = e != '\0' ? std::strchr(plain, e) : nullptr) {
                out.push_back(meant[at - plain]);
                ++pos_;
            } else if (e == '\\' || e == '"' || e == '\'') {
                out.push_back(e);
                ++pos_;
            } else if (e == '\n' || e == '\r') {
                // A backslash before a line end puts one '\n' into the text, even when the file
                // has "\r\n" there.
                out.push_back('\n');
                newline();
            } else if (isDigit(e)) {
                int code = 0;
                // Takes three digits at most, so \0651 is 'A' (65) followed by the character '1'.
                for (int i = 0; i < 3 && isDigit(peek()); ++i) code = code * 10 + (s_[pos_++] - '0');
                if (code > 255) return fail("the escape \\" + std::to_string(code) + " is past 255");
                out.push_back(static_cast<char>(code));
            } else {
                return fail("a string has an escape Lua does not know, \\" + std::string(1, e));
            }
        }
    }

    // Finds where a decimal number ends, then has strtod convert exactly that stretch. Hexadecimal
    // and words that strtod itself would accept, such as inf, do not get that far.
    bool number(double& out) {
        const std::size_t start = pos_;
        if (peek() == '-') {
            ++pos_;
            if (!space()) return false;  // Lua reads "- 1" as the minus of 1
        }
        const std::size_t digits = pos_;
        // Digits may stand on either side of the point: `5.` and `.5` pass, a bare `.` does not.
        bool any = false;
        while (isDigit(peek())) ++pos_, any = true;
        if (peek() == '.') {
            ++pos_;
            while (isDigit(peek())) ++pos_, any = true;
        }
        if (any && (peek() == 'e' || peek() == 'E')) {
            ++pos_;
            if (peek() == '+' || peek() == '-') ++pos_;
            if (!isDigit(peek())) return fail("a number's exponent has no digits");
            while (isDigit(peek())) ++pos_;
        }
        if (!any) {
            // Moves the cursor back to where the digits should have begun, so found() names what
            // stands there.
            pos_ = digits;
            return fail(s_[start] == '-' ? "a minus may stand only before a number, found " + found()
                                         : "expected a number, found " + found());
        }
        // `0x10` reads as 0 and stops at the x, and `1.2.3` stops at the second point; neither may
        // be split into two values.
        if (isNameChar(peek()) || peek() == '.') return fail("not a decimal number: " + found() + " follows its digits");
        if (pos_ - digits > 64) return fail("a number is written with more than 64 characters");
        const std::string written = s_.substr(digits, pos_ - digits);
        errno = 0;
        out = std::strtod(written.c_str(), nullptr);  // past a double's range: infinite, as in Lua
        // The sign is applied by hand because blanks or comments may lie between it and the
        // digits.
        if (s_[start] == '-') out = -out;
        return true;
    }
};

// Halves to the even neighbour and clamped, as the loader's bindings read an int from Lua.
int wholeNumber(double v) {
    // NaN becomes 0. Below, 2.5 gives 2 and 3.5 gives 4, while -2.5 has the floor -3, which is
    // odd, so it gives -2.
    if (std::isnan(v)) return 0;
    const double low = std::floor(v);
    const double diff = v - low;
    double r = diff > 0.5 ? low + 1.0 : diff < 0.5 ? low : (std::fmod(low, 2.0) == 0.0 ? low : low + 1.0);
    // Converting a double outside int's range is undefined, so the clamp must come before the
    // cast; 1e10 becomes INT_MAX.
    if (r <= static_cast<double>(INT_MIN)) return INT_MIN;
    if (r >= static_cast<double>(INT_MAX)) return INT_MAX;
    return static_cast<int>(r);
}

// UTF-8 bytes held one per unit, as the loader's entry points take a script's strings.
tText bytesOf(const std::string& bytes) {
    tText out;
    out.reserve(bytes.size());
    // Taking each byte as unsigned char keeps E6 as the unit 0x00E6; a signed char would widen to
    // 0xFFE6.
    for (const unsigned char c : bytes) out.push_back(c);
    return out;
}

// Walks the tree into the loader, refusing at the first entry of the wrong shape.
class tWalker {
public:
    tWalker(tLevelLoader& loader, const std::string& path) : loader_(loader), path_(path) {}
    std::string error;

    // Hands the tables over in a fixed order, whatever their order in the file. Unknown and
    // missing names are checked first, so a chapter failing there has pushed nothing; a later
    // failure leaves in the loader what was pushed before it.
    bool walk(const std::vector<std::pair<std::string, tValue>>& top) {
        static const char* const known[] = {"intro",   "outro",      "cities",      "profiles", "famines",
                                            "wincondition", "arrowtypes", "hints", "hintroutes",
                                            "unbreakable", "title",   "par",
                                            // read by the lint alone, from the script's tables
                                            "allowed_answers"};
        for (const auto& [name, v] : top) {
            bool ok = false;
            for (const char* k : known) ok = ok || name == k;
            if (!ok) return fail(v.line, "`" + shown(name) + "` is no table of a chapter");
        }
        auto find = [&](const char* name) -> const tValue* {
            for (const auto& [n, v] : top)
                if (n == name) return &v;
            return nullptr;
        };
        // These must be present but may be empty: `famines = {}` satisfies the check. A missing
        // table has no line to report, hence the 0 passed to fail().
        static const char* const required[] = {"intro", "outro", "cities", "profiles", "famines", "wincondition", "arrowtypes"};
        for (const char* name : required)
            if (find(name) == nullptr) return fail(0, std::string("the chapter has no table `") + name + "`");

        const tValue* t = nullptr;
        for (const char* which : {"intro", "outro"}) {
            if (!list(*find(which), which, t)) return false;
            for (const tValue& e : t->items) {
                // positional() guarantees two items of these kinds, which makes the unchecked
                // items[0] and items[1] below valid.
                if (!positional(e, std::string("line of `") + which + "`", {tValue::number, tValue::text})) return false;
                if (std::string(which) == "intro") {
                    loader_.pushIntro(wholeNumber(e.items[0].value), bytesOf(e.items[1].bytes));
                } else {
                    loader_.pushOutro(wholeNumber(e.items[0].value), bytesOf(e.items[1].bytes));
                }
                if (!admitted(e)) return false;
            }
        }
        if (!list(*find("cities"), "cities", t)) return false;
        for (const tValue& e : t->items) {
            using K = tValue::Kind;
            // A sixth value, when there is one, is the city's name in English.
            const bool english = e.kind == K::table && e.items.size() == 6;
            // An entry with neither five nor six values takes the second branch and is refused
            // there as needing five.
            if (!(english ? positional(e, "city", {K::text, K::number, K::number, K::number, K::number, K::text})
                          : positional(e, "city", {K::text, K::number, K::number, K::number, K::number})))
                return false;
            loader_.pushCity(bytesOf(e.items[0].bytes), wholeNumber(e.items[1].value), wholeNumber(e.items[2].value),
                             static_cast<float>(e.items[3].value), static_cast<float>(e.items[4].value));
            // The call names no city, so it stands directly after the pushCity it belongs to.
            if (english) loader_.nameCityInEnglish(bytesOf(e.items[5].bytes));
            if (!admitted(e)) return false;
        }
        if (!list(*find("profiles"), "profiles", t)) return false;
        // Refused at the line of the third entry; fewer than two are let through here.
        if (t->items.size() > 2) return fail(t->items[2].line, "a chapter has two profiles, ours and the other people's");
        for (const tValue& e : t->items) {
            double v[3];
            if (!named(e, "profile", {"aggression", "mortality", "migrationspeed"}, {}, v)) return false;
            loader_.pushProfile(static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]));
        }
        if (!list(*find("famines"), "famines", t)) return false;
        for (const tValue& e : t->items) {
            double v[4];
            if (!named(e, "famine", {"city", "start", "stop", "rate"}, {}, v)) return false;
            loader_.pushFamine(wholeNumber(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]),
                               static_cast<float>(v[3]));
            if (!admitted(e)) return false;
        }
        if (!list(*find("wincondition"), "wincondition", t)) return false;
        for (const tValue& e : t->items) {
            double v[3];
            // Run before `cond` is looked up, so an entry that is no table of fields gets that
            // message and not one about `cond`.
            if (!fieldsOnly(e, "target", {"city", "people", "cond", "amt"})) return false;
            const tValue* cond = e.field("cond");
            if (cond == nullptr || cond->kind != tValue::text || (cond->bytes != "gt" && cond->bytes != "lt"))
                return fail(cond ? cond->line : e.line, "a target's `cond` must be \"gt\" or \"lt\"");
            // `cond` is passed as read elsewhere because named() reads numbers alone and would
            // otherwise refuse it as an unknown field.
            if (!named(e, "target", {"city", "people", "amt"}, {}, v, {"cond"})) return false;
            loader_.pushWinCond(wholeNumber(v[0]), static_cast<float>(v[1]), bytesOf(cond->bytes), static_cast<float>(v[2]));
            if (!admitted(e)) return false;
        }
        const tValue& arrows = *find("arrowtypes");
        // Flags left out stay false; both, player, enemy is also the order in which setArrow is
        // given them.
        bool flags[3] = {false, false, false};
        if (!flagsOf(arrows, "arrowtypes", {"both", "player", "enemy"}, flags)) return false;
        loader_.setArrow(flags[0], flags[1], flags[2]);

        for (const char* which : {"hints", "unbreakable"}) {
            const tValue* given = find(which);
            if (given == nullptr) continue;
            if (!list(*given, which, t)) return false;
            for (const tValue& e : t->items) {
                if (e.kind != tValue::text) return fail(e.line, std::string("each of `") + which + "` must be a string, not " + kindName(e.kind));
                if (std::string(which) == "hints") {
                    loader_.pushHint(bytesOf(e.bytes));
                } else {
                    loader_.pushUnbreakable(bytesOf(e.bytes));
                }
                if (!admitted(e)) return false;
            }
        }
        if (const tValue* routes = find("hintroutes")) {
            if (!list(*routes, "hintroutes", t)) return false;
            for (const tValue& e : t->items) {
                double v[5] = {0.0, 0.0, 1.0, 0.0, 1.0};  // type, drawn and closed as the loader script defaults them
                if (!named(e, "hint route", {"from", "toward"}, {"type", "drawn", "closed"}, v)) return false;
                loader_.pushHintRoute(wholeNumber(v[0]), wholeNumber(v[1]), wholeNumber(v[2]), static_cast<float>(v[3]),
                                      static_cast<float>(v[4]));
                if (!admitted(e)) return false;
            }
        }
        if (const tValue* title = find("title")) {
            if (title->kind != tValue::text) return fail(title->line, std::string("`title` must be a string, not ") + kindName(title->kind));
            loader_.setTitle(bytesOf(title->bytes));
            if (!admitted(*title)) return false;
        }
        if (const tValue* par = find("par")) return readPar(*par);
        return true;
    }

private:
    tLevelLoader& loader_;
    const std::string& path_;

    bool fail(int line, const std::string& why) {
        if (error.empty()) error = path_ + (line > 0 ? ":" + std::to_string(line) : std::string()) + ": " + why;
        return false;
    }
    // The loader refuses past its own limits; the refusal is named at the entry that crossed one.
    bool admitted(const tValue& entry) { return loader_.refused.empty() || fail(entry.line, loader_.refused); }

    bool list(const tValue& v, const char* name, const tValue*& out) {
        // Set even when a check below fails, so callers use it only after true.
        out = &v;
        if (v.kind != tValue::table) return fail(v.line, std::string("`") + name + "` must be a table, not " + kindName(v.kind));
        if (!v.names.empty()) return fail(v.named[0].line, std::string("`") + name + "` is a list: its entries have no names");
        return true;
    }
    // An entry of values in order, each of its kind: {"栖云", 160, 150, 1.2, 0}.
    bool positional(const tValue& e, const std::string& what, std::initializer_list<tValue::Kind> kinds) {
        if (e.kind != tValue::table || !e.names.empty() || e.items.size() != kinds.size())
            return fail(e.line, "a " + what + " is a table of " + std::to_string(kinds.size()) + " values without names");
        std::size_t i = 0;
        for (const tValue::Kind kind : kinds) {
            // The index is already past the item when a message is built, so messages count values
            // from 1.
            const tValue& item = e.items[i++];
            if (item.kind != kind)
                return fail(item.line, "value " + std::to_string(i) + " of a " + what + " must be " + kindName(kind) +
                                           ", not " + kindName(item.kind));
        }
        return true;
    }
    // Every field of a named entry is one of `allowed`.
    bool fieldsOnly(const tValue& e, const std::string& what, std::initializer_list<const char*> allowed) {
        if (e.kind != tValue::table || !e.items.empty())
            return fail(e.line, "a " + what + " is a table of named fields");
        for (std::size_t i = 0; i < e.names.size(); ++i) {
            bool ok = false;
            for (const char* a : allowed) ok = ok || e.names[i] == a;
            if (!ok) return fail(e.named[i].line, "a " + what + " has no field `" + e.names[i] + "`");
        }
        return true;
    }
    // Numbers of a named entry into `out`: the required ones first, then the optional ones, which
    // keep what `out` held when left out. `others` are fields read elsewhere.
    bool named(const tValue& e, const std::string& what, std::initializer_list<const char*> required,
               std::initializer_list<const char*> optional, double* out, std::initializer_list<const char*> others = {}) {
        std::vector<const char*> allowed(required);
        allowed.insert(allowed.end(), optional.begin(), optional.end());
        allowed.insert(allowed.end(), others.begin(), others.end());
        if (e.kind != tValue::table || !e.items.empty())
            return fail(e.line, "a " + what + " is a table of named fields");
        for (std::size_t i = 0; i < e.names.size(); ++i) {
            bool ok = false;
            for (const char* a : allowed) ok = ok || e.names[i] == a;
            if (!ok) return fail(e.named[i].line, "a " + what + " has no field `" + e.names[i] + "`");
        }
        std::size_t i = 0;
        // Copying an initializer_list copies the handle, not the elements, so comparing begin()
        // still tells the required group from the optional one.
        for (const auto& group : {required, optional}) {
            const bool needed = group.begin() == required.begin();
            for (const char* name : group) {
                const tValue* v = e.field(name);
                if (v == nullptr) {
                    if (needed) return fail(e.line, "a " + what + " needs its `" + name + "`");
                } else if (v->kind != tValue::number) {
                    return fail(v->line, "a " + what + "'s `" + name + "` must be a number, not " + kindName(v->kind));
                } else {
                    out[i] = v->value;
                }
                // Advances also for a field left out, so each name keeps its slot: in a hint
                // route, `closed` lands in out[4] even without `type` and `drawn`.
                ++i;
            }
        }
        return true;
    }
    // `out` needs one element per name, in the same order; a flag not given keeps the caller's
    // value.
    bool flagsOf(const tValue& e, const std::string& what, std::initializer_list<const char*> names, bool* out) {
        if (!fieldsOnly(e, what, names)) return false;
        std::size_t i = 0;
        for (const char* name : names) {
            if (const tValue* v = e.field(name)) {
                if (v->kind != tValue::flag) return fail(v->line, "`" + what + "`'s `" + name + "` must be true or false");
                out[i] = v->boolean;
            }
            ++i;
        }
        return true;
    }
    bool readPar(const tValue& par) {
        if (!fieldsOnly(par, "par", {"routes", "proved", "atleast", "fingerprint"})) return false;
        double v[2] = {0.0, 0.0};
        if (!named(par, "par", {"routes"}, {"atleast"}, v, {"proved", "fingerprint"})) return false;
        const tValue* proved = par.field("proved");
        const tValue* fingerprint = par.field("fingerprint");
        if (proved && proved->kind != tValue::flag) return fail(proved->line, "the par's `proved` must be true or false");
        if (fingerprint && (fingerprint->kind != tValue::text || fingerprint->bytes.size() != 16 ||
                            fingerprint->bytes.find_first_not_of("0123456789abcdef") != std::string::npos))
            return fail(fingerprint->line, "the par's `fingerprint` must be sixteen hex digits, as publishing writes it");
        const bool isProved = proved && proved->boolean;
        // Exactly one of the two must hold. `proved = true` with `atleast`, or neither, is
        // refused; `proved = false` with `atleast` passes.
        if (isProved == (par.field("atleast") != nullptr))
            return fail(par.line, "a par is either `proved = true` or has `atleast`, the count proved");
        const int routes = wholeNumber(v[0]);
        // A proved count is its own lower bound, so 7 routes with proof are handed on as 7 and 7.
        loader_.setPar(routes, isProved ? routes : wholeNumber(v[1]), fingerprint ? bytesOf(fingerprint->bytes) : tText{});
        return admitted(par);
    }
};

}  // namespace

// Works on text already in memory; `path` is not opened here and serves the messages and
// mendLevel.
tLevelLoad readChapterData(const std::string& text, const std::string& path) {
    tLevelLoad load;
    tLevelLoader loader;
    loader.newLevel();
    // The load shares the loader's level, so entries pushed before a failure are in the load too,
    // beside `chapterFailed`. newLevel() has to come first, or this would not be the level being
    // filled.
    load.level = loader.level;
    std::vector<std::pair<std::string, tValue>> top;
    tParser parser(text, path);
    tWalker walker(loader, path);
    if (!parser.parse(top)) {
        load.chapterFailed = true;
        load.error = parser.error;
    } else if (!walker.walk(top)) {
        load.chapterFailed = true;
        load.error = walker.error;
    }
    // Runs after a failure as well as a success, so a refused chapter goes through the same
    // mending before it is returned.
    mendLevel(*load.level, path, load.repairs);
    return load;
}

// Only a file that was read goes on to the parser. Otherwise the load gets a fresh level, marked
// as failed and passed to mendLevel, so its level pointer is not null in either case.
tLevelLoad loadChapterData(const std::string& path) {
    const tLimitedRead file = readFileLimited(path, kMaxChapterBytes);
    if (file.outcome == tLimitedRead::read) return readChapterData(file.bytes, path);
    tLevelLoad load;
    load.level = std::make_shared<tLevel>();
    load.chapterFailed = true;
    load.error = file.outcome == tLimitedRead::missing || file.outcome == tLimitedRead::unreadable
                     ? "cannot open " + path + ": " + std::strerror(errno)
                     : path + ": the chapter file " + file.problem();
    mendLevel(*load.level, path, load.repairs);
    return load;
}
