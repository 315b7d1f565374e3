/*
 * Counts game time and, when the count is full, starts a routine that rewrites the live materials
 * step by step between two reference looks. The game start arms the timer, OnFrame advances it,
 * and SmoothChange picks the direction from m_isNightTime. The routine and LerpMaterials share
 * m_lerpStep, so the code relies on one blend running at a time. Listeners hear the fog and alpha
 * events before the first material step and the end event after the last.
 */
#include "game/ambience/ZoningManager.h"

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "game/core/GameManager.h"

namespace game {

bool ZoningManager::DynamicMaterial::IsValid() const {
  for (auto slot : SLOTS) {
    if (!(this->*slot)) return false;
  }
  return true;
}

void ZoningManager::OnCreated() { InitZoning(true); }

void ZoningManager::OnEnabled() {
  Listen<&ZoningManager::ResetZoning>(GameManager::OnTitleScreen);
  Listen<&ZoningManager::StartTimer>(GameManager::OnGameStart);
  Listen<&ZoningManager::StopTimer>(GameManager::OnGameOver);
}

void ZoningManager::OnFrame() {
  if (m_isTimerRunning) UpdateTimer();
}

void ZoningManager::InitZoning(bool resetMaterials) {
  m_isTimerRunning = false;
  m_lerpStep = 0.0f;
  m_zoningTimer = 0.0f;
  if (resetMaterials) {
    m_isNightTime = false;
    LerpMaterialToMax(m_materialData, m_dayZoningData.m_materialData);
  }
}

void ZoningManager::ResetZoning() {
  // A reset during a blend would zero the m_lerpStep the routine counts with, and the routine's
  // next step would overwrite the restored day look.
  if (m_isZoneChanging) return;
  InitZoning(m_isZoningReset);
  // Raised even when m_isZoningReset is false: the timer has stopped but the look is kept, and
  // listeners must test the value.
  OnZoningReset.Raise(m_isZoningReset);
}

void ZoningManager::StartTimer() {
  m_isTimerRunning = true;
  m_zoningTimer = 0.0f;
}

void ZoningManager::StopTimer() { m_isTimerRunning = false; }

void ZoningManager::UpdateTimer() {
  // The frame that fills the timer only adds its time; the change starts on the next one. With a
  // duration of 50, 49.99 plus 0.02 gives 50.01 and returns, then the following frame calls
  // SmoothChange and zeroes the timer.
  if (m_zoningTimer < m_zoningDuration) {
    m_zoningTimer += GetTime().DeltaTime();
    return;
  }
  if (m_isLooping) {
    SmoothChange();
  } else {
    // Without looping a run gets one change at most, from day to night, and the timer then rests
    // until the next game start.
    if (!m_isNightTime) SmoothChange();
    m_isTimerRunning = false;
  }
  m_zoningTimer = 0.0f;
}

void ZoningManager::SmoothChange() {
  // The flag tells the look being entered, so it changes when the blend starts.
  if (m_isNightTime) {
    StartRoutine(ChangeColorRoutine(m_materialData, m_nightZoningData, m_dayZoningData));
    m_isNightTime = false;
  } else {
    StartRoutine(ChangeColorRoutine(m_materialData, m_dayZoningData, m_nightZoningData));
    m_isNightTime = true;
  }
}

engine::Routine ZoningManager::ChangeColorRoutine(DynamicMaterial dynamicMaterial, ZoningData currentZoningData,
                                                  ZoningData newZoningData) {
  m_isZoneChanging = true;
  SendZoningEvents(currentZoningData, newZoningData);
  m_lerpStep = 0.0f;
  // One frame's length, measured now and kept: a later resume may come more than one frame after.
  const float wait = GetTime().DeltaTime();
  while (m_lerpStep < 1.0f) {
    LerpMaterials(dynamicMaterial, currentZoningData.m_materialData, newZoningData.m_materialData);
    co_await engine::WaitForSeconds{wait};
    // Adds only the resuming frame's share: a 0.02 s frame over a 1 s transition adds 0.02. If
    // each wait spans two such frames, the blend lasts about 2 s.
    m_lerpStep += GetTime().DeltaTime() / m_transitionDuration;
  }
  OnZoningTransitionEnded.Raise();
  m_isZoneChanging = false;
}

void ZoningManager::SendZoningEvents(const ZoningData& currentZoningData, const ZoningData& newZoningData) {
  OnZoningFogStarted.Raise(currentZoningData.m_fogColor, newZoningData.m_fogColor, m_transitionDuration);
  OnZoningAlphaStarted.Raise(m_transitionDuration);
}

void ZoningManager::InstantChange() {
  if (m_isNightTime) {
    LerpMaterialToMax(m_materialData, m_dayZoningData.m_materialData);
    m_isNightTime = false;
  } else {
    LerpMaterialToMax(m_materialData, m_nightZoningData.m_materialData);
    m_isNightTime = true;
  }
}

void ZoningManager::SetMaterialData(DynamicMaterial& dynamicMaterial, const ZoningData& zoningDataFrom) {
  LerpMaterialToMax(dynamicMaterial, zoningDataFrom.m_materialData);
}

// A slot missing on either side is skipped: the looks are expected complete (IsValid), not assumed.
void ZoningManager::LerpMaterials(DynamicMaterial& dynamicMaterial, const DynamicMaterial& from,
                                  const DynamicMaterial& to) {
  for (auto slot : DynamicMaterial::SLOTS) {
    engine::Material* live = (dynamicMaterial.*slot).Get();
    const engine::Material* start = (from.*slot).Get();
    const engine::Material* end = (to.*slot).Get();
    if (live && start && end) live->Lerp(*start, *end, m_lerpStep);
  }
}

void ZoningManager::LerpMaterialToMax(DynamicMaterial& dynamicMaterial, const DynamicMaterial& newMaterial) {
  for (auto slot : DynamicMaterial::SLOTS) {
    engine::Material* live = (dynamicMaterial.*slot).Get();
    const engine::Material* target = (newMaterial.*slot).Get();
    // Blending from the target to itself gives the live material the target's values while the
    // renderers keep the same material object.
    if (live && target) live->Lerp(*target, *target, 1.0f);
  }
}

void ZoningManager::DEBUG_UpdateInputs() {
  const engine::Input* input = GetScene().GetSystem<engine::Input>();
  if (!input) return;
  if (input->GetKeyDown(engine::KeyCode::P)) InstantChange();
  if (input->GetKeyDown(engine::KeyCode::I)) SmoothChange();
}

}  // namespace game
