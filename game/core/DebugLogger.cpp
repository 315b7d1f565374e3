/*
 * Each logging operation has two forms: the one with a captured source_location unpacks it and
 * forwards to the one with the call site written out, which applies the level test if there is
 * one. Entries that pass go to Write, which fills the shared record, and then to DebugLogDisplay,
 * which chooses plain or verbose text, adds the style's tags and picks the log channel. Errors are
 * never filtered by level.
 */
#include "game/core/DebugLogger.h"

#include <fmt/format.h>

#include "engine/log/Log.h"

namespace game {

DebugLogger::DebugData DebugLogger::m_debugDataBuffer;

// Overwrites every field, a null caller included, so nothing of the previous entry shows in this
// one. The text is copied into owned strings because the method name passed in can be a temporary
// that dies with the calling expression.
void DebugLogger::DebugData::SetData(const engine::Object* gameObjectCaller, std::string_view logContent,
                                     std::string_view memberName, std::string_view sourceFilePath,
                                     std::int32_t sourceLineNumber) {
  caller = gameObjectCaller;
  log.assign(logContent);
  methodCallerName.assign(memberName);
  scriptCallerName = ExtractFileName(sourceFilePath);
  codeLineNumber = sourceLineNumber;
}

std::string DebugLogger::DebugData::ExtractFileName(std::string_view filePath) {
  // Accepts both separators, so "game/core/A.cpp" and "game\core\A.cpp" both give "A.cpp". A path
  // without one is returned whole.
  const auto separator = filePath.find_last_of("/\\");
  if (separator == std::string_view::npos) return std::string(filePath);
  return std::string(filePath.substr(separator + 1));
}

std::string DebugLogger::MethodName(std::string_view signature) {
  // The parameter list goes first, because its types can hold colons and spaces of their own, as
  // in "void a::B::Set(std::string_view s)". Without a parenthesis the whole signature is kept.
  std::string_view name = signature.substr(0, signature.find('('));
  // Searches for either character, not for the pair: a colon ends a scope, a space ends the return
  // type of a free function.
  const auto scope = name.find_last_of(": ");
  if (scope != std::string_view::npos) name = name.substr(scope + 1);
  return std::string(name);
}

std::string DebugLogger::AddRichTextTags(std::string_view originalContent, DebugLoggerStyle style) {
  switch (style) {
    case DebugLoggerStyle::NORMAL: return std::string(originalContent);
    case DebugLoggerStyle::STEP: return fmt::format("<b>{}</b>", originalContent);
    case DebugLoggerStyle::INFO: return fmt::format("<i>{}</i>", originalContent);
    case DebugLoggerStyle::CRITICAL: return fmt::format("<b><color=red>{}</color></b>", originalContent);
  }
  // Reached only by a value outside the enum, which is then logged without tags.
  return std::string(originalContent);
}

std::string DebugLogger::FormatDefaultLogOutput(std::string_view log, DebugLoggerStyle style) {
  return AddRichTextTags(log, style);
}

std::string DebugLogger::FormatVerboseLogOutput(const DebugData& data, DebugLoggerStyle style) {
  const std::string line = fmt::format("{0} - {1} ({2} method, line {3}) : {4}", data.GetCallerName(),
                                        data.scriptCallerName, data.methodCallerName, data.codeLineNumber, data.log);
  return AddRichTextTags(line, style);
}

void DebugLogger::DebugLogDisplay(const DebugData& buffer, bool isError, DebugLoggerStyle style) {
  // Without a caller the call site is still in the record but is not printed.
  const std::string message =
      buffer.HasCaller() ? FormatVerboseLogOutput(buffer, style) : FormatDefaultLogOutput(buffer.log, style);
  const engine::Object* context = buffer.caller.Get();
  if (isError) {
    engine::Log::Error(message, context);
  } else {
    engine::Log::Info(message, context);
  }
}

// Applies no level test, so callers must have made it. The channel and the style are independent:
// isError picks the first, style only the tags.
void DebugLogger::Write(std::string_view logContent, const engine::Object* caller, std::string_view memberName,
                        std::string_view sourceFilePath, std::int32_t sourceLineNumber, bool isError,
                        DebugLoggerStyle style) {
  m_debugDataBuffer.SetData(caller, logContent, memberName, sourceFilePath, sourceLineNumber);
  DebugLogDisplay(m_debugDataBuffer, isError, style);
}

// Captured call sites.
void DebugLogger::Log(std::string_view logContent, std::int32_t logLevel, const engine::Object* caller, Site site) {
  // The longer argument list selects the overload with the explicit site. The string from
  // MethodName lives until that call returns, long enough for its view.
  Log(logContent, logLevel, caller, MethodName(site.function_name()), site.file_name(),
      static_cast<std::int32_t>(site.line()));
}
void DebugLogger::LogError(std::string_view logContent, const engine::Object* caller, Site site) {
  LogError(logContent, caller, MethodName(site.function_name()), site.file_name(), static_cast<std::int32_t>(site.line()));
}
void DebugLogger::LogStep(std::string_view logContent, const engine::Object* caller, Site site) {
  LogStep(logContent, caller, MethodName(site.function_name()), site.file_name(), static_cast<std::int32_t>(site.line()));
}
void DebugLogger::LogInfo(std::string_view logContent, const engine::Object* caller, Site site) {
  LogInfo(logContent, caller, MethodName(site.function_name()), site.file_name(), static_cast<std::int32_t>(site.line()));
}
void DebugLogger::LogCriticalError(std::string_view logContent, const engine::Object* caller, Site site) {
  LogCriticalError(logContent, caller, MethodName(site.function_name()), site.file_name(),
                   static_cast<std::int32_t>(site.line()));
}

// Explicit call sites: the level tests live here.
void DebugLogger::Log(std::string_view logContent, std::int32_t logLevel, const engine::Object* caller,
                      std::string_view memberName, std::string_view sourceFilePath, std::int32_t sourceLineNumber) {
  // A level equal to the maximum still passes: with the default maximum of 2, level 2 is written
  // and level 3 is dropped before anything is formatted.
  if (!CanDisplayLog(logLevel)) return;
  Write(logContent, caller, memberName, sourceFilePath, sourceLineNumber, false, DebugLoggerStyle::NORMAL);
}
void DebugLogger::LogError(std::string_view logContent, const engine::Object* caller, std::string_view memberName,
                           std::string_view sourceFilePath, std::int32_t sourceLineNumber) {
  // Not filtered, so lowering ms_debugLoggerMaxLevel does not silence errors.
  Write(logContent, caller, memberName, sourceFilePath, sourceLineNumber, true, DebugLoggerStyle::NORMAL);
}
void DebugLogger::LogStep(std::string_view logContent, const engine::Object* caller, std::string_view memberName,
                          std::string_view sourceFilePath, std::int32_t sourceLineNumber) {
  // At the default level 1, a maximum of 0 silences steps while Log at level 0 still passes.
  if (!CanDisplayLog(ms_logStepLevel)) return;
  Write(logContent, caller, memberName, sourceFilePath, sourceLineNumber, false, DebugLoggerStyle::STEP);
}
void DebugLogger::LogInfo(std::string_view logContent, const engine::Object* caller, std::string_view memberName,
                          std::string_view sourceFilePath, std::int32_t sourceLineNumber) {
  // The default level is 2, so a maximum of 1 drops these but keeps steps. It is derived from
  // ms_logStepLevel once, at initialization; changing that later does not move it.
  if (!CanDisplayLog(ms_logInfoLevel)) return;
  Write(logContent, caller, memberName, sourceFilePath, sourceLineNumber, false, DebugLoggerStyle::INFO);
}
void DebugLogger::LogCriticalError(std::string_view logContent, const engine::Object* caller,
                                   std::string_view memberName, std::string_view sourceFilePath,
                                   std::int32_t sourceLineNumber) {
  // Differs from LogError only in its style.
  Write(logContent, caller, memberName, sourceFilePath, sourceLineNumber, true, DebugLoggerStyle::CRITICAL);
}

}  // namespace game
