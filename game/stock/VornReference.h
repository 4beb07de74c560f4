#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/render/Sprite.h"

namespace engine {
class GameObject;
class MeshRenderer;
class Scene;
class Transform;
}  // namespace engine

class VornController;

// A placed store object (layer 11): furniture set up from a big box, or a
// restored one. The player may move it with a placement ghost made from
// Interactable, which follows the aim, turns in 90° steps and refuses walls,
// doors, the road and the dumpster. It keeps its world record: first written
// 0.2 s after it starts, then whenever it stands somewhere new and is not
// being moved. An object without an icon is never saved. Customers walk
// round its footprint. A shelf unit's rows put back their saved goods when
// the record is first written.
class VornReference : public engine::Behaviour {
 public:
  engine::Ref<VornController> _Controller;
  engine::GameObject* Interactable = nullptr;  // the ghost's template
  engine::Ref<engine::Transform> MovingGhost;  // while being moved
  engine::Vector3 RotationTo;                  // the ghost's Euler angles
  bool IsTranscripted = true;                  // the ghost's spot is allowed
  std::vector<engine::Ref<engine::MeshRenderer>> Renders;
  engine::Vector3 PositionMe;  // at the last record write
  engine::Vector3 RotationMe;
  std::string IDIInformation;  // the record text first registered
  std::string ItemName;
  engine::Sprite IconItem;
  float TimeToCheck = 0.2f;  // seconds before the first record write
  bool IsAdded = false;
  int CountItems = 0;  // the instance count of this furniture when it was placed
  int IsUsed = 0;
  // The record's instance id: new for a piece set up from a box, kept from
  // the record by the restore ("" for a record of seven fields).
  std::string IDInstance;

  // The placed objects of this icon in the scene: a new one's instance count.
  static int CountOf(const engine::Scene& scene, const std::string& icon);

  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

  // Moves the ghost to the aimed point and checks the spot; the first call
  // only makes the ghost. The flag is not consulted.
  void SetPositionGhost(engine::Vector3 POS, bool Action);
  // Puts the object where the ghost stands, at its own height, and ends the ghost.
  void DropIt();
  // Writes the record (and puts back a unit's goods) now rather than after
  // TimeToCheck: a piece just placed from its box, or just delivered, is in
  // the save in the same frame as the box it came from leaves it.
  void Register();

  void Fields(engine::FieldVisitor& f) override;

 private:
  std::string Record() const;
  void SaveRecord();
};
