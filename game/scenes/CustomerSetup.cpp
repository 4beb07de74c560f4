/*
 * Sets up the customers and the second checkout for a store that is already built. SetupCustomers
 * feeds the spawner with the store's points and a template figure for each look, then builds the
 * employee checkout and matches it to whether its room is open. The returned pointers refer to
 * objects the scene holds. WalkingBody is shared with other walking figures, such as the
 * restocker.
 */
#include "game/scenes/CustomerSetup.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/art/HumanoidFactory.h"
#include "game/art/HumanoidLook.h"
#include "game/art/Palette.h"
#include "game/core/StoreLayout.h"
#include "game/customers/OpenedRoomSwitch.h"
#include "game/customers/SideCashier.h"
#include "game/customers/VornNPC.h"
#include "game/scenes/StoreBuilder.h"
#include "game/scenes/StoreParts.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using L = StoreLayout;
namespace P = Palette;

GameObject& CustomerTemplate(HumanoidFactory& people, Transform& parent, int look) {
  GameObject& figure = people.BuildCustomer(look, &parent);
  WalkingBody(figure);
  return figure;
}

// The employee checkout: a small counter with six places for the goods, the
// employee behind it (facing the shop), the waiting spot in front facing it.
SideCashier& EmployeeCheckout(engine::Engine& engine, Transform* parent) {
  StoreParts parts(engine);
  Transform& root = parts.Group("SideCashier", parent, L::kSideCounter, -90);
  const Vector3 size = L::kSideCounterSize;
  // In the checkout's space +Z looks towards the shop; the counter's long side runs along X.
  Transform& counter = parts.Group("SideCounter", &root);
  // The root is turned by -90 degrees, so the counter's X and Z sizes trade places: a footprint of
  // 0.6 by 1.8 in the store is 1.8 by 0.6 here.
  const Vector3 local{size.z, size.y, size.x};
  // Body and top meet without overlapping. With a height of 0.9 the body fills 0 to 0.86 and the
  // top 0.86 to 0.9, reaching 0.03 past the body on each side.
  parts.Visual("SideCounterBody", &counter, {0, size.y / 2 - 0.02f, 0}, {local.x, local.y - 0.04f, local.z},
               P::WallTrim);
  parts.Visual("SideCounterTop", &counter, {0, size.y - 0.02f, 0}, {local.x + 0.06f, 0.04f, local.z + 0.06f},
               P::MetalDark);
  StoreParts::Solid(counter.gameObject(), {0, size.y / 2, 0}, local);

  auto& cashier = root.gameObject().AddComponent<SideCashier>();
  for (int i = 0; i < SideCashier::kSlots; ++i) {
    // Six places 0.28 apart run from -0.7 to 0.7, centred on the counter.
    const float x = -0.7f + 0.28f * static_cast<float>(i);
    cashier.Slots.emplace_back(&parts.Point("SideSlot" + std::to_string(i), &counter, {x, size.y + 0.02f, 0}));
  }
  HumanoidFactory people(engine);
  GameObject& employee = people.BuildEmployee(&root);
  employee.name = "SideEmployee";
  // Distances count from the counter's faces: at a depth of 0.6 the employee stands at -0.8 and
  // the customer's spot is at 1.0, turned by 180 to face back.
  employee.transform().SetLocalPosition({0, 0, -(local.z / 2 + 0.5f)});
  cashier._anim = employee.GetComponent<engine::Animator>();
  cashier.ArrivePoint = &parts.Point("ArrivePoint", &root, {0, 0, local.z / 2 + 0.7f}, 180);
  return cashier;
}

}  // namespace

engine::NavMeshAgent& WalkingBody(GameObject& figure) {
  auto& agent = figure.AddComponent<engine::NavMeshAgent>();
  agent.radius = HumanoidFactory::kRadius;
  agent.height = HumanoidFactory::kHeight;
  agent.angularSpeed = 360;
  auto& body = figure.AddComponent<engine::CapsuleCollider>();
  body.radius = HumanoidFactory::kRadius;
  body.height = HumanoidFactory::kHeight;
  // Raised by half the height, so the capsule's bottom is at the figure's origin.
  body.center = {0, HumanoidFactory::kHeight / 2, 0};
  auto& rb = figure.AddComponent<engine::Rigidbody>();
  rb.isKinematic = true;
  rb.useGravity = false;
  return agent;
}

CustomerRefs SetupCustomers(engine::Engine& engine, const StoreRefs& store) {
  engine::Scene& scene = engine.scene();
  CustomerRefs r;
  GameObject& manager = scene.Create("CustomerManager");
  auto& spawner = manager.AddComponent<VornNPC>();
  for (Transform* t : store.spawnPoints) spawner.PointSpawn.emplace_back(t);
  for (Transform* t : store.waypoints) spawner.TargetWayPoint.emplace_back(t);
  spawner.LookAtIdle = store.lookAtIdle;
  spawner.PayingZone = store.payingZone;
  r.spawner = &spawner;

  GameObject& templates = scene.CreateTemplate("CustomerTemplates");
  HumanoidFactory people(engine);
  for (int look = 0; look < HumanoidLook::kCustomerLooks; ++look)
    spawner.LISTNPC.push_back(&CustomerTemplate(people, templates.transform(), look));
  r.templates = &templates;

  SideCashier& cashier = EmployeeCheckout(engine, store.root ? &store.root->transform() : nullptr);
  // The switch sits on the manager because the checkout is itself inactive while the room is
  // closed.
  auto& opening = manager.AddComponent<OpenedRoomSwitch>();
  opening.Blocker = store.boxOne;
  opening.Room = &cashier.gameObject();
  // Sets the starting state: closed while the blocker stands, open if there is none or if it or a
  // parent is switched off.
  cashier.gameObject().SetActive(!store.boxOne || !store.boxOne->activeInHierarchy());
  r.sideCashier = &cashier;
  return r;
}

}  // namespace game
