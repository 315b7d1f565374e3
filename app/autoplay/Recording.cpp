#include "app/autoplay/Recording.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "app/autoplay/AutoplayBot.h"
#include "app/autoplay/BotSkill.h"
#include "engine/data/DataDocument.h"
#include "engine/data/DataError.h"
#include "engine/data/DataField.h"
#include "engine/device/AtomicFile.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"

namespace app {

namespace {
using nlohmann::ordered_json;

constexpr float MAX_PIXELS = 100000.0f;
constexpr std::int32_t INT32_LIMIT = std::numeric_limits<std::int32_t>::max();

// A whole number in [least, most]: frame numbers and seeds reach beyond a signed 32-bit field.
std::uint64_t ReadWhole(const engine::DataField& field, std::uint64_t least, std::uint64_t most) {
  const nlohmann::json& value = field.Json();
  // A number written as 60.0 or 1e3 parses as floating point and is refused here, as is an integer
  // too large for 64 bits.
  if (!value.is_number_integer()) field.Fail("must be a whole number");
  // The parser stores non-negative integers as unsigned, so an integer that is not unsigned is
  // negative. It must be refused before the unsigned read below, which would wrap it to a huge
  // value.
  if (!value.is_number_unsigned()) field.Fail(least == 0 ? "cannot be negative" : fmt::format("must be at least {}", least));
  const auto whole = value.get<std::uint64_t>();
  if (whole < least) field.Fail(fmt::format("must be at least {}", least));
  if (whole > most) field.Fail(fmt::format("must be at most {}", most));
  return whole;
}

std::uint64_t ReadFrame(const engine::DataField& field, std::uint64_t least) {
  // Only a coarse ceiling; FromJson holds each action to the recording's own frame count.
  return ReadWhole(field, least, std::numeric_limits<std::int64_t>::max());
}

// The most frames a session of that many runs runs: each run at the longest time limit and the
// longest wait before it counts as stuck.
std::uint64_t MaxFrames(std::int32_t runs) {
  const double perRun = (static_cast<double>(Recording::MAX_SECONDS_LIMIT) + AutoplayBot::STUCK_AFTER_SECONDS) /
                        static_cast<double>(engine::Time::FIXED_FRAME_STEP);
  return static_cast<std::uint64_t>(std::ceil(perRun)) * static_cast<std::uint64_t>(std::max(1, runs));
}

ordered_json ActionJson(const PlayerAction& action) {
  ordered_json entry;
  entry["frame"] = action.frame;
  entry["action"] = PlayerAction::KindName(action.kind);
  // Only the fields that a kind uses are written, and ReadAction asks for the same ones, so the
  // two must change together.
  if (action.kind == PlayerAction::Kind::TAP) {
    entry["x"] = action.position.x;
    entry["y"] = action.position.y;
  }
  if (action.kind == PlayerAction::Kind::UPGRADE) entry["id"] = action.upgradeId;
  return entry;
}

PlayerAction ReadAction(const engine::DataField& field) {
  PlayerAction action;
  const engine::DataField kind = field["action"];
  const auto found = PlayerAction::KindFromName(kind.Text());
  if (!found) kind.Fail("must be one of tap, play, replay, upgrade, advert, skip-advert, time-limit");
  action.kind = *found;
  // A tap is queued on the frame before it lands, and the first frame has none before it.
  action.frame = ReadFrame(field["frame"], action.kind == PlayerAction::Kind::TAP ? 2 : 1);
  // Window pixels: a tap far off any screen is a damaged file.
  if (action.kind == PlayerAction::Kind::TAP) {
    action.position = {field["x"].Float(-MAX_PIXELS, MAX_PIXELS), field["y"].Float(-MAX_PIXELS, MAX_PIXELS)};
  }
  if (action.kind == PlayerAction::Kind::UPGRADE) action.upgradeId = field["id"].Int32(0, INT32_LIMIT);
  return action;
}

Recording::Start ReadStart(const engine::DataField& field) {
  Recording::Start start;
  start.tutorialPlayed = field["tutorial_played"].Bool();
  start.balance = field["balance"].Int32(0, INT32_LIMIT);
  start.bestScore = field["best_score"].Int32(0, INT32_LIMIT);
  for (const engine::DataField& upgrade : field["upgrades"].Elements()) {
    start.upgradeSteps.emplace_back(upgrade["id"].Int32(0, INT32_LIMIT), upgrade["step"].Int32(0, INT32_LIMIT));
  }
  return start;
}
}  // namespace

std::string Recording::ToJson() const {
  ordered_json upgrades = ordered_json::array();
  for (const auto& [id, step] : start.upgradeSteps) upgrades.push_back({{"id", id}, {"step", step}});
  ordered_json startJson;
  startJson["tutorial_played"] = start.tutorialPlayed;
  startJson["balance"] = start.balance;
  startJson["best_score"] = start.bestScore;
  startJson["upgrades"] = upgrades;

  // Written only off the headless screen: the recordings of headless sessions keep their bytes.
  std::string screenText;
  if (!(screen == HEADLESS_SCREEN)) {
    ordered_json screenJson;  // whole pixels, as a window has them
    screenJson["width"] = static_cast<std::int32_t>(std::lround(screen.x));
    screenJson["height"] = static_cast<std::int32_t>(std::lround(screen.y));
    screenText = fmt::format("  \"screen\": {},\n", screenJson.dump());
  }

  // Written only when some were set: the recordings of the files' own data keep their bytes.
  std::string overridesText;
  if (!overrides.empty()) {
    ordered_json set = ordered_json::array();
    for (const ContentOverride& override : overrides) set.push_back(override.Text());
    overridesText = fmt::format("  \"overrides\": {},\n", set.dump());
  }

  // One action per line: a recording of many runs stays readable and diffs well.
  std::string text = fmt::format(
      "{{\n  \"format\": {},\n  \"version\": {},\n  \"seed\": {},\n  \"skill\": {},\n  \"runs\": {},\n"
      "  \"frames\": {},\n{}{}  \"start\": {},\n  \"actions\": [",
      ordered_json(FORMAT).dump(), VERSION, seed, ordered_json(skill).dump(), runs, frames, screenText, overridesText,
      startJson.dump());
  for (std::size_t i = 0; i < actions.size(); ++i) {
    text += i == 0 ? "\n    " : ",\n    ";
    text += ActionJson(actions[i]).dump();
  }
  text += actions.empty() ? "]\n}\n" : "\n  ]\n}\n";
  return text;
}

bool Recording::Write(const std::filesystem::path& file, std::string* error) const {
  const std::string text = ToJson();
  // The limit is the one Read uses, and a text of exactly that size is still written.
  if (text.size() > MAX_FILE_BYTES) {
    // The reader would refuse it: say so rather than leave a recording that cannot be replayed.
    if (error) *error = fmt::format("the recording would be {} bytes, more than the {} a recording may hold", text.size(),
                                    MAX_FILE_BYTES);
    return false;
  }
  return engine::AtomicFile::Write(file, text, error);
}

Recording Recording::Read(const std::filesystem::path& file) {
  return FromJson(engine::DataField::ReadFile(file, MAX_FILE_BYTES), file.string());
}

Recording Recording::FromJson(const std::string& text, const std::string& fileName) {
  const engine::DataDocument document(text, fileName);
  const engine::DataField root = document.Root();
  if (!root.Json().is_object()) root.Fail("must be an object: a bladewood recording");
  const engine::DataField format = root["format"];
  if (format.Text() != FORMAT) format.Fail(fmt::format("must be \"{}\"", FORMAT));
  const engine::DataField version = root["version"];
  const std::int32_t versionRead = version.Int32(std::numeric_limits<std::int32_t>::min(), INT32_LIMIT);
  if (versionRead != VERSION) {
    version.Fail(fmt::format("version {} is not one this build reads (it reads {})", versionRead, VERSION));
  }

  Recording recording;
  recording.seed = static_cast<std::uint32_t>(ReadWhole(root["seed"], 0, std::numeric_limits<std::uint32_t>::max()));
  const engine::DataField skill = root["skill"];
  if (!BotSkill::FromName(skill.Text())) skill.Fail(fmt::format("must be {}", BotSkill::NAMES));
  recording.skill = skill.Text();
  // Counts no session can reach are refused before anything is made for them.
  recording.runs = static_cast<std::int32_t>(ReadWhole(root["runs"], 0, Recording::MAX_RUNS));
  recording.frames = ReadWhole(root["frames"], 1, MaxFrames(recording.runs));
  if (root.Has("screen")) {
    // Whole pixels; a screen of none would leave nothing to map the taps through.
    const engine::DataField screen = root["screen"];
    const auto side = [](const engine::DataField& field) {
      return static_cast<float>(field.Int32(1, Recording::MAX_SCREEN_PIXELS));
    };
    recording.screen = {side(screen["width"]), side(screen["height"])};
  }
  if (root.Has("overrides")) {
    for (const engine::DataField& field : root["overrides"].Elements()) {
      std::string error;
      std::optional<ContentOverride> override = ContentOverride::Parse(field.Text(), &error);
      if (!override) field.Fail(error);
      for (const ContentOverride& earlier : recording.overrides) {
        if (earlier.File() == override->File() && earlier.Pointer() == override->Pointer()) field.Fail("sets a field set before it");
      }
      recording.overrides.push_back(std::move(*override));
    }
  }
  recording.start = ReadStart(root["start"]);

  const std::vector<engine::DataField> actions = root["actions"].Elements();
  recording.actions.reserve(actions.size());
  for (const engine::DataField& field : actions) {
    const PlayerAction action = ReadAction(field);
    if (action.frame > recording.frames) {
      field["frame"].Fail(fmt::format("lies after the last frame of the recording ({})", recording.frames));
    }
    if (!recording.actions.empty() && action.PerformFrame() < recording.actions.back().PerformFrame()) {
      field["frame"].Fail("comes before the action listed ahead of it: actions are in the order performed");
    }
    recording.actions.push_back(action);
  }
  // Last, so that a file of another format or version is refused as such first: a key no reader asked
  // for is a typo (a recording edited by hand), which would otherwise replay silently without it.
  document.RejectUnknownKeys();
  return recording;
}

engine::Vector2 Recording::MapTap(engine::Vector2 position, engine::Vector2 recordedScreen, engine::Vector2 screen) {
  // Exactly the recorded pixel on the recorded screen: a replay there taps bit for bit as recorded.
  if (recordedScreen == screen) return position;
  const engine::Canvas::Fit recorded = engine::Canvas::FitTo(recordedScreen);
  const engine::Canvas::Fit now = engine::Canvas::FitTo(screen);
  if (recorded.scale <= 0.0f || now.scale <= 0.0f) return position;  // a screen of no pixels shows no widget
  // Screen pixels to canvas units on the recorded screen, and back to pixels on this one.
  const engine::Vector2 canvas = (position - recorded.offset) * (1.0f / recorded.scale);
  return now.offset + canvas * now.scale;
}

// The parts are joined with "; ", as in "balance 100 then, 250 now; other upgrade steps".
std::string Recording::Differences(const Start& recorded, const Start& now) {
  std::string differences;
  const auto note = [&differences](const std::string& what) {
    differences += differences.empty() ? what : "; " + what;
  };
  if (recorded.tutorialPlayed != now.tutorialPlayed) {
    note(fmt::format("the tutorial was {}played then and is {}played now", recorded.tutorialPlayed ? "" : "not ",
                     now.tutorialPlayed ? "" : "not "));
  }
  if (recorded.balance != now.balance) note(fmt::format("balance {} then, {} now", recorded.balance, now.balance));
  if (recorded.bestScore != now.bestScore) {
    note(fmt::format("best score {} then, {} now", recorded.bestScore, now.bestScore));
  }
  // Compared element by element, so the same steps listed in another order also count as a
  // difference.
  if (recorded.upgradeSteps != now.upgradeSteps) note("other upgrade steps");
  return differences;
}

}  // namespace app
