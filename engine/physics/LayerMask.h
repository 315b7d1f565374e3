#pragma once
// A set of the 32 object layers (0-31), one bit per layer: what a box query looks for.
#include <cstdint>
#include <initializer_list>

namespace engine {

struct LayerMask {
  static constexpr int LAYER_COUNT = 32;

  std::uint32_t bits = 0;  // bit n set: layer n is in the mask

  static constexpr LayerMask FromLayers(std::initializer_list<int> layers) {
    LayerMask mask;
    for (int layer : layers) {
      if (layer >= 0 && layer < LAYER_COUNT) mask.bits |= 1u << layer;
    }
    return mask;
  }
  static constexpr LayerMask All() { return {0xFFFFFFFFu}; }
  constexpr bool Contains(int layer) const {
    return layer >= 0 && layer < LAYER_COUNT && (bits & (1u << layer)) != 0;
  }
  constexpr bool operator==(const LayerMask&) const = default;
};

}  // namespace engine
