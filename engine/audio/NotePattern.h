#pragma once
// Reads a voice's note pattern from text: one token per step, separated by spaces. A note name
// (C4, F#3, Bb2; octave 0 to 8, A4 = 440 Hz) starts a note, "-" holds the note before it one step
// more, "." is a rest, "|" marks a bar for the reader and takes no step.
// Example: "C4 - E4 G4 | . . G4 -" is 8 steps: C4 for two, E4, G4, two rests, G4 for two.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/SoundRecipe.h"

namespace engine {

class NotePattern {
public:
  struct Parsed {
    std::vector<Note> notes;
    std::int32_t steps = 0;  // rests included
  };

  // The notes, or nothing with `error` saying which token is wrong and why.
  static std::optional<Parsed> Parse(std::string_view text, std::string& error);
  // A note name's frequency in hertz; nothing for a text that is no note name.
  static std::optional<float> Frequency(std::string_view name);
};

}  // namespace engine
