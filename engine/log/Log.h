#pragma once
// The engine log: an information channel and an error channel. Each entry may name the object it is
// about (its context). Entries go to the installed sink; the default sink prints to stderr.
// Not thread-safe: the whole game runs on the main thread.
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/LogContext.h"

namespace engine {

enum class LogChannel { INFO, ERROR };

struct LogEntry {
  LogChannel channel = LogChannel::INFO;
  std::string message;
  std::string contextName;              // the context's name at the time of the call, or empty
  const LogContext* context = nullptr;  // identity only: may be gone by the time the entry is read
};

class LogSink {
public:
  virtual ~LogSink() = default;
  virtual void Write(const LogEntry& entry) = 0;
};

class Log {
public:
  static void Info(std::string_view message, const LogContext* context = nullptr);   // information channel
  static void Error(std::string_view message, const LogContext* context = nullptr);  // error channel
  static void Write(LogChannel channel, std::string_view message, const LogContext* context);

  // Installs a sink in place of the current one and returns the previous one (nullptr = default).
  static LogSink* SetSink(LogSink* sink);
  // Silences the default sink's information channel (errors always print): used by quiet runs.
  static void SetPrintInfo(bool printInfo);
};

// Collects every entry written while it lives (tests): restores the previous sink when destroyed.
class LogCapture : public LogSink {
public:
  LogCapture();
  ~LogCapture() override;
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  void Write(const LogEntry& entry) override;
  const std::vector<LogEntry>& Entries() const { return m_entries; }
  std::vector<std::string> Messages(LogChannel channel) const;  // the messages of one channel, in order
  bool Contains(LogChannel channel, std::string_view message) const;
  void Clear() { m_entries.clear(); }

private:
  std::vector<LogEntry> m_entries;
  LogSink* m_previous = nullptr;
};

}  // namespace engine
