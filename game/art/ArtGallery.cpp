/*
 * Builds a showroom scene in code: a room, furnished props, posed people, an icon board, a camera
 * and a light, all under one root object. Props and people come from their factories, and the
 * helpers above the builder stock shelves, freeze figures in mid-movement and compose the board's
 * picture pixel by pixel. Props are found by child names such as Row0, Slots or LidLeft, so those
 * names tie this code to what the factories build.
 */
#include "game/art/ArtGallery.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteLibrary.h"
#include "game/art/ArtCache.h"
#include "game/art/HumanoidFactory.h"
#include "game/art/HumanoidSkeleton.h"
#include "game/art/IconFactory.h"
#include "game/art/IconPainter.h"
#include "game/art/Palette.h"
#include "game/art/PropFactory.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

void Place(GameObject& o, Vector3 at, float yaw = 0) {
  o.transform().SetLocalPosition(at);
  o.transform().SetLocalEulerAngles({0, yaw, 0});
}

// Fills every slot of every row of a unit with one product per row.
void Stock(PropFactory& props, GameObject& unit, const std::vector<const char*>& names) {
  // Stops at the first missing number, so rows must be named Row0, Row1 and on without a gap.
  // Names repeat when there are more rows than names, and the list must not be empty because its
  // size is the divisor.
  for (int r = 0;; ++r) {
    Transform* row = unit.transform().Find("Row" + std::to_string(r));
    if (!row) break;
    const ProductLook look = ProductLook::ForName(names[static_cast<std::size_t>(r) % names.size()]);
    for (Transform* slot : row->children()) {
      // A prefix test: children of the row that are not slots, whatever they are, get no product.
      if (slot->gameObject().name.rfind("Slot", 0) != 0) continue;
      // The product becomes a child of the slot, so the list of row children being walked here
      // does not change.
      GameObject& p = props.Product(look, slot);
      p.transform().SetLocalScale(Vector3::one() * 1.3f);
    }
  }
}

// Plays a state from a little before the moment wanted and runs through its
// fade-in, so the pose shows whole; frozen figures then hold it.
void Pose(GameObject& figure, const char* state, float normalizedTime, bool freeze) {
  // The figure must have an Animator whose controller has at least one layer; an unknown state
  // name leaves the figure as it is.
  auto* a = figure.GetComponent<engine::Animator>();
  const auto& layer = a->controller()->layers[0];
  const int index = layer.StateIndex(state);
  if (index < 0) return;
  const float fade = 0.3f;
  // Play takes a fraction of the state, while the fade is in seconds, hence the division. For a
  // state 1.5 seconds long and a wanted time of 0.4, it starts at 0.4 - 0.3 / 1.5 = 0.2, and the
  // tick of 0.3 seconds brings it to 0.4.
  a->Play(state, 0, normalizedTime - fade / layer.states[static_cast<std::size_t>(index)].length);
  a->Tick(fade);
  if (freeze) a->speed = 0;
}

// Depth-first search that includes root itself; the first match wins, and null means no such name.
Transform* FindBelow(Transform& root, const char* name) {
  if (root.gameObject().name == name) return &root;
  for (Transform* c : root.children())
    if (Transform* t = FindBelow(*c, name)) return t;
  return nullptr;
}

void Show(GameObject& figure, const char* prop) {
  if (Transform* t = FindBelow(figure.transform(), prop)) t->gameObject().SetActive(true);
}

