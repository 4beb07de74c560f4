#include "game/scenes/StoreBuilder.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/physics/Collider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/ArtCache.h"
#include "game/art/Palette.h"
#include "game/art/PropFactory.h"
#include "game/assets/SoundLibrary.h"
#include "game/core/GameLayers.h"
#include "game/core/StoreLayout.h"
#include "game/scenes/ShopFrontName.h"
#include "game/scenes/StoreParts.h"
#include "game/stock/KeepClear.h"
#include "vornkit/Door.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using L = StoreLayout;
namespace P = Palette;

namespace {

constexpr float kH = L::kWallHeight;
constexpr float kT = L::kWallThickness;
constexpr float kSill = 0.9f;    // top of the wall below a window
constexpr float kLintel = 2.6f;  // bottom of the wall above a window
constexpr float kDoorTop = PropFactory::kDoorSize.y;

constexpr Color kExterior = Color::Hex(0xD9CBB4);  // rendered walls outside
constexpr Color kPlinth = Color::Hex(0x8A7F74);    // the stone strip at the foot of the facade
constexpr Color kPavement = Color::Hex(0xB8B2A7);
constexpr Color kKerb = Color::Hex(0xD4D0C8);
constexpr Color kAsphalt = Color::Hex(0x3A3D42);
constexpr Color kLaneMark = Color::Hex(0xEDEAE0);
constexpr Color kYard = Color::Hex(0x6E6C68);
constexpr Color kConcrete = Color::Hex(0xB5AFA5);
constexpr Color kFence = Color::Hex(0x8C6A4A);
constexpr Color kPlywood = Color::Hex(0xD8B98C);
constexpr Color kTrunk = Color::Hex(0x6B4A33);
constexpr Color kLeaves = Color::Hex(0x5E8C4A);
// The store colour of a first launch; the saved colour replaces it at start.
constexpr Color kStoreColor = Color(1, 0, 0, 1);

// Builds the store step by step into one StoreRefs.
class Builder {
 public:
  explicit Builder(engine::Engine& engine) : engine_(engine), parts_(engine), props_(engine) {}

  StoreRefs Build() {
    engine::SceneBatch batch(engine_.scene());
    refs_.root = &engine_.scene().Create("Store");
    root_ = &refs_.root->transform();
    Lighting();
    Street();
    ShopShell();
    Entrance();
    Checkout();
    ComputerStation();
    BackRoom();
    Yard();
    Expansions();
    Sounds();
    CustomerPoints();
    return refs_;
  }

 private:
  // --- helpers -------------------------------------------------------------

  // A wall along X at depth z, from x0 to x1, between heights y0 and y1.
  GameObject& WallX(const std::string& name, Transform* parent, float z, float x0, float x1, float y0, float y1,
                    Color c) {
    return parts_.Wall(name, parent, {(x0 + x1) / 2, (y0 + y1) / 2, z}, {x1 - x0, y1 - y0, kT}, c);
  }
  // A wall along Z at x, from z0 to z1.
  GameObject& WallZ(const std::string& name, Transform* parent, float x, float z0, float z1, float y0, float y1,
                    Color c) {
    return parts_.Wall(name, parent, {x, (y0 + y1) / 2, (z0 + z1) / 2}, {kT, y1 - y0, z1 - z0}, c);
  }

  // A front wall bay from x0 to x1 with one long window.
  void WindowBayX(const std::string& name, Transform* parent, float z, float x0, float x1) {
    constexpr float pillar = 0.4f;
    WallX(name + "PillarA", parent, z, x0, x0 + pillar, 0, kH, P::WallPaint);
    WallX(name + "PillarB", parent, z, x1 - pillar, x1, 0, kH, P::WallPaint);
    WallX(name + "Sill", parent, z, x0 + pillar, x1 - pillar, 0, kSill, P::WallPaint);
    WallX(name + "Lintel", parent, z, x0 + pillar, x1 - pillar, kLintel, kH, P::WallPaint);
    parts_.Glass(name + "Glass", parent, {(x0 + x1) / 2, (kSill + kLintel) / 2, z},
                 {x1 - x0 - 2 * pillar, kLintel - kSill, 0.04f});
    // Outside: a stone plinth and rendered wall, so the facade reads from the street.
    const float out = z - kT / 2 - 0.011f;
    parts_.Visual(name + "Plinth", parent, {(x0 + x1) / 2, kSill / 2, out}, {x1 - x0, kSill, 0.02f}, kPlinth);
    parts_.Visual(name + "Render", parent, {(x0 + x1) / 2, (kLintel + kH) / 2, out}, {x1 - x0, kH - kLintel, 0.02f},
                  kExterior);
    parts_.Visual(name + "Frame", parent, {(x0 + x1) / 2, kSill + 0.03f, out - 0.03f},
                  {x1 - x0 - 2 * pillar, 0.06f, 0.08f}, P::MetalDark);
  }

