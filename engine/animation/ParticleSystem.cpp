/*
 * Simulates one effect's particles in a vector capped at the maximum. Play resets the clock and
 * the emission debt and fires the burst; each Simulate then moves and ages the live particles,
 * drops the expired ones and emits new ones last, so a particle first moves in the step after its
 * birth. Emission and particle life end separately: Stop ends the first and leaves the second to
 * run out.
 */
#include "engine/animation/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/time/Time.h"

namespace engine {

void ParticleSystem::SetMaxParticles(int count) {
  // Lowering the limit removes no live particle; Emit just adds none until the count falls below
  // it.
  m_maxParticles = std::max(count, 0);
  m_particles.reserve(static_cast<std::size_t>(m_maxParticles));
}

void ParticleSystem::OnCreated() { m_particles.reserve(static_cast<std::size_t>(m_maxParticles)); }

void ParticleSystem::OnEnabled() {
  if (m_playOnEnable) Play();
}

void ParticleSystem::OnDisabled() {
  Stop();
  Clear();
}

void ParticleSystem::OnFrame() { Simulate(GetTime().DeltaTime()); }

void ParticleSystem::Play() {
  if (m_isEmitting) return;
  m_isPlaying = true;
  m_isEmitting = true;
  m_playTime = 0.0f;
  m_emissionDebt = 0.0f;
  Emit(m_burstCount);
}

void ParticleSystem::Stop() {
  m_isPlaying = false;
  m_isEmitting = false;
}

void ParticleSystem::Clear() { m_particles.clear(); }

Vector3 ParticleSystem::NextDirection() {
  // xorshift32: a fixed sequence per effect, the same in every run.
  const auto next = [this] {
    // The state must not be 0, since xorshift would then yield 0 forever; from any other value it
    // never gets there.
    m_scatter ^= m_scatter << 13;
    m_scatter ^= m_scatter >> 17;
    m_scatter ^= m_scatter << 5;
    // The top 24 bits fit a float exactly, giving values from 0 up to but not including 1.
    return static_cast<float>(m_scatter >> 8) / static_cast<float>(1u << 24);
  };
  // Uniform over the sphere's surface, scaled to fill it towards the centre a little.
  const float z = next() * 2.0f - 1.0f;
  const float angle = next() * 6.28318530718f;
  const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
  // Between 0.5 and 1, so particles leave at half to full start speed.
  const float reach = 0.5f + 0.5f * next();
  return Vector3{ring * std::cos(angle), z, ring * std::sin(angle)} * reach;
}

void ParticleSystem::Emit(int count) {
  if (count <= 0) return;
  for (int i = 0; i < count && static_cast<int>(m_particles.size()) < m_maxParticles; ++i) {
    m_particles.push_back({Vector3::Zero(), NextDirection() * m_startSpeed, 0.0f});
  }
}

void ParticleSystem::Simulate(float seconds) {
  if (seconds <= 0.0f) return;
  // Exact under constant gravity, so that the flight does not depend on the frame rate.
  const Vector3 pull{0.0f, -GRAVITY * m_gravityModifier * seconds, 0.0f};
  for (Particle& particle : m_particles) {
    particle.age += seconds;
    // Half the pull gives the step's average velocity: from rest at modifier 1, 0.1 s changes the
    // velocity by -0.981 and the position by -0.04905.
    particle.position += (particle.velocity + pull * 0.5f) * seconds;
    particle.velocity += pull;
  }
  const float lifetime = m_startLifetime;
  std::erase_if(m_particles, [lifetime](const Particle& particle) { return particle.age >= lifetime; });

  if (m_isEmitting) {
    // Emission covers only the part of the step inside the play's duration.
    float remaining = seconds;
    // One long step can span several loops: with a duration of 1, a step of 2.5 is cut into 1, 1
    // and 0.5, with a burst after each full loop.
    while (remaining > 0.0f && m_isEmitting) {
      const float slice = std::min(remaining, std::max(m_duration - m_playTime, 0.0f));
      m_emissionDebt += m_emissionRate * slice;
      const int due = static_cast<int>(std::floor(m_emissionDebt));
      // The fraction is carried over: at 10 per second, 0.25 s owes 2.5, so 2 are emitted and 0.5
      // waits.
      m_emissionDebt -= static_cast<float>(due);
      Emit(due);
      m_playTime += slice;
      remaining -= slice;
      if (m_playTime < m_duration) break;
      // Without the duration check, a looping effect of duration 0 would take empty slices and
      // never leave the loop.
      if (m_looping && m_duration > 0.0f) {
        m_playTime = 0.0f;
        Emit(m_burstCount);
      } else {
        m_isEmitting = false;
      }
    }
  }
  if (!m_isEmitting && m_particles.empty()) m_isPlaying = false;
}

}  // namespace engine
