/*
 * Turns a text pattern into notes, each stored with the step it begins on, its length in steps and
 * its frequency. Parse walks the text once, and Frequency doubles as its test for a note name. The
 * first bad token ends the parse without a partial result.
 */
#include "engine/audio/NotePattern.h"

#include <cmath>

namespace engine {

std::optional<float> NotePattern::Frequency(std::string_view name) {
  if (name.size() < 2 || name.size() > 3) return std::nullopt;
  // Semitones of C D E F G A B above C.
  static constexpr int LETTER_SEMITONES[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  const char letter = name[0];
  if (letter < 'A' || letter > 'G') return std::nullopt;
  int semitone = LETTER_SEMITONES[letter - 'A'];
  std::size_t at = 1;
  // The accidental may leave the octave: Cb4 gives semitone -1 and so number 59, the same as B3.
  if (name.size() == 3) {
    if (name[1] == '#') ++semitone;
    else if (name[1] == 'b') --semitone;
    else return std::nullopt;
    at = 2;
  }
  const char octave = name[at];
  if (octave < '0' || octave > '8') return std::nullopt;
  const int midi = (octave - '0' + 1) * 12 + semitone;  // C4 = 60, A4 = 69
  // Each 12 semitones double the frequency: A5 is 81, so 440 becomes 880.
  return static_cast<float>(440.0 * std::pow(2.0, (midi - 69) / 12.0));
}

std::optional<NotePattern::Parsed> NotePattern::Parse(std::string_view text, std::string& error) {
  Parsed parsed;
  bool holding = false;  // the last step was a note or a hold of one
  std::size_t position = 0;
  while (position < text.size()) {
    if (text[position] == ' ') {
      ++position;
      continue;
    }
    // The last token has no space after it; find then returns npos, and min brings it back to the
    // end.
    const std::size_t end = std::min(text.find(' ', position), text.size());
    const std::string_view token = text.substr(position, end - position);
    position = end;
    // Holding is left as it was, so "C4 | -" is one note of two steps.
    if (token == "|") continue;
    if (token == "-") {
      // Holding implies at least one note, which keeps back() below valid. A rest clears it: "C4 .
      // -" fails at step 3.
      if (!holding) {
        error = "step " + std::to_string(parsed.steps + 1) + ": \"-\" holds nothing (it must follow a note)";
        return std::nullopt;
      }
      ++parsed.notes.back().steps;
    } else if (token == ".") {
      holding = false;
    } else if (const std::optional<float> frequency = Frequency(token)) {
      parsed.notes.push_back(Note{parsed.steps, 1, *frequency});
      holding = true;
    } else {
      error = "step " + std::to_string(parsed.steps + 1) + ": \"" + std::string(token) +
              "\" is no note (a name like C4, F#3 or Bb2, \"-\" to hold, \".\" for a rest)";
      return std::nullopt;
    }
    ++parsed.steps;
  }
  // Reached by empty or blank text and by bars alone.
  if (parsed.steps == 0) {
    error = "the pattern has no step";
    return std::nullopt;
  }
  return parsed;
}

}  // namespace engine