  // Ceiling with rows of glowing light panels over a room.
  void Ceiling(const std::string& name, Transform* parent, float x0, float x1, float z0, float z1) {
    engine::MeshRenderer& c = parts_.Visual(name, parent, {(x0 + x1) / 2, kH + 0.08f, (z0 + z1) / 2},
                                            {x1 - x0 + kT, 0.16f, z1 - z0 + kT}, P::Ceiling);
    // The sun lights the rooms as if through skylights: the roof throws no
    // shadow. Its underside sees only the ground's ambient light, so it glows
    // a little, as a lit ceiling does.
    c.castShadows = false;
    c.SetSharedMaterial(ArtCache::Of(engine_).Glowing("Ceiling", P::Ceiling, P::Ceiling * 0.42f));
    auto glow = ArtCache::Of(engine_).Glowing("CeilingLight", P::White, Color(0.95f, 0.93f, 0.85f, 1));
    const int nx = static_cast<int>((x1 - x0) / 4.0f), nz = static_cast<int>((z1 - z0) / 4.0f);
    for (int i = 0; i < nx; ++i)
      for (int j = 0; j < nz; ++j) {
        const float x = x0 + (x1 - x0) * (static_cast<float>(i) + 0.5f) / static_cast<float>(nx);
        const float z = z0 + (z1 - z0) * (static_cast<float>(j) + 0.5f) / static_cast<float>(nz);
        GameObject& lamp = engine_.scene().Create(name + "Light", parent);
        lamp.transform().SetLocalPosition({x, kH - 0.02f, z});
        lamp.transform().SetLocalScale({1.4f, 0.04f, 0.4f});
        auto& r = lamp.AddComponent<engine::MeshRenderer>(parts_.UnitBox(), glow);
        r.castShadows = false;
      }
  }

  // A renderer of the store colour: one material of its own, listed for VornCustomColor.
  engine::MeshRenderer& ColorPanel(const std::string& name, Transform* parent, Vector3 center, Vector3 size) {
    engine::MeshRenderer& r = parts_.Visual(name, parent, center, size, kStoreColor);
    r.SetSharedMaterial(StoreParts::OwnPaint(kStoreColor, "Store/Color/" + name));
    refs_.customColorRenderers.push_back(&r);
    return r;
  }

  // The store's name over the entrance, on the facade band at depth z: a
  // sign face facing the street whose texture ShopFrontName draws.
  void StoreSign(Transform* parent, float z) {
    const float width = 0.6f * ShopFrontName::kAspect;
    auto mesh = ArtCache::Of(engine_).GetMesh("Store/SignFace", [width] {
      engine::MeshBuilder b;
      b.Append(engine::MeshBuilder::Plane(width, 0.6f), Vector3::zero(), engine::Quaternion::Euler(-90, 0, 0),
               Vector3::one());
      return b.Build("SignFace");
    });
    GameObject& sign = engine_.scene().Create("StoreSign", parent);
    sign.transform().SetLocalPosition({0, 2.95f, z - 0.01f});
    // Blended, so that only the letters show; they glow a little at night.
    auto face = std::make_shared<engine::Material>(Color(1, 1, 1, 0.99f), "Store/SignFace");
    face->SetColor(engine::Material::kEmissionColor, Color(0.35f, 0.35f, 0.35f, 1));
    face->EnableKeyword(engine::Material::kEmissionKeyword);
    auto& renderer = sign.AddComponent<engine::MeshRenderer>(mesh, face);
    renderer.castShadows = false;
    sign.AddComponent<ShopFrontName>().Face = &renderer;
  }

  // A door of the store: a station (layer 15) with a collider on the panel and
  // the swing behaviour. The pivot is the hinge; the panel spans local x 0..1.
  GameObject& AddDoor(GameObject& door, Vector3 hinge, float yaw) {
    door.transform().SetLocalPosition(hinge);
    door.transform().SetLocalEulerAngles({0, yaw, 0});
    door.SetLayer(GameLayers::kStation);
    auto& c = door.AddComponent<engine::BoxCollider>();
    c.center = {PropFactory::kDoorSize.x / 2, PropFactory::kDoorSize.y / 2, 0};
    c.size = PropFactory::kDoorSize;
    door.AddComponent<Door>();
    // The glow of a looked-at door must not light up every door of the store.
    StoreParts::MakeMaterialsOwn(door);
    refs_.doors.push_back(&door);
    return door;
  }

  // A volume where nothing may be set down (a ghost is refused, a drop too),
  // and where a box found lying in it is put instead: outlet, in world space.
  // It stands a little clear of the floor (and the counter) it lies on: a
  // volume touches only what is set down in it, and costs nothing else.
  static constexpr float kZoneLow = 0.05f, kZoneHigh = 2.0f;
  static constexpr float kZoneY = (kZoneLow + kZoneHigh) / 2, kZoneHeight = kZoneHigh - kZoneLow;
  void KeepClearZone(const std::string& name, Transform* parent, Vector3 center, Vector3 size, Vector3 outlet) {
    GameObject& zone = parts_.Trigger("KeepClear" + name, parent, center, size);
    zone.SetLayer(GameLayers::kKeepClear);
    zone.AddComponent<KeepClear>().Outlet = outlet;
  }

  Transform* Child(GameObject& o, const char* path) {
    Transform* t = o.transform().Find(path);
    if (!t) engine_.log().Error(std::string("Store: the art kit gave no \"") + path + "\" under " + o.name);
    return t;
  }

  // --- the parts -------------------------------------------------------------

