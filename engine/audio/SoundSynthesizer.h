#pragma once
// Turns recipes (SoundRecipe.h) into mono 16-bit clips at 44100 Hz (mixed in floats, then clamped). Deterministic: the same
// recipe gives the same samples (noise comes from a fixed seed per layer). Made for start-up speed:
// phase accumulators and a polynomial sine, no per-sample library calls, each distinct note of a track
// made once, and a track whose patterns all repeat made up to that repeat and copied.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundRecipe.h"

namespace engine {

class SoundSynthesizer {
public:
  std::unique_ptr<AudioClip> Effect(const EffectRecipe& recipe);
  // Exactly recipe.LengthSeconds() long; a note that would run past the end is cut there.
  std::unique_ptr<AudioClip> Music(const MusicRecipe& recipe);
  // The frames of the clip a recipe makes, known without making it.
  static std::size_t FrameCount(const EffectRecipe& recipe);
  static std::size_t FrameCount(const MusicRecipe& recipe);

private:
  // Mixing room kept from clip to clip: one synthesizer making all the clips at start touches its
  // memory once, rather than once a clip.
  std::vector<float> m_mix;
  std::vector<float> m_voice;  // one voice of a track at a time; all zero between uses
};

}  // namespace engine
