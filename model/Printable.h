// Text from a file made safe to show on a terminal: nothing in it can move the cursor, change
// colours, ring the bell or set a window title.
#pragma once
#include <string>
#include <string_view>

// `text` with every control character shown as an escape: C0 (ESC and BEL among them) and DEL as
// \xHH (a line break as \n, a tab as \t, a carriage return as \r), C1 written as UTF-8 as \u00HH,
// and each byte that is no part of well-formed UTF-8 (a raw C1 byte among them) as \xHH. Valid
// UTF-8 text, Chinese included, stays as it is. For a name or one line of a message.
std::string printable(std::string_view text);
// The same for text of several lines: line breaks and tabs are kept as they are.
std::string printableLines(std::string_view text);

// The length of the well-formed UTF-8 character at `at` (1 to 4), with its code point in `code`;
// 0 when the byte there starts none.
std::size_t utf8CharacterAt(std::string_view text, std::size_t at, char32_t& code);
