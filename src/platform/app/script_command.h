#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vellomar {

// One line of a script, split into words: the command name first, then its arguments.
// Words are separated by blanks; "double quotes" keep blanks in one word (\" and \\ inside).
struct ScriptCommand {
  std::string file;
  int line = 0;
  std::string text;  // the line as written, without surrounding blanks
  std::vector<std::string> words;

  const std::string& name() const { return words.front(); }
  int argumentCount() const { return static_cast<int>(words.size()) - 1; }
  // Argument i, counted from 0 after the name.
  const std::string& argument(int i) const { return words[static_cast<size_t>(i) + 1]; }
  // "file:line: text", how failures name the command.
  std::string Where() const;
};

struct ParsedScriptLine {
  std::optional<ScriptCommand> command;  // none for a blank or comment line, or on error
  std::string error;                     // set when the line is malformed
};

// Splits one line; lines that are empty or start with '#' give no command.
ParsedScriptLine ParseScriptLine(std::string_view text, std::string file, int line);

}  // namespace vellomar
