/*
 * Turns each message into a single escaped line and hands it to stderr and to the attached sinks.
 * Write escapes the text, prints it while the echo is on, then calls the sinks in the order they
 * were attached. Sinks and echo flag live in one process-wide state, which LogCapture borrows: it
 * turns the echo off and collects lines through its own sink until it is destroyed.
 */
#include "framework/core/log.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace vellomar {
namespace {

struct LogState {
  std::vector<std::pair<int, Log::Sink>> sinks;
  // Ids only count up, so the id of a removed sink is not handed out again.
  int nextId = 1;
  bool echo = true;
};

LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

std::string_view Log::LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Information:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "info";
}

// The result points into either `message` or `storage`, so both must outlive it.
std::string_view Log::OneLine(std::string_view message, std::string& storage) {
  const auto isControl = [](char c) {
    // Where char is signed, a UTF-8 byte such as 0xC3 is negative and would pass for a control
    // character without this cast.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f;
  };
  // Ordinary lines pass through untouched, without a copy.
  if (std::none_of(message.begin(), message.end(), isControl)) return message;
  storage.clear();
  storage.reserve(message.size() + 8);
  for (const char c : message) {
    if (!isControl(c)) {
      storage += c;
    } else if (c == '\n') {
      storage += "\\n";
    } else if (c == '\r') {
      storage += "\\r";
    } else if (c == '\t') {
      storage += "\\t";
    } else {
      constexpr char kHex[] = "0123456789abcdef";
      const auto byte = static_cast<unsigned char>(c);
      storage += "\\x";
      // High half first: byte 0x1b gives 1, then 11, so the text is \x1b.
      storage += kHex[byte >> 4];
      storage += kHex[byte & 0xf];
    }
  }
  return storage;
}

void Log::Write(LogLevel level, std::string_view text) {
  std::string storage;
  const std::string_view message = OneLine(text, storage);
  LogState& state = State();
  if (state.echo) Print(stderr, level, message);
  // A sink may remove itself while being called: walk a copy.
  const auto sinks = state.sinks;
  // A sink added during this loop first sees the next line; one removed during it still gets this
  // line.
  for (const auto& [id, sink] : sinks) sink(level, message);
}

void Log::Print(std::FILE* out, LogLevel level, std::string_view message) {
  const std::string_view name = LevelName(level);
  // A string_view need not end in a null, hence the explicit lengths.
  std::fprintf(out, "[%.*s] %.*s\n", static_cast<int>(name.size()), name.data(),
               static_cast<int>(message.size()), message.data());
}

int Log::AddSink(Sink sink) {
  LogState& state = State();
  const int id = state.nextId++;
  state.sinks.emplace_back(id, std::move(sink));
  return id;
}

void Log::RemoveSink(int id) {
  auto& sinks = State().sinks;
  std::erase_if(sinks, [id](const auto& entry) { return entry.first == id; });
}

void Log::SetEchoToStderr(bool echo) { State().echo = echo; }

// The old echo setting is saved before the body changes it, so nested captures restore correctly
// when destroyed in reverse order.
LogCapture::LogCapture() : _previousEcho(State().echo) {
  Log::SetEchoToStderr(false);
  _sinkId = Log::AddSink([this](LogLevel level, std::string_view text) {
    // The text is copied because the view may point into Write's local storage.
    _lines.push_back({level, std::string(text)});
  });
}

LogCapture::~LogCapture() {
  Log::RemoveSink(_sinkId);
  Log::SetEchoToStderr(_previousEcho);
}

bool LogCapture::Contains(std::string_view text) const {
  return std::any_of(_lines.begin(), _lines.end(),
                     [&](const LogLine& line) { return line.text.find(text) != std::string::npos; });
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  return std::any_of(_lines.begin(), _lines.end(), [&](const LogLine& line) {
    return line.level == level && line.text.find(text) != std::string::npos;
  });
}

int LogCapture::Count(LogLevel level) const {
  return static_cast<int>(std::count_if(_lines.begin(), _lines.end(),
                                        [level](const LogLine& line) { return line.level == level; }));
}

}  // namespace vellomar
