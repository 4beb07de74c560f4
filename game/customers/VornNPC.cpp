#include "game/customers/VornNPC.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/customers/NPC.h"

void VornNPC::Start() {}
void VornNPC::Update() {}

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
