#include "engine/animation/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/time/Time.h"

namespace engine {

void ParticleSystem::SetMaxParticles(int count) {
  m_maxParticles = std::max(count, 0);
  m_ages.reserve(static_cast<std::size_t>(m_maxParticles));
}

void ParticleSystem::OnCreated() { m_ages.reserve(static_cast<std::size_t>(m_maxParticles)); }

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

void ParticleSystem::Clear() { m_ages.clear(); }

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count && static_cast<int>(m_ages.size()) < m_maxParticles; ++i) m_ages.push_back(0.0f);
}

void ParticleSystem::Simulate(float seconds) {
  if (seconds <= 0.0f) return;
  for (float& age : m_ages) age += seconds;
  const float lifetime = m_startLifetime;
  std::erase_if(m_ages, [lifetime](float age) { return age >= lifetime; });

  if (m_isEmitting) {
    // Emission covers only the part of the step inside the play's duration.
    float remaining = seconds;
    while (remaining > 0.0f && m_isEmitting) {
      const float slice = std::min(remaining, std::max(m_duration - m_playTime, 0.0f));
      m_emissionDebt += m_emissionRate * slice;
      const int due = static_cast<int>(std::floor(m_emissionDebt));
      m_emissionDebt -= static_cast<float>(due);
      Emit(due);
      m_playTime += slice;
      remaining -= slice;
      if (m_playTime < m_duration) break;
      if (m_looping && m_duration > 0.0f) {
        m_playTime = 0.0f;
        Emit(m_burstCount);
      } else {
        m_isEmitting = false;
      }
    }
  }
  if (!m_isEmitting && m_ages.empty()) m_isPlaying = false;
}

}  // namespace engine
