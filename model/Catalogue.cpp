// Reading compiled gettext catalogues, evaluating their plural rule, and filling placeholders.
#include "model/Catalogue.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

// The plural rule of the catalogue's header, a C expression in `n`, kept as a small tree.
struct tCatalogue::tPluralRule {
    // Leaves are `number`, which uses `value`, and `n`. `negate` is a logical not with its operand
    // in `a`, the binary operators use `a` and `b`, and only `choose` fills `c`. eval follows
    // these children without null checks, so a node must have the ones its operator needs.
    enum class tOp { number, n, negate, add, subtract, multiply, divide, modulo, less, lessEqual, greater,
                     greaterEqual, equal, notEqual, logicalAnd, logicalOr, choose };
    tOp op = tOp::number;
    unsigned long value = 0;
    std::unique_ptr<tPluralRule> a, b, c;

    // Arithmetic is unsigned and wraps, so `n - 1` at n = 0 is a huge number, not -1. Comparisons
    // and logic give 0 or 1, which can itself be the form index: `n != 1` yields 0 for one and 1
    // for five.
    unsigned long eval(unsigned long n) const {
        switch (op) {
            case tOp::number: return value;
            case tOp::n: return n;
            case tOp::negate: return !a->eval(n);
            case tOp::add: return a->eval(n) + b->eval(n);
            case tOp::subtract: return a->eval(n) - b->eval(n);
            case tOp::multiply: return a->eval(n) * b->eval(n);
            case tOp::divide: {
                // Division or remainder by zero yields 0, since the divisor comes from the
                // catalogue's text and may be zero for some n.
                const unsigned long d = b->eval(n);
                return d ? a->eval(n) / d : 0;
            }
            case tOp::modulo: {
                const unsigned long d = b->eval(n);
                return d ? a->eval(n) % d : 0;
            }
            case tOp::less: return a->eval(n) < b->eval(n);
            case tOp::lessEqual: return a->eval(n) <= b->eval(n);
            case tOp::greater: return a->eval(n) > b->eval(n);
            case tOp::greaterEqual: return a->eval(n) >= b->eval(n);
            case tOp::equal: return a->eval(n) == b->eval(n);
            case tOp::notEqual: return a->eval(n) != b->eval(n);
            case tOp::logicalAnd: return a->eval(n) && b->eval(n);
            case tOp::logicalOr: return a->eval(n) || b->eval(n);
            case tOp::choose: return a->eval(n) ? b->eval(n) : c->eval(n);
        }
        return 0;
    }
};

namespace {

using tRule = tCatalogue::tPluralRule;
using tOp = tRule::tOp;

// Recursive descent over the C grammar the plural rules use, by precedence; depth-limited so a
// hostile header cannot exhaust the stack.
class tRuleParser {
public:
    explicit tRuleParser(std::string_view text) : text_(text) {}

    // The whole text must be consumed: `n != 1 x` parses up to the `x` and is then refused. Null
    // is the only failure signal, and it passes up through every level.
    std::unique_ptr<tRule> parse() {
        auto rule = conditional(0);
        skip();
        return rule && at_ == text_.size() ? std::move(rule) : nullptr;
    }

private:
    std::string_view text_;
    std::size_t at_ = 0;
    // Counts nesting of conditionals, parentheses and `!`, not the length of an operator chain. A
    // parenthesis costs two levels, one in unary and one in conditional, so 31 nested pairs around
    // `n` parse and 32 do not.
    static constexpr int kMaxDepth = 64;

    void skip() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n')) ++at_;
    }
    // Matches a prefix and consumes it only on success, apart from leading blanks, which carry no
    // meaning. A longer operator must therefore be tried before a shorter one that begins it.
    // `at_` never passes the end of the text, which keeps substr from throwing.
    bool take(std::string_view token) {
        skip();
        if (text_.substr(at_, token.size()) != token) return false;
        at_ += token.size();
        return true;
    }
    // A missing operand makes the whole node null, so the callers' loops end and a failure such as
    // `n +` reaches parse() without separate checks.
    static std::unique_ptr<tRule> node(tOp op, std::unique_ptr<tRule> a, std::unique_ptr<tRule> b = nullptr) {
        if (!a || (op != tOp::negate && !b)) return nullptr;
        auto rule = std::make_unique<tRule>();
        rule->op = op;
        rule->a = std::move(a);
        rule->b = std::move(b);
        return rule;
    }

