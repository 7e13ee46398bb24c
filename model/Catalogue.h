// A message catalogue in GNU gettext's compiled form (.mo), read by our own code on every platform,
// and the lookups and the filling of placeholders that the screens use.
#pragma once
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include "model/Text.h"

// Marks a message for extraction where it is written, to be looked up where it is used.
#define N_(msgid) msgid
#define NC_(context, msgid) msgid

class tCatalogue {
public:
    // The empty catalogue: every message is its own text (the source language, Chinese).
    tCatalogue() = default;

    // The catalogue in `bytes`, or nothing with `error` saying why: a bad magic number, a table or
    // string outside the bytes, an unknown revision, or a plural rule it cannot read.
    static std::optional<tCatalogue> read(std::string_view bytes, std::string& error);

    // The translation of `msgid`, or `msgid` itself when the catalogue has none.
    tText tr(std::string_view msgid) const;
    // The same within a context (msgctxt).
    tText trc(std::string_view context, std::string_view msgid) const;
    // The form for `n` of a message with a plural; without a translation, English's rule picks
    // between the two source forms.
    tText trn(std::string_view singular, std::string_view plural, long n) const;

    // The translation as stored (UTF-8), or null when there is none: for checks of completeness.
    const std::string* find(std::string_view context, std::string_view msgid) const;
    std::size_t size() const { return messages_.size(); }
    // The catalogue's header field (for example "Language"), empty when absent.
    std::string header(std::string_view field) const;

    struct tPluralRule;

private:
    // Key: msgctxt "\x04" msgid (the compiled form's own key); value: the forms, '\0'-separated.
    std::unordered_map<std::string, std::string> messages_;
    std::string header_;
    std::shared_ptr<const tPluralRule> plural_;
    int pluralCount_ = 2;
    std::size_t pluralIndex(long n) const;
};

// `pattern` with its places filled: "%s" and "%d" take the next value, "%N$s" and "%N$d" value N
// (from 1), "%%" is a percent sign. A place without a value stays as it is written.
tText fill(const tText& pattern, std::initializer_list<tText> values);

// A number in the game's digits, for filling places.
tText numberText(long n);
