/*
 * Checks that NextCodepoint turns UTF-8 bytes into code points and yields U+FFFD for malformed
 * input, by decoding each string to its end and comparing the whole result.
 */
#include "platform/render/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vellomar {
namespace {

std::u32string Decode(std::string_view text) {
  std::u32string out;
  size_t position = 0;
  char32_t codepoint = 0;
  while (NextCodepoint(text, position, codepoint)) out.push_back(codepoint);
  return out;
}

TEST(Utf8, DecodesTextAndReplacesMalformedBytes) {
  struct Case {
    std::string text;
    std::u32string expected;
  };
  // Some literals are split because a hex escape takes in every hex digit that follows: "\xAC5"
  // would be read as one escape.
  const std::vector<Case> cases = {
      {"", U""},
      {"Play", U"Play"},
      {"Configura\xC3\xA7\xC3\xA3o", U"Configuração"},
      {"\xE2\x82\xAC"
       "5",
       U"€5"},
      {"\xF0\x9F\x8E\x81", U"\U0001F381"},
      {"a\xFF"
       "b",
       U"a\uFFFDb"},
      {"\xC3", U"\uFFFD"},                      // cut short
      {"\xC0\xAF", U"\uFFFD\uFFFD"},            // overlong
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // a surrogate
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Decode(c.text), c.expected);
  }
}

}  // namespace
}  // namespace vellomar
