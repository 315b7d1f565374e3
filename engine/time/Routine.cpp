#include "engine/time/Routine.h"

#include <algorithm>
#include <array>
#include <new>
#include <vector>

namespace engine {

namespace {
// Coroutine frames are recycled by size class (64-byte steps up to 2 KiB). A class whose free frames
// ran out gets as many new ones as it has made so far (at least MIN_BATCH), carved from one block,
// so that a busier road takes a few blocks, not one per routine. The lists live for the whole
// program; single-threaded like the rest of the frame loop.
constexpr std::size_t SIZE_STEP = 64;
constexpr std::size_t SIZE_CLASSES = 32;
constexpr std::size_t MIN_BATCH = 16;

struct SizeClassFrames {
  std::vector<void*> free;  // capacity for every frame made, so that a return never allocates
  std::size_t made = 0;
};

// Never destroyed: routines may still end during static destruction, and the frames stay reachable
// (not leaked) for leak checkers that run after it.
std::array<SizeClassFrames, SIZE_CLASSES>& Frames() {
  static auto* frames = new std::array<SizeClassFrames, SIZE_CLASSES>();
  return *frames;
}

std::size_t SizeClass(std::size_t size) { return (size + SIZE_STEP - 1) / SIZE_STEP; }

void MakeFrames(SizeClassFrames& frames, std::size_t sizeClass) {
  const std::size_t count = std::max(MIN_BATCH, frames.made);
  const std::size_t bytes = sizeClass * SIZE_STEP;
  frames.free.reserve(frames.made + count);
  auto* block = static_cast<unsigned char*>(::operator new(count * bytes));
  frames.made += count;
  for (std::size_t i = count; i-- > 0;) frames.free.push_back(block + i * bytes);
}
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
  const std::size_t sizeClass = SizeClass(size);
  if (sizeClass >= SIZE_CLASSES) return ::operator new(size);
  SizeClassFrames& frames = Frames()[sizeClass];
  if (frames.free.empty()) MakeFrames(frames, sizeClass);
  void* frame = frames.free.back();
  frames.free.pop_back();
  return frame;
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
  const std::size_t sizeClass = SizeClass(size);
  if (sizeClass >= SIZE_CLASSES) {
    ::operator delete(frame);
    return;
  }
  Frames()[sizeClass].free.push_back(frame);  // within the capacity reserved for it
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
