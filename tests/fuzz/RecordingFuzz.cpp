// Feeds any bytes to the recording reader. A refused recording names its file and a field of it;
// an accepted one, written back and read again, is the same session, written the same way.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "app/autoplay/Recording.h"
#include "engine/data/DataError.h"
#include "support/FuzzChecks.h"

namespace {

using fuzz::FuzzChecks;

constexpr const char* FILE_NAME = "session.json";

bool SameOverrides(const app::Recording& a, const app::Recording& b) {
  if (a.overrides.size() != b.overrides.size()) return false;
  for (std::size_t i = 0; i < a.overrides.size(); ++i) {
    if (a.overrides[i].Text() != b.overrides[i].Text()) return false;
  }
  return true;
}

bool SameSession(const app::Recording& a, const app::Recording& b) {
  return a.seed == b.seed && a.skill == b.skill && a.runs == b.runs && a.frames == b.frames && a.start == b.start &&
         a.actions == b.actions && SameOverrides(a, b);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  app::Recording recording;
  try {
    recording = app::Recording::FromJson(text, FILE_NAME);
  } catch (const engine::DataError& error) {
    FuzzChecks::RequireNamedField(error, {{FILE_NAME, text}});
    return 0;
  }

  const std::string written = recording.ToJson();
  app::Recording again;
  try {
    again = app::Recording::FromJson(written, FILE_NAME);
  } catch (const engine::DataError& error) {
    FuzzChecks::Require(false, std::string("a written recording reads back (") + error.what() + ")");
  }
  FuzzChecks::Require(SameSession(recording, again), "a recording written back reads as the same session");
  FuzzChecks::Require(again.ToJson() == written, "a recording is written the same way twice");
  return 0;
}