// Every icon on one picture: HUD icons on round green buttons, product icons on white cards.
std::shared_ptr<engine::Image> IconBoard(const std::vector<std::shared_ptr<engine::Image>>& ui,
                                         const std::vector<std::shared_ptr<engine::Image>>& products, int columns) {
  const int cell = IconFactory::kSize;
  // Rounds up, so a part-filled row counts whole: with 13 columns, 13 icons take one row and 14
  // take two. The product icons start on a fresh row below the HUD icons.
  const int uiRows = (static_cast<int>(ui.size()) + columns - 1) / columns;
  const int productRows = (static_cast<int>(products.size()) + columns - 1) / columns;
  auto board = std::make_shared<engine::Image>(columns * cell, (uiRows + productRows) * cell);
  IconPainter painter(*board);
  painter.Clear(Palette::WoodDark);
  auto blit = [&](const engine::Image& icon, int cx, int cy) {
    for (int y = 0; y < icon.height; ++y)
      for (int x = 0; x < icon.width; ++x) {
        const std::uint8_t* s = icon.pixel(x, y);
        std::uint8_t* d = board->pixel(cx + x, cy + y);
        // Blends by the icon's own alpha over what the board already holds: 200 at alpha 128 over
        // 100 gives (200 * 128 + 100 * 127) / 255 = 150. The board's alpha is left alone. Icons
        // must not be larger than a cell.
        const int a = s[3];
        for (int k = 0; k < 3; ++k) d[k] = static_cast<std::uint8_t>((s[k] * a + d[k] * (255 - a)) / 255);
      }
  };
  for (std::size_t i = 0; i < ui.size(); ++i) {
    const int cx = static_cast<int>(i) % columns * cell, cy = static_cast<int>(i) / columns * cell;
    const float c = static_cast<float>(cell) * 0.5f;
    // The button has to be painted before the blit, which mixes the icon's soft edges with it.
    // Radius c - 6 leaves a 6-pixel margin in the cell.
    painter.Fill(IconShape::Circle({static_cast<float>(cx) + c, static_cast<float>(cy) + c}, c - 6),
                 Palette::SignGreen);
    blit(*ui[i], cx, cy);
  }
  for (std::size_t i = 0; i < products.size(); ++i) {
    const int cx = static_cast<int>(i) % columns * cell, cy = (uiRows + static_cast<int>(i) / columns) * cell;
    painter.Fill(IconShape::Rect(static_cast<float>(cx) + 6, static_cast<float>(cy) + 6,
                                 static_cast<float>(cx + cell) - 6, static_cast<float>(cy + cell) - 6, 14),
                 Palette::PriceTagWhite);
    blit(*products[i], cx, cy);
  }
  board->Touch();
  return board;
}

}  // namespace

