#pragma once

#include <memory>
#include <string>

#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"
#include "game/art/FurnitureKind.h"
#include "game/art/ProductLook.h"

namespace engine {
class Engine;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class ArtCache;

struct ShelfOptions {
  int rows = 4;         // rows of a shelf unit, bottom to top
  int slotsPerRow = 6;  // slots of each row, left to right seen from the front
};

// Store furniture and goods. Every builder creates a new object under parent
// (null: the scene root; a template parent makes it part of that template)
// and returns its root. Meshes are built once per kind and shared; colliders,
// rigid bodies and the game's behaviours are for the caller to add, sized from
// the footprints below. Sizes are width (x) by height (y) by depth (z) in
// units; +Z is the front, the side a user stands on.
//
// Rows ("Row0", "Row1", ... bottom to top) of shelf units, fridges and
// freezers share one layout: the row object sits on its board, its slots
// are children at the board's surface, left to right, numbered through the
// unit ("Slot0".."Slot5" on the first row of six, "Slot6".. on the next); its
// direct child "PriceBG" is the price tag plate at the board's front edge
// (0.16 x 0.065 scaled by kPriceTagScale), and "PriceBG/PriceTag" is the
// tag's face, where WorldText draws the price; "Toggle" is the row's
// selection highlight, hidden. The unit's child
// "PointTarget" stands 0.9 in front of it, facing the unit: where a customer
// stops to pick.
class PropFactory {
 public:
  // Interactive Box: 0.6 x 0.34 x 0.44, pivot at its centre. Children: "Body";
  // "FlapLeft" and "FlapRight" (the lid flaps, hinged on the top side edges);
  // "Slots" with "Slot0".."Slot11" (a 4 x 3 grid on the box floor). The root
  // has an Animation with "Open" (flaps swing out by kFlapOpenAngle) and
  // "Close".
  static constexpr engine::Vector3 kSmallBoxSize{0.6f, 0.34f, 0.44f};
  static constexpr int kSmallBoxSlots = 12;
  static constexpr float kFlapOpenAngle = 125.0f;
  static constexpr float kFlapClipLength = 0.35f;
  // BigBox: 1.0 x 0.9 x 1.0, taped, pivot at its centre. "Body" is the visible
  // body (flaps "Body/FlapLeft" and "Body/FlapRight"); "Contents" is an empty
  // child at the centre for the packed object. Animation "Open" / "Close".
  static constexpr engine::Vector3 kBigBoxSize{1.0f, 0.9f, 1.0f};
  // Dumpster: 1.8 x 1.25 x 1.1, pivot at the floor centre. Children "Body",
  // "LidLeft" and "LidRight" (0.9 wide each, hinged along the top back edge),
  // each lid with its own Animation "OpenLid" (up by kLidOpenAngle) and
  // "CloseLid01"; "Inside", an empty at the centre of the bin's volume
  // (kDumpsterInside), for the box-destroying trigger.
  static constexpr engine::Vector3 kDumpsterSize{1.8f, 1.25f, 1.1f};
  static constexpr engine::Vector3 kDumpsterInside{1.6f, 0.9f, 0.9f};
  static constexpr float kLidOpenAngle = 105.0f;
  static constexpr float kLidClipLength = 0.6f;
  // Doors: a 1.0 x 2.1 x 0.06 panel, pivot at the bottom of the hinge edge:
  // the panel spans x 0..1 from the hinge, y 0..2.1, z -0.03..0.03; handles on
  // both faces near x = 0.88 (kDoorDepthWithHandles deep in all). The sign door is glazed and its first child is
  // "CloseStatus", a sign plate 0.5 x 0.2 readable from both sides, red
  // (closed) until SetSignOpen makes it green.
  static constexpr engine::Vector3 kDoorSize{1.0f, 2.1f, 0.06f};
  static constexpr float kDoorDepthWithHandles = 0.14f;
  // Shelf unit: 2.0 x 2.0 x 0.6, pivot at the floor centre.
  static constexpr engine::Vector3 kShelfSize{2.0f, 2.0f, 0.6f};
  // Fridge: 1.0 x 2.1 x 0.75, glass door on the front, 4 rows of 4 slots.
  static constexpr engine::Vector3 kFridgeSize{1.0f, 2.1f, 0.75f};
  // Freezer: a chest 1.8 x 0.9 x 0.85 with a glass lid; 2 rows (front "Row0",
  // back "Row1") of 6 slots on its inner floor; the price tags sit on the
  // front rim.
  static constexpr engine::Vector3 kFreezerSize{1.8f, 0.9f, 0.85f};
  // Checkout counter: 2.6 x 0.95 x 0.8, pivot at the floor centre; customers
  // on +Z, the cashier on -Z. Conveyor on the left (-X) with "CounterSlots/
  // Slot0..5", scanner in the middle ("ScanPoint", the scanner glass centre:
  // put the scan trigger there), bagging tray on the right ("EndSlots/
  // End0..5"); "ServePoint" (customer, facing -Z), "CashierPoint" (player,
  // facing +Z) and a "PaymentTerminal" on the customer side.
  static constexpr engine::Vector3 kCounterSize{2.6f, 0.95f, 0.8f};
  static constexpr float kCounterTop = 0.95f;
  // Computer: a desk 1.2 x 0.75 x 0.6 with monitor, keyboard, mouse and tower,
  // 1.25 high in all, pivot at the floor centre, the screen facing +Z; its
  // glowing face is the child "Screen".
  static constexpr engine::Vector3 kComputerSize{1.2f, 1.25f, 0.6f};
  // Payment terminal: 0.09 x 0.05 x 0.17, pivot at the bottom centre, keys and
  // screen on top, the screen towards -Z (the cashier); child "Screen".
  static constexpr engine::Vector3 kTerminalSize{0.09f, 0.05f, 0.17f};
  // Decorations, pivot at the floor centre: a leafy plant in a terracotta
  // pot, a smaller pot of flowers, a pedal bin with a domed lid.
  static constexpr engine::Vector3 kPlantSize{0.62f, 1.3f, 0.66f};
  static constexpr engine::Vector3 kFlowerPotSize{0.44f, 0.67f, 0.44f};
  static constexpr engine::Vector3 kTrashBinSize{0.42f, 0.8f, 0.42f};
  static constexpr float kPriceTagScale = 1.7f;
  // The tall shelf unit: as big as the plain one, with more rows and slots.
  static constexpr ShelfOptions kTallShelf{5, 7};
  // Width, height and depth of a furniture kind.
  static engine::Vector3 FurnitureSize(FurnitureKind kind);

