#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vellomar {

enum class LogLevel { Information, Warning, Error };

// The engine log. Game logic reports failures here instead of throwing; lines go to
// stderr unless a capture is active (tests) or further sinks are attached (the log file).
class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Info(std::string_view message) { Write(LogLevel::Information, message); }
  static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
  static void Error(std::string_view message) { Write(LogLevel::Error, message); }
  // One call is one line: control characters in the message (a newline, a carriage return, a
  // terminal escape from a file name or a link) reach every sink escaped, as \n, \r, \t or \xHH,
  // so text from outside can never forge a line of its own.
  static void Write(LogLevel level, std::string_view message);

  // Attaches a sink that receives every line; returns an id for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);

  // Silences stderr (headless benchmarks, the capture of tests).
  static void SetEchoToStderr(bool echo);

  static std::string_view LevelName(LogLevel level);
  // Writes one line as the log shows it everywhere: "[level] message".
  static void Print(std::FILE* out, LogLevel level, std::string_view message);

 private:
  // The message as Write passes it on; `message` itself when nothing needs escaping.
  static std::string_view OneLine(std::string_view message, std::string& storage);
};

struct LogLine {
  LogLevel level;
  std::string text;
};

// Collects every line written while it lives, and keeps them off stderr; for tests.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& Lines() const { return _lines; }
  // True when some line of the level contains the text.
  bool Contains(std::string_view text) const;
  bool Contains(LogLevel level, std::string_view text) const;
  int Count(LogLevel level) const;
  void Clear() { _lines.clear(); }

 private:
  std::vector<LogLine> _lines;
  int _sinkId = 0;
  bool _previousEcho = true;
};

}  // namespace vellomar
