/*
 * Pins down percent-encoding, its reverse, and the search for one value in an address's query.
 * Encoding works on bytes, so decoding an encoded text must give back the same bytes, while a
 * malformed escape gives no value at all instead of a partial text.
 */
#include "platform/sdk/url_encoding.h"

#include <gtest/gtest.h>

namespace vellomar {
namespace {

TEST(UrlEncodingTest, EncodesEverythingButUnreservedAndTheApostrophe) {
  EXPECT_EQ(PercentEncode("I'm Playing - Link: "), "I'm%20Playing%20-%20Link%3A%20");
  EXPECT_EQ(PercentEncode("https://s.example.org/a?id=1&b=2#top"),
            "https%3A%2F%2Fs.example.org%2Fa%3Fid%3D1%26b%3D2%23top");
  EXPECT_EQ(PercentEncode("a+b%c~d_e.f"), "a%2Bb%25c~d_e.f");
  EXPECT_EQ(PercentEncode("\xC3\xA9"), "%C3%A9");  // é, byte by byte
  EXPECT_EQ(PercentEncode(""), "");
}

TEST(UrlEncodingTest, DecodingGivesBackTheBytes) {
  for (const char* value : {"I'm Playing Vellomar - Link to Download: https://x.org/p?id=a&b=c#d",
                            "100% sure", "\xC3\xB1", "", "+ stays"}) {
    const auto decoded = PercentDecode(PercentEncode(value));
    ASSERT_TRUE(decoded.has_value()) << value;
    EXPECT_EQ(*decoded, value);
  }
  // A plus sign stays a plus sign and is not read as a space; lower-case hex digits are accepted
  // too.
  EXPECT_EQ(PercentDecode("a+b%2b"), "a+b+");
}

TEST(UrlEncodingTest, ABrokenEscapeDecodesToNothing) {
  // Covers escapes cut short after no digit or one digit, and escapes with characters that are not
  // hex digits.
  for (const char* broken : {"%", "%4", "ab%zz", "%G0", "end%2"}) {
    EXPECT_FALSE(PercentDecode(broken).has_value()) << broken;
  }
}

TEST(UrlEncodingTest, QueryValueFindsTheKeyUpToTheNextSeparator) {
  // The value is returned still encoded, so a caller that wants the text has to decode it.
  EXPECT_EQ(QueryValue("https://x.org/p?text=a%20b", "text"), "a%20b");
  EXPECT_EQ(QueryValue("https://x.org/p?via=v&text=abc&x=1", "text"), "abc");
  EXPECT_EQ(QueryValue("https://x.org/p?text=abc#frag", "text"), "abc");
  EXPECT_EQ(QueryValue("https://x.org/p?text=", "text"), "");
  EXPECT_FALSE(QueryValue("https://x.org/p?texts=abc", "text").has_value());
  // Here the question mark comes after the #, so it belongs to the fragment and starts no query.
  EXPECT_FALSE(QueryValue("https://x.org/p#?text=abc", "text").has_value());
  EXPECT_FALSE(QueryValue("https://x.org/text=abc", "text").has_value());
}

}  // namespace
}  // namespace vellomar
