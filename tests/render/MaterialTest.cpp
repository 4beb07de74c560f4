#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

using namespace engine;

TEST(MaterialTest, NamedColoursKeywordsAndEmission) {
  Material m(Color(0.2f, 0.4f, 0.6f));
  EXPECT_EQ(m.GetColor("_Color"), Color(0.2f, 0.4f, 0.6f));
  m.SetColor("_Color", Color::red());
  EXPECT_EQ(m.color, Color::red());
  EXPECT_TRUE(m.HasProperty("_EmissionColor"));
  EXPECT_EQ(m.GetColor("_EmissionColor"), Color::clear());
  EXPECT_EQ(m.GetColor("_NoSuchColor"), Color::clear());
  EXPECT_FALSE(m.HasProperty("_NoSuchColor"));

  // One step of a glow: read, move 30 % of the way to the target, write back.
  const Color target(1.0f / 3, 1.0f / 3, 1.0f / 3, 1.0f / 3);
  const Color c = m.GetColor("_EmissionColor");
  m.SetColor("_EmissionColor", c + (target - c) * 0.3f);
  EXPECT_EQ(m.GetColor("_EmissionColor"), Color(0.1f, 0.1f, 0.1f, 0.1f));
  // Emission shows only with its keyword.
  EXPECT_EQ(m.emission(), Color::black());
  m.EnableKeyword("_EMISSION");
  m.globalIlluminationFlags = MaterialGlobalIlluminationFlags::EmissiveIsBlack;
  EXPECT_EQ(m.emission(), Color(0.1f, 0.1f, 0.1f, 0.1f));
  m.DisableKeyword("_EMISSION");
  EXPECT_FALSE(m.IsKeywordEnabled("_EMISSION"));
  EXPECT_FALSE(m.transparent());
  m.color.a = 0.5f;
  EXPECT_TRUE(m.transparent());
}

namespace {

struct RendererMaterialsTest : ::testing::Test {
  Engine engine{EngineConfig{1, false}};
  std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>(MeshBuilder::Box());
  std::shared_ptr<Material> shared = std::make_shared<Material>(Color::white());

  MeshRenderer& Make(const char* name) { return engine.scene().Create(name).AddComponent<MeshRenderer>(mesh, shared); }
};

}  // namespace

TEST_F(RendererMaterialsTest, OwnMaterialsAreCopiesAndSharedOnesAreShared) {
  MeshRenderer& a = Make("a");
  MeshRenderer& b = Make("b");
  EXPECT_EQ(a.sharedMaterial(), b.sharedMaterial());
  a.material().color = Color::red();
  EXPECT_EQ(b.sharedMaterial()->color, Color::white());
  EXPECT_EQ(shared->color, Color::white());
  EXPECT_NE(a.sharedMaterial(), shared.get());
  EXPECT_TRUE(a.ownsMaterials());
  // Editing the shared material reaches every renderer still sharing it.
  b.sharedMaterial()->color = Color::green();
  EXPECT_EQ(Make("c").sharedMaterial()->color, Color::green());
  EXPECT_EQ(a.material().color, Color::red());
}

TEST_F(RendererMaterialsTest, InstantiatedCopiesNeverAliasOwnMaterials) {
  GameObject& tmpl = engine.scene().CreateTemplate("Box");
  auto& r = tmpl.AddComponent<MeshRenderer>(mesh, shared);
  r.SetSharedMaterials({shared, std::make_shared<Material>(Color::blue())});

  GameObject& x = engine.scene().Instantiate(tmpl);
  GameObject& y = engine.scene().Instantiate(tmpl);
  auto* rx = x.GetComponent<MeshRenderer>();
  auto* ry = y.GetComponent<MeshRenderer>();
  ASSERT_TRUE(rx && ry);
  EXPECT_EQ(rx->mesh, ry->mesh);
  EXPECT_EQ(rx->sharedMaterials()[1], ry->sharedMaterials()[1]);  // still shared: batches together
  // The store colour goes on the second material of a renderer with two.
  rx->materials()[1]->SetColor("_Color", Color::yellow());
  EXPECT_EQ(ry->sharedMaterials()[1]->color, Color::blue());
  // A copy of a renderer with its own materials gets its own copies too.
  GameObject& z = engine.scene().Instantiate(x);
  auto* rz = z.GetComponent<MeshRenderer>();
  EXPECT_EQ(rz->sharedMaterials()[1]->color, Color::yellow());
  rz->sharedMaterials()[1]->color = Color::black();
  EXPECT_EQ(rx->sharedMaterials()[1]->color, Color::yellow());
  // More submeshes than materials: the last material serves the rest.
  EXPECT_EQ(rx->MaterialForSubmesh(5), rx->sharedMaterials()[1].get());
}
