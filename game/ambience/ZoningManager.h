#pragma once
// The day/night alternation of the scenery ("zoning"). It owns seven live materials that the scene's
// renderers draw with and rewrites them from two reference looks, day and night. Once a run starts,
// every m_zoningDuration seconds of game time it blends the live materials from the current look to
// the other one over about m_transitionDuration seconds; the title screen restores the day look.
// Raises OnZoningFogStarted, OnZoningAlphaStarted and OnZoningTransitionEnded around each blend and
// OnZoningReset at the title screen. Hears GameManager.OnTitleScreen, OnGameStart and OnGameOver.
#include "engine/events/Event.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"

namespace game {

class ZoningManager : public engine::Component {
public:
  // Seven materials of one look, in this order; all of a slot share one shader.
  struct DynamicMaterial {
    engine::Ref<engine::Material> m_skybox;
    engine::Ref<engine::Material> m_environment;
    engine::Ref<engine::Material> m_ground;
    engine::Ref<engine::Material> m_leaf;
    engine::Ref<engine::Material> m_leafV2;
    engine::Ref<engine::Material> m_road;
    engine::Ref<engine::Material> m_trunk;

    static constexpr engine::Ref<engine::Material> DynamicMaterial::*SLOTS[] = {
        &DynamicMaterial::m_skybox, &DynamicMaterial::m_environment, &DynamicMaterial::m_ground,
        &DynamicMaterial::m_leaf,   &DynamicMaterial::m_leafV2,      &DynamicMaterial::m_road,
        &DynamicMaterial::m_trunk};
    bool IsValid() const;  // all seven set
  };

  struct ZoningData {
    engine::Color m_fogColor;
    DynamicMaterial m_materialData;
    bool IsValid() const { return m_materialData.IsValid(); }
  };

  // The fog colour of the look being left, of the look being entered, and m_transitionDuration.
  static inline engine::Event<engine::Color, engine::Color, float> OnZoningFogStarted;
  static inline engine::Event<float> OnZoningAlphaStarted;  // right after OnZoningFogStarted
  static inline engine::Event<> OnZoningTransitionEnded;
  static inline engine::Event<bool> OnZoningReset;  // m_isZoningReset, at a title-screen reset

  void InitZoning(bool resetMaterials = true);
  void ResetZoning();  // ignored while a transition runs
  void StartTimer();
  void StopTimer();    // a running transition still completes
  void UpdateTimer();  // the frame's work while the timer runs
  void SmoothChange();
  void InstantChange();  // switches the look at once, without events
  void SetMaterialData(DynamicMaterial& dynamicMaterial, const ZoningData& zoningDataFrom);
  void LerpMaterials(DynamicMaterial& dynamicMaterial, const DynamicMaterial& from, const DynamicMaterial& to);
  void LerpMaterialToMax(DynamicMaterial& dynamicMaterial, const DynamicMaterial& newMaterial);
  void DEBUG_UpdateInputs();  // P: InstantChange, I: SmoothChange; a development aid nothing calls

  // Authored.
  DynamicMaterial m_materialData;  // the live materials
  bool m_isLooping = true;
  bool m_isZoningReset = true;
  float m_zoningDuration = 50.0f;     // game seconds between two transitions
  float m_transitionDuration = 1.0f;  // game seconds, nominal length of one transition
  ZoningData m_dayZoningData;
  ZoningData m_nightZoningData;

  // State.
  bool m_isNightTime = false;  // the look that is current or being blended to
  bool m_isTimerRunning = false;
  bool m_isZoneChanging = false;
  float m_lerpStep = 0.0f;
  float m_zoningTimer = 0.0f;  // game seconds since the last transition started (or the game start)

protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnFrame() override;

private:
  // The references are copied into the routine: the materials they name are the manager's own.
  engine::Routine ChangeColorRoutine(DynamicMaterial dynamicMaterial, ZoningData currentZoningData,
                                     ZoningData newZoningData);
  void SendZoningEvents(const ZoningData& currentZoningData, const ZoningData& newZoningData);
};

}  // namespace game