  void Lighting() {
    GameObject& sun = engine_.scene().Create("Sun", root_);
    sun.transform().SetLocalEulerAngles({48, 30, 0});
    auto& light = sun.AddComponent<engine::Light>();
    light.color = Color(1.0f, 0.96f, 0.88f, 1);
    light.intensity = 0.8f;
    light.ambientSkyColor = Color(0.64f, 0.66f, 0.70f, 1);
    light.ambientGroundColor = Color(0.50f, 0.47f, 0.43f, 1);
    light.shadowStrength = 0.6f;
    refs_.sun = &sun;
  }

  void Street() {
    Transform* street = &parts_.Group("Street", root_);
    const float len = 2 * L::kStreetHalfLength;
    parts_.Floor("Pavement", street, {0, -0.1f, L::kPavementMinZ / 2}, {len, 0.2f, -L::kPavementMinZ}, kPavement);
    parts_.Visual("Kerb", street, {0, -0.06f, L::kPavementMinZ}, {len, 0.14f, 0.2f}, kKerb);
    const float roadZ = (L::kPavementMinZ + L::kRoadMinZ) / 2;
    parts_.Floor("Road", street, {0, L::kRoadTop - 0.1f, roadZ}, {len, 0.2f, L::kPavementMinZ - L::kRoadMinZ}, kAsphalt,
                 false);
    for (float x = -L::kStreetHalfLength + 2; x < L::kStreetHalfLength; x += 5)
      parts_.Visual("LaneMark", street, {x, L::kRoadTop + 0.003f, roadZ}, {2.2f, 0.006f, 0.15f}, kLaneMark);
    parts_.Visual("KerbFar", street, {0, -0.06f, L::kRoadMinZ}, {len, 0.14f, 0.2f}, kKerb);
    parts_.Floor("PavementFar", street, {0, -0.1f, L::kRoadMinZ - 1.5f}, {len, 0.2f, 3}, kPavement, false);

    // Houses across the road and the neighbours on both sides close the street.
    struct House {
      float x0, x1, z0, z1, height;
      Color color;
    };
    const House houses[] = {
        {-40, -26, -26, -16.2f, 9, Color::Hex(0xC9A27E)}, {-26, -12, -24, -16.2f, 12, Color::Hex(0xA9B7C6)},
        {-12, 3, -25, -16.2f, 8, Color::Hex(0xE3D5B8)},   {3, 17, -24, -16.2f, 11, Color::Hex(0xB9866B)},
        {17, 30, -26, -16.2f, 7, Color::Hex(0xA7BFA0)},   {30, 40, -25, -16.2f, 10, Color::Hex(0xCFC2D6)},
        {18.3f, 29, 0, 18, 7.5f, Color::Hex(0xBFA68C)},   {29, 40, 0, 14, 5.5f, Color::Hex(0xD8C9A8)},
        {-29, -18.3f, 0, 18, 6.5f, Color::Hex(0xB7C1C9)}, {-40, -29, 0, 14, 9, Color::Hex(0xC7AE94)},
    };
    int n = 0;
    for (const House& h : houses) {
      const std::string name = "House" + std::to_string(n++);
      parts_.Wall(name, street, {(h.x0 + h.x1) / 2, h.height / 2, (h.z0 + h.z1) / 2},
                  {h.x1 - h.x0, h.height, h.z1 - h.z0}, h.color);
      // A row of dark windows on the street side.
      const bool facesStreet = h.z1 <= -16;
      const float faceZ = facesStreet ? h.z1 + 0.011f : h.z0 - 0.011f;
      for (float y = 1.6f; y < h.height - 1; y += 3)
        for (float x = h.x0 + 1.5f; x < h.x1 - 1.2f; x += 3)
          parts_.Visual(name + "Window", street, {x + 0.6f, y + 0.6f, faceZ}, {1.2f, 1.3f, 0.02f},
                        Color::Hex(0x4B5A68));
    }
    // Street lamps and trees along the pavement.
    auto cache = &ArtCache::Of(engine_);
    auto post = cache->GetMesh("Store/LampPost", [] {
      engine::MeshBuilder b;
      b.Append(engine::MeshBuilder::Cylinder(0.06f, 4.2f, 10), {0, 2.1f, 0}, engine::Quaternion::identity(),
               Vector3::one(), P::MetalDark);
      b.AddBox({0, 4.2f, -0.35f}, {0.18f, 0.08f, 0.8f}, P::MetalDark);
      return b.Build("LampPost");
    });
    auto lampGlow = cache->Glowing("StreetLamp", P::White, Color(0.9f, 0.85f, 0.6f, 1));
    auto tree = cache->GetMesh("Store/Tree", [] {
      engine::MeshBuilder b;
      b.Append(engine::MeshBuilder::Cylinder(0.14f, 2.0f, 10), {0, 1.0f, 0}, engine::Quaternion::identity(),
               Vector3::one(), kTrunk);
      b.Append(engine::MeshBuilder::Sphere(1.1f, 12, 8), {0, 2.7f, 0}, engine::Quaternion::identity(), Vector3::one(),
               kLeaves);
      b.Append(engine::MeshBuilder::Sphere(0.8f, 12, 8), {0.45f, 3.3f, 0.2f}, engine::Quaternion::identity(),
               Vector3::one(), Color::Lerp(kLeaves, P::White, 0.1f));
      return b.Build("Tree");
    });
    for (float x : {-22.0f, -14.0f, 14.0f, 22.0f}) {
      GameObject& lamp = engine_.scene().Create("StreetLamp", street);
      lamp.transform().SetLocalPosition({x, 0, L::kPavementMinZ + 0.5f});
      lamp.AddComponent<engine::MeshRenderer>(post, cache->VertexColored());
      auto& c = lamp.AddComponent<engine::BoxCollider>();
      c.center = {0, 2.1f, 0};
      c.size = {0.2f, 4.2f, 0.2f};
      GameObject& head = engine_.scene().Create("Lamp", &lamp.transform());
      head.transform().SetLocalPosition({0, 4.14f, -0.45f});
      head.transform().SetLocalScale({0.16f, 0.04f, 0.4f});
      head.AddComponent<engine::MeshRenderer>(parts_.UnitBox(), lampGlow).castShadows = false;
    }
    for (float x : {-33.0f, -18.0f, 18.0f, 33.0f}) {
      GameObject& t = engine_.scene().Create("Tree", street);
      t.transform().SetLocalPosition({x, 0, L::kPavementMinZ + 0.9f});
      t.AddComponent<engine::MeshRenderer>(tree, cache->VertexColored());
      StoreParts::Solid(t, {0, 1.0f, 0}, {0.4f, 2.0f, 0.4f});
    }
    // The ends of the street: nobody walks off the world.
    const Color invisible = Color::clear();
    parts_.Wall("StreetEndWest", street, {-L::kStreetHalfLength, 2, -8}, {0.5f, 4, 17}, invisible);
    parts_.Wall("StreetEndEast", street, {L::kStreetHalfLength, 2, -8}, {0.5f, 4, 17}, invisible);
  }

