/*
 * Builds the whole catalogue in a test engine and compares it with CatalogueData and with sizes
 * measured from the meshes. Each test starts from a fresh fixture: Build fills the tabs, Items
 * flattens them, Copy turns a template into a live object at a chosen scale, and the two measuring
 * helpers report its mesh and collider in world units. Most tests sort items by two flags: a big
 * box is a store unit, an item placed inside is a decoration, and an item with neither flag is a
 * good for the shelves.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteLibrary.h"
#include "game/art/PropFactory.h"
#include "game/core/GameLayers.h"
#include "game/stock/CatalogueBuilder.h"
#include "game/stock/CatalogueData.h"

using namespace engine;
using namespace game;

namespace {

struct CatalogueBuilderTest : ::testing::Test {
  Engine engine{EngineConfig{5, false}};
  SpriteLibrary sprites;
  // Members are initialised in the order they are declared, so engine and sprites must stay above
  // tabs, whose initialiser passes them to Build.
  std::vector<CatalogueTab> tabs = CatalogueBuilder::Build(engine, sprites);

  // The pointers lead into tabs and hold only while the tabs and their item lists are left
  // unchanged.
  std::vector<const ShopItem*> Items() const {
    std::vector<const ShopItem*> out;
    for (const CatalogueTab& t : tabs)
      for (const ShopItem& i : t.Items) out.push_back(&i);
    return out;
  }
  // A live copy, scaled as the game scales it.
  GameObject& Copy(const ShopItem& item, Vector3 scale) {
    GameObject& o = engine.scene().Instantiate(*item.OBJ);
    o.transform().SetLocalScale(scale);
    return o;
  }
  // World bounds of every mesh at or below root.
  static Bounds MeshBounds(GameObject& root) {
    Bounds total;
    bool any = false;
    for (MeshRenderer* r : root.GetComponentsInChildren<MeshRenderer>(true)) {
      r->mesh->Build();  // goods are built when first drawn
      for (Vector3 p : r->mesh->positions) {
        // Each vertex is moved to world space on its own, so a rotated part gives a tight box,
        // which moving the corners of its local box would not.
        const Vector3 w = r->transform().TransformPoint(p);
        // The first vertex seeds the box at zero size. Without this, the total would also take in
        // whatever a default Bounds covers.
        if (!any) total = Bounds(w, Vector3::zero());
        total.Encapsulate(w);
        any = true;
      }
    }
    EXPECT_TRUE(any) << root.name;
    return total;
  }
  static Vector3 ColliderWorldSize(GameObject& o) {
    auto* c = o.GetComponent<BoxCollider>();
    EXPECT_NE(c, nullptr) << o.name;
    // The box has to sit on the object itself, not on a child. Without one the test is marked as
    // failed, and the zero size lets the caller carry on without following a null pointer.
    return c ? Vector3::Scale(c->size, o.transform().lossyScale()) : Vector3::zero();
  }
  static void ExpectNear(Vector3 a, Vector3 b, float tolerance) {
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(a[axis], b[axis], tolerance) << "axis " << axis;
  }
};

}  // namespace

TEST_F(CatalogueBuilderTest, TabsCarryTheDataInOrder) {
  const auto& categories = CatalogueData::Categories();
  // The loops use one index for both lists, so the sizes have to match before anything is read.
  ASSERT_EQ(tabs.size(), categories.size());
  for (std::size_t c = 0; c < tabs.size(); ++c) {
    EXPECT_EQ(tabs[c].Title, categories[c].title);
    ASSERT_EQ(tabs[c].Items.size(), categories[c].entries.size());
    for (std::size_t i = 0; i < tabs[c].Items.size(); ++i) {
      const ShopItem& item = tabs[c].Items[i];
      const CatalogueEntry& e = categories[c].entries[i];
      SCOPED_TRACE(item.NameItem);
      EXPECT_EQ(item.NameItem, e.name);
      EXPECT_EQ(item.DescriptionItem, e.description);
      EXPECT_EQ(item.PriceItem, e.price);
      EXPECT_EQ(item.Level, e.level);
      // A SmallBox entry leaves both this flag and the next one false, which is how the later
      // tests recognise a good.
      EXPECT_EQ(item.IsBigBox, e.delivery == Delivery::BigBox);
      EXPECT_EQ(item.ShouldPlaceInside, e.delivery == Delivery::Placeable);
      // A big box holds one piece: its entry adds one box per click.
      EXPECT_EQ(item.AddToBasket, item.IsBigBox);
    }
  }
}

TEST_F(CatalogueBuilderTest, EveryEntryHasATemplateAndARegisteredIcon) {
  std::set<const GameObject*> templates;
  for (const ShopItem* item : Items()) {
    SCOPED_TRACE(item->NameItem);
    ASSERT_NE(item->OBJ, nullptr);
    EXPECT_TRUE(item->OBJ->isTemplate()) << "a template never runs";
    EXPECT_EQ(item->OBJ->name, item->ImageIcon.name);
    templates.insert(item->OBJ);
    const Sprite* registered = sprites.Find(item->ImageIcon.name);
    ASSERT_NE(registered, nullptr);
    ASSERT_TRUE(item->ImageIcon.image);
    EXPECT_EQ(registered->image, item->ImageIcon.image);
    // A copy is live and shows at once: the delivery does not activate every kind.
    GameObject& copy = engine.scene().Instantiate(*item->OBJ);
    EXPECT_FALSE(copy.isTemplate());
    EXPECT_TRUE(copy.activeSelf());
  }
  // The set holds addresses, so equal sizes mean that no two entries share a template.
  EXPECT_EQ(templates.size(), Items().size());
  EXPECT_EQ(sprites.size(), Items().size());
}

TEST_F(CatalogueBuilderTest, EveryGoodHasItsOwnMeshAndACollider) {
  std::set<const Mesh*> meshes;
  int goods = 0;
  for (const ShopItem* item : Items()) {
    if (item->IsBigBox || item->ShouldPlaceInside) continue;
    SCOPED_TRACE(item->NameItem);
    ++goods;
    auto* r = item->OBJ->GetComponent<MeshRenderer>();
    ASSERT_NE(r, nullptr);
    // Addresses are collected, not shapes: two goods pointing at one shared mesh would leave the
    // set smaller than the count.
    meshes.insert(r->mesh.get());
    EXPECT_EQ(item->OBJ->layer(), GameLayers::kDefault);
    // The collider wraps the product, so the scan and the targeting ray find it.
    GameObject& copy = Copy(*item, Vector3::one());
    const Bounds mesh = MeshBounds(copy);
    ExpectNear(ColliderWorldSize(copy), mesh.size(), 0.02f);
    EXPECT_NEAR(mesh.min().y, 0.0f, 0.005f) << "stands on its pivot, the slot";
  }
  EXPECT_EQ(meshes.size(), static_cast<std::size_t>(goods));
}

TEST_F(CatalogueBuilderTest, FurnitureShowsTheArtKitsSizeOncePlaced) {
  const auto& categories = CatalogueData::Categories();
  for (std::size_t c = 0; c < tabs.size(); ++c)
    for (std::size_t i = 0; i < tabs[c].Items.size(); ++i) {
      const ShopItem& item = tabs[c].Items[i];
      const CatalogueEntry& e = categories[c].entries[i];
      if (e.delivery == Delivery::SmallBox) continue;
      SCOPED_TRACE(item.NameItem);
      EXPECT_EQ(item.OBJ->layer(), GameLayers::kStoreObject);
      // Decorations keep their own scale; furniture gets the placed scale.
      GameObject& placed = Copy(item, item.IsBigBox ? CatalogueBuilder::kPlacedScale : Vector3::one());
      const Bounds mesh = MeshBounds(placed);
      EXPECT_NEAR(mesh.min().y, 0.0f, 0.02f);
      // The mesh may stray from the stated size by 0.1, but the collider must match it within
      // 0.001. Both are measured after kPlacedScale is applied, so a change to that scale needs
      // templates built to a different size.
      ExpectNear(mesh.size(), PropFactory::FurnitureSize(e.furniture), 0.1f);
      ExpectNear(ColliderWorldSize(placed), PropFactory::FurnitureSize(e.furniture), 1e-3f);
    }
}

TEST_F(CatalogueBuilderTest, EveryGoodFitsTheSlotsOfEveryShelfUnit) {
  // Shelf slots hold goods at scale 1.3; measure the slots of each placed unit.
  for (const ShopItem* unit : Items()) {
    // Units without "shelf" in their object name are not measured here, so renaming a template can
    // take it out of this test.
    if (!unit->IsBigBox || unit->OBJ->name.find("shelf") == std::string::npos) continue;
    SCOPED_TRACE(unit->NameItem);
    GameObject& placed = Copy(*unit, CatalogueBuilder::kPlacedScale);
    Transform* row0 = placed.transform().Find("Row0");
    Transform* row1 = placed.transform().Find("Row1");
    ASSERT_NE(row0, nullptr);
    ASSERT_NE(row1, nullptr);
    // A world scale of 1 on the row means the unit's placed scale is undone there. A good given a
    // scale of 1.3 on the row then has the same size as the loose copies measured below.
    EXPECT_NEAR(row0->lossyScale().x, 1.0f, 1e-3f) << "goods on a row show at their shelf scale";
    // Pitch is the distance between neighbouring slots, and a good wider than that would run into
    // the next one. Row0 needs children named Slot0 and Slot1 for this.
    const float pitch = (row0->Find("Slot1")->position() - row0->Find("Slot0")->position()).magnitude();
    const float headroom = row1->position().y - row0->position().y;
    for (const ShopItem* good : Items()) {
      if (good->IsBigBox || good->ShouldPlaceInside) continue;
      // A good 0.2 wide at its own scale measures 0.26 here, so it needs a pitch above 0.26.
      const Bounds b = MeshBounds(Copy(*good, Vector3::one() * 1.3f));
      EXPECT_LT(b.size().x, pitch) << good->NameItem;
      EXPECT_LT(b.size().y, headroom) << good->NameItem;
    }
  }
}

TEST_F(CatalogueBuilderTest, UnitsKeepTheirRowsOnTheRootAndTheirKindInTheName) {
  std::set<std::string> kinds;
  for (const ShopItem* item : Items()) {
    if (!item->IsBigBox) continue;
    // This covers each big box, not just the shelves, so fridges and freezers need a Row0 as well.
    Transform* row = item->OBJ->transform().Find("Row0");
    ASSERT_NE(row, nullptr) << item->NameItem;
    EXPECT_EQ(row->parent(), &item->OBJ->transform()) << "a row's parent is its unit";
    for (const char* kind : {"freezer", "fridge", "shelf"})
      if (item->OBJ->name.find(kind) != std::string::npos) kinds.insert(kind);
  }
  // The kinds are gathered over all units, so this asks for at least one unit of each kind rather
  // than a kind in each name.
  EXPECT_EQ(kinds, (std::set<std::string>{"freezer", "fridge", "shelf"}));
}
