#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine {
class AudioSource;
class Engine;
class GameObject;
class MeshRenderer;
class Transform;
}  // namespace engine

namespace game {

// Everything of the built store that the game scene wires into its behaviours.
// Names in comments are the scene-object names.
struct StoreRefs {
  engine::GameObject* root = nullptr;  // "Store"

  // Entrance: the sign door (first child "CloseStatus") and its twin leaf.
  engine::GameObject* signDoor = nullptr;      // "DoorEntrance"
  engine::GameObject* entranceDoor = nullptr;  // "DoorEntrance+"
  engine::GameObject* basketPick = nullptr;    // "Basket Pick": customers take a basket here
  // Every door of the store (layer 15, names starting with "door").
  std::vector<engine::GameObject*> doors;

  // Checkout.
  engine::GameObject* cashRegister = nullptr;    // "CashRegister", the counter
  engine::GameObject* cashierTrigger = nullptr;  // "CashierTrigger"
  engine::GameObject* scanTrigger = nullptr;     // "ScanTrigger"
  engine::GameObject* terminal = nullptr;        // "PaymentTerminal"
  engine::Transform* cameraReference = nullptr;  // "CameraReference": the terminal view
  engine::Transform* standingPoint = nullptr;    // "CashierPoint": where the player is held (FlyOut)
  engine::Transform* servingPoint = nullptr;     // "ServePoint": where the served customer stands
  engine::Transform* payingZone = nullptr;       // "PayingZone": head of the queue
  std::vector<engine::Transform*> counterSlots;  // "CounterSlots/Slot0..5"
  std::vector<engine::Transform*> baggingSlots;  // "EndSlots/End0..5"
  engine::Transform* targetOutCash = nullptr;    // "TargetOutCash"
  engine::Transform* lookPointCash = nullptr;    // "LookPointCash"

  // The ordering computer: its collider object is on layer 15.
  engine::GameObject* computer = nullptr;  // "InteractComputer"

  // Delivery drop points.
  std::vector<engine::Transform*> listBigBox;      // "BigBoxPoint0..4", back of the shop floor
  std::vector<engine::Transform*> listSmallBox;    // "SmallBoxPoint0..4", back room
  std::vector<engine::Transform*> listInsideRoom;  // "InsideRoomPoint0..2", back room

  // Dumpster.
  engine::GameObject* dumpster = nullptr;        // "Dumpster"
  std::vector<engine::Transform*> dumpsterLids;  // "LidLeft", "LidRight" (Animation each)
  engine::GameObject* triggerTrash = nullptr;    // "TriggerTrash"
  engine::GameObject* boxDestroyer = nullptr;    // "BoxDestroyer"

  // Expansion blockers (wall pieces that disappear once an expansion is applied).
  engine::GameObject* boxOne = nullptr;  // "BoxOne"
  engine::GameObject* boxTwo = nullptr;  // "BoxTwo"

  // Customers: spawn points (also the exits), waypoints, the point waiting
  // customers face, under "CustomerPoints".
  std::vector<engine::Transform*> spawnPoints;  // "SpawnPointWest", "SpawnPointEast"
  std::vector<engine::Transform*> waypoints;    // "WayPoint0..3"
  engine::Transform* lookAtIdle = nullptr;      // "LookAtWindow"

  // The named sound objects, by name, each with its AudioSource.
  std::vector<std::pair<std::string, engine::AudioSource*>> sounds;

  // Renderers that carry the store colour (one material each).
  std::vector<engine::MeshRenderer*> customColorRenderers;

  engine::GameObject* sun = nullptr;  // "Sun"
};

// Builds the whole store in the engine's current scene: street, shop floor,
// checkout, computer, back room, yard with the dumpster, expansion rooms,
// sound objects, customer points and lighting. Runs inside a scene batch.
// The shop floor is empty of furniture: whatever the player buys goes there.
class StoreBuilder {
 public:
  static StoreRefs Build(engine::Engine& engine);
};

}  // namespace game
