/*
 * Packs each message into a LogEntry and hands it to one program-wide sink, or to stderr while
 * none is installed. A LogCapture is that sink for its lifetime and then puts back the one it
 * found, so overlapping captures must be destroyed in reverse order of creation.
 */
#include "engine/log/Log.h"

#include <cstdio>

namespace engine {

namespace {
LogSink* g_sink = nullptr;
bool g_printInfo = true;

void PrintDefault(const LogEntry& entry) {
  // Checked here and not in Log::Write, so an installed sink gets information entries even in a
  // quiet run.
  if (entry.channel == LogChannel::INFO && !g_printInfo) return;
  const char* tag = entry.channel == LogChannel::ERROR ? "error" : "info";
  if (entry.contextName.empty()) {
    std::fprintf(stderr, "[%s] %s\n", tag, entry.message.c_str());
  } else {
    std::fprintf(stderr, "[%s] %s (%s)\n", tag, entry.message.c_str(), entry.contextName.c_str());
  }
}
}  // namespace

void Log::Info(std::string_view message, const LogContext* context) { Write(LogChannel::INFO, message, context); }
void Log::Error(std::string_view message, const LogContext* context) { Write(LogChannel::ERROR, message, context); }

void Log::Write(LogChannel channel, std::string_view message, const LogContext* context) {
  LogEntry entry{channel, std::string(message), context ? context->LogName() : std::string(), context};
  if (g_sink) {
    g_sink->Write(entry);
  } else {
    PrintDefault(entry);
  }
}

LogSink* Log::SetSink(LogSink* sink) {
  LogSink* previous = g_sink;
  // The pointer is borrowed: a sink must stay alive while installed, and nullptr brings
  // PrintDefault back.
  g_sink = sink;
  return previous;
}

void Log::SetPrintInfo(bool printInfo) { g_printInfo = printInfo; }

// m_entries is declared before m_previous, so the list already exists when SetSink publishes this
// object.
LogCapture::LogCapture() : m_previous(Log::SetSink(this)) {}
LogCapture::~LogCapture() { Log::SetSink(m_previous); }

void LogCapture::Write(const LogEntry& entry) { m_entries.push_back(entry); }

std::vector<std::string> LogCapture::Messages(LogChannel channel) const {
  std::vector<std::string> messages;
  for (const LogEntry& entry : m_entries) {
    if (entry.channel == channel) messages.push_back(entry.message);
  }
  return messages;
}

bool LogCapture::Contains(LogChannel channel, std::string_view message) const {
  for (const LogEntry& entry : m_entries) {
    if (entry.channel == channel && entry.message == message) return true;
  }
  return false;
}

}  // namespace engine
