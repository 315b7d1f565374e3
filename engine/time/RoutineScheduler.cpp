/*
 * Drives coroutines from one wait to the next. Start and both sweeps go through Resume, which runs
 * the body, then ends the routine or stamps its wait with the current frame and time. While
 * m_resumeDepth is above zero, callers up the stack hold indices into m_entries, so ended entries
 * only lose their handle; compaction waits for depth zero. A running coroutine cannot be
 * destroyed, so stopping one sets a flag that Resume checks afterwards.
 */
#include "engine/time/RoutineScheduler.h"

#include "engine/time/Time.h"

namespace engine {

void WaitForSeconds::await_suspend(Routine::Handle handle) const noexcept {
  // The scheduler completes the target: it knows the current game time.
  handle.promise().waitKind = WaitKind::SECONDS;
  handle.promise().resumeAtGameTime = static_cast<double>(seconds);
}

RoutineScheduler::~RoutineScheduler() {
  for (Entry& entry : m_entries) {
    if (entry.handle) entry.handle.destroy();
  }
}

RoutineHandle RoutineScheduler::Start(const void* owner, Routine routine) {
  Routine::Handle handle = routine.Release();
  if (!handle) return {};
  // Id 0 means no routine, so the counter skips it when it wraps.
  if (++m_nextId == 0) m_nextId = 1;
  const std::uint32_t id = m_nextId;
  m_entries.push_back(Entry{handle, owner, id, false, false});
  Resume(m_entries.size() - 1);
  // The handle is valid even when the routine already ended: stopping it then has no effect.
  return RoutineHandle{id};
}

void RoutineScheduler::Resume(std::size_t index) {
  Routine::Handle handle = m_entries[index].handle;
  // Clears the finished wait, so that only a wait set by this run can make the routine due again.
  handle.promise().waitKind = WaitKind::NONE;
  m_entries[index].running = true;
  ++m_resumeDepth;
  handle.resume();
  // Lowered before Finish, so that the outermost resume can compact.
  --m_resumeDepth;
  // The vector may have grown during the resume: index again.
  Entry& entry = m_entries[index];
  entry.running = false;
  if (handle.done() || entry.stopRequested) {
    Finish(index);
    return;
  }
  auto& promise = handle.promise();
  promise.suspendedOnFrame = m_time.FrameCount();
  // Until here the field holds a duration: a 0.5 s wait begun at game time 12.0 becomes 12.5.
  if (promise.waitKind == WaitKind::SECONDS) promise.resumeAtGameTime += m_time.GameTime();
}

void RoutineScheduler::Finish(std::size_t index) {
  Entry& entry = m_entries[index];
  if (entry.handle) entry.handle.destroy();
  entry.handle = nullptr;
  entry.id = 0;
  entry.owner = nullptr;
  if (m_resumeDepth == 0) Compact();
}

void RoutineScheduler::Compact() {
  // Keeps start order but shifts later entries down, which would break any index still in use.
  std::erase_if(m_entries, [](const Entry& entry) { return !entry.handle; });
}

// Returns the entry count when nothing matches; callers compare against it.
std::size_t RoutineScheduler::Find(RoutineHandle handle) const {
  if (!handle) return m_entries.size();
  for (std::size_t i = 0; i < m_entries.size(); ++i) {
    if (m_entries[i].id == handle.id && m_entries[i].handle) return i;
  }
  return m_entries.size();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  const std::size_t index = Find(handle);
  if (index == m_entries.size()) return;
  if (m_entries[index].running) {
    m_entries[index].stopRequested = true;
  } else {
    Finish(index);
  }
}

void RoutineScheduler::StopAll(const void* owner) {
  for (std::size_t i = 0; i < m_entries.size(); ++i) {
    Entry& entry = m_entries[i];
    if (!entry.handle || entry.owner != owner) continue;
    if (entry.running) {
      entry.stopRequested = true;
    } else {
      ++m_resumeDepth;  // keep indices stable while sweeping
      Finish(i);
      --m_resumeDepth;
    }
  }
  if (m_resumeDepth == 0) Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const { return Find(handle) != m_entries.size(); }

// A running routine with a stop requested still counts until it suspends.
std::size_t RoutineScheduler::Count() const {
  std::size_t count = 0;
  for (const Entry& entry : m_entries) count += entry.handle ? 1 : 0;
  return count;
}

void RoutineScheduler::Reserve(std::size_t routines) { m_entries.reserve(routines); }

void RoutineScheduler::ResumeDue() {
  const std::uint64_t frame = m_time.FrameCount();
  const double now = m_time.GameTime();
  ++m_resumeDepth;
  // Routines started during this sweep wait at least until the next frame, so the end is fixed.
  const std::size_t count = m_entries.size();
  for (std::size_t i = 0; i < count; ++i) {
    Entry& entry = m_entries[i];
    if (!entry.handle || entry.running) continue;
    const auto& promise = entry.handle.promise();
    // A wait begun in frame 7 is first looked at in frame 8, even one of zero seconds.
    if (promise.suspendedOnFrame >= frame) continue;
    // The tolerance keeps a clock that rounding left just short of the target from costing another
    // frame.
    const bool due = (promise.waitKind == WaitKind::NEXT_FRAME) ||
                     (promise.waitKind == WaitKind::SECONDS && now >= promise.resumeAtGameTime - 1e-9);
    // Last use of entry in the pass: the body may start routines, and a growing vector would leave
    // the reference dangling.
    if (due) Resume(i);
  }
  --m_resumeDepth;
  if (m_resumeDepth == 0) Compact();
}

// Has no frame check, so a wait begun earlier in this frame ends in it. A routine that waits again
// during the sweep is not revisited, as each index is passed once.
void RoutineScheduler::ResumeEndOfFrame() {
  ++m_resumeDepth;
  const std::size_t count = m_entries.size();
  for (std::size_t i = 0; i < count; ++i) {
    Entry& entry = m_entries[i];
    if (!entry.handle || entry.running) continue;
    if (entry.handle.promise().waitKind == WaitKind::END_OF_FRAME) Resume(i);
  }
  --m_resumeDepth;
  if (m_resumeDepth == 0) Compact();
}

}  // namespace engine

namespace engine {

// Suspended routines are destroyed here; a running one, such as the caller, ends once it suspends
// and Resume sees the flag.
void RoutineScheduler::Clear() {
  for (Entry& entry : m_entries) {
    if (entry.running) {
      entry.stopRequested = true;
    } else if (entry.handle) {
      entry.handle.destroy();
      entry.handle = nullptr;
    }
  }
  if (m_resumeDepth == 0) Compact();
}

}  // namespace engine