  void ShopShell() {
    Transform* shop = &parts_.Group("ShopFloor", root_);
    const float w = L::kShopMaxX - L::kShopMinX, d = L::kShopMaxZ - L::kShopMinZ;
    const float cz = (L::kShopMinZ + L::kShopMaxZ) / 2;
    parts_.Floor("ShopFloorSlab", shop, {0, -0.1f, cz}, {w + kT, 0.2f, d + kT}, Color::clear());
    GameObject& tiles = props_.Floor(w, d, shop, "ShopFloorTiles");
    tiles.transform().SetLocalPosition({0, 0.001f, cz});

    // Front wall: two window bays either side of the entrance, and the lintel over it.
    const float e = L::kEntranceHalfWidth;
    WindowBayX("FrontWallLeft", shop, L::kShopMinZ, L::kShopMinX, -e);
    WindowBayX("FrontWallRight", shop, L::kShopMinZ, e, L::kShopMaxX);
    WallX("EntranceLintel", shop, L::kShopMinZ, -e, e, kDoorTop, kH, P::WallPaint);
    // Back wall with the back-room doorway.
    WallX("BackWallLeft", shop, L::kShopMaxZ, L::kShopMinX, L::kBackDoorMinX, 0, kH, P::WallPaint);
    WallX("BackWallRight", shop, L::kShopMaxZ, L::kBackDoorMaxX, L::kShopMaxX, 0, kH, P::WallPaint);
    WallX("BackDoorLintel", shop, L::kShopMaxZ, L::kBackDoorMinX, L::kBackDoorMaxX, kDoorTop, kH, P::WallPaint);
    Ceiling("ShopCeiling", shop, L::kShopMinX, L::kShopMaxX, L::kShopMinZ, L::kShopMaxZ);

    // The store colour: the facade band and awning outside, a band on the front and back walls inside.
    const float out = L::kShopMinZ - kT / 2 - 0.03f;
    ColorPanel("FacadeBand", shop, {0, 2.95f, out}, {w + 0.4f, 0.7f, 0.06f});
    ColorPanel("Awning", shop, {0, kDoorTop + 0.25f, L::kShopMinZ - 0.75f}, {3.2f, 0.08f, 1.3f});
    ColorPanel("BandFront", shop, {0, 2.82f, L::kShopMinZ + kT / 2 + 0.011f}, {w - kT, 0.18f, 0.02f});
    ColorPanel("BandBack", shop, {0, 2.82f, L::kShopMaxZ - kT / 2 - 0.011f}, {w - kT, 0.18f, 0.02f});
    StoreSign(shop, out - 0.04f);
    // Promotion posters on the back wall, above where shelves will stand.
    const Color posters[] = {P::SignYellow, P::SignGreen, P::SignBlue};
    for (int i = 0; i < 3; ++i) {
      const float x = -1.0f + 3.4f * static_cast<float>(i);
      const float z = L::kShopMaxZ - kT / 2 - 0.015f;
      parts_.Visual("Poster", shop, {x, 2.25f, z}, {1.3f, 0.8f, 0.02f}, posters[i]);
      parts_.Visual("PosterCard", shop, {x - 0.2f, 2.25f, z - 0.012f}, {0.6f, 0.5f, 0.01f}, P::PriceTagWhite);
      parts_.Visual("PosterPrice", shop, {x + 0.38f, 2.1f, z - 0.012f}, {0.36f, 0.24f, 0.01f}, P::SignRed);
    }
    // Skirting along the inside of the walls.
    parts_.Visual("SkirtFront", shop, {0, 0.06f, L::kShopMinZ + kT / 2 + 0.011f}, {w - kT, 0.12f, 0.02f}, P::WallTrim);
    parts_.Visual("SkirtBack", shop, {0, 0.06f, L::kShopMaxZ - kT / 2 - 0.011f}, {w - kT, 0.12f, 0.02f}, P::WallTrim);
  }

