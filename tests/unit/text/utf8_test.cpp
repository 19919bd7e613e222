// The readable form of texts a message quotes from files: characters kept, bytes that are no
// UTF-8 and characters that would garble or reorder the message shown by their numbers.
#include "platform/text/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ReadableText, ShowsBytesAndControlsByTheirNumbersAndKeepsCharacters) {
  const struct {
    std::string bytes;
    std::string shown;
  } cases[] = {
      {"Route 340 Storm Sewer", "Route 340 Storm Sewer"},
      {"Côte – 12\xC2\xB0 \xF0\x9F\x98\x80", "Côte – 12\xC2\xB0 \xF0\x9F\x98\x80"},  // 2-, 3- and 4-byte characters
      {"line one\nline two\tcolumn", "line one\nline two\tcolumn"},
      // A table name whose first byte was damaged, as the engine quotes it.
      {"no such table: main.\xEFIPE", "no such table: main.\\xEFIPE"},
      {"cut \xC3", "cut \\xC3"},                            // a sequence cut by the end
      {"\xC0\xAF", "\\xC0\\xAF"},                           // an overlong slash
      {"\xED\xA0\x80", "\\xED\\xA0\\x80"},                  // a surrogate
      {"\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},         // past U+10FFFF
      {"\x80x", "\\x80x"},                                  // a stray continuation byte
      {"wipe\x1B[2J", "wipe\\u001B[2J"},                    // a terminal's clear-screen
      {"a\rb\x7F" "c", "a\\u000Db\\u007Fc"},                // carriage return, DEL
      {"\xC2\x85", "\\u0085"},                              // a C1 control
      {"report\xE2\x80\xAEslx.exe", "report\\u202Eslx.exe"},  // right-to-left override
      {"\xE2\x81\xA6x\xE2\x81\xA9", "\\u2066x\\u2069"},       // an isolate and its end
      {std::string("nul\0byte", 8), "nul\\u0000byte"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(gw::text::readable_text(c.bytes), c.shown);
  }
}

}  // namespace
