#pragma once
// Sequence: a timed sequence, written as a C++20 coroutine.
//
//   Sequence Blink(float seconds) {
//     co_await Wait(seconds);      // scaled game time; 0 or less waits one frame
//     co_await NextFrame();
//     co_await EndOfFrame();       // resumes at the end of this frame
//     co_await OtherSequence();    // runs another sequence to its end
//   }
//   StartSequence(Blink(2));       // first step runs at once
//
// The component that started a sequence owns it; it ends when it finishes, is
// stopped, or its owner is deactivated or removed. Waits resume in the frame's
// sequence phase, in the order they started waiting.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace wm {

class Scheduler;

/// The coroutine type of timed sequences.
class Sequence {
 public:
  struct promise_type {
    uint32_t taskSlot = 0;  ///< the scheduler task running this sequence (set when started or awaited)
    uint32_t taskGeneration = 0;
    std::coroutine_handle<> continuation;  ///< the sequence awaiting this one, if nested
    std::exception_ptr error;

    Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        auto c = h.promise().continuation;
        return c ? c : std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : handle_(h) {}
  Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Sequence() { Reset(); }

  /// Gives up ownership of the coroutine frame (the scheduler takes it).
  Handle Release() { return std::exchange(handle_, {}); }
  bool valid() const { return static_cast<bool>(handle_); }

  // Awaiting a sequence runs it inside the awaiting one, to its end.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  template <class P>
  std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
    auto& pp = parent.promise();
    handle_.promise().taskSlot = pp.taskSlot;
    handle_.promise().taskGeneration = pp.taskGeneration;
    handle_.promise().continuation = parent;
    return handle_;
  }
  void await_resume() {
    if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
  }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

/// Awaitable: waits `seconds` of scaled game time (0 or less: one frame).
struct WaitForSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Sequence::promise_type> h);
  void await_resume() const noexcept {}
};

/// Awaitable: resumes in the next frame's sequence phase.
struct WaitNextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Sequence::promise_type> h);
  void await_resume() const noexcept {}
};

/// Awaitable: resumes at the end of the current frame.
struct WaitEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Sequence::promise_type> h);
  void await_resume() const noexcept {}
};

inline WaitForSeconds Wait(float seconds) { return {seconds}; }
inline WaitNextFrame NextFrame() { return {}; }
inline WaitEndOfFrame EndOfFrame() { return {}; }

}  // namespace wm
