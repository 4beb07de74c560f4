/*
 * Runs a behaviour's coroutines and passes changes of its enabled flag on to the scene.
 * StartCoroutine lists a routine and runs it to its first wait; ResumeRoutines later walks the
 * list, asks IsReady and resumes those whose wait is over. Resume stamps the frame and time from
 * which the next wait is measured. Stopped and finished routines stay listed until resumeDepth_ is
 * back at 0, because a routine may start or stop others while the list is being walked.
 */
#include "engine/core/Behaviour.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

// Keeps the text for Resume to log. The routine then ends as usual and sets its done flag, so a
// parent waiting for it carries on without seeing the exception.
void Coroutine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    error = e.what();
  } catch (...) {
    error = "unknown exception";
  }
}

bool Coroutine::ChildAwaiter::await_suspend(Handle parent) {
  Behaviour* owner = parent.promise().owner;
  // Fetched before the move empties child. The shared flag also outlives the child's frame, which
  // may be swept before the parent is checked again.
  std::shared_ptr<bool> done = child.handle_.promise().done;
  owner->StartCoroutine(std::move(child));
  if (*done) return false;  // the child finished without waiting: carry on at once
  parent.promise().wait = RoutineWait{RoutineWait::Kind::Child, 0, {}, done};
  return true;
}

Behaviour::~Behaviour() {
  for (auto& r : routines_)
    if (r.handle) r.handle.destroy();
}

void Behaviour::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (!isAttached() || gameObject().isTemplate() || !gameObject().activeInHierarchy()) return;
  Scene& s = scene();
  if (enabled)
    s.Wake(*this);
  else
    s.SendDisable(*this);
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && isAttached() && gameObject().activeInHierarchy(); }

void Behaviour::Stamp(Routine& r) const {
  const Time& t = engine().time();
  r.waitFrame = t.frameCount;
  r.waitStart = t.time;
}

void Behaviour::Resume(Routine& r) {
  ++resumeDepth_;
  r.handle.promise().wait = {};
  r.handle.resume();
  --resumeDepth_;
  if (r.handle.done() && !r.handle.promise().error.empty())
    engine().log().Error("Coroutine on " + gameObject().name + ": " + r.handle.promise().error);
  Stamp(r);
}

RoutineId Behaviour::StartCoroutine(Coroutine routine) {
  if (!routine.valid()) return 0;
  // A routine cannot run on an inactive object, as with any frame work.
  if (!isAttached() || !gameObject().activeInHierarchy() || isDestroyed()) return 0;
  Routine r;
  r.handle = routine.Release();
  r.handle.promise().owner = this;
  r.id = nextRoutineId_++;
  routines_.push_back(r);
  gameObject().scene().NoteRoutine(*this);
  // Resume through the list entry by id: the vector may grow while it runs.
  const RoutineId id = r.id;
  // The copy shares the coroutine frame, so a new wait shows through the list entry too. Only the
  // stamps need copying back, which leaves a stop made meanwhile in place.
  Routine copy = r;
  Resume(copy);
  for (auto& entry : routines_)
    if (entry.id == id) {
      entry.waitFrame = copy.waitFrame;
      entry.waitStart = copy.waitStart;
    }
  if (resumeDepth_ == 0) SweepRoutines();
  return id;
}

void Behaviour::StopCoroutine(RoutineId id) {
  for (auto& r : routines_)
    if (r.id == id) r.stopped = true;
  if (resumeDepth_ == 0) SweepRoutines();
}

void Behaviour::StopAllCoroutines() {
  for (auto& r : routines_) r.stopped = true;
  if (resumeDepth_ == 0) SweepRoutines();
}

int Behaviour::runningRoutines() const {
  return static_cast<int>(std::count_if(routines_.begin(), routines_.end(),
                                        [](const Routine& r) { return !r.stopped && !r.handle.done(); }));
}

// A frame may be destroyed only while it is suspended, hence the callers' test of resumeDepth_.
void Behaviour::SweepRoutines() {
  std::erase_if(routines_, [](Routine& r) {
    if (!r.stopped && !r.handle.done()) return false;
    r.handle.destroy();
    return true;
  });
}

bool Behaviour::IsReady(const Routine& r, bool endOfFrame) const {
  if (r.stopped || r.handle.done()) return false;
  const RoutineWait& w = r.handle.promise().wait;
  const Time& t = engine().time();
  if (endOfFrame) return w.kind == RoutineWait::Kind::EndOfFrame;
  const bool laterFrame = t.frameCount > r.waitFrame;
  switch (w.kind) {
    case RoutineWait::Kind::None:
    case RoutineWait::Kind::NextFrame:
      return laterFrame;
    case RoutineWait::Kind::EndOfFrame:
      return false;
    // Begun at 2.0 with 0.5 seconds, the wait is over from 2.5 on; a wait of 0 still lasts until
    // the next frame.
    case RoutineWait::Kind::Seconds:
      return laterFrame && t.time + 1e-5f >= r.waitStart + w.seconds;  // tolerate float sums
    case RoutineWait::Kind::Until:
      return laterFrame && w.predicate && w.predicate();
    case RoutineWait::Kind::Child:
      return w.childDone && *w.childDone;
  }
  return false;
}

void Behaviour::ResumeRoutines(bool endOfFrame) {
  ++resumeDepth_;
  // Only routines that existed before this pass; new ones already ran up to their first wait.
  const std::size_t count = routines_.size();
  for (std::size_t i = 0; i < count && i < routines_.size(); ++i) {
    if (!IsReady(routines_[i], endOfFrame)) continue;
    // An earlier routine of this pass may have deactivated or destroyed the object.
    if (!gameObject().activeInHierarchy() || isDestroyed()) break;
    Routine r = routines_[i];
    Resume(r);
    if (i < routines_.size() && routines_[i].id == r.id) {
      routines_[i].waitFrame = r.waitFrame;
      routines_[i].waitStart = r.waitStart;
    }
  }
  --resumeDepth_;
  if (resumeDepth_ == 0) SweepRoutines();
}

RoutineId Behaviour::Invoke(std::function<void()> fn, float delay) {
  struct Call {
    // As parameters, f and d are kept in the coroutine frame; a lambda's captures would go with
    // the lambda object, before the delay is over.
    static Coroutine Run(std::function<void()> f, float d) {
      co_await Seconds(d);
      f();
    }
  };
  return StartCoroutine(Call::Run(std::move(fn), delay));
}

}  // namespace engine