  void Entrance() {
    Transform* entrance = &parts_.Group("Entrance", root_);
    const float e = L::kEntranceHalfWidth;
    // The sign door swings in from the left jamb; its twin from the right.
    refs_.signDoor = &AddDoor(props_.SignDoor(entrance, "DoorEntrance"), {-e, 0, L::kShopMinZ}, 0);
    // The twin leaf is glazed like the sign door but carries no sign: only one
    // door may open and close the store.
    GameObject& twin = props_.SignDoor(entrance, "DoorEntrance+");
    if (Transform* plate = twin.transform().Find("CloseStatus")) {
      plate->gameObject().name = "NoSign";
      engine_.scene().Destroy(plate->gameObject());
    }
    refs_.entranceDoor = &AddDoor(twin, {e, 0, L::kShopMinZ}, 180);
    parts_.Visual("DoorMat", entrance, {0, 0.004f, 0.9f}, {2.0f, 0.008f, 1.2f}, P::Rubber);
    // Both leaves' swing (a leaf's width either side of the doorway), the mat
    // and the baskets: the way in stays open. Within the doorway's jambs, so
    // that it touches only the doors.
    KeepClearZone("Entrance", entrance, {0, kZoneY, 0.7f}, {2 * e - 0.04f, kZoneHeight, 3.8f}, {-3.2f, 0, 2.6f});
    // Customers pick up a basket on their way in; the volume lies low so that
    // the targeting ray passes over it.
    refs_.basketPick = &parts_.Trigger("Basket Pick", entrance, {0, 0.2f, 1.6f}, {2.0f, 0.4f, 0.8f});
    auto stack = ArtCache::Of(engine_).GetMesh("Store/BasketStack", [] {
      engine::MeshBuilder b;
      for (int i = 0; i < 5; ++i)
        b.AddBox({0, 0.12f + 0.09f * static_cast<float>(i), 0}, {0.42f, 0.08f, 0.3f}, P::Basket);
      b.AddBox({0, 0.04f, 0}, {0.46f, 0.08f, 0.34f}, P::MetalDark);
      return b.Build("BasketStack");
    });
    GameObject& baskets = engine_.scene().Create("BasketStand", entrance);
    baskets.transform().SetLocalPosition({-1.9f, 0, 0.7f});
    baskets.AddComponent<engine::MeshRenderer>(stack, ArtCache::Of(engine_).VertexColored());
    auto& bc = baskets.AddComponent<engine::BoxCollider>();
    bc.center = {0, 0.3f, 0};
    bc.size = {0.46f, 0.6f, 0.34f};
  }

  void Checkout() {
    Transform* checkout = &parts_.Group("Checkout", root_);
    GameObject& counter = props_.CheckoutCounter(checkout, "CashRegister");
    counter.transform().SetLocalPosition(L::kCounter);
    counter.transform().SetLocalEulerAngles({0, L::kCounterYaw, 0});
    const Vector3 size = PropFactory::kCounterSize;
    StoreParts::Solid(counter, {0, size.y / 2, 0}, size);
    refs_.cashRegister = &counter;

    ColorPanel("CounterFront", &counter.transform(), {0, 0.45f, size.z / 2 + 0.012f}, {size.x - 0.1f, 0.12f, 0.02f});

    for (int i = 0; i < 6; ++i) {
      if (Transform* t = Child(counter, ("CounterSlots/Slot" + std::to_string(i)).c_str()))
        refs_.counterSlots.push_back(t);
      if (Transform* t = Child(counter, ("EndSlots/End" + std::to_string(i)).c_str())) refs_.baggingSlots.push_back(t);
    }
    refs_.standingPoint = Child(counter, "CashierPoint");
    refs_.servingPoint = Child(counter, "ServePoint");
    if (Transform* t = Child(counter, "PaymentTerminal")) {
      refs_.terminal = &t->gameObject();
      // The terminal view: above the cashier's edge of the terminal, looking down at its screen.
      Transform& view = parts_.Point("CameraReference", &counter.transform(), {});
      const Vector3 screen = t->position() + Vector3(0, PropFactory::kTerminalSize.y, 0);
      const Vector3 eye = screen + Vector3(0.05f, 0.38f, -0.32f);
      view.SetPosition(eye);
      view.SetRotation(engine::Quaternion::LookRotation(screen - eye));
      refs_.cameraReference = &view;
    }
    // The scanner's volume, on the goods' way from the conveyor to the bagging tray.
    if (Transform* scan = Child(counter, "ScanPoint")) {
      GameObject& trigger = parts_.Trigger("ScanTrigger", &counter.transform(), {}, {0.24f, 0.2f, 0.5f});
      trigger.transform().SetPosition(scan->position() + Vector3(0, 0.1f, 0));
      refs_.scanTrigger = &trigger;
    }
    // The cashier zone: behind the counter, low enough for the targeting ray to pass over.
    refs_.cashierTrigger =
        &parts_.Trigger("CashierTrigger", &counter.transform(), {0.1f, 0.5f, -size.z / 2 - 0.6f}, {2.0f, 1.0f, 0.85f});
    refs_.targetOutCash = &parts_.Point("TargetOutCash", checkout, L::kTargetOutCash, 72);
    // The counter's top, the cashier's walkway and the customers' line stay
    // clear; a box found there goes to the floor left of the walkway.
    const Vector3 aside = counter.transform().TransformPoint({-2.1f, 0, -0.9f});
    Transform* at = &counter.transform();
    KeepClearZone("CounterTop", at, {0, size.y + 0.32f, 0}, {size.x + 0.1f, 0.6f, size.z + 0.1f}, aside);
    KeepClearZone("Walkway", at, {0.1f, kZoneY, -size.z / 2 - 0.67f}, {2.6f, kZoneHeight, 1.3f}, aside);
    KeepClearZone("Line", at, {L::kPayingZoneLocal.x, kZoneY, L::kPayingZoneLocal.z + 0.03f}, {1.2f, kZoneHeight, 3.0f},
                  aside);
    refs_.lookPointCash = &parts_.Point("LookPointCash", &counter.transform(), {0, size.y, 0});
    refs_.payingZone = &parts_.Point("PayingZone", &counter.transform(), L::kPayingZoneLocal, 180);
  }

