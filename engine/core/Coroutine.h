#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace engine {

class Behaviour;

// What a suspended routine waits for.
struct RoutineWait {
  enum class Kind { None, NextFrame, EndOfFrame, Seconds, Until, Child };
  Kind kind = Kind::None;
  float seconds = 0;
  std::function<bool()> predicate;
  std::shared_ptr<bool> childDone;
};

// Return type of a timed routine: a C++20 coroutine owned by a Behaviour.
//   Coroutine Blink() { co_await Seconds(0.5f); ...; co_await NextFrame(); }
// Awaiting another Coroutine runs it as a child and resumes when it ends.
class Coroutine {
 public:
  struct promise_type {
    RoutineWait wait;
    Behaviour* owner = nullptr;
    std::shared_ptr<bool> done = std::make_shared<bool>(false);
    std::string error;

    Coroutine get_return_object() { return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept {
      *done = true;
      return {};
    }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Coroutine() = default;
  explicit Coroutine(Handle h) : handle_(h) {}
  Coroutine(Coroutine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Coroutine& operator=(Coroutine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Coroutine(const Coroutine&) = delete;
  ~Coroutine() { Reset(); }

  // Hands the frame over to its owner; the Coroutine object is empty after.
  Handle Release() { return std::exchange(handle_, {}); }
  bool valid() const { return static_cast<bool>(handle_); }

  // co_await on a Coroutine: start it as a child of the awaiting routine.
  struct ChildAwaiter;
  ChildAwaiter operator co_await() &&;

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

struct Coroutine::ChildAwaiter {
  Coroutine child;
  bool await_ready() const noexcept { return !child.valid(); }
  bool await_suspend(Handle parent);
  void await_resume() const noexcept {}
};

inline Coroutine::ChildAwaiter Coroutine::operator co_await() && { return ChildAwaiter{std::move(*this)}; }

namespace detail {
struct WaitAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle h) { h.promise().wait = std::move(wait); }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Resume after the next frame's Update.
inline detail::WaitAwaiter NextFrame() { return {{RoutineWait::Kind::NextFrame, 0, {}, {}}}; }
// Resume after this frame has been rendered.
inline detail::WaitAwaiter EndOfFrame() { return {{RoutineWait::Kind::EndOfFrame, 0, {}, {}}}; }
// Resume once t seconds of game time have passed (never in the same frame).
inline detail::WaitAwaiter Seconds(float t) { return {{RoutineWait::Kind::Seconds, t, {}, {}}}; }
// Resume in the first frame in which pred() holds (checked after Update).
inline detail::WaitAwaiter Until(std::function<bool()> pred) {
  return {{RoutineWait::Kind::Until, 0, std::move(pred), {}}};
}

}  // namespace engine
