#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"

namespace engine {

class Collider;
struct Collision;

using RoutineId = std::uint64_t;

// A scripted component. The engine calls the hooks below in the frame order
// described in docs/architecture.md; exceptions thrown from a hook are logged
// and end only that call.
class Behaviour : public Component {
 public:
  Behaviour() { MarkAsBehaviour(); }
  Behaviour(const Behaviour& o) : Component(o), enabled_(o.enabled_) {}
  ~Behaviour() override;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // A type that does not override one of these is not called for it again
  // (its default marks it): a store of goods whose behaviours have no
  // Update costs nothing in the frame's Update.
  virtual void FixedUpdate() { quietHooks_ |= kQuietFixedUpdate; }
  virtual void Update() { quietHooks_ |= kQuietUpdate; }
  virtual void LateUpdate() { quietHooks_ |= kQuietLateUpdate; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // The physics reports, as bits beside the frame hooks' (quietHooks_).
  enum class Report : std::uint8_t {
    TriggerEnter = 8,
    TriggerStay = 16,
    TriggerExit = 32,
    CollisionEnter = 64,
    CollisionExit = 128
  };
  bool IgnoresReport(Report r) const { return (quietHooks_ & static_cast<std::uint8_t>(r)) != 0; }
  // Likewise for the physics reports: a type that does not override one is
  // not handed it again (IgnoresReport).
  virtual void OnTriggerEnter(Collider&) { Quiet(Report::TriggerEnter); }
  virtual void OnTriggerStay(Collider&) { Quiet(Report::TriggerStay); }
  virtual void OnTriggerExit(Collider&) { Quiet(Report::TriggerExit); }
  virtual void OnCollisionEnter(const Collision&) { Quiet(Report::CollisionEnter); }
  virtual void OnCollisionExit(const Collision&) { Quiet(Report::CollisionExit); }

  // Runs the routine at once up to its first wait. Routines end when the
  // object is destroyed or deactivated, or on StopCoroutine/StopAllCoroutines.
  RoutineId StartCoroutine(Coroutine routine);
  void StopCoroutine(RoutineId id);
  void StopAllCoroutines();
  int runningRoutines() const;
  // Calls fn once after delay seconds of game time (a routine underneath).
  RoutineId Invoke(std::function<void()> fn, float delay);

 private:
  friend class Scene;
  friend class TypeIndex;
  struct Routine {
    Coroutine::Handle handle;
    RoutineId id = 0;
    long waitFrame = 0;
    float waitStart = 0;
    bool stopped = false;
  };
  // Resumes the routines whose wait is over; endOfFrame picks the phase.
  void ResumeRoutines(bool endOfFrame);
  bool IsReady(const Routine& r, bool endOfFrame) const;
  void Resume(Routine& r);
  void Stamp(Routine& r) const;
  void SweepRoutines();

  static constexpr std::uint8_t kQuietFixedUpdate = 1, kQuietUpdate = 2, kQuietLateUpdate = 4;
  void Quiet(Report r) { quietHooks_ |= static_cast<std::uint8_t>(r); }
  std::uint8_t quietHooks_ = 0;  // the hooks its type leaves to this class
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableSent_ = false;  // OnEnable delivered without a matching OnDisable
  // Where the scene lists it for the frame's hooks and for its Start.
  std::size_t listedAt_ = SIZE_MAX;
  std::size_t pendingAt_ = SIZE_MAX;
  std::vector<Routine> routines_;
  RoutineId nextRoutineId_ = 1;
  int resumeDepth_ = 0;
};

}  // namespace engine
