#include "support/FuzzChecks.h"

#include <cstdio>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"

namespace fuzz {

namespace {
class SilentSink : public engine::LogSink {
public:
  void Write(const engine::LogEntry&) override {}
};
}  // namespace

void FuzzChecks::SilenceLog() {
  // Static, because the log is handed its address and may use it long after this call returns.
  static SilentSink sink;
  engine::Log::SetSink(&sink);
}

void FuzzChecks::Require(bool condition, const std::string& promise) {
  if (condition) return;
  std::fprintf(stderr, "== broken promise: %s\n", promise.c_str());
  std::abort();
}

void FuzzChecks::RequireNamedField(const engine::DataError& error, const std::map<std::string, std::string>& texts) {
  const std::string context = std::string(" (") + error.what() + ")";
  const auto file = texts.find(error.File());
  Require(file != texts.end(), "a refused input names its file" + context);
  Require(!error.Reason().empty(), "a refusal gives its reason" + context);
  const std::string& path = error.Path();
  if (path.empty()) return;
  Require(path.front() == '/', "a field is named by its JSON path" + context);

  // A key given twice is refused as the parser meets it, before it reaches any later fault of the
  // text: it is named by its path even in a file that is no JSON further on. The parse below, which
  // keeps the last of two keys, cannot follow it.
  if (error.Reason().find("is given twice in one object") != std::string::npos) return;
  const nlohmann::json document = nlohmann::json::parse(file->second, nullptr, false);
  Require(!document.is_discarded(), "a file that is not JSON is refused as a whole" + context);
  nlohmann::json::json_pointer pointer;
  try {
    pointer = nlohmann::json::json_pointer(path);
  } catch (const nlohmann::json::exception&) {
    Require(false, "the named field is a valid JSON path" + context);
  }
  if (document.contains(pointer)) return;
  const nlohmann::json::json_pointer parent = pointer.parent_pointer();
  Require(error.Reason() == "missing field" && document.contains(parent) && document.at(parent).is_object(),
          "the named field is in the file, or is a missing key of an object in it" + context);
}

}  // namespace fuzz