  void ComputerStation() {
    Transform* office = &parts_.Group("Office", root_);
    GameObject& computer = props_.Computer(office, "InteractComputer");
    computer.transform().SetLocalPosition(L::kComputer);
    computer.transform().SetLocalEulerAngles({0, 90, 0});
    computer.SetLayer(GameLayers::kStation);
    const Vector3 size = PropFactory::kComputerSize;
    StoreParts::Solid(computer, {0, size.y / 2, 0}, size);
    StoreParts::MakeMaterialsOwn(computer);
    refs_.computer = &computer;
    // A chair for the desk, pushed aside so the player can step up to the screen.
    GameObject& chair = props_.OfficeChair(office, "OfficeChair");
    chair.transform().SetLocalPosition(L::kComputer + Vector3(1.0f, 0, 0.95f));
    // The seat's footprint only, kept out of the walks past the desk.
    StoreParts::Solid(chair, {0, 0.25f, 0}, {0.45f, 0.5f, 0.45f});
  }

  void BackRoom() {
    Transform* room = &parts_.Group("BackRoom", root_);
    const float z0 = L::kShopMaxZ, z1 = L::kBackRoomMaxZ;
    const float w = L::kShopMaxX - L::kShopMinX;
    parts_.Floor("BackRoomFloor", room, {0, -0.1f, (z0 + z1) / 2}, {w + kT, 0.2f, z1 - z0}, kConcrete);
    WallZ("BackRoomWallLeft", room, L::kShopMinX, z0, z1, 0, kH, P::WallPaint);
    WallZ("BackRoomWallRight", room, L::kShopMaxX, z0, z1, 0, kH, P::WallPaint);
    const float yardDoorMaxX = L::kYardDoorMinX + PropFactory::kDoorSize.x;
    WallX("BackRoomWallBackLeft", room, z1, L::kShopMinX, L::kYardDoorMinX, 0, kH, P::WallPaint);
    WallX("BackRoomWallBackRight", room, z1, yardDoorMaxX, L::kShopMaxX, 0, kH, P::WallPaint);
    WallX("YardDoorLintel", room, z1, L::kYardDoorMinX, yardDoorMaxX, kDoorTop, kH, P::WallPaint);
    Ceiling("BackRoomCeiling", room, L::kShopMinX, L::kShopMaxX, z0, z1);

    // The double door from the shop floor, both leaves swinging into the back room.
    AddDoor(props_.Door(room, "DoorBackRoom"), {L::kBackDoorMinX, 0, z0}, 0);
    AddDoor(props_.Door(room, "DoorBackRoom+"), {L::kBackDoorMaxX, 0, z0}, 180);
    // The yard door swings out.
    AddDoor(props_.Door(room, "DoorYard"), {L::kYardDoorMinX, 0, z1}, 0);
    // The doors' swing on both sides stays clear.
    const float leaf = PropFactory::kDoorSize.x;
    KeepClearZone("BackRoomDoor", room, {(L::kBackDoorMinX + L::kBackDoorMaxX) / 2, kZoneY, z0},
                  {L::kBackDoorMaxX - L::kBackDoorMinX - 0.04f, kZoneHeight, 2 * leaf + 0.4f},
                  {L::kBackDoorMinX - 1.5f, 0, z0 + 2.5f});
    KeepClearZone("YardDoor", room, {L::kYardDoorMinX + leaf / 2, kZoneY, z1},
                  {leaf - 0.04f, kZoneHeight, 2 * leaf + 0.4f}, {L::kYardDoorMinX + 2.0f, 0, z1 - 2.0f});

    // Empty steel racks on the back wall and pallets along the right wall:
    // the stock room look, out of the way of the drop points.
    auto rack = ArtCache::Of(engine_).GetMesh("Store/Rack", [] {
      engine::MeshBuilder b;
      for (float x : {-0.97f, 0.97f})
        for (float z : {-0.27f, 0.27f}) b.AddBox({x, 1.1f, z}, {0.05f, 2.2f, 0.05f}, P::SignBlue);
      for (float y : {0.15f, 0.8f, 1.45f, 2.1f}) b.AddBox({0, y, 0}, {2.0f, 0.04f, 0.6f}, P::MetalLight);
      return b.Build("Rack");
    });
    for (float x : {-5.4f, -3.1f}) {
      GameObject& r = engine_.scene().Create("StockRack", room);
      r.transform().SetLocalPosition({x, 0, z1 - kT / 2 - 0.35f});
      r.AddComponent<engine::MeshRenderer>(rack, ArtCache::Of(engine_).VertexColored());
      StoreParts::Solid(r, {0, 1.1f, 0}, {2.0f, 2.2f, 0.6f});
    }
    for (int i = 0; i < 2; ++i)
      parts_.Wall("Pallet", room, {8.6f, 0.07f, 19.6f + 1.4f * static_cast<float>(i)}, {1.2f, 0.14f, 1.0f},
                  P::WoodLight);

    Transform* drops = &parts_.Group("DropPoints", root_);
    for (int i = 0; i < 5; ++i) {
      const float fi = static_cast<float>(i);
      refs_.listSmallBox.push_back(
          &parts_.Point("SmallBoxPoint" + std::to_string(i), drops, {-3.0f + 1.0f * fi, 0.4f, 20.6f}));
      // Big boxes land at the back of the shop floor, where their furniture goes.
      refs_.listBigBox.push_back(
          &parts_.Point("BigBoxPoint" + std::to_string(i), drops, {-3.0f + 1.6f * fi, 0.6f, 16.4f}));
    }
    const Vector3 inside[] = {{2.5f, 0, 21.0f}, {5.5f, 0, 21.0f}, {2.5f, 0, 23.6f}, {5.5f, 0, 23.6f}};
    for (int i = 0; i < 4; ++i)
      refs_.listInsideRoom.push_back(&parts_.Point("InsideRoomPoint" + std::to_string(i), drops, inside[i]));
  }

