/*
 * Hands each message to the registered sinks, on the thread that logs it and before Write returns.
 * The sink list, its lock and the ids are function-local statics, made on first use, so that
 * logging works even while other files' globals are being constructed. Stderr output and
 * LogCapture are ordinary sinks added through AddSink.
 */
#include "platform/base/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace {
struct SinkEntry {
  int id;
  Log::Sink sink;
};
std::vector<SinkEntry>& Sinks() {
  static std::vector<SinkEntry> sinks;
  return sinks;
}
int& NextId() {
  static int id = 1;
  return id;
}
// Background work (the cache writes, the sound maker) may log too; a sink that logs re-enters.
std::recursive_mutex& SinkLock() {
  static std::recursive_mutex lock;
  return lock;
}
// 0 means no stderr sink, as ids start at 1.
int& StderrSinkId() {
  static int id = 0;
  return id;
}
}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

// The match is exact and case-sensitive; `out` keeps its value when false is returned.
bool ParseLogLevel(std::string_view text, LogLevel& out) {
  if (text == "info") out = LogLevel::Info;
  else if (text == "warning" || text == "warn") out = LogLevel::Warning;
  else if (text == "error") out = LogLevel::Error;
  else return false;
  return true;
}

namespace Log {
void Write(LogLevel level, std::string_view text) {
  LogMessage message{level, std::string(text)};
  // Held while the sinks run, so messages reach them one at a time, and RemoveSink on another
  // thread returns only once the sink is no longer in use.
  std::lock_guard lock(SinkLock());
  // A sink may add or remove sinks; iterate over a copy.
  auto sinks = Sinks();
  // A sink removed by an earlier one during this loop still gets the message.
  for (auto& entry : sinks) entry.sink(message);
}
void Info(std::string_view text) { Write(LogLevel::Info, text); }
void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Error(std::string_view text) { Write(LogLevel::Error, text); }

int AddSink(Sink sink) {
  std::lock_guard lock(SinkLock());
  int id = NextId()++;
  Sinks().push_back({id, std::move(sink)});
  return id;
}

void RemoveSink(int id) {
  std::lock_guard lock(SinkLock());
  auto& sinks = Sinks();
  sinks.erase(std::remove_if(sinks.begin(), sinks.end(), [id](const SinkEntry& e) { return e.id == id; }),
              sinks.end());
}

void EnableStderr(LogLevel minLevel) {
  DisableStderr();
  StderrSinkId() = AddSink([minLevel](const LogMessage& m) {
    // With minLevel Warning (1), Info (0) is dropped, while Warning and Error (2) are printed.
    if (m.level < minLevel) return;
    std::fprintf(stderr, "%s: %s\n", LogLevelName(m.level), m.text.c_str());
    std::fflush(stderr);
  });
}

void DisableStderr() {
  if (StderrSinkId() != 0) RemoveSink(StderrSinkId());
  StderrSinkId() = 0;
}
}  // namespace Log

LogCapture::LogCapture() {
  // The sink holds this object's address, which is why the destructor must remove it.
  sinkId_ = Log::AddSink([this](const LogMessage& m) { messages_.push_back(m); });
}
LogCapture::~LogCapture() { Log::RemoveSink(sinkId_); }

std::vector<std::string> LogCapture::texts() const {
  std::vector<std::string> out;
  for (auto& m : messages_) out.push_back(m.text);
  return out;
}
std::vector<std::string> LogCapture::texts(LogLevel level) const {
  std::vector<std::string> out;
  for (auto& m : messages_)
    if (m.level == level) out.push_back(m.text);
  return out;
}
// Compares whole texts: "disk" is not found in a message "disk full".
bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }
bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  return std::any_of(messages_.begin(), messages_.end(),
                     [&](const LogMessage& m) { return m.level == level && m.text == text; });
}
int LogCapture::Count(std::string_view text) const {
  return static_cast<int>(
      std::count_if(messages_.begin(), messages_.end(), [&](const LogMessage& m) { return m.text == text; }));
}
