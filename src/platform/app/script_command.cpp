/*
 * Turns one raw script line into a command and its words, in a single pass over the characters
 * with two flags: whether a word has begun and whether a quote is open. A command that comes back
 * holds at least one word, because the text is trimmed and not empty by then, and
 * ScriptCommand::name() relies on that.
 */
#include "platform/app/script_command.h"

namespace vellomar {
namespace {

std::string_view Trim(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

std::string ScriptCommand::Where() const { return file + ":" + std::to_string(line) + ": " + text; }

ParsedScriptLine ParseScriptLine(std::string_view raw, std::string file, int line) {
  const std::string_view text = Trim(raw);
  if (text.empty() || text.front() == '#') return {};
  ScriptCommand command{std::move(file), line, std::string(text), {}};
  std::string word;
  bool inWord = false;
  bool quoted = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '\\' && i + 1 < text.size() && (text[i + 1] == '"' || text[i + 1] == '\\')) {
        word += text[++i];
      } else if (c == '"') {
        quoted = false;
      } else {
        word += c;
      }
    } else if (c == '"') {
      quoted = true;
      // The opening quote itself begins a word, so "" yields an empty argument, and a"b c"d stays
      // one word, ab cd.
      inWord = true;
    } else if (c == ' ' || c == '\t') {
      if (inWord) command.words.push_back(std::move(word));
      // The moved-from string has an unspecified value, so it is cleared before the next word
      // grows in it.
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (quoted) return {std::nullopt, "unterminated quote"};
  if (inWord) command.words.push_back(std::move(word));
  return {std::move(command), {}};
}

}  // namespace vellomar
