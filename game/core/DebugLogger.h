#pragma once
// A leveled logger for new code and diagnostics: a level filter, four rich-text styles and, when a
// calling object is given, a verbose prefix naming the object, the source file, the method and the
// line. Writes to the engine log (information or error channel) with the caller as context.
// The call site is captured automatically: callers pass only the message, a level and an object.
// Main thread only: every call reuses one shared buffer.
#include <cstdint>
#include <source_location>
#include <string>
#include <string_view>

#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

namespace game {

class DebugLogger {
public:
  enum class DebugLoggerStyle : std::int32_t { NORMAL = 0, STEP = 1, INFO = 2, CRITICAL = 3 };

  struct DebugData {
    engine::Ref<const engine::Object> caller;  // also the log entry's context
    std::string log;
    std::string methodCallerName;
    std::string scriptCallerName;  // file name of the calling source file
    std::int32_t codeLineNumber = 0;

    bool HasCaller() const { return static_cast<bool>(caller); }
    std::string GetCallerName() const { return caller ? caller->GetName() : std::string(); }
    void SetData(const engine::Object* gameObjectCaller, std::string_view logContent, std::string_view memberName,
                 std::string_view sourceFilePath, std::int32_t sourceLineNumber);
    static std::string ExtractFileName(std::string_view filePath);  // after the last separator
  };

  static inline std::int32_t ms_debugLoggerMaxLevel = 2;
  static inline std::int32_t ms_logStepLevel = 1;
  static inline std::int32_t ms_logInfoLevel = ms_logStepLevel + 1;

  using Site = std::source_location;

  static void Log(std::string_view logContent, std::int32_t logLevel = 0, const engine::Object* caller = nullptr,
                  Site site = Site::current());
  static void LogError(std::string_view logContent, const engine::Object* caller = nullptr, Site site = Site::current());
  static void LogStep(std::string_view logContent, const engine::Object* caller = nullptr, Site site = Site::current());
  static void LogInfo(std::string_view logContent, const engine::Object* caller = nullptr, Site site = Site::current());
  static void LogCriticalError(std::string_view logContent, const engine::Object* caller = nullptr,
                               Site site = Site::current());

  // The same operations with the call site written out (for callers that relay another's site).
  static void Log(std::string_view logContent, std::int32_t logLevel, const engine::Object* caller,
                  std::string_view memberName, std::string_view sourceFilePath, std::int32_t sourceLineNumber);
  static void LogError(std::string_view logContent, const engine::Object* caller, std::string_view memberName,
                       std::string_view sourceFilePath, std::int32_t sourceLineNumber);
  static void LogStep(std::string_view logContent, const engine::Object* caller, std::string_view memberName,
                      std::string_view sourceFilePath, std::int32_t sourceLineNumber);
  static void LogInfo(std::string_view logContent, const engine::Object* caller, std::string_view memberName,
                      std::string_view sourceFilePath, std::int32_t sourceLineNumber);
  static void LogCriticalError(std::string_view logContent, const engine::Object* caller, std::string_view memberName,
                               std::string_view sourceFilePath, std::int32_t sourceLineNumber);

  static bool CanDisplayLog(std::int32_t logLevel) { return ms_debugLoggerMaxLevel >= logLevel; }
  static std::string FormatDefaultLogOutput(std::string_view log, DebugLoggerStyle style);
  static std::string FormatVerboseLogOutput(const DebugData& data, DebugLoggerStyle style);
  static std::string AddRichTextTags(std::string_view originalContent, DebugLoggerStyle style);
  // The bare method name of a captured function signature ("void a::B::Load(int)" -> "Load").
  static std::string MethodName(std::string_view functionSignature);

private:
  static void Write(std::string_view logContent, const engine::Object* caller, std::string_view memberName,
                    std::string_view sourceFilePath, std::int32_t sourceLineNumber, bool isError,
                    DebugLoggerStyle style);
  static void DebugLogDisplay(const DebugData& buffer, bool isError, DebugLoggerStyle style);

  static DebugData m_debugDataBuffer;  // one shared record reused by every call
};

}  // namespace game