    // The lowest precedence. Both branches recurse into conditional, so chains group to the right:
    // in `n==1 ? 0 : n==2 ? 1 : 2` the second test is the `no` branch of the first, and n = 2
    // gives 1.
    std::unique_ptr<tRule> conditional(int depth) {
        if (depth > kMaxDepth) return nullptr;
        auto test = logicalOr(depth + 1);
        if (!test || !take("?")) return test;
        auto yes = conditional(depth + 1);
        if (!yes || !take(":")) return nullptr;
        auto no = conditional(depth + 1);
        if (!no) return nullptr;
        auto rule = node(tOp::choose, std::move(test), std::move(yes));
        // node() takes two operands at most, so the third is attached here; `test` and `yes` were
        // checked above, so `rule` is not null.
        rule->c = std::move(no);
        return rule;
    }
    // This level and the binary ones below share one pattern: parse an operand of the next tighter
    // level, then fold each further operator onto the left. `n - 1 - 1` thus becomes `(n - 1) -
    // 1`.
    std::unique_ptr<tRule> logicalOr(int depth) {
        auto left = logicalAnd(depth);
        while (left && take("||")) left = node(tOp::logicalOr, std::move(left), logicalAnd(depth));
        return left;
    }
    std::unique_ptr<tRule> logicalAnd(int depth) {
        auto left = equality(depth);
        while (left && take("&&")) left = node(tOp::logicalAnd, std::move(left), equality(depth));
        return left;
    }
    std::unique_ptr<tRule> equality(int depth) {
        auto left = relation(depth);
        while (left) {
            if (take("==")) left = node(tOp::equal, std::move(left), relation(depth));
            else if (take("!=")) left = node(tOp::notEqual, std::move(left), relation(depth));
            else break;
        }
        return left;
    }
    std::unique_ptr<tRule> relation(int depth) {
        auto left = sum(depth);
        while (left) {
            // The two-character operators come first; otherwise `<=` would be taken as `<` and the
            // stray `=` would fail as an operand.
            if (take("<=")) left = node(tOp::lessEqual, std::move(left), sum(depth));
            else if (take(">=")) left = node(tOp::greaterEqual, std::move(left), sum(depth));
            else if (take("<")) left = node(tOp::less, std::move(left), sum(depth));
            else if (take(">")) left = node(tOp::greater, std::move(left), sum(depth));
            else break;
        }
        return left;
    }
    std::unique_ptr<tRule> sum(int depth) {
        auto left = product(depth);
        while (left) {
            if (take("+")) left = node(tOp::add, std::move(left), product(depth));
            else if (take("-")) left = node(tOp::subtract, std::move(left), product(depth));
            else break;
        }
        return left;
    }
    std::unique_ptr<tRule> product(int depth) {
        auto left = unary(depth);
        while (left) {
            if (take("*")) left = node(tOp::multiply, std::move(left), unary(depth));
            else if (take("/")) left = node(tOp::divide, std::move(left), unary(depth));
            else if (take("%")) left = node(tOp::modulo, std::move(left), unary(depth));
            else break;
        }
        return left;
    }
    std::unique_ptr<tRule> unary(int depth) {
        if (depth > kMaxDepth) return nullptr;
        if (take("!")) return node(tOp::negate, unary(depth + 1));
        if (take("(")) {
            // Parentheses restart at the loosest level, so a full conditional may stand inside
            // them.
            auto inner = conditional(depth + 1);
            return inner && take(")") ? std::move(inner) : nullptr;
        }
        skip();
        if (take("n")) {
            auto rule = std::make_unique<tRule>();
            rule->op = tOp::n;
            return rule;
        }
        // Reading stops once the value reaches 100000000, which keeps it within nine significant
        // digits. In 1234567890 the final 0 is left over, no operator matches it, and the rule is
        // refused.
        if (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') {
            auto rule = std::make_unique<tRule>();
            while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9' && rule->value < 100000000)
                rule->value = rule->value * 10 + static_cast<unsigned long>(text_[at_++] - '0');
            return rule;
        }
        return nullptr;
    }
};

// Copies through memcpy because the offset need not be aligned. The caller must have checked that
// four bytes exist at `at`. With `swapped`, 0x11223344 becomes 0x44332211.
std::uint32_t word(std::string_view bytes, std::size_t at, bool swapped) {
    std::uint32_t v;
    std::memcpy(&v, bytes.data() + at, 4);
    if (swapped) v = (v >> 24) | ((v >> 8) & 0xFF00) | ((v << 8) & 0xFF0000) | (v << 24);
    return v;
}

