// UTF-8 as the program meets it in texts from files and the system: one reader of its
// sequences, and the readable form of any bytes for a message.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace gw::text {

// The length of the valid UTF-8 sequence that starts at s[i], with its code point in `cp`; 0
// when none does (a stray continuation byte, a cut sequence, an overlong form, a surrogate, a
// value past U+10FFFF).
std::size_t utf8_sequence(std::string_view s, std::size_t i, char32_t& cp);

// `s` as a message shows it: its characters as they are, line feeds and tabs included; a byte
// that is no UTF-8 as "\xHH" (the byte), a control character or one that turns the direction
// of the text as "\uHHHH", so that a name or an engine's text read from a damaged file shows
// what it holds and nothing else of the message is hidden or reordered by it.
std::string readable_text(std::string_view s);

}  // namespace gw::text