GameObject& BuildArtGallery(engine::Engine& engine) {
  engine::Scene& scene = engine.scene();
  engine::SceneBatch batch(scene);
  ArtCache& cache = ArtCache::Of(engine);
  PropFactory props(engine);
  HumanoidFactory people(engine);
  GameObject& root = scene.Create("ArtGallery");
  Transform& t = root.transform();

  // Room: tiled floor, painted walls with a trim line.
  props.Floor(26, 16, &t);
  auto wall = [&](const char* name, Vector3 at, Vector3 size) {
    GameObject& w = scene.Create(name, &t);
    // The box is built around its own origin, so at is the wall's middle: a wall 5 high stands on
    // the floor with y at 2.5.
    w.transform().SetLocalPosition(at);
    engine::MeshBuilder b;
    b.AddBox({0, 0, 0}, size, Palette::WallPaint);
    const bool alongX = size.x > size.z;
    // The trim covers the lowest 0.3 of the wall and is 0.02 thicker, so it stands out 0.01 on
    // both sides and does not flicker against the wall's faces.
    b.AddBox({0, -size.y / 2 + 0.15f, 0},
             alongX ? Vector3(size.x, 0.3f, size.z + 0.02f) : Vector3(size.x + 0.02f, 0.3f, size.z), Palette::WallTrim);
    w.AddComponent<engine::MeshRenderer>(b.BuildShared(name), cache.VertexColored());
  };
  // Centred at z -5.1 and 0.2 thick, so the face towards the room is at -5.0. The doors at -4.97
  // and the icon board at -4.99 sit just in front of it.
  wall("BackWall", {0, 2.5f, -5.1f}, {26, 5, 0.2f});
  wall("LeftWall", {-13.1f, 2.5f, 3}, {0.2f, 5, 16});

  // Back row: shelving, cold storage, dumpster, doors.
  GameObject& shelfA = props.ShelfUnit(&t);
  Place(shelfA, {-7.2f, 0, -4.2f});
  Stock(props, shelfA, {"矿泉水", "牛奶", "可乐", "薯片"});
  GameObject& shelfB = props.ShelfUnit(&t, {4, 8}, "Shelf2");
  Place(shelfB, {-4.9f, 0, -4.2f});
  Stock(props, shelfB, {"苹果", "果酱", "麦片", "橙汁"});
  GameObject& fridge = props.Fridge(&t);
  Place(fridge, {-3.0f, 0, -4.3f});
  Stock(props, fridge, {"啤酒", "酸奶", "绿茶", "汽水"});
  GameObject& freezer = props.Freezer(&t);
  Place(freezer, {-1.0f, 0, -4.0f});
  Stock(props, freezer, {"冰淇淋", "饺子"});
  GameObject& dumpster = props.Dumpster(&t);
  Place(dumpster, {1.8f, 0, -4.2f});
  for (const char* lid : {"LidLeft", "LidRight"}) {
    Transform* l = dumpster.transform().Find(lid);
    auto* anim = l->gameObject().GetComponent<engine::Animation>();
    // Sampling at the clip's end writes the open pose straight into the lid, with no animation
    // left playing.
    anim->GetClip("OpenLid")->Sample(*l, PropFactory::kLidClipLength);
  }
  GameObject& door = props.Door(&t);
  Place(door, {4.0f, 0, -4.97f});
  GameObject& signClosed = props.SignDoor(&t, "door+");
  Place(signClosed, {5.4f, 0, -4.97f});
  GameObject& signOpen = props.SignDoor(&t, "door+open");
  Place(signOpen, {6.8f, 0, -4.97f});
  PropFactory::SetSignOpen(signOpen, true);
  GameObject& shelfC = props.ShelfUnit(&t, {3, 5}, "Shelf3");
  Place(shelfC, {9.4f, 0, -4.2f});
  Stock(props, shelfC, {"番茄", "洗发水", "面包"});

  // Middle row: checkout, computer, boxes.
  GameObject& counter = props.CheckoutCounter(&t);
  Place(counter, {-6.0f, 0, -0.8f});
  if (Transform* slots = counter.transform().Find("CounterSlots")) {
    const char* names[] = {"可乐", "牛奶", "苹果", "薯片"};
    // Products go to the slots by child index, so CounterSlots must have at least four children.
    for (int i = 0; i < 4; ++i) props.Product(ProductLook::ForName(names[i]), slots->GetChild(i));
  }
  if (Transform* ends = counter.transform().Find("EndSlots"))
    props.Product(ProductLook::ForName("果酱"), ends->GetChild(0));
  GameObject& computer = props.Computer(&t);
  Place(computer, {-2.6f, 0, -1.0f});
  GameObject& open = props.SmallBox(&t);
  Place(open, {-0.6f, 0.17f, -0.6f}, 20);
  open.GetComponent<engine::Animation>()->GetClip("Open")->Sample(open.transform(), PropFactory::kFlapClipLength);
  if (Transform* slots = open.transform().Find("Slots"))
    for (int i = 0; i < PropFactory::kSmallBoxSlots; ++i)
      props.Product(ProductLook::ForName("可乐"), slots->GetChild(i));
  GameObject& closed = props.SmallBox(&t);
  Place(closed, {0.5f, 0.17f, -0.9f}, -10);
  GameObject& stacked = props.SmallBox(&t);
  // One box height up: boxes on the floor have their centre at 0.17, so this one belongs at 0.17 +
  // 0.34 = 0.51.
  Place(stacked, {0.5f, 0.51f, -0.9f}, 5);
  GameObject& big = props.BigBox(&t);
  Place(big, {2.0f, 0.45f, -1.0f}, -15);
  GameObject& terminal = props.PaymentTerminal(&t);
  Place(terminal, {-2.0f, 0.75f, -0.8f}, 0);
  // Every product kind in the table of looks, on a row of pallets.
  for (int i = 0; i < 14; ++i) {
    GameObject& p = props.Product(ProductLook::ForIndex(i), &t);
    // Two rows of seven: index 8 is column 1 of the second row, at x 3.92 and z -1.0.
    Place(p, {3.6f + 0.32f * static_cast<float>(i % 7), 0, -0.6f - 0.4f * static_cast<float>(i / 7)});
  }

  // Front row: people in every pose.
  struct Figure {
    int look;  // -1: the employee
    const char* state;
    // Fraction of the state to show, as Pose takes it.
    float time;
    bool freeze;
    const char* prop;
    // Fed to the animator's Speed parameter.
    float speed;
    // Weight of animator layer 1; 0 leaves that layer's weight untouched.
    float carry;
  };
  const Figure figures[] = {
      {0, "Idle", 0.2f, false, nullptr, 0, 0},
      {1, "Walk", 0.0f, false, nullptr, 1.2f, 0},
      {2, "HighPick", 0.45f, true, HumanoidSkeleton::kShoppingBasket, 0, 0},
      {3, "MiddlePick", 0.4f, true, HumanoidSkeleton::kShoppingBasket, 0, 0},
      {4, "LowPick", 0.4f, true, HumanoidSkeleton::kShoppingBasket, 0, 0},
      {5, "HoldCard", 0.3f, true, HumanoidSkeleton::kBankcard, 0, 0},
      {6, "HoldCard", 0.6f, true, HumanoidSkeleton::kCashHandy, 0, 0},
      {7, "HipWaitNoMirror", 0.5f, true, nullptr, 0, 0},
      {8, "Walk", 0.5f, false, HumanoidSkeleton::kPaperBag, 1.0f, 1},
      {9, "Walk", 0.25f, true, nullptr, 2.0f, 0},
      {-1, "Scan", 0.5f, true, nullptr, 0, 0},
      {-1, "Idle", 0.0f, false, nullptr, 0, 0},
  };
  int i = 0;
  for (const Figure& f : figures) {
    GameObject& person = f.look < 0 ? people.BuildEmployee(&t) : people.BuildCustomer(f.look, &t);
    // Figures stand 1.3 apart, with the odd ones 0.35 nearer the camera so that they overlap less.
    // The second is turned sideways to show the walk in profile.
    Place(person, {-7.2f + 1.3f * static_cast<float>(i), 0, 1.9f + (i % 2 == 0 ? 0.0f : 0.35f)}, i == 1 ? 90.0f : 0.0f);
    auto* a = person.GetComponent<engine::Animator>();
    // Parameter, layer weight and prop are set before Pose, because Pose ticks the animator and a
    // frozen figure does not move on from that result.
    a->SetFloat("Speed", f.speed);
    if (f.carry > 0) a->SetLayerWeight(1, f.carry);
    if (f.prop) Show(person, f.prop);
    Pose(person, f.state, f.time, f.freeze);
    ++i;
  }

  // The icon board on the back wall.
  std::vector<std::shared_ptr<engine::Image>> ui, products;
  for (const std::string& n : IconFactory::UiIconNames()) ui.push_back(IconFactory::UiIcon(n));
  const char* productNames[] = {"矿泉水", "牛奶", "可乐", "薯片", "苹果", "果酱",  "麦片",
                                "橙汁",   "啤酒", "绿茶", "番茄", "面包", "洗发水"};
  for (const char* n : productNames) products.push_back(IconFactory::ProductIcon(ProductLook::ForName(n)));
  // The sprite library is optional. The board is drawn from the images gathered above, so it
  // appears without one.
  if (auto* sprites = engine.services().Find<engine::SpriteLibrary>()) {
    IconFactory::RegisterUiIcons(*sprites);
    for (const char* n : productNames) IconFactory::RegisterProduct(*sprites, n, ProductLook::ForName(n));
  }
  const int columns = 13;
  auto board = IconBoard(ui, products, columns);
  const float cellSize = 0.8f;
  const float bw = cellSize * static_cast<float>(columns);
  // Board height divided by kSize is the number of icon rows, so cells stay square: 13 columns
  // make the board 10.4 wide, and each row adds 0.8 to its height.
  const float bh = cellSize * static_cast<float>(board->height) / static_cast<float>(IconFactory::kSize);
  GameObject& boardObject = scene.Create("IconBoard", &t);
  boardObject.transform().SetLocalPosition({-1.2f, 3.55f, -4.99f});
  // Stood up to face the room, turned about its normal so the picture reads upright.
  boardObject.transform().SetLocalRotation(engine::Quaternion::Euler(90, 0, 0) * engine::Quaternion::Euler(0, 180, 0));
  // Made fresh instead of going through the cache, which would return the first gallery's
  // material, and with it that gallery's picture, on a second build.
  auto boardMaterial = std::make_shared<engine::Material>(Color::white(), "Art/IconBoard");
  boardMaterial->mainTexture = board;
  boardObject.AddComponent<engine::MeshRenderer>(std::make_shared<engine::Mesh>(engine::MeshBuilder::Plane(bw, bh, 1)),
                                                 boardMaterial);

  GameObject& cam = scene.Create("Main Camera", &t);
  cam.tag = "MainCamera";
  cam.transform().SetLocalPosition({-0.6f, 3.6f, 9.8f});
  // Looks from the open front of the room towards the back wall, slightly downwards.
  cam.transform().LookAt({-0.6f, 1.2f, -1.0f});
  auto& camera = cam.AddComponent<engine::Camera>();
  camera.fieldOfView = 55;
  camera.backgroundColor = Palette::Ceiling;

  GameObject& sun = scene.Create("Sun", &t);
  sun.transform().SetLocalEulerAngles({50, 150, 0});
  auto& light = sun.AddComponent<engine::Light>();
  light.ambientSkyColor = Color(0.62f, 0.62f, 0.66f, 1);
  light.ambientGroundColor = Color(0.42f, 0.38f, 0.34f, 1);
  return root;
}

}  // namespace game
