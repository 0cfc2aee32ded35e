/*
 * Decodes UTF-8 one code point per call: the lead byte gives the length and smallest allowed
 * value, then the continuation bytes add six bits each.
 */
#include "platform/render/utf8.h"

namespace vellomar {

bool NextCodepoint(std::string_view text, size_t& position, char32_t& codepoint) {
  if (position >= text.size()) return false;
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(position);
  int length = 0;
  char32_t value = 0;
  char32_t minimum = 0;
  if (lead < 0x80) {
    codepoint = lead;
    ++position;
    return true;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, value = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, value = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, value = lead & 0x07, minimum = 0x10000;
  }
  // A stray continuation byte or a lead from 0xF8 up leaves length 0; the size test stops reads
  // past the end.
  bool valid = length > 0 && position + static_cast<size_t>(length) <= text.size();
  for (int i = 1; valid && i < length; ++i) {
    const unsigned char next = byte(position + static_cast<size_t>(i));
    valid = (next & 0xC0) == 0x80;
    // E2 82 AC builds 0x2, 0x82, then 0x20AC.
    value = (value << 6) | (next & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are malformed too.
  valid = valid && value >= minimum && value <= 0x10FFFF && !(value >= 0xD800 && value <= 0xDFFF);
  if (!valid) {
    codepoint = 0xFFFD;
    // After E2 41, the 41 is still read as its own character.
    ++position;
    return true;
  }
  codepoint = value;
  position += static_cast<size_t>(length);
  return true;
}

}  // namespace vellomar
