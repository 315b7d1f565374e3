#pragma once
// Routines: C++20 coroutines that a component starts with StartRoutine and may stop.
//
//   Routine Blink() {
//     for (int i = 0; i < 10; ++i) { Flip(); co_await WaitForSeconds{0.1f}; }
//   }
//   m_blink = StartRoutine(Blink());
//
// StartRoutine runs the body at once, inside the call, up to its first wait, then returns the
// handle. Waits: WaitForSeconds (game time; resumes on the first frame at or after the target, and
// never in the frame it was asked in), WaitForNextFrame, WaitForEndOfFrame (after the frame's render).
// Every routine of a component stops when its object is deactivated or destroyed.
// Keep routines as member functions: a coroutine made from a temporary capturing lambda leaves its
// captures dangling. Name an awaiter before testing its result (a g++ 12 bug with temporaries in
// conditions). After every wait, re-check what may have changed (Refs may be empty).
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>

namespace engine {

enum class WaitKind { NONE, SECONDS, NEXT_FRAME, END_OF_FRAME };

class Routine {
public:
  struct promise_type {
    WaitKind waitKind = WaitKind::NONE;
    double resumeAtGameTime = 0.0;       // SECONDS
    std::uint64_t suspendedOnFrame = 0;  // set by the scheduler when the routine waits

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { std::terminate(); }  // no exception crosses the frame loop

    // Coroutine frames come from a recycling allocator, so starting routines during a run
    // allocates nothing once the game is warm.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : m_handle(other.m_handle) { other.m_handle = nullptr; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  Handle Release() {  // hands the coroutine to the scheduler
    Handle handle = m_handle;
    m_handle = nullptr;
    return handle;
  }

private:
  explicit Routine(Handle handle) : m_handle(handle) {}
  Handle m_handle = nullptr;
};

// Identifies a started routine; empty (false) when none. Stale handles are harmless.
struct RoutineHandle {
  std::uint32_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

struct WaitForSeconds {
  float seconds = 0.0f;  // game seconds
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const noexcept;
  void await_resume() const noexcept {}
};

struct WaitForNextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const noexcept { handle.promise().waitKind = WaitKind::NEXT_FRAME; }
  void await_resume() const noexcept {}
};

struct WaitForEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const noexcept { handle.promise().waitKind = WaitKind::END_OF_FRAME; }
  void await_resume() const noexcept {}
};

}  // namespace engine
