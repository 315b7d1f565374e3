#include "engine/time/Routine.h"

#include <algorithm>
#include <array>
#include <new>

namespace engine {

namespace {
// Coroutine frames are recycled by size class (64-byte steps up to 2 KiB). A class whose free frames
// ran out gets as many new ones as it has made so far (at least MIN_BATCH), carved from a shared
// block of BLOCK_BYTES while it has room, so that a routine of a size first started in the middle
// of a run (the day-and-night change) takes frames without allocating, and a busier road takes a
// few blocks, not one per routine. A free frame holds the link to the next free one of its class.
// The frames live for the whole program; single-threaded like the rest of the frame loop.
constexpr std::size_t SIZE_STEP = 64;
constexpr std::size_t SIZE_CLASSES = 32;
constexpr std::size_t MIN_BATCH = 16;
constexpr std::size_t BLOCK_BYTES = 64 * 1024;

struct FreeFrame {
  FreeFrame* next;
};

struct SizeClassFrames {
  FreeFrame* free = nullptr;
  std::size_t made = 0;
};

struct FramePool {
  std::array<SizeClassFrames, SIZE_CLASSES> classes{};
  unsigned char* block = nullptr;  // the shared block's unused part
  std::size_t blockLeft = 0;       // bytes
};

// Never destroyed: routines may still end during static destruction, and the frames stay reachable
// (not leaked) for leak checkers that run after it.
FramePool& Frames() {
  static auto* frames = new FramePool();
  return *frames;
}

std::size_t SizeClass(std::size_t size) { return (size + SIZE_STEP - 1) / SIZE_STEP; }

void Push(SizeClassFrames& frames, void* frame) {
  auto* freed = static_cast<FreeFrame*>(frame);
  freed->next = frames.free;
  frames.free = freed;
}

// Room for a batch: from the shared block while it has room, else from a new block (the rest of
// the old one stays unused), or a block of its own when larger than a shared one.
unsigned char* Carve(FramePool& pool, std::size_t bytes) {
  if (bytes > BLOCK_BYTES) return static_cast<unsigned char*>(::operator new(bytes));
  if (bytes > pool.blockLeft) {
    pool.block = static_cast<unsigned char*>(::operator new(BLOCK_BYTES));
    pool.blockLeft = BLOCK_BYTES;
  }
  unsigned char* carved = pool.block;
  pool.block += bytes;
  pool.blockLeft -= bytes;
  return carved;
}

void MakeFrames(FramePool& pool, std::size_t sizeClass) {
  SizeClassFrames& frames = pool.classes[sizeClass];
  const std::size_t count = std::max(MIN_BATCH, frames.made);
  const std::size_t bytes = sizeClass * SIZE_STEP;
  unsigned char* batch = Carve(pool, count * bytes);
  frames.made += count;
  for (std::size_t i = count; i-- > 0;) Push(frames, batch + i * bytes);
}
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
  const std::size_t sizeClass = SizeClass(size);
  if (sizeClass >= SIZE_CLASSES) return ::operator new(size);
  FramePool& pool = Frames();
  SizeClassFrames& frames = pool.classes[sizeClass];
  if (!frames.free) MakeFrames(pool, sizeClass);
  FreeFrame* frame = frames.free;
  frames.free = frame->next;
  return frame;
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
  const std::size_t sizeClass = SizeClass(size);
  if (sizeClass >= SIZE_CLASSES) {
    ::operator delete(frame);
    return;
  }
  Push(Frames().classes[sizeClass], frame);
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
