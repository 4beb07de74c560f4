#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/render/Sprite.h"

namespace engine {
class Animation;
class GameObject;
class Transform;
}  // namespace engine

class ITrashLid;
class VornController;

// A delivery box on the store floor: a small one ("Interactive Box", layer 6)
// holds goods in its slots, a big one ("BigBox", layer 12) one piece of
// furniture. It keeps its world record up to date: first written 0.2 s after
// it starts, then whenever it has moved and is not carried. The player picks
// a small box up through the box panel, carries it open and puts it down on
// the drop marker; a box that lands in the dumpster's "BoxDestroyer" volume
// is cleaned away with its record when the lid next opens. A box cuts its
// footprint out of the customers' navigation.
class VornBox : public engine::Behaviour {
 public:
  engine::Ref<VornController> _Controller;
  engine::Ref<ITrashLid> _Dumpset;                    // the dumpster's lid, found when the box first lands there
  std::vector<engine::Transform*> Slots;              // product places of a small box, in order
  engine::Ref<engine::Transform> InteractedOBJ;       // the drop marker while carried
  engine::GameObject* InterractiveBox = nullptr;      // drop-marker template
  engine::GameObject* ExplosionEffect = nullptr;      // shown where a carried box lands
  std::vector<engine::Ref<engine::Transform>> Items;  // the goods, or the one piece of furniture
  bool BoxInUse = false;                              // held by the player
  bool IsDestroyed = true;                            // the dumpster clean-up has not started
  bool IsAdded = false;                               // the world record has been written
  std::string ItemName;
  engine::Sprite IconItem;
  engine::Ref<engine::Animation> _Anim;
  engine::Vector3 OriginalScale;
  engine::Vector3 PosAfterMoveTo;    // where a carried box will be put down
  engine::Vector3 VelocityInteract;  // of the drop marker's easing
  engine::Vector3 PositionMe;        // at the last record write
  engine::Vector3 RotationMe;
  std::string IDInformation;  // the world record as it would be written now
  int CountItems = 0;         // small box: goods inside; big box: its instance count
  int IsUsed = 0;
  float TimeToCheck = 0.2f;  // seconds before the first record write
  float PriceItem = 0;       // the catalogue's unit price
  // The record's instance id: given by the delivery, kept from the record by
  // the restore ("" for a record of seven fields, which keeps its old key).
  std::string IDInstance;

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnTriggerStay(engine::Collider& other) override;
  // Writes the record at once, for a box that has just been paid for: it is
  // in the save from the frame it appears, and the first write after
  // TimeToCheck only moves it to where the box came to rest.
  void Register();
  void OnDestroy() override;

  // Pick up into Holder (true) or put down (false). A box taken out of the
  // dumpster is no longer waiting to be cleaned away.
  void IsOnUses(bool mode, engine::Transform* Holder);
  // While carried: eases the drop marker towards (Location.x, FixedPositionY, Location.z).
  void SetPosLocated(engine::Vector3 Location, float FixedPositionY);
  void SetHide();
  // Every object below the root, inactive ones included, on the outline
  // layer (true) or the default layer.
  void ActivateBigOutline(bool Status);
  void SetOutline(bool Status) { ActivateBigOutline(Status); }
  // The put-down: the lid closes, then the box drops from 1 above the marker.
  engine::Coroutine LoadingAction();
  // The dumpster clean-up: waits for the lid to open, then CleanObject.
  engine::Coroutine ClearTime();
  // Removes the record, says so to the player (Announce) and destroys the
  // box with its contents.
  void CleanObject(bool Announce = true);
  // The icon on the big box's label (the first child of its "Canvas").
  void ShowIcon();

  void Fields(engine::FieldVisitor& f) override;

 private:
  void ComposeRecord(engine::Vector3 position, engine::Vector3 rotation);
  // The place and angles the record writes, worked out again only once the
  // transform has moved: a box at rest costs its frame no trigonometry.
  // Kept with the transform it was read from: a copy of the box, whose
  // transform is another, works its own out.
  struct Placement {
    const engine::Transform* of = nullptr;
    std::uint32_t pose = 0;
    engine::Vector3 position, rotation;
  };
  const Placement& Placed();
  void SaveRecord(engine::Vector3 position, engine::Vector3 rotation);
  void SetCollidersEnabled(bool enabled);
  void PlaySound(const char* object);

  // What IDInformation was composed from, so that a box at rest composes nothing.
  struct Composed {
    std::string name, item, icon, instance;
    int used = 0, count = 0;
    engine::Vector3 position, rotation;
    // Exactly what the box would compose now: a box at rest composes nothing.
    bool Same(const VornBox& box, engine::Vector3 position, engine::Vector3 rotation) const;
  };
  Composed composed_;
  Placement placed_;
  bool outlined_ = false;
  engine::RoutineId cleanUp_ = 0;  // the dumpster clean-up, while it waits
};
