/*
 * Runs coroutines across frames and makes late wake-ups harmless. A runner owns each outermost
 * frame, while waits hold a weak link to a token that tells whether the frame still exists. Nested
 * routines share the outermost one's stop flag and running count through their token's root.
 * Stopping only marks that token; Sweep then destroys the frame once nothing is executing in it.
 */
#include "framework/scene/routine.h"

#include <algorithm>
#include <exception>
#include <string>

#include "framework/core/log.h"

namespace vellomar {

Routine::promise_type::promise_type() { token->frame = Handle::from_promise(*this); }

// A token can outlive its frame, for instance as the root of a nested routine's token, so the null
// pointer is what tells a wait that the frame is gone.
Routine::promise_type::~promise_type() { token->frame = nullptr; }

Routine Routine::promise_type::get_return_object() { return Routine(Handle::from_promise(*this)); }

// Rethrows to find the error's type. Since nothing escapes, the coroutine goes on to its final
// suspend, and an awaiting routine resumes as after a normal end.
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& error) {
    Log::Error(std::string("Routine ended by an error: ") + error.what());
  } catch (...) {
    Log::Error("Routine ended by an unknown error.");
  }
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (_handle) _handle.destroy();
    _handle = std::exchange(other._handle, {});
  }
  return *this;
}

Routine::~Routine() {
  if (_handle) _handle.destroy();
}

std::shared_ptr<Routine::Token> Routine::Resumable(const std::weak_ptr<Token>& weak) {
  std::shared_ptr<Token> token = weak.lock();
  if (!token || !token->frame) return nullptr;
  // Stopping is recorded on the outermost token only, so a nested routine has to ask its root.
  const std::shared_ptr<Token>& root = token->root ? token->root : token;
  if (root->stopped || !root->frame) return nullptr;
  return token;
}

std::function<bool()> Routine::Alive(Handle routine) {
  return [weak = std::weak_ptr<Token>(routine.promise().token)] { return Resumable(weak) != nullptr; };
}

std::function<void()> Routine::Resumer(Handle routine) {
  return [weak = std::weak_ptr<Token>(routine.promise().token)] {
    const std::shared_ptr<Token> token = Resumable(weak);
    if (!token) return;
    // These local pointers keep both tokens alive through resume(), during which a nested routine
    // may end and its awaiting routine may destroy its frame.
    const std::shared_ptr<Token> root = token->root ? token->root : token;
    ++root->running;
    token->frame.resume();
    --root->running;
  };
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
  promise_type& child = _handle.promise();
  child.continuation = parent;
  const std::shared_ptr<Token>& parentToken = parent.promise().token;
  // Roots are flattened: if A awaits B and B awaits C, B's root is A, and C copies that root, so
  // both lead straight to A.
  child.token->root = parentToken->root ? parentToken->root : parentToken;
  // Returning the handle transfers control into the child at once; its final suspend transfers
  // back to the continuation stored above.
  return _handle;
}

RoutineRunner::~RoutineRunner() { _routines.clear(); }

RoutineHandle RoutineRunner::Start(Routine routine) {
  Sweep();
  if (routine.done()) return {};
  const uint64_t id = _nextId++;
  // Token and frame are taken before the move. The first run may start more routines here and
  // reallocate the vector, so no reference to the entry would be reliable.
  const std::shared_ptr<Routine::Token> token = routine._handle.promise().token;
  const Routine::Handle frame = routine._handle;
  _routines.push_back(Entry{id, std::move(routine)});
  // A non-zero count stops Sweep from destroying this frame while it executes, even if the routine
  // stops itself.
  ++token->running;
  frame.resume();
  --token->running;
  // A routine that ended (or stopped itself) during its first run is gone at once.
  if (token->stopped || frame.done()) Sweep();
  return RoutineHandle{id};
}

bool RoutineRunner::Stop(RoutineHandle handle) {
  const auto found =
      std::find_if(_routines.begin(), _routines.end(), [&](const Entry& e) { return e.id == handle.id; });
  if (found == _routines.end() || Finished(*found)) return false;
  found->routine._handle.promise().token->stopped = true;
  Sweep();
  return true;
}

void RoutineRunner::StopAll() {
  for (Entry& entry : _routines) entry.routine._handle.promise().token->stopped = true;
  Sweep();
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const {
  return std::any_of(_routines.begin(), _routines.end(),
                     [&](const Entry& e) { return e.id == handle.id && !Finished(e); });
}

int RoutineRunner::Count() const {
  return static_cast<int>(
      std::count_if(_routines.begin(), _routines.end(), [&](const Entry& e) { return !Finished(e); }));
}

bool RoutineRunner::Finished(const Entry& entry) const {
  return entry.routine.done() || entry.routine._handle.promise().token->stopped;
}

void RoutineRunner::Sweep() {
  // A routine that is running right now (it stopped itself) keeps its frame until a later sweep.
  std::erase_if(_routines, [this](const Entry& e) {
    return Finished(e) && e.routine._handle.promise().token->running == 0;
  });
}

}  // namespace vellomar
