#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

namespace engine {
class Animator;
class NavMeshAgent;
class Transform;
}  // namespace engine

class TriggerShelf;
class VornBox;
class VornController;

// The hired restocker, on its figure: it walks the customers' mesh to a
// delivered box whose good a row takes (a row of that good with free slots),
// carries it as the player does, fills the row by the player's filling
// (ShelfFilling: the same records, counts and flight of goods), goes on to
// the next row while the box holds goods, and takes the empty box to the
// dumpster, where it is cleared away with its record. It never touches a box
// someone holds, never takes goods from a shelf and waits at its spot in the
// back room when nothing matches. A carried box keeps its record where it
// was picked up until it is put down, so a game ended meanwhile gives it back
// on the floor with the goods it still held. The crowd keeps it clear of
// customers; the player is no agent of the mesh, so a player in its way is
// walked around, beside the player's body.
class Restocker : public engine::Behaviour {
 public:
  static constexpr float kReach = 1.3f;          // how near it must be to take a box or fill a row
  static constexpr float kGiveUpSeconds = 40;    // a walk that gets nowhere ends with the box put down
  static constexpr float kLookEverySeconds = 1;  // how often an idle restocker looks for work
  static constexpr float kPlayerAhead = 1.2f;    // how near a player in its way makes it step aside
  static constexpr float kDetourSeconds = 3;     // a step aside that gets nowhere is given up

  engine::Ref<engine::NavMeshAgent> Agent;
  engine::Ref<engine::Animator> Anim;
  engine::Ref<engine::Transform> Hands;  // where a carried box sits
  engine::Vector3 IdleSpot;              // in the back room
  engine::Vector3 Dumpster;              // where it stands to throw a box away

  void Start() override;
  void Update() override;
  void OnDisable() override;

  // The box a row takes, and the row: free boxes only, rows of the box's good with free slots.
  static bool FindWork(engine::Scene& scene, VornBox*& box, TriggerShelf*& row);
  static TriggerShelf* RowFor(engine::Scene& scene, const VornBox& box);
  VornBox* Carried() const { return box_.get(); }
  // Puts a carried box down where the restocker stands (before it is dismissed).
  void PutDown();

  void Fields(engine::FieldVisitor& f) override;

 private:
  enum class Task { Idle, ToBox, ToRow, ToDumpster };
  bool Reached(engine::Vector3 point) const;
  void Walk(engine::Vector3 point);
  engine::Vector3 AroundPlayer(engine::Vector3 point);
  void Take(VornBox& box);
  void Fill(TriggerShelf& row);
  void ThrowAway();
  void Next();

  Task task_ = Task::Idle;
  engine::Ref<VornBox> box_;
  engine::Ref<TriggerShelf> row_;
  engine::Ref<VornController> hub_;  // found at the start: it is looked at every frame it walks
  float sinceLook_ = 0;
  float walking_ = 0;
  engine::Vector3 detour_;
  float detouring_ = -1;  // seconds on the step aside, negative when walking straight
};
