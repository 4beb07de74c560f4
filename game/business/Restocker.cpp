#include "game/business/Restocker.h"

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/IPlayer.h"
#include "game/core/VornController.h"
#include "game/stock/ShelfFilling.h"
#include "game/stock/TriggerShelf.h"
#include "game/stock/VornBox.h"
#include "game/stock/VornShelf.h"

using engine::Vector3;

namespace {

// A carried box sits in front of the chest.
constexpr Vector3 kCarried{0, 1.1f, 0.45f};

std::vector<engine::Transform*> GoodsIn(const VornBox& box) {
  std::vector<engine::Transform*> goods;
  for (engine::Transform* slot : box.Slots)
    if (slot && slot->childCount() > 0) goods.push_back(slot->GetChild(0));
  return goods;
}

float Flat(Vector3 a, Vector3 b) {
  a.y = b.y = 0;
  return Vector3::Distance(a, b);
}

// Where one stands to fill a row: the customers' spot before its unit.
Vector3 FrontOf(const TriggerShelf& row) {
  if (row.ShelfData && row.ShelfData->PointTarget) return row.ShelfData->PointTarget->position();
  return row.transform().position();
}

void SetBoxSolid(VornBox& box, bool solid) {
  for (engine::Collider* c : box.gameObject().GetComponents<engine::Collider>()) c->enabled = solid;
  if (auto* body = box.gameObject().GetComponent<engine::Rigidbody>()) body->isKinematic = !solid;
}

}  // namespace

TriggerShelf* Restocker::RowFor(engine::Scene& scene, const VornBox& box) {
  for (TriggerShelf* row : scene.FindObjectsOfType<TriggerShelf>())
    if (row->TypeShelf == box.ItemName && !row->Price().empty() && !row->FreeSlots().empty()) return row;
  return nullptr;
}

bool Restocker::FindWork(engine::Scene& scene, VornBox*& box, TriggerShelf*& row) {
  for (VornBox* b : scene.FindObjectsOfType<VornBox>()) {
    // Only a box on the floor: not held, not waiting in the dumpster.
    if (b->gameObject().name != "Interactive Box" || !b->IsAdded || b->BoxInUse || !b->IsDestroyed) continue;
    if (GoodsIn(*b).empty()) continue;
    if (TriggerShelf* r = RowFor(scene, *b)) {
      box = b;
      row = r;
      return true;
    }
  }
  return false;
}

void Restocker::Start() {
  if (!Agent) Agent = gameObject().GetComponent<engine::NavMeshAgent>();
  if (!Anim) Anim = gameObject().GetComponent<engine::Animator>();
  if (!Hands) Hands = &transform();
  if (Agent) Agent->Warp(transform().position());
  hub_ = scene().FindObjectOfType<VornController>(true);
}

bool Restocker::Reached(Vector3 point) const { return Flat(transform().position(), point) < kReach; }

void Restocker::Walk(Vector3 point) {
  if (!Agent || !Agent->enabled) return;
  const Vector3 goal = AroundPlayer(point);
  if (Agent->hasPath() && Flat(Agent->destination(), goal) < 0.1f) return;
  Agent->SetDestination(goal);
}

// Where to head for point now: beside the player's body while it stands
// between the restocker and point, on the side the restocker is nearer to.
Vector3 Restocker::AroundPlayer(Vector3 point) {
  const Vector3 at = transform().position();
  if (detouring_ >= 0) {
    detouring_ += engine().time().deltaTime;
    if (Flat(at, detour_) > 0.3f && detouring_ < kDetourSeconds) return detour_;
    detouring_ = -1;
  }
  const engine::CharacterController* body =
      hub_ && hub_->CharacterController ? hub_->CharacterController->Body() : nullptr;
  if (!body) return point;
  Vector3 toPlayer = body->transform().position() - at;
  Vector3 toGoal = point - at;
  toPlayer.y = toGoal.y = 0;
  const float near = toPlayer.magnitude();
  const float clear = body->radius + (Agent ? Agent->radius : 0.3f) + 0.3f;
  if (near > kPlayerAhead + clear || near < 1e-3f || toGoal.magnitude() < near) return point;
  if (Vector3::Dot(toPlayer / near, toGoal.normalized()) < 0.6f) return point;  // not in its way
  Vector3 side{-toPlayer.z / near, 0, toPlayer.x / near};
  if (Vector3::Dot(side, toGoal - toPlayer) < 0) side = side * -1.0f;
  detour_ = at + toPlayer + side * clear;
  detouring_ = 0;
  return detour_;
}