  void Yard() {
    Transform* yard = &parts_.Group("Yard", root_);
    const float h = L::kLotHalfWidth - 1;  // the yard ends at the expansions' outer walls
    const float z0 = L::kShopMaxZ, z1 = L::kYardMaxZ, zb = L::kBackRoomMaxZ;
    parts_.Floor("YardGround", yard, {0, -0.1f, (zb + z1) / 2}, {2 * h, 0.2f, z1 - zb}, kYard);
    parts_.Floor("YardGroundLeft", yard, {-(h + 10) / 2, -0.1f, (z0 + zb) / 2}, {h - 10, 0.2f, zb - z0}, kYard);
    parts_.Floor("YardGroundRight", yard, {(h + 10) / 2, -0.1f, (z0 + zb) / 2}, {h - 10, 0.2f, zb - z0}, kYard);
    // A wooden fence around it.
    parts_.Wall("FenceBack", yard, {0, 0.9f, z1}, {2 * h, 1.8f, 0.1f}, kFence);
    parts_.Wall("FenceLeft", yard, {-h, 0.9f, (z0 + z1) / 2}, {0.1f, 1.8f, z1 - z0}, kFence);
    parts_.Wall("FenceRight", yard, {h, 0.9f, (z0 + z1) / 2}, {0.1f, 1.8f, z1 - z0}, kFence);
    // A darker rail on top of the side fences.
    for (float x : {-h, h})
      parts_.Wall("FenceTop", yard, {x, 1.85f, (z0 + z1) / 2}, {0.16f, 0.1f, z1 - z0}, P::WoodDark);

    GameObject& dumpster = props_.Dumpster(yard, "Dumpster");
    dumpster.transform().SetLocalPosition(L::kDumpster);
    // Its front, where the lids open from, faces the store.
    dumpster.transform().SetLocalEulerAngles({0, 180, 0});
    refs_.dumpster = &dumpster;
    if (Transform* t = Child(dumpster, "LidLeft")) refs_.dumpsterLids.push_back(t);
    if (Transform* t = Child(dumpster, "LidRight")) refs_.dumpsterLids.push_back(t);
    // A hollow bin: boxes dropped on it fall inside.
    const Vector3 s = PropFactory::kDumpsterSize;
    constexpr float t = 0.06f;
    auto side = [&](const char* name, Vector3 center, Vector3 size) {
      GameObject& o = engine_.scene().Create(name, &dumpster.transform());
      o.transform().SetLocalPosition(center);
      o.AddComponent<engine::BoxCollider>().size = size;
    };
    side("BinFloor", {0, 0.15f, 0}, {s.x, 0.1f, s.z});
    side("BinFront", {0, s.y / 2, s.z / 2 - t / 2}, {s.x, s.y, t});
    side("BinBack", {0, s.y / 2, -s.z / 2 + t / 2}, {s.x, s.y, t});
    side("BinLeft", {-s.x / 2 + t / 2, s.y / 2, 0}, {t, s.y, s.z});
    side("BinRight", {s.x / 2 - t / 2, s.y / 2, 0}, {t, s.y, s.z});
    auto& nav = dumpster.AddComponent<engine::NavMeshSource>();
    nav.kind = engine::NavMeshSource::Kind::Obstacle;
    nav.center = {0, s.y / 2, 0};
    nav.size = s;
    // The box-destroying volume fills the bin and reaches a little above its rim.
    GameObject& destroyer = parts_.Trigger("BoxDestroyer", &dumpster.transform(), {0, 0.85f, 0},
                                           {PropFactory::kDumpsterInside.x, 1.3f, PropFactory::kDumpsterInside.z});
    refs_.boxDestroyer = &destroyer;
    // The trash zone: the player stands in front of the bin.
    refs_.triggerTrash =
        &parts_.Trigger("TriggerTrash", yard, L::kDumpster + Vector3(0, 0.5f, -s.z / 2 - 0.75f), {2.6f, 1.0f, 1.4f});
  }

