#pragma once

namespace engine {
class Engine;
class GameObject;
class NavMeshAgent;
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

// What makes a figure walk the mesh and be seen by trigger volumes: an agent
// and a kinematic capsule body, since the agent and the game move it, not
// the physics.
engine::NavMeshAgent& WalkingBody(engine::GameObject& figure);

}  // namespace game
