#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace vellomar {

// A routine that spans frames, written as a coroutine:
//   Routine Blink(Light& light) { co_await Await::Seconds(0.5f); light.Toggle(); }
// It does not run until a RoutineRunner starts it (or another routine awaits it, which runs it
// to its end inside the awaiting one). Waits hold only a weak link to it: a wait that comes due
// after the routine was destroyed or stopped resumes nothing.
class Routine {
 public:
  // Shared by a routine's frame and the waits it is suspended on.
  struct Token {
    std::coroutine_handle<> frame;  // null once the frame is gone
    std::shared_ptr<Token> root;    // the outermost routine; null on the outermost itself
    bool stopped = false;           // outermost only
    int running = 0;                // outermost only: resumptions in progress
  };

  struct promise_type {
    std::shared_ptr<Token> token = std::make_shared<Token>();
    std::coroutine_handle<> continuation;  // the routine awaiting this one

    promise_type();
    ~promise_type();
    Routine get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    auto final_suspend() noexcept {
      struct Final {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> self) noexcept {
          const auto next = self.promise().continuation;
          return next ? next : std::noop_coroutine();
        }
        void await_resume() noexcept {}
      };
      return Final{};
    }
    void return_void() {}
    // Game logic does not throw; a routine that does is logged and ends there.
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  ~Routine();

  bool valid() const { return static_cast<bool>(_handle); }
  bool done() const { return !_handle || _handle.done(); }

  // The action a wait runs to resume `routine` where it suspended.
  static std::function<void()> Resumer(Handle routine);
  // Whether `routine` can still be resumed: false once its frame (or its outermost routine's)
  // is gone or stopped. Waits ask it before calling code that may read the routine's state.
  static std::function<bool()> Alive(Handle routine);

  // Awaiting a routine runs it until it ends, then the awaiting one goes on.
  bool await_ready() const noexcept { return done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume() const noexcept {}

 private:
  friend class RoutineRunner;
  explicit Routine(Handle handle) : _handle(handle) {}
  // The token whose frame to resume, or null when it may not be resumed any more.
  static std::shared_ptr<Token> Resumable(const std::weak_ptr<Token>& weak);
  Handle _handle;
};

// Names one started routine of one runner; empty when nothing was started.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

// Owns the routines started on it and destroys their frames with it (or when they end or are
// stopped), so a routine never outlives the object that started it.
class RoutineRunner {
 public:
  RoutineRunner() = default;
  RoutineRunner(const RoutineRunner&) = delete;
  RoutineRunner& operator=(const RoutineRunner&) = delete;
  ~RoutineRunner();

  // Runs the routine at once up to its first wait; the handle stays valid until it ends.
  RoutineHandle Start(Routine routine);
  // False when the handle names no running routine of this runner.
  bool Stop(RoutineHandle handle);
  void StopAll();
  bool IsRunning(RoutineHandle handle) const;
  // Routines started and not yet ended or stopped.
  int Count() const;

 private:
  struct Entry {
    uint64_t id;
    Routine routine;
  };
  bool Finished(const Entry& entry) const;
  void Sweep();

  std::vector<Entry> _routines;
  uint64_t _nextId = 1;
};

}  // namespace vellomar
