// A small JSON reader for checking the lab's output: objects, arrays, strings, numbers, null.
#pragma once
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

// Parses JSON text into a tree of JsonValue nodes by recursive descent. JsonReader::parse starts
// value(), which looks at one character to choose a branch and calls itself for nested items,
// while the small helpers advance the shared position pos_. Bad syntax throws with the byte
// offset, and the tree's accessors throw on a wrong kind, key or index, so a test that asks for
// something absent stops with a reason. Numbers stay as text until asFloat converts them.
struct JsonValue {
    // BOOL records that true or false stood there, but not which one.
    enum Kind { NUL, NUMBER, STRING, ARRAY, OBJECT, BOOL } kind = NUL;
    std::string text;  // a number as written, or a string's decoded UTF-8
    std::vector<JsonValue> items;
    std::map<std::string, JsonValue> fields;

    // Returns a reference into the tree, so the root value must be kept alive while the result is
    // used.
    const JsonValue& operator[](const std::string& key) const {
        auto it = fields.find(key);
        if (kind != OBJECT || it == fields.end()) throw std::runtime_error("no field " + key);
        return it->second;
    }
    const JsonValue& operator[](std::size_t i) const {
        if (kind != ARRAY || i >= items.size()) throw std::runtime_error("no item " + std::to_string(i));
        return items[i];
    }
    // A null, number or string has no fields and therefore reports 0, the same as an empty array
    // or object.
    std::size_t size() const { return kind == ARRAY ? items.size() : fields.size(); }
    bool isNull() const { return kind == NUL; }
    // Numbers are read straight into a float so a printed 32-bit value comes back unchanged.
    float asFloat() const {
        // A null amount throws here, so callers that expect one ask isNull first.
        if (kind != NUMBER) throw std::runtime_error("not a number");
        return std::strtof(text.c_str(), nullptr);
    }
    // Goes through float, so whole numbers are exact up to 16,777,216 and a fraction is cut off
    // toward zero.
    int asInt() const { return static_cast<int>(asFloat()); }
};

class JsonReader {
public:
    static JsonValue parse(const std::string& text) {
        JsonReader r(text);
        JsonValue v = r.value();
        r.space();
        // The whole text must be one value; anything but white space after it is refused.
        if (r.pos_ != text.size()) r.fail("trailing text");
        return v;
    }

private:
    explicit JsonReader(const std::string& text) : s_(text) {}
    [[noreturn]] void fail(const std::string& why) const {
        throw std::runtime_error("JSON: " + why + " at " + std::to_string(pos_));
    }
    void space() {
        while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\n' || s_[pos_] == '\t' || s_[pos_] == '\r')) ++pos_;
    }
    // Skips white space, then consumes the character if it matches. Without a match the white
    // space stays skipped and the character is left for the next attempt.
    bool take(char c) {
        space();
        if (pos_ < s_.size() && s_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    void expect(char c) {
        if (!take(c)) fail(std::string("expected ") + c);
    }
    // Consumes nothing on a mismatch, so the caller can try the next literal. It does not look
    // past the word: in "nullx" the x is left for the next step to reject.
    bool word(const char* w) {
        const std::string ws(w);
        if (s_.compare(pos_, ws.size(), ws) != 0) return false;
        pos_ += ws.size();
        return true;
    }
    JsonValue value() {
        space();
        if (pos_ >= s_.size()) fail("end of text");
        JsonValue v;
        const char c = s_[pos_];
        if (c == '{') {
            v.kind = JsonValue::OBJECT;
            ++pos_;
            // The empty object is settled before the loop, so the loop can demand a key after each
            // comma. That makes {"a":1,} fail at the closing brace.
            if (take('}')) return v;
            do {
                space();
                std::string key = string();
                expect(':');
                // A repeated key overwrites the earlier value.
                v.fields[key] = value();
            } while (take(','));
            expect('}');
        } else if (c == '[') {
            v.kind = JsonValue::ARRAY;
            ++pos_;
            if (take(']')) return v;
            do v.items.push_back(value());
            while (take(','));
            expect(']');
        } else if (c == '"') {
            v.kind = JsonValue::STRING;
            v.text = string();
        } else if (word("null")) {
            v.kind = JsonValue::NUL;
        } else if (word("true") || word("false")) {
            v.kind = JsonValue::BOOL;
        } else {
            // Gathers any run of number characters without checking their order, so "-1.5e3,"
            // yields "-1.5e3" and stops at the comma. An empty run means the character starts no
            // JSON value.
            const std::size_t start = pos_;
            while (pos_ < s_.size() && std::string("+-0123456789.eE").find(s_[pos_]) != std::string::npos) ++pos_;
            if (pos_ == start) fail("unexpected character");
            v.kind = JsonValue::NUMBER;
            v.text = s_.substr(start, pos_ - start);
        }
        return v;
    }
    // Must be called with pos_ on the opening quote, since it skips no white space itself. On
    // return pos_ is just past the closing quote.
    std::string string() {
        if (pos_ >= s_.size() || s_[pos_] != '"') fail("expected a string");
        ++pos_;
        std::string out;
        while (pos_ < s_.size() && s_[pos_] != '"') {
            char c = s_[pos_++];
            // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative
            // and wrongly count as control characters.
            if (static_cast<unsigned char>(c) < 0x20) fail("raw control character in a string");
            if (c != '\\') {
                out += c;
                continue;
            }
            if (pos_ >= s_.size()) fail("cut escape");
            c = s_[pos_++];
            switch (c) {
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            case 'u': {
                const unsigned code = std::stoul(s_.substr(pos_, 4), nullptr, 16);
                pos_ += 4;
                if (code >= 0x80) fail("only ASCII \\u escapes are expected");
                out += static_cast<char>(code);
                break;
            }
            // An escaped quote, backslash or slash stands for itself.
            default: out += c;
            }
        }
        if (pos_ >= s_.size()) fail("unterminated string");
        ++pos_;
        return out;
    }

    // A reference, not a copy: the text must outlive the reader, as it does inside parse.
    const std::string& s_;
    std::size_t pos_ = 0;
};
