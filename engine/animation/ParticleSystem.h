#pragma once
// ParticleSystem: an effect that emits particles for a while and lets each live for a fixed time,
// on game time (it stands still while the time scale is 0). It plays each time it is enabled
// (unless told not to) and is cleared when disabled. Each particle leaves its object's position in
// a direction of its own (a fixed pseudo-random scatter over the sphere, so that runs repeat), at
// up to the start speed, pulled down by gravity times the gravity modifier, and lives the start
// lifetime; the renderer draws it with the start colour and size. Particles live in the object's
// space (offsets from its position, along the world's axes): a pooled effect placed just after it
// was activated bursts where it is placed, and moving the object carries its particles along.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

class ParticleSystem : public Component {
public:
  static constexpr float GRAVITY = 9.81f;  // units per second squared, at a gravity modifier of 1

  struct Particle {
    Vector3 position;  // world units from the object's position
    Vector3 velocity;  // world units per second
    float age = 0.0f;  // seconds lived
  };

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
  float StartSpeed() const { return m_startSpeed; }  // world units per second, the fastest particle's
  void SetStartSpeed(float speed) { m_startSpeed = speed < 0.0f ? 0.0f : speed; }
  float StartSize() const { return m_startSize; }  // world units across
  void SetStartSize(float size) { m_startSize = size < 0.0f ? 0.0f : size; }
  const Color& StartColor() const { return m_startColor; }
  void SetStartColor(const Color& color) { m_startColor = color; }
  float GravityModifier() const { return m_gravityModifier; }
  void SetGravityModifier(float modifier) { m_gravityModifier = modifier; }

  void Play();   // starts emitting from the beginning; no effect while already emitting
  void Stop();   // stops emitting; live particles run out their lifetime
  void Clear();  // removes every live particle
  void Emit(int count);  // adds particles at once, whether playing or not

  bool IsPlaying() const { return m_isPlaying; }  // played, not stopped, and not yet run out
  bool IsEmitting() const { return m_isEmitting; }
  bool IsAlive() const { return m_isEmitting || !m_particles.empty(); }  // emitting, or particles left
  int ParticleCount() const { return static_cast<int>(m_particles.size()); }
  std::span<const Particle> Particles() const { return m_particles; }  // oldest first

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
  float m_startSpeed = 2.0f;
  float m_startSize = 0.2f;
  Color m_startColor = Color::White();
  float m_gravityModifier = 0.0f;

  Vector3 NextDirection();

  std::vector<Particle> m_particles;  // the live ones; capacity reserved at creation
  std::uint32_t m_scatter = 0x9E3779B9u;  // state of the directions' sequence
  float m_playTime = 0.0f;    // seconds into the current play (or loop)
  float m_emissionDebt = 0.0f;  // fraction of a particle owed by the emission rate
  bool m_isPlaying = false;
  bool m_isEmitting = false;
};

}  // namespace engine
