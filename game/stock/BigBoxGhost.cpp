/*
 * Turns a big box into a piece of furniture standing in the store. StartHoldBoxBig, called by
 * BigBoxAim::Step, hides the box and creates the ghost on its first run; later runs move the ghost
 * to the aimed point and show whether the spot is blocked. SpawnBigObject then gives the real
 * furniture the ghost's rotation and the stored point, registers it and destroys box and ghost.
 * GhostOBJ tells the stages apart, and PlaceOBJECT keeps either method from working on furniture
 * already set up.
 */
#include "game/stock/BigBoxGhost.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "game/core/GameLayers.h"
#include "game/core/VornAudioManager.h"
#include "game/core/VornController.h"
#include "game/core/VornLinker.h"
#include "game/core/WorldRecord.h"
#include "game/stock/CatalogueBuilder.h"
#include "game/stock/GhostSpot.h"
#include "game/stock/VornBox.h"
#include "game/stock/VornReference.h"
#include "vornkit/VornBackend.h"

// One component per box, so the ghost, the rotation and the flags last from one call of the aim's
// handlers to the next.
BigBoxGhost& BigBoxGhost::Of(VornBox& box) {
  if (auto* ghost = box.gameObject().GetComponent<BigBoxGhost>()) return *ghost;
  return box.gameObject().AddComponent<BigBoxGhost>();
}

VornBox& BigBoxGhost::Box() const { return *gameObject().GetComponent<VornBox>(); }

VornReference* BigBoxGhost::Furniture() const {
  const VornBox& box = Box();
  if (box.Items.empty() || !box.Items[0]) return nullptr;
  auto* piece = box.Items[0]->gameObject().GetComponent<VornReference>();
  return piece && piece->Interactable ? piece : nullptr;
}

void BigBoxGhost::DisactivateChild() {
  for (engine::Transform* child : transform().children())
    if (child->gameObject().activeSelf()) child->gameObject().SetActive(false);
}

void BigBoxGhost::PutAway() {
  DisactivateChild();
  // Kinematic, as the box would otherwise fall through the floor once its colliders are off. Its
  // own object stays active because this component lives on it.
  if (auto* body = gameObject().GetComponent<engine::Rigidbody>()) body->isKinematic = true;
  for (engine::Collider* c : gameObject().GetComponents<engine::Collider>()) c->enabled = false;
  for (engine::MeshRenderer* r : gameObject().GetComponents<engine::MeshRenderer>()) r->enabled = false;
}

void BigBoxGhost::StartHoldBoxBig(engine::Vector3 Pos, bool IsActive) {
  VornBox& box = Box();
  box.BoxInUse = IsActive;
  if (PlaceOBJECT) return;
  VornReference* piece = Furniture();
  // A box without placeable furniture stays a box.
  if (!piece) return;
  PutAway();
  VornController* hub = box._Controller.get();
  VornLinker* linker = hub ? hub->LinkerController : nullptr;
  engine::ui::Button* place = linker ? linker->PlaceBtn : nullptr;
  // The first run ends after creating the ghost at the box's position; the ghost gets its place
  // and verdict from the next run on.
  if (!GhostOBJ) {
    engine::GameObject& ghost =
        scene().Instantiate(*piece->Interactable, transform().position(), engine::Quaternion::Euler(RotationAxis));
    GhostOBJ = &ghost.transform();
    Renders = GhostSpot::Renderers(ghost);
    return;
  }
  PosToMoveInsideBig = Pos;
  engine::GameObject& ghost = GhostOBJ->gameObject();
  if (!IsActive) {
    ghost.SetActive(false);
    if (place) place->interactable = false;
    return;
  }
  GhostSpot::Stand(ghost, Pos, RotationAxis);
  // Tested after Stand, so that the verdict is for this run's spot and rotation.
  const bool blocked = GhostSpot::Blocked(ghost);
  GhostSpot::ShowVerdict(blocked, IsTranscripted, Renders, hub ? hub->NormalColor : engine::Color::green(),
                         hub ? hub->WrongColor : engine::Color::red(), place);
  // Back on an allowed spot after the aim was lost, placing works again at once.
  if (!blocked && place) place->interactable = true;
}

void BigBoxGhost::SpawnBigObject() {
  VornReference* piece = Furniture();
  // A second press, or a press before the ghost exists, changes nothing.
  if (PlaceOBJECT || !piece || !GhostOBJ) return;
  VornBox& box = Box();
  box.IsUsed = 1;
  PlaceOBJECT = true;
  engine::Transform& t = piece->transform();
  // Detached first: the local scale set below is then its scale in the world, and the piece cannot
  // be destroyed as a child of the box.
  t.SetParent(nullptr, true);
  t.SetEulerAngles(GhostOBJ->eulerAngles());
  // On the floor under the aimed point, whatever the aim hit there.
  const engine::Vector3 at = PosToMoveInsideBig;
  t.SetPosition({at.x, GhostSpot::FloorHeight(*this, at), at.z});
  t.SetLocalScale(game::CatalogueBuilder::kPlacedScale);
  if (auto* c = piece->gameObject().GetComponentInChildren<engine::Collider>(true)) c->enabled = true;
  piece->gameObject().SetLayer(GameLayers::kStoreObject);
  const int count = VornReference::CountOf(scene(), box.IconItem.name);
  piece->ItemName = box.ItemName;
  piece->IsUsed = 1;
  piece->CountItems = count;
  piece->IconItem = box.IconItem;
  VornController* hub = box._Controller.get();
  // Numbered before Compose, which writes the id into the record.
  if (hub) piece->IDInstance = hub->NewInstanceId();
  piece->IDIInformation =
      WorldRecord::Compose(piece->gameObject().name, box.ItemName, box.IconItem.name, 1, count,
                           VornBackend::Vector3ToString(transform().position()),
                           VornBackend::Vector3ToString(transform().eulerAngles()), piece->IDInstance);
  // Activated once its fields and record are filled, so that code run on activation finds them.
  piece->gameObject().SetActive(true);
  if (auto* audio = scene().FindObjectOfType<VornAudioManager>(true)) audio->StartBigBox();
  // The piece is saved in the frame its box's record goes.
  piece->Register();
  if (hub) hub->RemoveObject(box.IDInformation);
  scene().Destroy(GhostOBJ->gameObject());
  // Cleared so that OnDestroy does not destroy the ghost a second time.
  GhostOBJ = nullptr;
  // The furniture is no longer the box's: destroying the box must leave it.
  box.Items.clear();
  scene().Destroy(gameObject());
}

void BigBoxGhost::OnDestroy() {
  // The ghost is not a child of the box, so a box destroyed in the middle of unpacking has to take
  // it away explicitly.
  if (GhostOBJ) scene().Destroy(GhostOBJ->gameObject());
}

void BigBoxGhost::Fields(engine::FieldVisitor& f) {
  f.Field("GhostOBJ", GhostOBJ);
  f.Field("Renders", Renders);
  f.Field("RotationAxis", RotationAxis);
  f.Field("PosToMoveInsideBig", PosToMoveInsideBig);
  f.Field("IsTranscripted", IsTranscripted);
  f.Field("PlaceOBJECT", PlaceOBJECT);
  f.Field("BoxBigInislized", BoxBigInislized);
}
