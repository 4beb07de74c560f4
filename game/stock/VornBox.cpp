/*
 * Keeps a store box's saved record in step with where it stands, and runs its carrying, put-down
 * and disposal. LateUpdate rebuilds the record text whenever something in it changes and hands the
 * pose to the controller when the box has moved and is not in use. IsOnUses attaches the box to a
 * holder, SetPosLocated then keeps the landing spot up to date, and LoadingAction drops the box
 * there. OnTriggerStay starts ClearTime, which ends in CleanObject unless a pick-up stops it
 * first. The flags BoxInUse, IsDestroyed and IsAdded decide which of these paths may run.
 */
#include "game/stock/VornBox.h"

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/ArtCache.h"
#include "game/core/BooleanManager.h"
#include "game/core/GameLayers.h"
#include "game/core/ITrashLid.h"
#include "game/core/VornController.h"
#include "game/core/WorldRecord.h"
#include "game/stock/IBoxCarrier.h"
#include "vornkit/VornBackend.h"

using engine::Vector3;

namespace {

constexpr float kMarkerSmoothing = 0.1f;
constexpr float kCloseSeconds = 1;
constexpr float kEffectSeconds = 3;
constexpr float kTrashDelay = 0.2f;

// No tolerance: even the smallest change of pose has to produce a new record text.
bool Exactly(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// Turns a division by a scale into a Scale call; a scale of 0 on an axis gives infinity there.
Vector3 Inverse(Vector3 v) { return {1 / v.x, 1 / v.y, 1 / v.z}; }

}  // namespace

// Numbers are compared before strings, so a moving box is told apart without touching its text.
// The icon counts by name only, not by its image.
bool VornBox::Composed::Same(const VornBox& box, Vector3 at, Vector3 angles) const {
  return Exactly(position, at) && Exactly(rotation, angles) && used == box.IsUsed && count == box.CountItems &&
         name == box.gameObject().name && item == box.ItemName && icon == box.IconItem.name &&
         instance == box.IDInstance;
}

void VornBox::Awake() {
  // The templates carry the hub; a box built by hand finds it. The lid is
  // looked up when the box first lands in the dumpster: a thousand restored
  // boxes must not walk the scene a thousand times.
  if (!_Controller) _Controller = scene().FindObjectOfType<VornController>(true);
}

void VornBox::Start() {
  // Taken while the box still has its own scale: IsOnUses sets the scale to one, and LoadingAction
  // puts this value back.
  OriginalScale = transform().localScale();
  _Anim = gameObject().GetComponent<engine::Animation>();
  // A big box's furniture stays hidden until placed; a small box's first
  // good shows again when the fill moves it.
  if (!Items.empty() && Items[0]) Items[0]->gameObject().SetActive(false);
  // Without a box collider on the box or below it there is no footprint to copy, so no obstacle is
  // added.
  const auto* shape = gameObject().GetComponentInChildren<engine::BoxCollider>(true);
  if (!shape) return;
  // The customers walk round the box's footprint, in the box's own space.
  auto& obstacle = gameObject().AddComponent<engine::NavMeshObstacle>();
  const engine::Transform& at = shape->transform();
  // The centre goes from the collider's space to the world and from there into the box's space, so
  // a child's offset and turn are taken in.
  obstacle.center = transform().InverseTransformPoint(at.TransformPoint(shape->center));
  // A size needs only the ratio of the two world scales: a collider 2 wide at scale 1.5, in a box
  // of scale 3, gives 2 * 1.5 / 3 = 1.
  obstacle.size = Vector3::Scale(shape->size, Vector3::Scale(at.lossyScale(), Inverse(transform().lossyScale())));
}

void VornBox::ComposeRecord(Vector3 position, Vector3 rotation) {
  // Compared in place: a box at rest copies no text.
  if (!IDInformation.empty() && composed_.Same(*this, position, rotation)) return;
  Composed now{gameObject().name, ItemName, IconItem.name, IDInstance, IsUsed, CountItems, position, rotation};
  // Composed from the same values that composed_ then keeps. They are moved there only afterwards,
  // because Compose still reads the strings.
  IDInformation =
      WorldRecord::Compose(now.name, now.item, now.icon, now.used, now.count, VornBackend::Vector3ToString(position),
                           VornBackend::Vector3ToString(rotation), now.instance);
  composed_ = std::move(now);
}

// Uses _Controller unchecked, so the caller must have tested it. The angles must already have gone
// through RecordedAngles, as those from Placed have.
void VornBox::SaveRecord(Vector3 position, Vector3 rotation) {
  _Controller->SaveDataObject(gameObject(), IconItem.name, ItemName, CountItems, position, rotation, IDInstance);
}

void VornBox::Register() {
  if (IsAdded || !_Controller) return;
  ComposeRecord(transform().position(), WorldRecord::RecordedAngles(transform().eulerAngles()));
  _Controller->AddDataObject(IDInformation);
  // Keeps LateUpdate from adding the record a second time. PositionMe and RotationMe are left
  // alone, so the comparison there still decides about a later save.
  IsAdded = true;
}

const VornBox::Placement& VornBox::Placed() {
  const engine::Transform& t = transform();
  // Both the transform's address and its pose version must match. The returned reference is to
  // placed_, which the next call may overwrite.
  if (placed_.of == &t && placed_.pose == t.poseVersion()) return placed_;
  placed_ = {&t, t.poseVersion(), t.position(), WorldRecord::RecordedAngles(t.eulerAngles())};
  return placed_;
}

void VornBox::LateUpdate() {
  const Placement& at = Placed();
  const Vector3 position = at.position;
  const Vector3 rotation = at.rotation;
  // Comes before every return below, so that IDInformation is current during the first wait and
  // while carried too; CleanObject removes the record by this text.
  ComposeRecord(position, rotation);
  if (TimeToCheck > 0) {
    // With frames of 0.15 s the value goes 0.2, 0.05, -0.1: two frames wait and the third goes on.
    TimeToCheck -= engine().time().deltaTime;
    return;
  }
  if (!_Controller) return;
  if (!IsAdded) {
    _Controller->AddDataObject(IDInformation);
    SaveRecord(position, rotation);
    IsAdded = true;
    return;
  }
  if (position == PositionMe && rotation == RotationMe) return;
  // A carried box is saved once it has been put down.
  if (BoxInUse) return;
  SaveRecord(position, rotation);
  // Changed only together with a save. During a carry they keep the old place, so the difference
  // is still there once BoxInUse clears.
  PositionMe = position;
  RotationMe = rotation;
}

void VornBox::SetCollidersEnabled(bool enabled) {
  // The box's own: the goods inside have none while packed.
  for (engine::Collider* c : gameObject().GetComponents<engine::Collider>()) c->enabled = enabled;
}

void VornBox::IsOnUses(bool mode, engine::Transform* Holder) {
  if (!mode) {
    // Cleared at once, while IsHoldingBox and the carrier's box are cleared by LoadingAction after
    // the closing second. Holder is not read on this path.
    BoxInUse = false;
    StartCoroutine(LoadingAction());
    return;
  }
  BoxInUse = true;
  // False means a clean-up is waiting. Setting it back to true lets OnTriggerStay start a new one
  // if the box lands in the dumpster again.
  if (!IsDestroyed) {
    StopCoroutine(cleanUp_);
    IsDestroyed = true;
  }
  if (_Anim) _Anim->Play("Open");
  if (auto* body = gameObject().GetComponent<engine::Rigidbody>()) body->isKinematic = true;
  SetCollidersEnabled(false);
  transform().SetParent(Holder, true);
  // Local values are relative to the parent, so they are set after SetParent: the box sits exactly
  // at Holder, unturned.
  transform().SetLocalScale(Vector3::one());
  transform().SetLocalRotation(engine::Quaternion::identity());
  transform().SetLocalPosition(Vector3::zero());
  if (auto* carrier = scene().FindObjectOfType<IBoxCarrier>()) carrier->SetBoxHolding(this);
  if (auto* flags = scene().FindObjectOfType<BooleanManager>()) flags->IsHoldingBox = true;
}

void VornBox::SetPosLocated(Vector3 Location, float FixedPositionY) {
  const Vector3 target{Location.x, FixedPositionY, Location.z};
  // Made where it is first aimed, so that it does not sweep in from the world's origin.
  if (!InteractedOBJ && InterractiveBox)
    InteractedOBJ = &scene().Instantiate(*InterractiveBox, target, engine::Quaternion::identity()).transform();
  ActivateBigOutline(false);
  // Keeps the aimed height, while the marker uses FixedPositionY. For Location (2, 0.5, 3) and a
  // fixed height of 0.1 the marker heads for (2, 0.1, 3) and the box later drops from (2, 1.5, 3).
  // Set before the marker test, so a box without a marker still has a spot.
  PosAfterMoveTo = Location;
  engine::Transform* marker = InteractedOBJ.get();
  if (!marker) return;
  marker->gameObject().SetActive(true);
  // VelocityInteract carries the speed from one call to the next, so the easing needs a call each
  // frame.
  marker->SetPosition(
      Vector3::SmoothDamp(marker->position(), target, VelocityInteract, kMarkerSmoothing, engine().time().deltaTime));
}

void VornBox::SetHide() {
  // Hidden, not destroyed: LoadingAction still reads its rotation, and the next carry uses it
  // again.
  if (InteractedOBJ) InteractedOBJ->gameObject().SetActive(false);
}

engine::Coroutine VornBox::LoadingAction() {
  if (_Anim) _Anim->Play("Close");
  // Until this wait ends the box stays attached to its holder.
  co_await engine::Seconds(kCloseSeconds);
  if (auto* flags = scene().FindObjectOfType<BooleanManager>()) flags->IsHoldingBox = false;
  if (auto* carrier = scene().FindObjectOfType<IBoxCarrier>()) carrier->SetBoxHolding(nullptr);
  SetHide();
  // Detached before the scale and pose are set, so that these no longer depend on the holder.
  transform().SetParent(nullptr, true);
  transform().SetLocalScale(OriginalScale);
  transform().SetPosition(PosAfterMoveTo + Vector3::up());
  transform().SetRotation(InteractedOBJ ? InteractedOBJ->rotation() : engine::Quaternion::identity());
  if (ExplosionEffect) {
    engine::GameObject& effect =
        scene().Instantiate(*ExplosionEffect, transform().position(), engine::Quaternion::identity());
    scene().Destroy(effect, kEffectSeconds);
  }
  PlaySound("StoneImpactFround");
  // It falls onto the spot.
  SetCollidersEnabled(true);
  if (auto* body = gameObject().GetComponent<engine::Rigidbody>()) {
    body->isKinematic = false;
    // Clears any motion left over, so the box starts its fall from rest; waking the body keeps it
    // from hanging in the air asleep.
    body->velocity = Vector3::zero();
    body->angularVelocity = Vector3::zero();
    body->WakeUp();
  }
  if (_Anim) _Anim->Play("Close");
}

void VornBox::ActivateBigOutline(bool Status) {
  // outlined_ starts false, so a first call with false touches no layer. SetPosLocated can
  // therefore call this every frame without walking the children.
  if (Status == outlined_) return;
  outlined_ = Status;
  const int layer = Status ? GameLayers::kOutline : GameLayers::kDefault;
  // The walk starts from the children, so the root keeps its own layer.
  std::vector<engine::Transform*> stack(transform().children().begin(), transform().children().end());
  while (!stack.empty()) {
    engine::Transform* t = stack.back();
    stack.pop_back();
    t->gameObject().SetLayer(layer);
    stack.insert(stack.end(), t->children().begin(), t->children().end());
  }
}

void VornBox::OnTriggerStay(engine::Collider& other) {
  if (other.gameObject().name != "BoxDestroyer") return;
  // The trigger reports again as long as the box lies there; the flag lets only the first report
  // start the clean-up. The id is kept for IsOnUses to stop it.
  if (IsDestroyed) cleanUp_ = StartCoroutine(ClearTime());
  IsDestroyed = false;
}

engine::Coroutine VornBox::ClearTime() {
  co_await engine::Seconds(kTrashDelay);
  PlaySound("etfx_explosion_laserTrash");
  if (!_Dumpset) _Dumpset = scene().FindObjectOfType<ITrashLid>(true);
  // Gone when the player next opens the lid.
  while (!(_Dumpset && _Dumpset->IsBusy())) co_await engine::NextFrame();
  CleanObject();
}

void VornBox::CleanObject(bool Announce) {
  if (_Controller) {
    // The record goes first, while the box and its IDInformation still exist.
    _Controller->RemoveObject(IDInformation);
    if (Announce) _Controller->SpawnNotification({ItemName + "已删除"});
  }
  scene().Destroy(gameObject());
}

void VornBox::OnDestroy() {
  // The drop marker belongs to the box but is not below it.
  if (InteractedOBJ) scene().Destroy(InteractedOBJ->gameObject());
}

void VornBox::ShowIcon() {
  engine::Transform* canvas = transform().Find("Canvas");
  engine::Transform* label = canvas && canvas->childCount() > 0 ? canvas->GetChild(0) : nullptr;
  auto* face = label ? label->gameObject().GetComponent<engine::MeshRenderer>() : nullptr;
  if (!face || !face->sharedMaterial()) return;
  // One material per icon, shared by every box of that furniture, so they draw together.
  const engine::Material& blank = *face->sharedMaterial();
  face->SetSharedMaterial(game::ArtCache::Of(engine()).GetMaterial("BoxLabel/" + IconItem.name, [&] {
    // A copy, because changing the shared material itself would change every label that uses it.
    engine::Material m = blank;
    m.mainTexture = IconItem.image;
    return m;
  }));
}

void VornBox::PlaySound(const char* object) {
  // Sounds are sources on scene objects found by name; if the object or its source is absent,
  // nothing plays.
  if (engine::GameObject* o = scene().Find(object))
    if (auto* source = o->GetComponent<engine::AudioSource>()) source->Play();
}

void VornBox::Fields(engine::FieldVisitor& f) {
  f.Field("_Controller", _Controller);
  f.Field("_Dumpset", _Dumpset);
  f.Field("Slots", Slots);
  f.Field("InteractedOBJ", InteractedOBJ);
  f.Field("InterractiveBox", InterractiveBox);
  f.Field("ExplosionEffect", ExplosionEffect);
  f.Field("Items", Items);
  f.Field("BoxInUse", BoxInUse);
  f.Field("IsDestroyed", IsDestroyed);
  f.Field("IsAdded", IsAdded);
  f.Field("ItemName", ItemName);
  // Only the icon's name is visited, not its image.
  f.Field("IconItem", IconItem.name);
  f.Field("_Anim", _Anim);
  f.Field("OriginalScale", OriginalScale);
  f.Field("PosAfterMoveTo", PosAfterMoveTo);
  f.Field("VelocityInteract", VelocityInteract);
  f.Field("PositionMe", PositionMe);
  f.Field("RotationMe", RotationMe);
  f.Field("IDInformation", IDInformation);
  f.Field("CountItems", CountItems);
  f.Field("IsUsed", IsUsed);
  f.Field("TimeToCheck", TimeToCheck);
  f.Field("PriceItem", PriceItem);
  f.Field("IDInstance", IDInstance);
}
