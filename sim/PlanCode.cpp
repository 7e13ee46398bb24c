// Plan codes: writing a plan as one line of text, and reading one back with every check it needs.
#include "sim/PlanCode.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// A character's position here is its six-bit value. base64url indexes the table and fromBase64url
// searches it, so reordering it changes every code.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Operations, in the low three bits of an action's first byte; a create's people are in the next two.
enum : unsigned char { OP_TIME = 0, OP_TIME_BITS = 1, OP_CREATE = 2, OP_CLOSE = 3, OP_REMOVE = 4, OP_OPEN = 5 };

// A time is carried as its shortest decimal (digits and places, nine places at most) when it has
// one, which a player's times and the chapters' reference times do; else as its 32 bits.
constexpr int kMostPlaces = 9;

// Bitwise CRC-32, low bit first. The head goes in before the bytes, so altering the version or
// chapter in the text breaks the sum just as altering the data does.
uint32_t crc32(const std::string& head, const Bytes& bytes) {
    uint32_t crc = 0xffffffffu;
    auto add = [&](unsigned char byte) {
        crc ^= byte;
        // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the
        // polynomial is mixed in without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    };
    for (unsigned char c : head) add(c);
    for (unsigned char c : bytes) add(c);
    return ~crc;
}

// Seven bits a byte, lowest first, with the top bit set on each byte that has another after it.
// 300 goes out as 0xac, 0x02, and a value below 128 takes one byte. tReader::number undoes this.
void putNumber(Bytes& out, uint64_t value) {
    while (value >= 0x80) {
        out.push_back(static_cast<unsigned char>(value | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<unsigned char>(value));
}

std::string base64url(const Bytes& bytes) {
    std::string text;
    uint32_t bits = 0;
    int held = 0;
    for (unsigned char byte : bytes) {
        // Bits already written out are pushed up and drop off the 32-bit end; the mask by 63 hides
        // those still there.
        bits = (bits << 8) | byte;
        held += 8;
        while (held >= 6) {
            held -= 6;
            text += kAlphabet[(bits >> held) & 63];
        }
    }
    // Pads the last two or four bits with zeros on the right. The single byte 0xff becomes "_w":
    // 63 from its upper six bits, then 48 from the two left over.
    if (held > 0) text += kAlphabet[(bits << (6 - held)) & 63];
    return text;
}

// Strict: a character outside the alphabet, a length no byte count gives, or bits left over that
// are not zero (so no two texts read as one code) fail.
bool fromBase64url(const std::string& text, Bytes& out) {
    // One character beyond a group of four brings only six bits, too few for a byte.
    if (text.size() % 4 == 1) return false;
    uint32_t bits = 0;
    int held = 0;
    for (char c : text) {
        const char* at = std::strchr(kAlphabet, c);
        // strchr also finds the table's closing zero, so a zero character inside the text has to
        // be refused by itself.
        if (!c || !at) return false;
        bits = (bits << 6) | static_cast<uint32_t>(at - kAlphabet);
        held += 6;
        if (held >= 8) {
            held -= 8;
            out.push_back(static_cast<unsigned char>(bits >> held));
        }
    }
    return (bits & ((1u << held) - 1)) == 0;
}

// The decimal digits and places of `time` when some fixed notation of at most nine places reads
// back to it exactly.
bool decimalOf(float time, uint64_t& digits, int& places) {
    // The bound of 1e6 with nine places keeps digits near 1e15 at most, so the text fits its
    // buffer and digits * 16 fits 64 bits. Minus zero compares equal to zero, so only signbit
    // catches it; its sign would otherwise be taken for a digit.
    if (!std::isfinite(time) || time < 0.0f || time > 1e6f || std::signbit(time)) return false;
    // Fewest places first, so a time gets its shortest form. For 0.35f, "0" and "0.3" read back as
    // other floats and "0.35" matches, giving digits 35 and places 2.
    for (places = 0; places <= kMostPlaces; ++places) {
        char text[48];
        std::snprintf(text, sizeof text, "%.*f", places, double(time));
        if (std::strtof(text, nullptr) != time) continue;
        digits = 0;
        for (const char* c = text; *c; ++c)
            if (*c != '.') digits = digits * 10 + static_cast<uint64_t>(*c - '0');
        return true;
    }
    return false;
}

// Rebuilds the text and parses it with strtof, the same call decimalOf tested against, so the
// float comes back bit for bit. Dividing by a power of ten could round differently.
float timeOfDecimal(uint64_t digits, int places) {
    std::string text = std::to_string(digits);
    if (places > 0) {
        // Zeros in front leave one digit before the point: digits 5 with places 2 becomes "005",
        // then "0.05".
        if (text.size() <= static_cast<std::size_t>(places)) text.insert(0, std::size_t(places) + 1 - text.size(), '0');
        text.insert(text.size() - std::size_t(places), ".");
    }
    return std::strtof(text.c_str(), nullptr);
}

// Reads forward through bytes it does not own, which must outlive it. Reading past the end gives 0
// and sets failed, which stays set, so a caller may read several values and check once.
struct tReader {
    const Bytes& bytes;
    std::size_t at = 0;
    bool failed = false;
    bool done() const { return at >= bytes.size(); }
    unsigned char byte() {
        if (done()) {
            failed = true;
            return 0;
        }
        return bytes[at++];
    }
    uint64_t number() {
        uint64_t value = 0;
        // Ten bytes at most, enough for 64 bits; a tenth that still announces another fails. Past
        // the end byte() gives 0, which ends the number, with failed already set.
        for (int shift = 0; shift < 64; shift += 7) {
            const unsigned char b = byte();
            value |= uint64_t(b & 0x7f) << shift;
            if (!(b & 0x80)) return value;
        }
        failed = true;
        return 0;
    }
};

// The actions the payload holds, checked against the chapter's cities and the routes made so far;
// false when anything is out of place.
bool readActions(tReader& in, int cityCount, Plan& plan) {
    int routesMade = 0;
    while (!in.done()) {
        if (plan.actions.size() >= kMostPlanActions) return false;
        const unsigned char op = in.byte();
        PlanAction action;
        switch (op & 7) {
        case OP_TIME: {
            const uint64_t number = in.number();
            // The number is digits * 16 + places: 562 is 35 and 2, so 0.35. Comparing the whole
            // byte with OP_TIME refuses any set bit above the operation.
            if (op != OP_TIME || number % 16 > kMostPlaces) return false;
            action.kind = PlanAction::TIME;
            action.time = timeOfDecimal(number / 16, static_cast<int>(number % 16));
            break;
        }
        case OP_TIME_BITS: {
            if (op != OP_TIME_BITS) return false;
            uint32_t bits = 0;
            for (int k = 0; k < 4; ++k) bits |= uint32_t(in.byte()) << (8 * k);
            float time;
            std::memcpy(&time, &bits, sizeof time);
            if (!std::isfinite(time)) return false;
            action.kind = PlanAction::TIME;
            action.time = time;
            break;
        }
        case OP_CREATE: {
            // With the top three bits known to be zero, op >> 3 is the route type, 0 to 3, and a
            // value routeTypeOf turns down fails the code.
            if (op >> 5 || !routeTypeOf(op >> 3, action.arrowType)) return false;
            const uint64_t from = in.number() + 1, toward = in.number() + 1;
            if (from > uint64_t(cityCount) || toward > uint64_t(cityCount) || from == toward) return false;
            action.kind = PlanAction::CREATE;
            action.from = static_cast<int>(from);
            action.toward = static_cast<int>(toward);
            // Routes have no names in a code: the first create makes route 1, the next route 2. A
            // close, remove or open numbered above the creates read so far is refused.
            ++routesMade;
            break;
        }
        case OP_CLOSE:
        case OP_REMOVE:
        case OP_OPEN: {
            if (op >> 3) return false;
            const uint64_t route = in.number() + 1;
            if (route > uint64_t(routesMade)) return false;
            action.kind = (op & 7) == OP_CLOSE    ? PlanAction::CLOSE
                          : (op & 7) == OP_REMOVE ? PlanAction::REMOVE
                                                  : PlanAction::OPEN;
            action.route = static_cast<int>(route);
            break;
        }
        default: return false;
        }
        // One check covers every read made in the switch, so an action cut short is not added even
        // if the zeros read in its place look valid.
        if (in.failed) return false;
        plan.actions.push_back(action);
    }
    return true;
}

}  // namespace

// Layout: eight bytes of fingerprint, the actions, four bytes of sum. Numbers of fixed size go
// lowest byte first by shifting, so the code does not depend on the machine's byte order.
// readPlanCode must change in step with it.
std::string planCode(const Plan& plan, int chapter, uint64_t fingerprint) {
    Bytes bytes;
    for (int k = 0; k < 8; ++k) bytes.push_back(static_cast<unsigned char>(fingerprint >> (8 * k)));
    for (const PlanAction& action : plan.actions) {
        switch (action.kind) {
        case PlanAction::TIME: {
            uint64_t digits = 0;
            int places = 0;
            if (decimalOf(action.time, digits, places)) {
                bytes.push_back(OP_TIME);
                putNumber(bytes, digits * 16 + static_cast<uint64_t>(places));
            } else {
                uint32_t bits;
                std::memcpy(&bits, &action.time, sizeof bits);
                bytes.push_back(OP_TIME_BITS);
                for (int k = 0; k < 4; ++k) bytes.push_back(static_cast<unsigned char>(bits >> (8 * k)));
            }
            break;
        }
        case PlanAction::CREATE:
            bytes.push_back(static_cast<unsigned char>(OP_CREATE | (static_cast<int>(action.arrowType) << 3)));
            // Cities and routes are written less one, which lets city 128 still fit one byte; the
            // reader adds the one back.
            putNumber(bytes, static_cast<uint64_t>(action.from - 1));
            putNumber(bytes, static_cast<uint64_t>(action.toward - 1));
            break;
        case PlanAction::CLOSE:
        case PlanAction::REMOVE:
        case PlanAction::OPEN:
            bytes.push_back(action.kind == PlanAction::CLOSE    ? OP_CLOSE
                            : action.kind == PlanAction::REMOVE ? OP_REMOVE
                                                                : OP_OPEN);
            putNumber(bytes, static_cast<uint64_t>(action.route - 1));
            break;
        default: break;
        }
    }
    const std::string head = "V" + std::to_string(kPlanCodeVersion) + "." + std::to_string(chapter) + ".";
    // Taken before the sum's own bytes are appended; the reader likewise cuts them off before it
    // computes its own.
    const uint32_t sum = crc32(head, bytes);
    for (int k = 0; k < 4; ++k) bytes.push_back(static_cast<unsigned char>(sum >> (8 * k)));
    return head + base64url(bytes);
}

tPlanCodeResult readPlanCode(const std::string& code, int chapter, uint64_t fingerprint, int cityCount) {
    // The outcome starts as DAMAGED, so each bare return below is that refusal. Version and
    // chapter may already be filled in by then.
    tPlanCodeResult result;
    const std::size_t first = code.find_first_not_of(" \t\r\n");
    const std::size_t last = code.find_last_not_of(" \t\r\n");
    const std::string text = first == std::string::npos ? std::string() : code.substr(first, last - first + 1);
    // The head: "V", the version, ".", the chapter, "."; both numbers plain decimal.
    auto number = [&](std::size_t from, std::size_t to, int& value) {
        // Six characters at most keep the value within an int. A leading zero is refused except
        // for "0" itself, so "V01." is no head.
        if (to <= from || to - from > 6 || (text[from] == '0' && to - from > 1)) return false;
        auto [end, error] = std::from_chars(text.data() + from, text.data() + to, value);
        return error == std::errc() && end == text.data() + to;
    };
    const std::size_t dot1 = text.find('.'), dot2 = dot1 == std::string::npos ? dot1 : text.find('.', dot1 + 1);
    if (text.size() < 2 || text[0] != 'V' || dot2 == std::string::npos || !number(1, dot1, result.version) ||
        !number(dot1 + 1, dot2, result.chapter))
        return result;
    Bytes bytes;
    // Twelve bytes are the fingerprint and the sum, which is the whole of a code with no actions.
    // The fixed offsets below rely on this check.
    if (!fromBase64url(text.substr(dot2 + 1), bytes) || bytes.size() < 12) return result;
    uint32_t sum = 0;
    for (int k = 0; k < 4; ++k) sum |= uint32_t(bytes[bytes.size() - 4 + std::size_t(k)]) << (8 * k);
    bytes.resize(bytes.size() - 4);
    // Checked before the version, so a whole code of another version is told apart from a damaged
    // one. That works only while every version keeps this head and a closing sum.
    if (crc32(text.substr(0, dot2 + 1), bytes) != sum) return result;
    if (result.version != kPlanCodeVersion) {
        result.outcome = tPlanCodeResult::tOutcome::NEWER;
        return result;
    }
    uint64_t madeFor = 0;
    for (int k = 0; k < 8; ++k) madeFor |= uint64_t(bytes[std::size_t(k)]) << (8 * k);
    // The chapter number is compared before the fingerprint so that the refusal can name the other
    // chapter. With 0 on either side the fingerprint alone decides.
    if (chapter != 0 && result.chapter != 0 && result.chapter != chapter) {
        result.outcome = tPlanCodeResult::tOutcome::OTHER_CHAPTER;
        return result;
    }
    if (madeFor != fingerprint) {
        // Two chapters of no number cannot be told apart from one chapter changed.
        result.outcome = chapter != 0 && result.chapter == chapter ? tPlanCodeResult::tOutcome::CHANGED_CHAPTER
                                                                   : tPlanCodeResult::tOutcome::OTHER_CHAPTER;
        return result;
    }
    const Bytes payload(bytes.begin() + 8, bytes.end());
    tReader in{payload};
    Plan plan;
    plan.path = "plan code";
    if (!readActions(in, cityCount, plan)) return result;
    result.plan = std::move(plan);
    result.outcome = tPlanCodeResult::tOutcome::OK;
    return result;
}

int planCodeChapter(const std::string& code) {
    // The zeros stand for no particular chapter, so the read is expected to end in a refusal. The
    // chapter is filled in from the head before that, and only DAMAGED discards it.
    const tPlanCodeResult read = readPlanCode(code, 0, 0, 0);
    return read.outcome == tPlanCodeResult::tOutcome::DAMAGED ? 0 : read.chapter;
}

std::string planCodeProblem(const tPlanCodeResult& result, int chapter) {
    using tOutcome = tPlanCodeResult::tOutcome;
    const std::string here = chapter ? "chapter " + std::to_string(chapter) : std::string("this chapter");
    switch (result.outcome) {
    case tOutcome::OK: return "";
    case tOutcome::DAMAGED: return "this is not a whole plan code: it was changed or cut on the way (its check sum does not hold)";
    case tOutcome::NEWER:
        return "this plan code is of version " + std::to_string(result.version) + ", which this game does not read (it reads version " +
               std::to_string(kPlanCodeVersion) + ")";
    case tOutcome::OTHER_CHAPTER:
        return result.chapter ? "this plan code is for chapter " + std::to_string(result.chapter) + ", not for " + here
                              : "this plan code is for another chapter, not for " + here;
    case tOutcome::CHANGED_CHAPTER:
        return "this plan code was made for " + here + " as it was before its cities, peoples, famines or targets changed";
    }
    return "";
}

int chapterNumberOfPath(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // Ten is "level", one digit and ".lua"; anything shorter leaves no room for a number between
    // them.
    if (name.size() < 10 || name.compare(0, 5, "level") != 0 || name.compare(name.size() - 4, 4, ".lua") != 0) return 0;
    int number = 0;
    const char* begin = name.data() + 5;
    const char* end = name.data() + name.size() - 4;
    auto [stop, error] = std::from_chars(begin, end, number);
    // The digits must fill the whole gap, so "level20b.lua" gives 0, as does "level07.lua" for its
    // leading zero.
    return error == std::errc() && stop == end && *begin != '0' ? number : 0;
}
