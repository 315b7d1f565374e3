#pragma once
// ParticleSystem: an effect that emits particles for a while and lets each live for a fixed time,
// on game time (it stands still while the time scale is 0). It plays each time it is enabled
// (unless told not to) and is cleared when disabled. Particles are kept as ages only: enough to
// know how many there are and when the effect is over; drawing them is the renderer's business.
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

class ParticleSystem : public Component {
public:
  // Authored values. Seconds are game time.
  float Duration() const { return m_duration; }  // seconds of emission per play (per loop)
  void SetDuration(float seconds) { m_duration = seconds < 0.0f ? 0.0f : seconds; }
  bool Looping() const { return m_looping; }  // emits again and again until stopped
  void SetLooping(bool looping) { m_looping = looping; }
  float StartLifetime() const { return m_startLifetime; }  // seconds each particle lives
  void SetStartLifetime(float seconds) { m_startLifetime = seconds < 0.0f ? 0.0f : seconds; }
  float EmissionRate() const { return m_emissionRate; }  // particles per second while emitting
  void SetEmissionRate(float perSecond) { m_emissionRate = perSecond < 0.0f ? 0.0f : perSecond; }
  int BurstCount() const { return m_burstCount; }  // particles emitted at once at each (loop) start
  void SetBurstCount(int count) { m_burstCount = count < 0 ? 0 : count; }
  int MaxParticles() const { return m_maxParticles; }  // further particles are not emitted
  void SetMaxParticles(int count);
  bool PlayOnEnable() const { return m_playOnEnable; }
  void SetPlayOnEnable(bool play) { m_playOnEnable = play; }

  void Play();   // starts emitting from the beginning; no effect while already emitting
  void Stop();   // stops emitting; live particles run out their lifetime
  void Clear();  // removes every live particle
  void Emit(int count);  // adds particles at once, whether playing or not

  bool IsPlaying() const { return m_isPlaying; }  // played, not stopped, and not yet run out
  bool IsEmitting() const { return m_isEmitting; }
  bool IsAlive() const { return m_isEmitting || !m_ages.empty(); }  // emitting, or particles left
  int ParticleCount() const { return static_cast<int>(m_ages.size()); }

  // Advances the effect by this many seconds of game time (OnFrame does it with the frame's step).
  void Simulate(float seconds);

protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;

private:
  float m_duration = 1.0f;
  bool m_looping = false;
  float m_startLifetime = 1.0f;
  float m_emissionRate = 10.0f;
  int m_burstCount = 0;
  int m_maxParticles = 1000;
  bool m_playOnEnable = true;

  std::vector<float> m_ages;  // seconds each live particle has lived; capacity reserved at creation
  float m_playTime = 0.0f;    // seconds into the current play (or loop)
  float m_emissionDebt = 0.0f;  // fraction of a particle owed by the emission rate
  bool m_isPlaying = false;
  bool m_isEmitting = false;
};

}  // namespace engine
