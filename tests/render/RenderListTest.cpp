/*
 * Steps an engine with a headless renderer and checks the draw list and statistics that come out,
 * without opening a window. The fixture sets up a camera and a sun, tests add boxes and balls
 * through Place, and Frame steps once and hands back the list. The cases cover batching, culling,
 * draw order, broken or late-built meshes, and where the renderer runs among the engine's systems.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/app/InstallRendering.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SpriteLibrary.h"

using namespace engine;

namespace {

// A camera at the origin looking along +Z, a sun, and helpers to place boxes.
struct RenderListTest : ::testing::Test {
  Engine engine{EngineConfig{1, false}};
  // Must stay below engine: members are initialised in order of declaration, and this one uses it.
  Renderer& renderer = InstallRendering(engine, true);
  std::shared_ptr<Mesh> box = std::make_shared<Mesh>(MeshBuilder::Box());
  std::shared_ptr<Mesh> ball = std::make_shared<Mesh>(MeshBuilder::Sphere());
  std::shared_ptr<Material> grey = std::make_shared<Material>(Color::gray());

  void SetUp() override {
    GameObject& cam = engine.scene().Create("Camera");
    cam.tag = "MainCamera";
    cam.AddComponent<Camera>();
    GameObject& sun = engine.scene().Create("Sun");
    sun.transform().SetEulerAngles({50, -30, 0});
    sun.AddComponent<Light>();
  }
  MeshRenderer& Place(std::shared_ptr<Mesh> mesh, Vector3 at) {
    GameObject& o = engine.scene().Create("Prop");
    o.transform().SetPosition(at);
    return o.AddComponent<MeshRenderer>(std::move(mesh), grey);
  }
  // A mesh whose index points past its vertices ("Damaged"), and a sound box at the same spot.
  std::shared_ptr<Mesh> PlaceBrokenBesideABox() {
    auto broken = std::make_shared<Mesh>(MeshBuilder::Box());
    broken->name = "Damaged";
    broken->submeshes[0][0] = 4000;
    // Touch() follows the edit of the index; the same pair of steps is used later to repair the
    // mesh.
    broken->Touch();
    Place(broken, {0, 0, 5});
    Place(box, {0, 0, 5});
    return broken;
  }
  const RenderList& Frame() {
    // The list is returned by reference, so finish reading it before stepping again.
    engine.Step(0.02f);
    return renderer.drawList();
  }
};

}  // namespace

TEST_F(RenderListTest, CopiesOfOneMeshBatchWhateverTheirColours) {
  // material() gives each box a copy of its own, so the five boxes have five different materials
  // and must still share one batch. The reds are 0, 0.1, 0.2, 0.3 and 0.4.
  for (int i = 0; i < 5; ++i) Place(box, {static_cast<float>(i) - 2, 0, 8}).material().color = Color(0.1f * i, 0, 0);
  Place(ball, {0, 2, 8});
  Place(ball, {1, 2, 8});
  const RenderList& list = Frame();
  ASSERT_EQ(list.opaque.size(), 2u);
  int boxes = 0, balls = 0;
  // Assigning instead of adding is enough here: with exactly two batches, a mesh split over
  // several would leave one count at 0.
  for (const DrawBatch& b : list.opaque) (b.mesh == box.get() ? boxes : balls) = b.count;
  EXPECT_EQ(boxes, 5);
  EXPECT_EQ(balls, 2);
  EXPECT_EQ(renderer.stats().sceneDrawCalls, 2);
  EXPECT_EQ(renderer.stats().instances, 7);
  // Each instance keeps its own colour.
  const DrawBatch& b = list.opaque[0].mesh == box.get() ? list.opaque[0] : list.opaque[1];
  float reds = 0;
  // A batch is a range in the shared instance array, from first to first + count. The five reds
  // must add up to 1.0, which fails if the instances took one common colour.
  for (int i = 0; i < b.count; ++i) reds += list.instances[static_cast<std::size_t>(b.first + i)].color.r;
  EXPECT_NEAR(reds, 1.0f, 1e-5f);
}

TEST_F(RenderListTest, MirroredCopiesGetTheirOwnBatch) {
  Place(box, {0, 0, 5});
  Place(box, {1, 0, 5}).transform().SetLocalScale({-1, 1, 1});
  // The sign of the scales' product decides: -1 for one flip, (-1) * (-1) * 1 = +1 for two. So
  // this box joins the plain one and only one instance is mirrored.
  Place(box, {2, 0, 5}).transform().SetLocalScale({-1, -1, 1});  // two flips cancel
  const RenderList& list = Frame();
  ASSERT_EQ(list.opaque.size(), 2u);
  int mirrored = 0;
  for (const DrawBatch& b : list.opaque) mirrored += b.mirrored ? b.count : 0;
  EXPECT_EQ(mirrored, 1);
}

TEST_F(RenderListTest, CullingHiddenObjectsTransparencyAndOutlineLayer) {
  Place(box, {0, 0, 5});
  Place(box, {0, 0, -5});                               // behind the camera
  Place(box, {0, 0, 5}).enabled = false;                // switched off
  Place(box, {0, 0, 5}).gameObject().SetActive(false);  // inactive
  // The near ball is placed first, so plain order of creation would give the wrong blend order and
  // the test would notice.
  MeshRenderer& near = Place(ball, {0, 0, 3});
  MeshRenderer& far = Place(ball, {0, 0, 12});
  near.material().color = Color(0, 1, 0, 0.5f);
  far.material().color = Color(0, 0, 1, 0.5f);
  Place(box, {1, 0, 6}).gameObject().SetLayer(Renderer::kOutlineLayer);

  const RenderList& list = Frame();
  // Seven are placed; the disabled and the inactive one drop out, which leaves 5. Without the box
  // behind the camera, 4 are visible.
  EXPECT_EQ(list.renderers, 5);  // the disabled and the inactive ones do not count
  EXPECT_EQ(list.visible, 4);    // not the one behind the camera
  ASSERT_EQ(list.transparent.size(), 1u);
  ASSERT_EQ(list.transparent[0].count, 2);
  // Far to near.
  EXPECT_EQ(list.instances[static_cast<std::size_t>(list.transparent[0].first)].color, Color(0, 0, 1, 0.5f));
  EXPECT_EQ(list.instances[static_cast<std::size_t>(list.transparent[0].first) + 1].color, Color(0, 1, 0, 0.5f));
  int opaqueInstances = 0;
  for (const DrawBatch& b : list.opaque) opaqueInstances += b.count;
  // The box in front and the outlined one: an object on the outline layer is drawn as usual and
  // listed for its outline as well.
  EXPECT_EQ(opaqueInstances, 2);
  ASSERT_EQ(list.outline.size(), 1u);
  EXPECT_EQ(list.outline[0].count, 1);
  // Transparent surfaces cast no shadow; the culled box behind the camera may.
  for (const DrawBatch& s : list.shadow) EXPECT_EQ(s.mesh, box.get());
}

TEST_F(RenderListTest, BrokenMeshIsReportedOnceAndSkipped) {
  const std::shared_ptr<Mesh> broken = PlaceBrokenBesideABox();
  Frame();
  Frame();
  // Two frames met the broken mesh, yet the log names it once. The sound box at the same spot is
  // still drawn.
  EXPECT_EQ(engine.log().Count("Damaged"), 1);
  EXPECT_EQ(renderer.drawList().opaque.size(), 1u);
  // Repaired and touched: drawn again.
  broken->submeshes[0][0] = 0;
  broken->Touch();
  // Two batches although the shapes are equal again, because they are two separate Mesh objects.
  EXPECT_EQ(Frame().opaque.size(), 2u);
}

TEST_F(RenderListTest, AHeadlessFrameBuildsItsListOnlyWhenItIsRead) {
  PlaceBrokenBesideABox();
  for (int i = 0; i < 3; ++i) engine.Step(0.02f);
  // Has to come before stats() and drawList(): reading either builds the list, and building it
  // logs the broken mesh.
  EXPECT_EQ(engine.log().Count("Damaged"), 0);  // nobody looked: no list was built
  EXPECT_EQ(renderer.stats().frame, 3);
  EXPECT_EQ(engine.log().Count("Damaged"), 1);
  EXPECT_EQ(renderer.stats().sceneDrawCalls, 1);
  Place(box, {1, 0, 5});
  // The box placed after the step belongs to the next frame, so the count stays 1 until Step runs
  // again and makes it 2.
  EXPECT_EQ(renderer.drawList().opaque[0].count, 1);  // the frame that was drawn, read twice
  engine.Step(0.02f);
  EXPECT_EQ(renderer.drawList().opaque[0].count, 2);
}

TEST_F(RenderListTest, OutsideTheViewAndTheSunsBoxNothingIsKept) {
  Place(box, {0, 0, 5});
  // At z = -200 the box is outside both the view and the sun's box, so it counts as culled with
  // shadows off and with shadows on.
  Place(box, {0, 0, -200});
  renderer.shadowsEnabled = false;
  const RenderList& list = Frame();
  EXPECT_EQ(list.culled, 1);
  EXPECT_TRUE(list.shadow.empty());
  renderer.shadowsEnabled = true;
  EXPECT_EQ(Frame().culled, 1);  // far behind: outside the sun's box as well
  EXPECT_FALSE(renderer.drawList().shadow.empty());
}

TEST_F(RenderListTest, RenderScaleIsClampedAndSizesTheView) {
  struct Case {
    float asked, got;
  };
  // Low values rise to 0.5 and high ones fall to 1.5. NaN needs a case of its own, since its
  // comparisons are all false and a plain clamp would let it through.
  for (Case c : {Case{1, 1}, Case{0.2f, 0.5f}, Case{0.75f, 0.75f}, Case{3, 1.5f}, Case{std::nanf(""), 1}}) {
    renderer.SetRenderScale(c.asked);
    EXPECT_FLOAT_EQ(renderer.renderScale(), c.got);
  }
  renderer.SetRenderScale(0.5f);
  engine.screen() = {1280, 720};
  Frame();
  // 1280 * 0.5 = 640 and 720 * 0.5 = 360.
  EXPECT_EQ(renderer.stats().sceneWidth, 640);
  EXPECT_EQ(renderer.stats().sceneHeight, 360);
}

TEST_F(RenderListTest, ServicesAreInstalledOnceAndHeadlessHasNoPicture) {
  EXPECT_TRUE(renderer.headless());
  // A second install returns the renderer already there instead of adding another.
  EXPECT_EQ(&InstallRendering(engine, true), &renderer);
  ASSERT_NE(engine.services().Find<DrawList2D>(), nullptr);
  ASSERT_NE(engine.services().Find<SpriteLibrary>(), nullptr);
  engine.services().Get<DrawList2D>().Add(Quad2D{});
  Frame();
  EXPECT_EQ(renderer.stats().uiQuads, 1);
  std::string why;
  EXPECT_FALSE(renderer.SaveScreenshot(::testing::TempDir() + "/never.png", &why));
  EXPECT_NE(why.find("xvfb-run"), std::string::npos);
}

TEST_F(RenderListTest, ObjectsBuiltBeforeTheRendererAreFound) {
  Engine other{EngineConfig{1, false}};
  GameObject& cam = other.scene().Create("Camera");
  cam.AddComponent<Camera>();
  GameObject& o = other.scene().Create("Early");
  o.transform().SetPosition({0, 0, 4});
  o.AddComponent<MeshRenderer>(box, grey);
  // The renderer comes after the objects, so it has to find those that already exist and not just
  // hear of new ones.
  Renderer& late = InstallRendering(other, true);
  other.Step(0.02f);
  EXPECT_EQ(late.stats().visibleRenderers, 1);
  other.scene().Destroy(o);
  other.Step(0.02f);
  other.Step(0.02f);
  EXPECT_EQ(late.stats().renderers, 0);
}

namespace {

// Stands in for the UI: fills the shared draw list in its own Render hook.
struct FakeUi : EngineSystem {
  // Not owned, and Render uses it unchecked: set it before the first step.
  DrawList2D* list = nullptr;
  int quads = 0;
  void Render(Engine&) override {
    // Without this the quads would pile up, and the second frame would show 6 instead of 2.
    list->Clear();
    for (int i = 0; i < quads; ++i) list->Add(Quad2D{});
  }
};

}  // namespace

TEST_F(RenderListTest, TheRendererDrawsAfterAUiAddedLater) {
  auto ui = std::make_shared<FakeUi>();
  ui->list = &engine.services().Get<DrawList2D>();
  engine.AddSystem(ui);  // added after the renderer
  ui->quads = 4;
  Frame();
  EXPECT_EQ(renderer.stats().uiQuads, 4);  // this frame's list, not the last one's
  ui->quads = 2;
  Frame();
  // A renderer running before the UI would report the previous frame's 4 here.
  EXPECT_EQ(renderer.stats().uiQuads, 2);
  // The renderer stays last in the list of systems even though the UI was added after it.
  EXPECT_EQ(engine.systems().back().get(), &renderer);
}

TEST_F(RenderListTest, AMeshWaitingForItsBuilderIsBuiltOnceWhenFirstDrawn) {
  int builds = 0;
  auto later = std::make_shared<Mesh>();
  later->builder = [&builds] {
    ++builds;
    return MeshBuilder::Box();
  };
  MeshRenderer& hidden = Place(later, {0, 0, 5});
  hidden.gameObject().SetActive(false);
  Frame();
  EXPECT_EQ(builds, 0) << "an inactive template builds nothing";
  EXPECT_TRUE(later->positions.empty());
  hidden.gameObject().SetActive(true);
  EXPECT_EQ(Frame().opaque.size(), 1u);
  Frame();
  // Three frames have passed, two of them with the object active: the built mesh is kept, not
  // built again for each frame.
  EXPECT_EQ(builds, 1);
  EXPECT_EQ(later->vertexCount(), MeshBuilder::Box().vertexCount());
}