  explicit PropFactory(engine::Engine& engine);

  engine::GameObject& SmallBox(engine::Transform* parent = nullptr, std::string name = "Interactive Box");
  engine::GameObject& BigBox(engine::Transform* parent = nullptr, std::string name = "BigBox");
  engine::GameObject& Dumpster(engine::Transform* parent = nullptr, std::string name = "Dumpster");
  engine::GameObject& Door(engine::Transform* parent = nullptr, std::string name = "door");
  engine::GameObject& SignDoor(engine::Transform* parent = nullptr, std::string name = "door+");
  engine::GameObject& ShelfUnit(engine::Transform* parent = nullptr, ShelfOptions options = {},
                                std::string name = "Shelf");
  engine::GameObject& Fridge(engine::Transform* parent = nullptr, std::string name = "Fridge");
  engine::GameObject& Freezer(engine::Transform* parent = nullptr, std::string name = "Freezer");
  engine::GameObject& CheckoutCounter(engine::Transform* parent = nullptr, std::string name = "CheckoutCounter");
  engine::GameObject& Computer(engine::Transform* parent = nullptr, std::string name = "Computer");
  engine::GameObject& PaymentTerminal(engine::Transform* parent = nullptr, std::string name = "PaymentTerminal");
  // An office chair, 0.56 x 0.98 x 0.56, pivot at the floor centre, the seat facing +Z.
  engine::GameObject& OfficeChair(engine::Transform* parent = nullptr, std::string name = "OfficeChair");
  engine::GameObject& Plant(engine::Transform* parent = nullptr, std::string name = "Plant");
  engine::GameObject& FlowerPot(engine::Transform* parent = nullptr, std::string name = "FlowerPot");
  engine::GameObject& TrashBin(engine::Transform* parent = nullptr, std::string name = "TrashBin");
  // Any furniture kind, with the builder of that kind.
  engine::GameObject& Furniture(FurnitureKind kind, engine::Transform* parent, std::string name);
  // A product standing on its pivot (see ProductLook).
  engine::GameObject& Product(const ProductLook& look, engine::Transform* parent = nullptr,
                              std::string name = "Product");
  std::shared_ptr<engine::Mesh> ProductMesh(const ProductLook& look);
  // A tiled floor width x depth on y = 0, centred on the origin.
  engine::GameObject& Floor(float width, float depth, engine::Transform* parent = nullptr, std::string name = "Floor");

  // Turns a sign door's "CloseStatus" plate green (open) or red (closed).
  // Accepts the door or the plate itself; false when neither has the plate.
  static bool SetSignOpen(engine::GameObject& doorOrSign, bool open);

 private:
  engine::GameObject& Root(engine::Transform* parent, std::string name);
  engine::GameObject& Part(engine::Transform& parent, const std::string& name, const std::string& meshKey,
                           engine::Mesh (*build)(), engine::Vector3 position = engine::Vector3::zero());
  void AddRows(engine::Transform& unit, const float* heights, const float* depths, int rows, int slots, float width,
               float boardFront, bool tagsOnRim);

  engine::Engine& engine_;
  ArtCache& cache_;
};

}  // namespace game