void Restocker::Update() {
  const float dt = engine().time().deltaTime;
  if (Anim && Agent) Anim->SetFloat("Speed", Agent->velocity().magnitude());
  walking_ += dt;
  if (task_ != Task::Idle && walking_ > kGiveUpSeconds) {
    PutDown();
    task_ = Task::Idle;
  }
  // The player may take the box from its hands: then it is no longer its box.
  if (task_ != Task::ToBox && box_ && box_->transform().parent() != (Hands ? Hands.get() : &transform())) {
    box_ = nullptr;
    task_ = Task::Idle;
  }
  switch (task_) {
    case Task::Idle: {
      Walk(IdleSpot);
      sinceLook_ += dt;
      if (sinceLook_ < kLookEverySeconds) return;
      sinceLook_ = 0;
      VornBox* box = nullptr;
      TriggerShelf* row = nullptr;
      if (!FindWork(scene(), box, row)) return;
      box_ = box;
      row_ = row;
      task_ = Task::ToBox;
      walking_ = 0;
      return;
    }
    case Task::ToBox:
      if (!box_ || box_->BoxInUse) {  // someone else took it
        box_ = nullptr;
        task_ = Task::Idle;
        return;
      }
      Walk(box_->transform().position());
      if (Reached(box_->transform().position())) {
        Take(*box_);
        Next();
      }
      return;
    case Task::ToRow:
      if (!box_) {
        task_ = Task::Idle;
        return;
      }
      if (!row_ || row_->TypeShelf != box_->ItemName || row_->FreeSlots().empty()) {
        Next();
        return;
      }
      Walk(FrontOf(*row_));
      if (Reached(FrontOf(*row_))) {
        Fill(*row_);
        Next();
      }
      return;
    case Task::ToDumpster:
      Walk(Dumpster);
      if (Reached(Dumpster)) {
        ThrowAway();
        task_ = Task::Idle;
      }
      return;
  }
}

// After taking a box or filling a row: the next row for what is left, the
// dumpster for an empty box, or the floor when no row takes the rest.
void Restocker::Next() {
  if (!box_) {
    task_ = Task::Idle;
    return;
  }
  walking_ = 0;
  if (GoodsIn(*box_).empty()) {
    task_ = Task::ToDumpster;
    return;
  }
  row_ = RowFor(scene(), *box_);
  if (row_) {
    task_ = Task::ToRow;
    return;
  }
  PutDown();
  task_ = Task::Idle;
}

void Restocker::Take(VornBox& box) {
  // As the player holds one: its record stays where it was until it is put down.
  box.BoxInUse = true;
  SetBoxSolid(box, false);
  box.transform().SetParent(Hands.get() ? Hands.get() : &transform(), true);
  box.transform().SetLocalRotation(engine::Quaternion::identity());
  box.transform().SetLocalPosition(kCarried);
}

void Restocker::Fill(TriggerShelf& row) {
  auto* hub = scene().FindObjectOfType<VornController>(true);
  auto* filling = hub ? hub->gameObject().GetComponent<ShelfFilling>() : nullptr;
  const std::vector<engine::Transform*> goods = GoodsIn(*box_);
  const std::vector<engine::Transform*> free = row.FreeSlots();
  if (filling && !goods.empty() && !free.empty()) filling->SetSmoothTransform(goods, free, *box_, row, false);
}

void Restocker::ThrowAway() {
  if (VornBox* box = box_.get()) box->CleanObject(false);  // the player's notice is not its
  box_ = nullptr;
}

void Restocker::PutDown() {
  VornBox* box = box_.get();
  box_ = nullptr;
  if (!box || box->gameObject().isDestroyed()) return;
  const Vector3 at = transform().position() + transform().forward() * 0.8f;
  box->transform().SetParent(nullptr, true);
  box->transform().SetPosition({at.x, 0.3f, at.z});
  SetBoxSolid(*box, true);
  // Its record follows it to the floor with its next write.
  box->BoxInUse = false;
}

void Restocker::OnDisable() { PutDown(); }

void Restocker::Fields(engine::FieldVisitor& f) {
  f.Field("Agent", Agent);
  f.Field("Anim", Anim);
  f.Field("Hands", Hands);
  f.Field("IdleSpot", IdleSpot);
  f.Field("Dumpster", Dumpster);
}
