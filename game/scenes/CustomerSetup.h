#pragma once

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

class SideCashier;
class VornNPC;

namespace game {

struct StoreRefs;

// "CustomerManager": the customer spawner, wired to the store's spawn points
// (also the exits), waypoints, the point waiting customers face and the
// counter's waiting spot, with one template per customer look under
// "CustomerTemplates" (each walks the navigation mesh with a capsule body).
// Also the employee checkout "SideCashier" in the first expansion room,
// active (and so found by customers) only while that room is open.
struct CustomerRefs {
  VornNPC* spawner = nullptr;
  engine::GameObject* templates = nullptr;
  SideCashier* sideCashier = nullptr;
};
CustomerRefs SetupCustomers(engine::Engine& engine, const StoreRefs& store);

}  // namespace game
