#pragma once
// A recorded autoplay session: the seed, what the bot was asked to do, the save it started from, and
// the data values set from the command line, every action it performed (taps with their frames, presses of play, replay and upgrade buttons
// with theirs). Replayed on the same authored data from the same save, it plays the same runs.
// Written as JSON (README, "Recordings"); reading checks every field and names the one it rejects.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/autoplay/PlayerAction.h"
#include "app/content/ContentOverride.h"
#include "engine/math/Vector2.h"

namespace app {

class Recording {
public:
  static constexpr const char* FORMAT = "bladewood-recording";
  static constexpr int VERSION = 1;
  // A long bot session's taps fit; nothing larger is read, and nothing larger is written.
  static constexpr std::size_t MAX_FILE_BYTES = 256u * 1024 * 1024;
  // What a session, and so its recording, may hold; the command line takes no more.
  static constexpr std::int32_t MAX_RUNS = 10000;
  static constexpr std::uint64_t MAX_FRAMES = 9223372036854775807ull;
  static constexpr engine::Vector2 HEADLESS_SCREEN{1080.0f, 1920.0f};
  static constexpr std::int32_t MAX_SCREEN_PIXELS = 100000;  // a side of the recorded screen
  static constexpr float MAX_SECONDS_LIMIT = 24.0f * 3600.0f;  // game seconds: a day of play per run

  // What the session started from: a replay from another save may play differently.
  struct Start {
    bool tutorialPlayed = false;
    std::int32_t balance = 0;
    std::int32_t bestScore = 0;
    std::vector<std::pair<std::int32_t, std::int32_t>> upgradeSteps;  // (track id, step), save order

    bool operator==(const Start&) const = default;
  };

  std::uint32_t seed = 0;
  std::string skill = "good";  // the bot's skill when recorded; for the reader only
  std::int32_t runs = 1;       // runs the session played to their end (0 to MAX_RUNS)
  std::uint64_t frames = 0;    // frames the session ran
  Start start;
  std::vector<PlayerAction> actions;  // in the order performed
  // The screen the taps were made on, in pixels. A headless session's 1080x1920 is not written, so
  // its recordings keep the form they always had; a replay on another screen maps every tap across.
  engine::Vector2 screen = HEADLESS_SCREEN;
  // The data values the session played with instead of the files' (--set): a replay plays with them
  // again, since the same taps on other data play other runs. Written only when there are some.
  std::vector<ContentOverride> overrides{};

  std::string ToJson() const;
  // Writes the file crash-safely; false (and `error` says why) when it cannot be written.
  bool Write(const std::filesystem::path& file, std::string* error) const;
  // Throws engine::DataError naming the file, the field and the reason; a key no field of the format
  // has (a typo) is refused as every data file's is, naming the nearest known key.
  static Recording Read(const std::filesystem::path& file);
  static Recording FromJson(const std::string& text, const std::string& fileName);

  // A tap made at `position` on a screen of `recordedScreen` pixels, moved to where it lands on the same
  // widget on a screen of `screen` pixels: the screens show the UI scaled to fit the portrait
  // reference canvas and centred, so the tap goes through the canvas's units.
  static engine::Vector2 MapTap(engine::Vector2 position, engine::Vector2 recordedScreen, engine::Vector2 screen);

  // "" when the two starts agree; otherwise what differs, for a warning.
  static std::string Differences(const Start& recorded, const Start& now);
};

}  // namespace app
