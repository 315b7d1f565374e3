#pragma once
// The keyboard keys the engine reports: letters, digits, space, return, escape, arrows, F1-F12.
#include <cstddef>

namespace engine {

enum class KeyCode {
  NONE,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  ALPHA0, ALPHA1, ALPHA2, ALPHA3, ALPHA4, ALPHA5, ALPHA6, ALPHA7, ALPHA8, ALPHA9,
  SPACE, RETURN, ESCAPE,
  UP_ARROW, DOWN_ARROW, LEFT_ARROW, RIGHT_ARROW,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  COUNT,  // not a key: the number of codes
};

inline constexpr std::size_t KEY_CODE_COUNT = static_cast<std::size_t>(KeyCode::COUNT);

}  // namespace engine