constexpr std::uint32_t kMagic = 0x950412de;
// Compiled gettext catalogues store a message with a context as context, this byte, then msgid;
// key() must build the same string for a lookup to match.
constexpr char kContextEnd = '\x04';

std::string key(std::string_view context, std::string_view msgid) {
    std::string k;
    if (!context.empty()) {
        k.reserve(context.size() + 1 + msgid.size());
        k.append(context);
        k += kContextEnd;
    }
    k.append(msgid);
    return k;
}

// The first form of a '\0'-separated list of forms.
std::string_view firstForm(std::string_view forms) { return forms.substr(0, forms.find('\0')); }

}  // namespace

std::optional<tCatalogue> tCatalogue::read(std::string_view bytes, std::string& error) {
    // The fixed fields read below end at byte 20, so this check keeps those reads in range.
    if (bytes.size() < 28) {
        error = "too short for a compiled catalogue";
        return std::nullopt;
    }
    bool swapped = false;
    // The magic number also tells the byte order: if it matches only when reversed, the catalogue
    // was written in the opposite order and every later word is swapped too.
    if (word(bytes, 0, false) != kMagic) {
        if (word(bytes, 0, true) != kMagic) {
            error = "not a compiled catalogue (bad magic number)";
            return std::nullopt;
        }
        swapped = true;
    }
    // Only the upper half of the revision word must be zero; the lower half is ignored, so
    // 0x00000001 is accepted and 0x00010000 is not.
    if ((word(bytes, 4, swapped) >> 16) != 0) {
        error = "unknown catalogue revision";
        return std::nullopt;
    }
    // Held in 64 bits so that `originals + count * 8` and the later `offset + length` cannot wrap
    // around and slip under the size limit. Each table entry is 8 bytes: a length, then an offset.
    const std::uint64_t count = word(bytes, 8, swapped);
    const std::uint64_t originals = word(bytes, 12, swapped);
    const std::uint64_t translations = word(bytes, 16, swapped);
    if (originals + count * 8 > bytes.size() || translations + count * 8 > bytes.size()) {
        error = "its string tables lie outside the file";
        return std::nullopt;
    }
    auto stringAt = [&](std::uint64_t table, std::uint64_t i, std::string_view& out) {
        const std::uint64_t length = word(bytes, table + i * 8, swapped);
        const std::uint64_t offset = word(bytes, table + i * 8 + 4, swapped);
        // Each string is followed by a NUL that its length does not count.
        if (offset + length >= bytes.size()) return false;
        out = bytes.substr(offset, length);
        return true;
    };
    tCatalogue catalogue;
    for (std::uint64_t i = 0; i < count; ++i) {
        std::string_view original, translation;
        if (!stringAt(originals, i, original) || !stringAt(translations, i, translation)) {
            error = "string " + std::to_string(i) + " lies outside the file";
            return std::nullopt;
        }
        // The entry with the empty msgid is the header. It is kept out of messages_, so looking up
        // an empty msgid gives empty text and not the header's fields.
        if (original.empty()) {
            catalogue.header_ = std::string(translation);
            continue;
        }
        // A plural message is keyed by its singular alone, as the lookups ask for it.
        catalogue.messages_.emplace(std::string(firstForm(original)), std::string(translation));
    }
    const std::string rule = catalogue.header("Plural-Forms");
    if (!rule.empty()) {
        const std::size_t counted = rule.find("nplurals=");
        // The formula is sought after the count, 9 being the length of `nplurals=`. From
        // `nplurals=2; plural=n != 1;` come the count 2 and the expression `n != 1`.
        const std::size_t formula = rule.find("plural=", counted == std::string::npos ? 0 : counted + 9);
        if (counted == std::string::npos || formula == std::string::npos) {
            error = "its plural rule cannot be read: " + rule;
            return std::nullopt;
        }
        catalogue.pluralCount_ = std::atoi(rule.c_str() + counted + 9);
        std::string expression = rule.substr(formula + 7);
        // The semicolon must go, because the parser refuses any text left after the expression.
        if (const std::size_t semicolon = expression.find(';'); semicolon != std::string::npos) expression.resize(semicolon);
        std::unique_ptr<tRule> parsed = tRuleParser(expression).parse();
        // atoi gives 0 when no number follows, which the lower limit rejects. Once plural_ is set,
        // pluralCount_ is therefore between 1 and 6, as the cast in pluralIndex needs.
        if (!parsed || catalogue.pluralCount_ < 1 || catalogue.pluralCount_ > 6) {
            error = "its plural rule cannot be read: " + rule;
            return std::nullopt;
        }
        catalogue.plural_ = std::move(parsed);
    }
    return catalogue;
}

