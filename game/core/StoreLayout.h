#pragma once

#include "engine/math/Vector3.h"

namespace game {

// Where the store's parts stand, in world units (a person is 1.8 tall). The
// street runs along X in front (z < 0); the shop floor is behind the front
// wall at z = 0; the back room and then the yard with the dumpster follow
// towards +Z; the two expansion rooms sit left and right of the shop floor.
// Every floor's top is at y = 0 except the road.
struct StoreLayout {
  static constexpr float kWallHeight = 3.2f;
  static constexpr float kWallThickness = 0.3f;

  // Shop floor (inside faces of the walls).
  static constexpr float kShopMinX = -10, kShopMaxX = 10;
  static constexpr float kShopMinZ = 0, kShopMaxZ = 18;
  // Back room behind the shop floor, and the yard behind it.
  static constexpr float kBackRoomMaxZ = 25;
  static constexpr float kYardMaxZ = 34;
  // Expansion rooms: the first to the right (+X), the second to the left.
  static constexpr float kExpansionWidth = 8;
  // The lot's side fences, and the street.
  static constexpr float kLotHalfWidth = 19;
  static constexpr float kPavementMinZ = -6;
  static constexpr float kRoadMinZ = -13;
  static constexpr float kRoadTop = -0.12f;
  static constexpr float kStreetHalfLength = 40;

  // The entrance: a double door in the front wall, x in [-1, 1].
  static constexpr float kEntranceHalfWidth = 1;
  // The back-room door (double) in the shop's back wall, x in [-7, -5].
  static constexpr float kBackDoorMinX = -7, kBackDoorMaxX = -5;
  // The yard door (single) in the back room's back wall, x in [-8, -7].
  static constexpr float kYardDoorMinX = -8;

  // The checkout counter, turned so that the cashier's fixed view (yaw about
  // -60) looks over the conveyor at the customer. Customers stand on its local
  // +Z side, the cashier on -Z (towards the entrance).
  static constexpr engine::Vector3 kCounter{5.0f, 0, 4.0f};
  static constexpr float kCounterYaw = -40;
  // Where the player is put when leaving the counter: left of its conveyor
  // end, outside the cashier zone; the fixed leaving view (yaw about 72)
  // looks back at the counter.
  static constexpr engine::Vector3 kTargetOutCash{2.6f, 0, 3.2f};
  // Head of the checkout queue, in the counter's space: behind the serving
  // point, facing the counter; the line grows away from it.
  static constexpr engine::Vector3 kPayingZoneLocal{-0.4f, 0, 1.9f};

  // The employee checkout in the first expansion room: its small counter
  // stands across the room's middle, the employee on its far (+X) side;
  // customers queue from the counter back towards the opening.
  static constexpr engine::Vector3 kSideCounter{15.0f, 0, 9.0f};
  static constexpr engine::Vector3 kSideCounterSize{0.7f, 0.9f, 1.8f};

  // The ordering computer: a desk against the left wall, screen facing +X.
  static constexpr engine::Vector3 kComputer{-9.5f, 0, 4.0f};
  // Where a player stands to use it (looking towards -X).
  static constexpr engine::Vector3 kComputerUser{-8.2f, 0, 4.0f};

  // The dumpster in the yard, its front (the lids' free edge) towards the store.
  static constexpr engine::Vector3 kDumpster{-5.0f, 0, 28.6f};

  // The player starts just inside the entrance, looking into the shop.
  static constexpr engine::Vector3 kPlayerStart{0, 0.05f, 2.0f};
  static constexpr float kPlayerStartYaw = 30;
  static constexpr float kEyeHeight = 1.6f;
  static constexpr float kPlayerHeight = 1.8f;
  static constexpr float kPlayerRadius = 0.35f;
};

}  // namespace game
