#pragma once
// The platform log: three levels, any number of sinks. Tests capture it with LogCapture.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

// "info", "warning" or "error".
const char* LogLevelName(LogLevel level);
// Parses "info", "warning", "error" (or "warn"); false when the text names no level.
bool ParseLogLevel(std::string_view text, LogLevel& out);

struct LogMessage {
  LogLevel level;
  std::string text;
  bool operator==(const LogMessage&) const = default;
};

namespace Log {
void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
void Write(LogLevel level, std::string_view text);

using Sink = std::function<void(const LogMessage&)>;
// Adds a sink and returns its id for RemoveSink.
int AddSink(Sink sink);
void RemoveSink(int id);
// Writes "level: text" lines to stderr for messages at or above minLevel; replaces an earlier stderr sink.
void EnableStderr(LogLevel minLevel);
void DisableStderr();
}  // namespace Log

// Records every message written while it lives.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogMessage>& messages() const { return messages_; }
  std::vector<std::string> texts() const;
  std::vector<std::string> texts(LogLevel level) const;
  bool Contains(std::string_view text) const;
  bool Contains(LogLevel level, std::string_view text) const;
  int Count(std::string_view text) const;
  void Clear() { messages_.clear(); }

 private:
  std::vector<LogMessage> messages_;
  int sinkId_;
};
