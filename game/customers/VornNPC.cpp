/*
 * Each frame weighs the customer count TotalItems against two bounds, the cap LimitCharacter and
 * the current target RandomTotalBuyers. Below both, Update spawns one customer; at the target it
 * runs TimeBtw down and then raises the target by one, so the next frame spawns. Spawn sets the
 * next wait, and MakeRoomForOneMore raises the target without waiting.
 */
#include "game/customers/VornNPC.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/prefs/Preferences.h"
#include "game/core/VornRef.h"
#include "game/customers/NPC.h"
#include "vornkit/VornBackend.h"

namespace {

// from must not be empty, since its size less one is the upper bound of the draw; Spawn tests its
// three lists first.
template <class T>
const T& DrawFrom(engine::Engine& engine, const std::vector<T>& from) {
  return from[static_cast<std::size_t>(engine.random().Int(0, static_cast<int>(from.size()) - 1))];
}

}  // namespace

void VornNPC::Start() { TotalItems = static_cast<std::int32_t>(nPCs.size()); }

void VornNPC::Update() {
  if (TotalItems >= LimitCharacter) return;
  if (TotalItems >= RandomTotalBuyers) {
    if (TimeBtw > 0)
      TimeBtw -= engine().time().deltaTime;
    else
      ++RandomTotalBuyers;
    return;
  }
  Spawn();
}

void VornNPC::MakeRoomForOneMore() {
  ++RandomTotalBuyers;
  // With no room open the ceiling is 8: a cap of 7 becomes 8, and the next call leaves it at 8.
  // The outer max keeps a cap already above the ceiling from being lowered.
  LimitCharacter = std::max(LimitCharacter, std::min(LimitCharacter + 1, Ceiling()));
}

std::int32_t VornNPC::Ceiling() const {
  const engine::Preferences& prefs = engine().services().Get<engine::Preferences>();
  std::int32_t rooms = 0;
  for (const std::string& room : {VornRef::ExpandBoxOne, VornRef::ExpandBoxTwo})
    rooms += VornBackend::GetValueFromString(prefs, room) == "done";
  return kCrowdOfTheShop + kCrowdPerRoom * rooms;
}

void VornNPC::Spawn() {
  // A scene without two spawn points, a waypoint and a template has nowhere to
  // send a customer: it creates none.
  if (PointSpawn.size() < 2 || TargetWayPoint.empty() || LISTNPC.empty()) return;
  const engine::Ref<engine::Transform> start = DrawFrom(engine(), PointSpawn);
  const engine::Ref<engine::Transform> waypoint = DrawFrom(engine(), TargetWayPoint);
  engine::Ref<engine::Transform> exit;
  // Of three or more points the last one that differs from start wins. If all are the same, exit
  // stays null and nobody is created.
  for (const engine::Ref<engine::Transform>& point : PointSpawn)
    if (!(point == start)) exit = point;
  engine::GameObject* figure = DrawFrom(engine(), LISTNPC);
  if (!start || !waypoint || !exit || !figure) return;
  engine::GameObject& copy = scene().Instantiate(*figure, start->position(), start->rotation());
  NPC& customer = copy.AddComponent<NPC>();
  // The copy is wired before SetActive, so one made from an inactive template wakes with its
  // targets set.
  customer.Target = waypoint;
  customer.StartPosition = start;
  customer.EndPosition = exit;
  customer.ManagerNPC = this;
  customer.LookAtWindow = LookAtIdle;
  customer.PayingZone = PayingZone;
  copy.SetActive(true);
  // Reached only after a successful spawn: a failed one leaves wait and count alone, and Update
  // tries again next frame.
  TimeBtw = static_cast<float>(engine().random().Int(7, 16));
  ++TotalItems;
}

void VornNPC::Fields(engine::FieldVisitor& f) {
  f.Field("PointSpawn", PointSpawn);
  f.Field("TargetWayPoint", TargetWayPoint);
  f.Field("LookAtIdle", LookAtIdle);
  f.Field("PayingZone", PayingZone);
  f.Field("LISTNPC", LISTNPC);
  f.Field("RandomTotalBuyers", RandomTotalBuyers);
  f.Field("TotalItems", TotalItems);
  f.Field("LimitCharacter", LimitCharacter);
  f.Field("TimeBtw", TimeBtw);
  f.Field("nPCs", nPCs);
}
