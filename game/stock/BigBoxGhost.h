#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

namespace engine {
class MeshRenderer;
class Transform;
}  // namespace engine

class VornBox;
class VornReference;

// The unpacking of a big box: the box vanishes and a ghost of its furniture
// follows the player's aim, turned by RotationAxis and tinted by whether the
// spot is allowed; placing sets the furniture up there as a movable store
// object with its own record, and the box and its record are gone. Joined to
// a big box when the player first unpacks it.
class BigBoxGhost : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> GhostOBJ;
  std::vector<engine::Ref<engine::MeshRenderer>> Renders;
  engine::Vector3 RotationAxis;        // the ghost's Euler angles, turned in 90° steps
  engine::Vector3 PosToMoveInsideBig;  // the last aimed point, where the furniture goes
  bool IsTranscripted = true;          // the ghost's spot is allowed
  bool PlaceOBJECT = false;            // the furniture has been set up
  bool BoxBigInislized = false;        // the player's place handler is wired for this box

  // The box's placement, joined to it on first use.
  static BigBoxGhost& Of(VornBox& box);

  // Every frame of the unpacking, with the aimed point and whether there is one.
  void StartHoldBoxBig(engine::Vector3 Pos, bool IsActive);
  // Sets the furniture up where the ghost stands; the box is destroyed.
  void SpawnBigObject();
  // Hides every active object below the box (the box's own object stays).
  void DisactivateChild();

  void OnDestroy() override;
  void Fields(engine::FieldVisitor& f) override;

 private:
  VornBox& Box() const;
  // The box's furniture and its behaviour, or null for a box that cannot be unpacked.
  VornReference* Furniture() const;
  void PutAway();
};
