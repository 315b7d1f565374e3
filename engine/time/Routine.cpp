#include "engine/time/Routine.h"

#include <array>
#include <new>
#include <vector>

namespace engine {

namespace {
// Coroutine frames are recycled by size class (64-byte steps up to 2 KiB). The lists live for the
// whole program; single-threaded like the rest of the frame loop.
constexpr std::size_t SIZE_STEP = 64;
constexpr std::size_t SIZE_CLASSES = 32;

// Never destroyed: routines may still end during static destruction, and the frames stay reachable
// (not leaked) for leak checkers that run after it.
std::array<std::vector<void*>, SIZE_CLASSES>& FreeFrames() {
  static auto* frames = new std::array<std::vector<void*>, SIZE_CLASSES>();
  return *frames;
}

std::size_t SizeClass(std::size_t size) { return (size + SIZE_STEP - 1) / SIZE_STEP; }
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
  const std::size_t sizeClass = SizeClass(size);
  if (sizeClass >= SIZE_CLASSES) return ::operator new(size);
  auto& list = FreeFrames()[sizeClass];
  if (!list.empty()) {
    void* frame = list.back();
    list.pop_back();
    return frame;
  }
  list.reserve(16);
  return ::operator new(sizeClass * SIZE_STEP);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
  const std::size_t sizeClass = SizeClass(size);
  if (sizeClass >= SIZE_CLASSES) {
    ::operator delete(frame);
    return;
  }
  auto& list = FreeFrames()[sizeClass];
  try {
    list.push_back(frame);
  } catch (...) {
    ::operator delete(frame);
  }
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (m_handle) m_handle.destroy();
    m_handle = other.m_handle;
    other.m_handle = nullptr;
  }
  return *this;
}

Routine::~Routine() {
  if (m_handle) m_handle.destroy();
}

}  // namespace engine