  // One expansion room beside the shop floor; side -1 is left, +1 right.
  void ExpansionRoom(const std::string& name, Transform* parent, float side) {
    const float inner = side > 0 ? L::kShopMaxX : L::kShopMinX;
    const float outer = inner + side * L::kExpansionWidth;
    const float x0 = std::min(inner, outer), x1 = std::max(inner, outer);
    const float z0 = L::kShopMinZ, z1 = L::kShopMaxZ, cz = (z0 + z1) / 2;
    parts_.Floor(name + "FloorSlab", parent, {(x0 + x1) / 2, -0.1f, cz}, {x1 - x0, 0.2f, z1 - z0 + kT}, Color::clear());
    GameObject& tiles = props_.Floor(x1 - x0, z1 - z0, parent, name + "FloorTiles");
    tiles.transform().SetLocalPosition({(x0 + x1) / 2, 0.001f, cz});
    WindowBayX(name + "FrontWall", parent, z0, x0 + (side > 0 ? kT / 2 : 0), x1 - (side < 0 ? kT / 2 : 0));
    WallX(name + "BackWall", parent, z1, x0, x1, 0, kH, P::WallPaint);
    WallZ(name + "Outer", parent, outer, z0 - kT / 2, z1 + kT / 2, 0, kH, P::WallPaint);
    Ceiling(name + "Ceiling", parent, x0, x1, z0, z1);
    const float out = z0 - kT / 2 - 0.03f;
    parts_.Visual(name + "FacadeBand", parent, {(x0 + x1) / 2, 2.95f, out}, {x1 - x0, 0.7f, 0.06f}, P::WallTrim);
  }

  // The shop's side wall with the blocker of one expansion: solid ends, the
  // blocker in the middle.
  GameObject& SideWall(const std::string& name, Transform* parent, float x, float z0, float z1) {
    WallZ(name + "WallFront", parent, x, L::kShopMinZ, z0, 0, kH, P::WallPaint);
    WallZ(name + "WallBack", parent, x, z1, L::kShopMaxZ, 0, kH, P::WallPaint);
    // Plywood over the future opening, with battens, so it reads as temporary.
    GameObject& blocker = WallZ(name == "SideRight" ? "BoxOne" : "BoxTwo", parent, x, z0, z1, 0, kH, kPlywood);
    for (int i = 1; i < 4; ++i) {
      const float z = static_cast<float>(i) * (z1 - z0) / 4 - (z1 - z0) / 2;
      GameObject& batten = engine_.scene().Create("Batten", &blocker.transform());
      // The blocker is a scaled unit box: children take its scale, so sizes here are fractions.
      batten.transform().SetLocalPosition({0, 0, z / (z1 - z0)});
      batten.transform().SetLocalScale({1.15f, 1.0f, 0.12f / (z1 - z0)});
      batten.AddComponent<engine::MeshRenderer>(parts_.UnitBox(), parts_.Paint(P::WoodDark));
    }
    return blocker;
  }

  void Expansions() {
    Transform* expansions = &parts_.Group("Expansions", root_);
    refs_.boxOne = &SideWall("SideRight", expansions, L::kShopMaxX, 4, 14);
    refs_.boxTwo = &SideWall("SideLeft", expansions, L::kShopMinX, 6, 16);
    ExpansionRoom("ExpansionOne", expansions, 1);
    ExpansionRoom("ExpansionTwo", expansions, -1);
  }

  void Sounds() {
    Transform* holder = &parts_.Group("Sounds", root_);
    for (const auto& [object, clip] : SoundLibrary::SoundObjects())
      refs_.sounds.emplace_back(object, &SoundLibrary::CreateSource(engine_, object, holder, clip));
  }

  void CustomerPoints() {
    Transform* points = &parts_.Group("CustomerPoints", root_);
    refs_.spawnPoints.push_back(&parts_.Point("SpawnPointWest", points, {-32, 0, -3.2f}, 90));
    refs_.spawnPoints.push_back(&parts_.Point("SpawnPointEast", points, {32, 0, -3.2f}, -90));
    const Vector3 ways[] = {{-4.5f, 0, -2.0f}, {-2.4f, 0, -2.8f}, {2.4f, 0, -2.8f}, {4.5f, 0, -2.0f}};
    for (int i = 0; i < 4; ++i)
      refs_.waypoints.push_back(&parts_.Point("WayPoint" + std::to_string(i), points, ways[i]));
    // Waiting customers look at the shop window beside the entrance.
    refs_.lookAtIdle = &parts_.Point("LookAtWindow", points, {0, 1.3f, -0.3f});
  }

  engine::Engine& engine_;
  StoreParts parts_;
  PropFactory props_;
  StoreRefs refs_;
  Transform* root_ = nullptr;
};

}  // namespace

StoreRefs StoreBuilder::Build(engine::Engine& engine) { return Builder(engine).Build(); }

}  // namespace game
