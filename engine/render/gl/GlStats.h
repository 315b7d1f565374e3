#pragma once
// What one frame cost the GPU side: draw calls and state changes (program, vertex array, buffer and
// texture binds, capability switches, blend, depth, viewport, scissor and clear colour changes,
// uniform uploads and instance attribute pointers), as GlState issued them, a setting that changed
// nothing not counted. The backend counts them; benchmarks and tests read them. Plain state.
#include <cstdint>

namespace engine::gl {

struct GlStats {
  std::uint32_t drawCalls = 0;
  std::uint32_t stateChanges = 0;
  std::uint32_t instances = 0;  // mesh and sprite instances drawn
  std::uint32_t quads = 0;      // UI quads (rectangles and glyphs) drawn

  void Reset() { *this = {}; }
};

}  // namespace engine::gl
