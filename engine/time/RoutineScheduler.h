#pragma once
// Runs the routines of one scene: starts them (first part inside the call), resumes those whose
// wait is over at the scene's two resume points of a frame, stops them by handle or by owner.
// A routine that is stopped while it runs (it stopped itself, or a routine it started stopped it)
// ends at its next wait.
#include <vector>

#include "engine/time/Routine.h"

namespace engine {

class Time;

class RoutineScheduler {
public:
  explicit RoutineScheduler(const Time& time) : m_time(time) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  RoutineHandle Start(const void* owner, Routine routine);
  void Stop(RoutineHandle handle);  // no effect on a finished or unknown routine
  void StopAll(const void* owner);
  bool IsRunning(RoutineHandle handle) const;
  std::size_t Count() const;  // routines alive
  void Reserve(std::size_t routines);  // room for that many alive at once without allocating

  void ResumeDue();         // after the frame's OnFrame calls: seconds and next-frame waits
  void ResumeEndOfFrame();  // after render
  void Clear();             // ends every routine at once (scene teardown)

private:
  struct Entry {
    Routine::Handle handle = nullptr;
    const void* owner = nullptr;
    std::uint32_t id = 0;
    bool running = false;
    bool stopRequested = false;
  };

  void Resume(std::size_t index);
  void Finish(std::size_t index);  // destroys the coroutine and frees the slot
  void Compact();
  std::size_t Find(RoutineHandle handle) const;

  const Time& m_time;
  std::vector<Entry> m_entries;  // in start order; freed slots have no handle until compaction
  std::uint32_t m_nextId = 0;
  int m_resumeDepth = 0;
};

}  // namespace engine
