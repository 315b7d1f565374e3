/*
 * Gives shared text constants one spelling, with no state and no code to run. The compiler checks
 * a constant's name but not its text, so a changed text must also change wherever the same words
 * are authored or stored.
 */
#pragma once
// The constant names the game's components share: object tags, animator names and preference keys.
namespace game {

struct GameTags {
  // These are plain character pointers: compare them by content, since == would compare addresses.
  static constexpr const char* PLAYER_TAG = "Player";
  static constexpr const char* WEAPON_TAG = "WeaponBox";
  static constexpr const char* ENEMY_TAG = "Enemy";
  static constexpr const char* ENEMY_WEAPON_TAG = "EnemyWeaponBox";
  static constexpr const char* ENEMY_MEMBER_PART = "EnemyMemberPart";

  static constexpr const char* ANIMATION_ATTACK = "Attack";
  static constexpr const char* ANIMATION_HITZONE_FEEDBACK_ATTACK = "Slash";
  static constexpr const char* ANIMATION_HITZONE_FEEDBACK_RECOVERY = "Recovery";
  static constexpr const char* ANIMATION_HITZONE_FEEDBACK_IDLE = "ReturnToIdle";
  static constexpr const char* ANIMATION_HITZONE_SPEEDNAME = "recoveryAnimationSpeed";
  static constexpr const char* ANIMATION_CAMERA_ZOOM_IN = "ZoomIn";
  static constexpr const char* ANIMATION_CAMERA_ZOOM_OUT = "ZoomOut";

  // A preference key: under a changed text, a value stored earlier would no longer be found.
  static constexpr const char* HAS_PLAYED_TUTO = "HasPlayedTuto";
};

}  // namespace game
