// Telling and removing control characters in the texts of the project details.
#include "shell/project_text.h"

#include "platform/text/utf8.h"

namespace gw::shell {

namespace {

// Calls `f(i, len, cp)` for each valid UTF-8 sequence of `s` in turn (at offset `i`, `len`
// bytes, code point `cp`), passing over each byte that starts none, until `f` returns false.
template <class F>
void for_each_character(const std::string& s, F f) {
  char32_t cp = 0;
  for (size_t i = 0; i < s.size();) {
    const size_t len = text::utf8_sequence(s, i, cp);
    if (len == 0) {
      ++i;
      continue;
    }
    if (!f(i, len, cp)) return;
    i += len;
  }
}

bool is_line_break(char32_t cp) { return cp == '\n' || cp == '\r'; }

bool is_control(char32_t cp) {
  return (cp < 0x20 && cp != '\t' && !is_line_break(cp)) || (cp >= 0x7F && cp <= 0x9F);
}

}  // namespace

bool valid_text(const std::string& s) {
  char32_t cp = 0;
  for (size_t i = 0; i < s.size();) {
    const size_t len = text::utf8_sequence(s, i, cp);
    if (len == 0) return false;
    i += len;
  }
  return true;
}

bool has_control_characters(const std::string& s) {
  bool found = false;
  for_each_character(s, [&found](size_t, size_t, char32_t cp) {
    found = is_control(cp);
    return !found;
  });
  return found;
}

std::string without_control_characters(const std::string& s, bool multi_line) {
  std::string out;
  out.reserve(s.size());
  for_each_character(s, [&](size_t i, size_t len, char32_t cp) {
    if (!is_control(cp) && (multi_line || (cp != '\t' && !is_line_break(cp)))) out.append(s, i, len);
    return true;
  });
  return out;
}

}  // namespace gw::shell
