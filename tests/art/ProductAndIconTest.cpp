/*
 * Checks how product names and table indexes become looks, and how looks become meshes and icons.
 * ProductLook supplies the kind, size and colours that the mesh and icon tests compare against.
 * IconFactory registers its icons in a SpriteLibrary unpainted; a call to Paint fills in the
 * pixels, which must equal those of an icon asked for directly. The last test draws shapes with
 * IconPainter alone.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/render/SpriteLibrary.h"
#include "game/art/IconFactory.h"
#include "game/art/IconPainter.h"
#include "game/art/ProductLook.h"

using namespace engine;
using namespace game;

TEST(ProductLook, NamesChooseKindsAndTheSameNameTheSameLook) {
  struct Case {
    const char* name;
    ProductKind kind;
  };
  const Case cases[] = {{"矿泉水", ProductKind::Bottle}, {"Mineral Water", ProductKind::Bottle},
                        {"牛奶", ProductKind::Carton},   {"可乐", ProductKind::Can},
                        {"苹果", ProductKind::Fruit},    {"橙汁", ProductKind::Bottle},
                        {"薯片", ProductKind::Bag},      {"果酱", ProductKind::Jar},
                        {"麦片", ProductKind::Box}};
  for (const Case& c : cases) EXPECT_EQ(ProductLook::ForName(c.name).kind, c.kind) << c.name;
  // A name that is not among the cases above still gets a look, and asking twice must give the
  // same one.
  EXPECT_EQ(ProductLook::ForName("某种新商品").Key(), ProductLook::ForName("某种新商品").Key());
  EXPECT_NE(ProductLook::ForName("矿泉水").Key(), ProductLook::ForName("纯净水").Key());
  // Indexes wrap round the table, so -1 is its last entry.
  EXPECT_EQ(ProductLook::ForIndex(-1).Key(), ProductLook::ForIndex(ProductLook::kTableSize - 1).Key());
  // Equal keys fall together in a set, so it reaches kTableSize only if no two entries of the
  // table look alike.
  std::set<std::string> keys;
  for (int i = 0; i < ProductLook::kTableSize; ++i) keys.insert(ProductLook::ForIndex(i).Key());
  EXPECT_EQ(keys.size(), static_cast<std::size_t>(ProductLook::kTableSize));
}

TEST(ProductLook, MeshesStandOnThePivotAtTheirSize) {
  for (int i = 0; i < kProductKindCount; ++i) {
    ProductLook look = ProductLook::ForIndex(i);
    // The kind is overwritten, so the loop covers each kind whatever the table holds at this
    // index.
    look.kind = static_cast<ProductKind>(i);
    const Mesh m = look.BuildMesh();
    std::string why;
    ASSERT_TRUE(m.Validate(&why)) << why;
    const Bounds b = m.ComputeBounds();
    const Vector3 s = look.size();
    SCOPED_TRACE(static_cast<int>(look.kind));
    EXPECT_NEAR(b.min().y, 0.0f, 0.004f);
    EXPECT_NEAR(b.size().y, s.y, 0.02f);
    EXPECT_NEAR(b.size().x, s.x, 0.02f);
    EXPECT_NEAR(b.center.x, 0.0f, 0.02f);
    EXPECT_NEAR(b.center.z, 0.0f, 0.02f);
    EXPECT_GE(s.y, 0.07f);
    EXPECT_LE(std::max({s.x, s.y, s.z}), 0.3f);
  }
}

TEST(IconFactory, RegistersEveryIconWithInk) {
  SpriteLibrary lib;
  IconFactory::RegisterUiIcons(lib);
  IconFactory::RegisterProduct(lib, "矿泉水", ProductLook::ForName("矿泉水"));
  for (int k = 0; k < kProductKindCount; ++k) {
    ProductLook look = ProductLook::ForIndex(k);
    look.kind = static_cast<ProductKind>(k);
    IconFactory::RegisterProduct(lib, "product" + std::to_string(k), look);
  }
  for (int k = 0; k < kFurnitureKindCount; ++k)
    IconFactory::RegisterFurniture(lib, "furniture" + std::to_string(k), static_cast<FurnitureKind>(k));
  // The 1 stands for the product registered by its own name above. The sum is only reached if no
  // name is used twice.
  EXPECT_EQ(lib.size(), IconFactory::UiIconNames().size() + 1 + kProductKindCount + kFurnitureKindCount);
  for (const std::string& n : lib.names()) {
    const Sprite* s = lib.Find(n);
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->image);
    EXPECT_EQ(s->image->width, IconFactory::kSize);
    EXPECT_EQ(s->image->height, IconFactory::kSize);
    // Painted when first drawn, not when registered.
    EXPECT_FALSE(s->image->complete()) << n;
    ASSERT_TRUE(s->image->Paint()) << n;
    const int ink = IconPainter::Ink(*s->image);
    // Something drawn, but not a filled square: an icon has a shape.
    EXPECT_GT(ink, IconFactory::kSize * IconFactory::kSize / 20) << n;
    EXPECT_LT(ink, IconFactory::kSize * IconFactory::kSize * 9 / 10) << n;
    // The corners stay clear.
    EXPECT_EQ(s->image->pixel(0, 0)[3], 0) << n;
  }
  EXPECT_EQ(IconFactory::UiIcon("icon_nonexistent"), nullptr);
  // Painted late, the picture is the same.
  EXPECT_EQ(lib.Find("矿泉水")->image->bytes, IconFactory::ProductIcon(ProductLook::ForName("矿泉水"))->bytes);
  EXPECT_EQ(lib.Find("icon_cart")->image->bytes, IconFactory::UiIcon("icon_cart")->bytes);
}

TEST(IconFactory, IconsDifferAndProductIconsUseTheLooksColour) {
  std::set<std::vector<std::uint8_t>> pictures;
  // Equal pictures would fall together in the set, so its size shows that all of them differ. The
  // furniture icons join the same set below and must therefore differ from these as well.
  for (const std::string& n : IconFactory::UiIconNames()) pictures.insert(IconFactory::UiIcon(n)->bytes);
  EXPECT_EQ(pictures.size(), IconFactory::UiIconNames().size());
  for (int k = 0; k < kFurnitureKindCount; ++k)
    pictures.insert(IconFactory::FurnitureIcon(static_cast<FurnitureKind>(k))->bytes);
  EXPECT_EQ(pictures.size(), IconFactory::UiIconNames().size() + kFurnitureKindCount);
  // The can of cola is red in the middle of its body.
  const ProductLook cola = ProductLook::ForName("可乐");
  auto icon = IconFactory::ProductIcon(cola);
  const std::uint8_t* p = icon->pixel(64, 40);
  // The look holds colours as fractions of 1 and the pixel holds bytes, hence the factor 255. A
  // difference of up to 12 is allowed.
  EXPECT_NEAR(p[0], cola.body.r * 255, 12);
  EXPECT_NEAR(p[1], cola.body.g * 255, 12);
  EXPECT_NEAR(p[2], cola.body.b * 255, 12);
}

TEST(IconPainter, EdgesAreAntiAliased) {
  Image img(32, 32);
  IconPainter p(img);
  // The circle reaches from 6 to 26 in both directions, so its centre is filled and the pixel at
  // 1, 1 stays clear.
  p.Fill(IconShape::Circle({16, 16}, 10), Color::white());
  EXPECT_EQ(img.pixel(16, 16)[3], 255);
  EXPECT_EQ(img.pixel(1, 1)[3], 0);
  // Each test below gives 0 or 1, so this counts the pixels whose alpha is neither 0 nor 255.
  int partial = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) partial += img.pixel(x, y)[3] > 0 && img.pixel(x, y)[3] < 255;
  EXPECT_GT(partial, 20);  // a ring of part-covered pixels round the edge
  // A shape with a hole leaves the hole clear.
  Image ring(32, 32);
  // Taking radius 6 out of radius 12 leaves a band around the centre. The pixel in row 7 lies
  // about 9 above the centre, in the middle of that band, and is fully covered.
  IconPainter(ring).Fill(IconShape::Circle({16, 16}, 12).Minus(IconShape::Circle({16, 16}, 6)), Color::white());
  EXPECT_EQ(ring.pixel(16, 16)[3], 0);
  EXPECT_EQ(ring.pixel(16, 7)[3], 255);
}
