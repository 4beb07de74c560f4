/*
 * Lets a placed object be moved by way of a ghost and keeps its world record in step with where it
 * stands. SetPositionGhost makes the ghost, then on later calls moves it and hides the object;
 * DropIt copies the ghost's place back and destroys it. LateUpdate registers the record once and
 * afterwards rewrites it when position or angles differ from the last write. MovingGhost ties the
 * two paths together: while it is set, Update leaves RotationTo alone and LateUpdate holds back
 * the rewrite.
 */
#include "game/stock/VornReference.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/VornAudioManager.h"
#include "game/core/VornController.h"
#include "game/core/VornLinker.h"
#include "game/core/WorldRecord.h"
#include "game/stock/GhostSpot.h"
#include "game/stock/TriggerShelf.h"
#include "game/stock/VornShelf.h"
#include "vornkit/VornBackend.h"

using engine::Vector3;

int VornReference::CountOf(const engine::Scene& scene, const std::string& icon) {
  int count = 0;
  for (const VornReference* placed : scene.FindObjectsOfType<VornReference>())
    if (placed->IconItem.name == icon) ++count;
  return count;
}

void VornReference::Awake() {
  if (!_Controller) _Controller = scene().FindObjectOfType<VornController>(true);
}

void VornReference::Start() {
  // An obstacle that is already there is kept with its own size, so Start adds at most one.
  if (gameObject().GetComponent<engine::NavMeshObstacle>()) return;
  const auto* shape = gameObject().GetComponentInChildren<engine::BoxCollider>(true);
  if (!shape) return;
  auto& obstacle = gameObject().AddComponent<engine::NavMeshObstacle>();
  obstacle.center = shape->center;
  obstacle.size = shape->size;
  obstacle.carving = true;
}

// Only the yaw is taken; pitch and roll become 0. The refresh stops while a ghost exists, so a
// heading set in RotationTo during the move is not overwritten on the next frame.
void VornReference::Update() {
  // A move starts from the heading the object has now.
  if (!MovingGhost) RotationTo = {0, transform().eulerAngles().y, 0};
}

void VornReference::SetPositionGhost(Vector3 POS, bool /*Action*/) {
  if (!MovingGhost) {
    // Without a template MovingGhost stays null, so the object remains visible and each later call
    // comes back to this test.
    if (!Interactable) return;
    engine::GameObject& ghost =
        scene().Instantiate(*Interactable, transform().position(), engine::Quaternion::Euler(RotationTo));
    // Collected once per ghost for the verdict on later calls; DropIt clears the list with the
    // ghost.
    Renders = GhostSpot::Renderers(ghost);
    MovingGhost = &ghost.transform();
    return;
  }
  engine::GameObject& ghost = MovingGhost->gameObject();
  gameObject().SetActive(false);
  GhostSpot::Stand(ghost, POS, RotationTo);
  VornLinker* linker = _Controller ? _Controller->LinkerController : nullptr;
  // Without a controller the verdict falls back to green and red, and no button is passed on.
  const engine::Color normal = _Controller ? _Controller->NormalColor : engine::Color::green();
  const engine::Color wrong = _Controller ? _Controller->WrongColor : engine::Color::red();
  GhostSpot::ShowVerdict(GhostSpot::Blocked(ghost), IsTranscripted, Renders, normal, wrong,
                         linker ? linker->PlaceBtn : nullptr);
}

// IsTranscripted is not consulted here, so a caller that wants to refuse a blocked spot must test
// it before calling.
void VornReference::DropIt() {
  if (!MovingGhost) return;
  engine::Transform& ghost = *MovingGhost;
  ghost.SetParent(nullptr, true);
  // The ghost hovers over the floor; the object keeps the height it stands at.
  const Vector3 at = ghost.position();
  // A ghost at (4, 0.3, 7) and an object standing at height 0 give (4, 0, 7).
  transform().SetPosition({at.x, transform().position().y, at.z});
  transform().SetEulerAngles(ghost.eulerAngles());
  gameObject().SetActive(true);
  if (auto* audio = scene().FindObjectOfType<VornAudioManager>(true)) audio->StartBigBox();
  scene().Destroy(ghost.gameObject());
  // With the ghost gone, LateUpdate compares the new place with PositionMe and RotationMe again
  // and saves the move.
  MovingGhost = nullptr;
  Renders.clear();
}

std::string VornReference::Record() const {
  return WorldRecord::Compose(gameObject().name, ItemName, IconItem.name, IsUsed, CountItems,
                              VornBackend::Vector3ToString(transform().position()),
                              VornBackend::Vector3ToString(WorldRecord::RecordedAngles(transform().eulerAngles())),
                              IDInstance);
}

// Needs _Controller: Register and LateUpdate both return before this call when it is null.
void VornReference::SaveRecord() {
  _Controller->SaveDataObject(gameObject(), IconItem.name, ItemName, CountItems, transform().position(),
                              WorldRecord::RecordedAngles(transform().eulerAngles()), IDInstance);
}

void VornReference::Register() {
  if (IsAdded || IconItem.name.empty() || !_Controller) return;
  // A text that is already set is registered as it stands. It has to be filled before the rows
  // load, because VornShelf::RecordText hands out this same string.
  if (IDIInformation.empty()) IDIInformation = Record();
  _Controller->AddDataObject(IDIInformation);
  if (auto* unit = gameObject().GetComponent<VornShelf>())
    for (const engine::Ref<TriggerShelf>& row : unit->Shelfs)
      if (row) row->LoadShelfData();
  SaveRecord();
  IsAdded = true;
}

void VornReference::LateUpdate() {
  if (TimeToCheck > 0) {
    TimeToCheck -= engine().time().deltaTime;
    return;
  }
  if (IconItem.name.empty() || !_Controller) return;
  if (!IsAdded) {
    Register();
    return;
  }
  const Vector3 position = transform().position();
  const Vector3 rotation = WorldRecord::RecordedAngles(transform().eulerAngles());
  if (position == PositionMe && rotation == RotationMe) return;
  // Being moved: the record keeps the old place until the object is put down.
  if (MovingGhost) return;
  SaveRecord();
  // Updated only after a save, so a change skipped during a move still counts as a difference once
  // the ghost is gone.
  PositionMe = position;
  RotationMe = rotation;
}

void VornReference::OnDestroy() {
  // The ghost is not below the object.
  if (MovingGhost) scene().Destroy(MovingGhost->gameObject());
}

void VornReference::Fields(engine::FieldVisitor& f) {
  f.Field("_Controller", _Controller);
  f.Field("Interactable", Interactable);
  f.Field("MovingGhost", MovingGhost);
  f.Field("RotationTo", RotationTo);
  f.Field("IsTranscripted", IsTranscripted);
  f.Field("Renders", Renders);
  f.Field("PositionMe", PositionMe);
  f.Field("RotationMe", RotationMe);
  f.Field("IDIInformation", IDIInformation);
  f.Field("ItemName", ItemName);
  f.Field("IconItem", IconItem.name);
  f.Field("TimeToCheck", TimeToCheck);
  f.Field("IsAdded", IsAdded);
  f.Field("CountItems", CountItems);
  f.Field("IsUsed", IsUsed);
  f.Field("IDInstance", IDInstance);
}