// The result points into messages_, so it must not outlive the catalogue; null means there is no
// translation and the caller falls back to the source text.
const std::string* tCatalogue::find(std::string_view context, std::string_view msgid) const {
    const auto found = messages_.find(key(context, msgid));
    return found == messages_.end() ? nullptr : &found->second;
}

tText tCatalogue::tr(std::string_view msgid) const { return trc({}, msgid); }

// A plural message asked for without a number gives its first form, not all forms with their
// separators.
tText tCatalogue::trc(std::string_view context, std::string_view msgid) const {
    const std::string* translation = find(context, msgid);
    return fromUtf8(std::string(translation ? firstForm(*translation) : msgid));
}

// The sign is dropped, so -1 selects the same form as 1. Without a rule, one takes form 0 and
// everything else, zero included, form 1. A rule result outside the declared count falls back to
// form 0: with two forms, a result of 5 gives 0.
std::size_t tCatalogue::pluralIndex(long n) const {
    const unsigned long count = n < 0 ? static_cast<unsigned long>(-n) : static_cast<unsigned long>(n);
    if (!plural_) return count == 1 ? 0 : 1;
    const unsigned long index = plural_->eval(count);
    return index < static_cast<unsigned long>(pluralCount_) ? index : 0;
}

tText tCatalogue::trn(std::string_view singular, std::string_view plural, long n) const {
    const std::string* translation = find({}, singular);
    if (!translation) return fromUtf8(std::string(n == 1 || n == -1 ? singular : plural));
    std::string_view forms = *translation;
    // Each pass drops one form and its NUL. With forms `a`, `b`, `c` and index 2, two passes leave
    // `c`.
    for (std::size_t index = pluralIndex(n); index > 0; --index) {
        const std::size_t end = forms.find('\0');
        if (end == std::string_view::npos) break;  // fewer forms than the rule names: the last one
        forms.remove_prefix(end + 1);
    }
    return fromUtf8(std::string(firstForm(forms)));
}

// A field matches only at the start of a line and with exact case. Leading spaces of the value are
// dropped, and an absent field gives an empty string, which read() takes as having no plural rule.
std::string tCatalogue::header(std::string_view field) const {
    const std::string prefix = std::string(field) + ":";
    for (std::size_t at = 0; at < header_.size();) {
        std::size_t end = header_.find('\n', at);
        if (end == std::string::npos) end = header_.size();
        const std::string_view line(header_.data() + at, end - at);
        if (line.substr(0, prefix.size()) == prefix) {
            std::string_view value = line.substr(prefix.size());
            while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
            return std::string(value);
        }
        at = end + 1;
    }
    return {};
}

// Makes a single pass over the pattern, so a `%` inside an inserted value is never expanded. A `%`
// that starts no valid placeholder, or whose value is not supplied, is copied as it stands.
tText fill(const tText& pattern, std::initializer_list<tText> values) {
    tText out;
    out.reserve(pattern.size() + 16);
    std::size_t next = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != u'%' || i + 1 >= pattern.size()) {
            out += pattern[i];
            continue;
        }
        if (pattern[i + 1] == u'%') {
            out += u'%';
            ++i;
            continue;
        }
        // Plain placeholders take values in turn, while numbered ones name theirs, counted from 1,
        // and leave the turn alone: `%2$s of %s` with values A and B gives `B of A`.
        std::size_t index = next, end = i + 1;
        if (pattern[end] >= u'1' && pattern[end] <= u'9' && end + 1 < pattern.size() && pattern[end + 1] == u'$') {
            index = static_cast<std::size_t>(pattern[end] - u'1');
            end += 2;
        } else {
            ++next;
        }
        if (end < pattern.size() && (pattern[end] == u's' || pattern[end] == u'd') && index < values.size()) {
            out += values.begin()[index];
            // Leaves `i` on the conversion letter; the loop's own increment then steps past it.
            i = end;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

tText numberText(long n) { return fromUtf8(std::to_string(n)); }
