// Draws real frames with Mesa's software renderer on a private Xvfb display
// and checks the pictures pixel by pixel.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/app/InstallRendering.h"
#include "engine/app/RunWindowed.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTestScene.h"
#include "engine/render/Renderer.h"
#include "tests/support/HiddenWindow.h"
#include "tests/support/ImageProbe.h"
#include "tests/support/XvfbSuite.h"

using namespace engine;
using test_support::PixelAt;
using test_support::PixelAtWindowPoint;
using test_support::Rgb;

namespace {

// The limits are loose so that lighting may shade a colour, but the three tests exclude each
// other: the outline needs green above 150, which red forbids, and a gap of over 50 between green
// and blue, which grey forbids.
bool IsRed(Rgb c) { return c.r > 150 && c.g < 70 && c.b < 70; }
bool IsGrey(Rgb c) { return c.r > 60 && c.r < 235 && std::abs(c.r - c.g) < 20 && std::abs(c.g - c.b) < 20; }
bool IsOutline(Rgb c) { return c.r > 200 && c.g > 150 && c.b < 100; }

::testing::AssertionResult Looks(bool ok, Rgb c, const char* what) {
  // Returning an AssertionResult lets a failed check print the colour that was found, not just
  // "false".
  if (ok) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "expected " << what << ", got " << test_support::ToString(c);
}

class RenderedSceneTest : public test_support::XvfbSuite<> {
 protected:
  void SetUp() override {
    XvfbSuite::SetUp();
    // A skip inside the base SetUp only leaves that function, so this one has to stop by itself.
    if (IsSkipped()) return;
    // The process id and the test name keep test runs side by side out of each other's folders.
    dir_ =
        std::filesystem::path(::testing::TempDir()) / ("vm-render-" + std::to_string(getpid()) + "-" +
                                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Files left by an earlier run would upset a test that counts what is in the folder.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }

  // A red unit cube 3 units before the camera, a large grey wall behind it, a sun.
  MeshRenderer& BuildCubeBeforeWall() {
    Scene& s = engine.scene();
    SceneBatch batch(s);
    GameObject& wall = s.Create("Wall");
    // The wall is 0.2 thick, so its front is at z = 2.9, well behind the cube, whose front is at z
    // = -0.5.
    wall.transform().SetPosition({0, 0, 3});
    wall.AddComponent<MeshRenderer>(std::make_shared<Mesh>(MeshBuilder::Box({30, 20, 0.2f})),
                                    std::make_shared<Material>(Color(0.5f, 0.5f, 0.5f)));
    GameObject& cube = s.Create("Cube");
    auto& cubeRenderer = cube.AddComponent<MeshRenderer>(std::make_shared<Mesh>(MeshBuilder::Box()),
                                                         std::make_shared<Material>(Color(1, 0, 0)));
    GameObject& cam = s.Create("Camera");
    cam.tag = "MainCamera";
    cam.transform().SetPosition({0, 0, -3});
    cam.AddComponent<Camera>();
    GameObject& sun = s.Create("Sun");
    sun.transform().SetEulerAngles({50, -30, 0});
    sun.AddComponent<Light>();
    // Callers get the cube's renderer, the part of the scene they change: its layer, mesh,
    // material or transform.
    return cubeRenderer;
  }

  WindowOptions Options(const std::string& shot, long frames = 3) {
    WindowOptions o = test_support::HiddenWindow(kWidth, kHeight, frames);
    o.screenshotPath = (dir_ / shot).string();
    // Screenshots taken by key go below this folder too, apart from the one named in
    // screenshotPath.
    o.dataDir = dir_.string();
    return o;
  }

  // Runs the window loop for the given number of frames and loads the picture it saved. The engine
  // outlives the run, so a test can shoot, change the scene or the UI list, and shoot again, and
  // can read the renderer's statistics afterwards.
  Image Shoot(const std::string& name, long frames = 3) {
    const WindowOptions o = Options(name, frames);
    // EXPECT and not ASSERT, because gtest's fatal assertions need a function that returns void.
    EXPECT_EQ(RunWindowed(engine, o), kExitOk);
    Image img;
    EXPECT_TRUE(test_support::LoadShot(o.screenshotPath, img));
    EXPECT_EQ(img.width, kWidth);
    EXPECT_EQ(img.height, kHeight);
    return img;
  }

  // The first column right of the centre that is no longer the cube's red.
  static int RightEdgeOfCube(const Image& img) {
    // Scans the middle row only. If red reaches the border the result is the picture's width,
    // which a caller must rule out before it reads the pixel beside the edge.
    const int y = img.height / 2;
    for (int x = img.width / 2; x < img.width; ++x)
      if (!IsRed(PixelAt(img, x, y))) return x;
    return img.width;
  }

  static constexpr int kWidth = 320, kHeight = 240;
  std::filesystem::path dir_;
  Engine engine{EngineConfig{7, false}};
  // Declared after engine, which it needs when it is initialised. The false asks for a renderer
  // that really draws, unlike the headless one.
  Renderer& renderer = InstallRendering(engine, false);
};

}  // namespace

TEST_F(RenderedSceneTest, RedCubeBeforeGreyWallAndOutlineOnLayer21) {
  MeshRenderer& cube = BuildCubeBeforeWall();
  const Image plain = Shoot("plain.png");
  const Rgb centre = PixelAt(plain, kWidth / 2, kHeight / 2), corner = PixelAt(plain, 6, 6);
  EXPECT_TRUE(Looks(IsRed(centre), centre, "the red cube in the middle"));
  EXPECT_TRUE(Looks(IsGrey(corner), corner, "the grey wall at the edge"));
  const int edge = RightEdgeOfCube(plain);
  // The edge must lie between columns 171 and 299. That proves the cube has a sensible size and
  // keeps edge + 1 inside the picture.
  ASSERT_GT(edge, kWidth / 2 + 10);
  ASSERT_LT(edge, kWidth - 20);
  const Rgb beside = PixelAt(plain, edge + 1, kHeight / 2);
  EXPECT_TRUE(Looks(IsGrey(beside), beside, "the wall right beside the cube"));
  EXPECT_EQ(renderer.stats().outlineDrawCalls, 0);

  cube.gameObject().SetLayer(Renderer::kOutlineLayer);
  const Image outlined = Shoot("outlined.png");
  // The column comes from the plain picture, where it showed the wall. The outline lies outside
  // the cube's own border, so the same pixel must change from grey to the outline colour.
  const Rgb ring = PixelAt(outlined, edge + 1, kHeight / 2);
  EXPECT_TRUE(Looks(IsOutline(ring), ring, "the outline colour at the cube's border"));
  const Rgb inside = PixelAt(outlined, kWidth / 2, kHeight / 2);
  // The outline may not cover the object it surrounds.
  EXPECT_TRUE(Looks(IsRed(inside), inside, "the cube itself still red"));
  const Rgb far = PixelAt(outlined, 6, 6);
  EXPECT_TRUE(Looks(IsGrey(far), far, "the wall away from the cube"));
  EXPECT_EQ(renderer.stats().outlineDrawCalls, 1);
}

TEST_F(RenderedSceneTest, MirroredObjectsStillShowTheirFront) {
  MeshRenderer& cube = BuildCubeBeforeWall();
  // A one-sided plane facing the camera, mirrored: drawn only if its winding is read the right way round.
  cube.mesh = std::make_shared<Mesh>(MeshBuilder::Plane(1, 1));
  // Turns the plane's upward front towards -Z, where the camera stands. The negative x scale then
  // reverses the winding; if that were ignored, the plane would be dropped as a back face and the
  // grey wall would show in the centre.
  cube.transform().SetRotation(Quaternion::FromToRotation(Vector3::up(), Vector3::back()));
  cube.transform().SetLocalScale({-1, 1, 1});
  const Image img = Shoot("mirrored.png");
  const Rgb centre = PixelAt(img, kWidth / 2, kHeight / 2);
  EXPECT_TRUE(Looks(IsRed(centre), centre, "the mirrored red plane"));
}

TEST_F(RenderedSceneTest, RenderScaleDrawsTheViewSmallerAndScalesItUp) {
  BuildCubeBeforeWall();
  renderer.SetRenderScale(0.5f);
  const Image img = Shoot("half.png");
  // The view is drawn at 160 x 120, while Shoot still insists on a saved picture of 320 x 240. So
  // both the smaller drawing and the scaling up are checked.
  EXPECT_EQ(renderer.stats().sceneWidth, kWidth / 2);
  EXPECT_EQ(renderer.stats().sceneHeight, kHeight / 2);
  const Rgb centre = PixelAt(img, kWidth / 2, kHeight / 2), corner = PixelAt(img, 6, 6);
  EXPECT_TRUE(Looks(IsRed(centre), centre, "the red cube in the middle"));
  EXPECT_TRUE(Looks(IsGrey(corner), corner, "the grey wall at the edge"));
}

TEST_F(RenderedSceneTest, EmissionCountsOnlyWithItsKeywordAndBlendedColoursMix) {
  MeshRenderer& cube = BuildCubeBeforeWall();
  Material& m = cube.material();
  // With a black base colour, any blue in the centre can come from the emission alone.
  m.color = Color::black();
  m.SetColor(Material::kEmissionColor, Color(0, 0, 1, 1));
  const Image dark = Shoot("dark.png");
  const Rgb d = PixelAt(dark, kWidth / 2, kHeight / 2);
  EXPECT_TRUE(Looks(d.r < 20 && d.g < 20 && d.b < 20, d, "black without the emission keyword"));

  // m still refers to the cube's own material, so the change reaches the next shot without
  // fetching it again.
  m.EnableKeyword(Material::kEmissionKeyword);
  const Image glow = Shoot("glow.png");
  const Rgb g = PixelAt(glow, kWidth / 2, kHeight / 2);
  EXPECT_TRUE(Looks(g.b > 230 && g.r < 30, g, "blue emission"));

  // A half-transparent white pane before the glowing cube: a mix of both.
  GameObject& pane = engine.scene().Create("Pane");
  // Between the camera at z = -3 and the cube's front at z = -0.5, so the pane has to blend over
  // the cube.
  pane.transform().SetPosition({0, 0, -1.5f});
  pane.AddComponent<MeshRenderer>(std::make_shared<Mesh>(MeshBuilder::Box({4, 4, 0.05f})),
                                  std::make_shared<Material>(Color(1, 1, 1, 0.5f)));
  const Image mixed = Shoot("mixed.png");
  const Rgb x = PixelAt(mixed, kWidth / 2, kHeight / 2);
  // Half white over pure blue is about (128, 128, 255) before lighting. Red above 60 proves that
  // the pane was drawn, red below 200 that it is not opaque, and the strong blue that the cube
  // shines through.
  EXPECT_TRUE(Looks(x.b > 150 && x.r > 60 && x.r < 200, x, "white over blue"));
}

TEST_F(RenderedSceneTest, UiQuadsDrawOnTopWithTexturesClipAndReupload) {
  BuildCubeBeforeWall();
  DrawList2D& ui = engine.services().Get<DrawList2D>();
  Quad2D green;
  green.rect = Rect(10, 10, 40, 30);  // bottom left of the window
  green.color = Color(0, 1, 0);
  ui.Add(green);
  auto picture = std::make_shared<Image>(2, 1);
  // Writes one opaque pixel into the shared picture. It does not call Touch(), so whoever paints
  // does that once when all pixels are set.
  auto paint = [&](int x, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    std::uint8_t* p = picture->pixel(x, 0);
    p[0] = r, p[1] = g, p[2] = b, p[3] = 255;
  };
  paint(0, 255, 0, 0);
  paint(1, 0, 0, 255);
  picture->Touch();
  Quad2D textured;
  // Two pixels over 100 units: red covers x 200 to 250 and blue 250 to 300. The probes at 215 and
  // 285 stay far from the seam, where filtering could mix the two.
  textured.rect = Rect(200, 150, 100, 60);
  textured.image = picture;
  ui.Add(textured);
  Quad2D clipped;
  clipped.rect = Rect(100, 150, 60, 60);
  clipped.color = Color(1, 1, 0);
  // The quad spans x 100 to 160 and the clip ends at 130, so the probe at 110 must be yellow and
  // the one at 150, still inside the quad, must not.
  clipped.clip = Rect(100, 150, 30, 60);  // only the left half shows
  ui.Add(clipped);
  // An alpha picture (as the glyph atlas is) is white with that alpha: solid left, clear right.
  auto coverage = std::make_shared<Image>(2, 1, Image::Format::kAlpha8);
  // One byte per pixel in this format: the tint shows in full at x = 215 and not at all at x =
  // 285.
  coverage->bytes = {255, 0};
  coverage->Touch();
  Quad2D tinted;
  tinted.rect = Rect(200, 60, 100, 60);
  tinted.image = coverage;
  tinted.color = Color(1, 0, 1);
  ui.Add(tinted);

  const Image first = Shoot("ui.png");
  const Rgb g = PixelAtWindowPoint(first, {20, 20}), left = PixelAtWindowPoint(first, {215, 180}),
            right = PixelAtWindowPoint(first, {285, 180});
  EXPECT_TRUE(Looks(g.g > 230 && g.r < 30, g, "the green quad"));
  EXPECT_TRUE(Looks(left.r > 200 && left.b < 80, left, "the texture's red left half"));
  EXPECT_TRUE(Looks(right.b > 200 && right.r < 80, right, "the texture's blue right half"));
  const Rgb in = PixelAtWindowPoint(first, {110, 180}), out = PixelAtWindowPoint(first, {150, 180});
  EXPECT_TRUE(Looks(in.r > 230 && in.g > 230 && in.b < 30, in, "the clipped quad's visible part"));
  EXPECT_TRUE(Looks(!(out.r > 230 && out.g > 230 && out.b < 30), out, "nothing past the clip rectangle"));
  const Rgb solid = PixelAtWindowPoint(first, {215, 90}), clear = PixelAtWindowPoint(first, {285, 90});
  EXPECT_TRUE(Looks(solid.r > 230 && solid.b > 230 && solid.g < 30, solid, "the alpha picture's tint"));
  EXPECT_TRUE(Looks(IsGrey(clear), clear, "the wall through the alpha picture's clear half"));
  // Nothing refills the list between frames here, so the same four quads are drawn in each of
  // them, and again in the second run below.
  EXPECT_EQ(renderer.stats().uiQuads, 4);

  // A changed picture is uploaded again on the next frame that draws it.
  WindowOptions o = Options("ui2.png", 4);
  int frame = 0;
  o.beforeFrame = [&](Engine&) {
    // The first frame still draws the old pixels and the later ones the new, so the change happens
    // in the middle of a run. The counter is local and starts afresh with this run.
    if (++frame == 2) {
      paint(0, 0, 255, 0);
      paint(1, 0, 255, 0);
      // The quad keeps pointing at the same Image, so its address gives no sign of the new pixels;
      // Touch() does.
      picture->Touch();
    }
    return true;
  };
  ASSERT_EQ(RunWindowed(engine, o), kExitOk);
  Image second;
  ASSERT_TRUE(test_support::LoadShot(o.screenshotPath, second));
  // This spot was blue in the first picture, so green here can only come from the repainted
  // pixels.
  const Rgb now = PixelAtWindowPoint(second, {285, 180});
  EXPECT_TRUE(Looks(now.g > 200 && now.b < 80, now, "the repainted green texture"));
}

// Text (an alpha page), pictures and plain quads in turns draw in one call
// while the picture stays the same; a second picture starts another.
TEST_F(RenderedSceneTest, UiTextBetweenPicturesKeepsItsDrawCall) {
  BuildCubeBeforeWall();
  DrawList2D& ui = engine.services().Get<DrawList2D>();
  auto blue = std::make_shared<Image>(1, 1), red = std::make_shared<Image>(1, 1);
  blue->bytes = {0, 0, 255, 255};
  red->bytes = {255, 0, 0, 255};
  auto page = std::make_shared<Image>(1, 1, Image::Format::kAlpha8);
  page->bytes = {255};
  // Adds a 30 x 30 quad at height 100. Its middle is at x + 15 and 115, which is where the probes
  // look: 130 + 15 = 145 for the second blue picture.
  auto add = [&](float x, std::shared_ptr<Image> image, Color c) {
    Quad2D q;
    q.rect = Rect(x, 100, 30, 30);
    q.image = std::move(image);
    q.color = c;
    ui.Add(q);
  };
  add(10, blue, Color::white());
  add(50, page, Color(0, 1, 0));
  // No image at all: a plain quad, which must not break the run either.
  add(90, nullptr, Color(1, 1, 0));
  add(130, blue, Color::white());
  add(170, page, Color(0, 1, 0));
  const Image one = Shoot("one-run.png");
  // Five quads in the order picture, text, plain, picture, text, and still one call. The colours
  // below show that each quad kept its own source.
  EXPECT_EQ(renderer.stats().uiDrawCalls, 1);
  const Rgb b = PixelAtWindowPoint(one, {145, 115}), g = PixelAtWindowPoint(one, {185, 115}),
            y = PixelAtWindowPoint(one, {105, 115});
  EXPECT_TRUE(Looks(b.b > 230 && b.r < 30 && b.g < 30, b, "the blue picture"));
  EXPECT_TRUE(Looks(g.g > 230 && g.r < 30 && g.b < 30, g, "the green text"));
  EXPECT_TRUE(Looks(y.r > 230 && y.g > 230 && y.b < 30, y, "the plain yellow quad"));
  add(210, red, Color::white());
  add(250, page, Color(0, 1, 0));
  const Image two = Shoot("two-runs.png");
  // Only the red picture starts a new call; the text after it joins that one, so seven quads make
  // 2 calls and not 3.
  EXPECT_EQ(renderer.stats().uiDrawCalls, 2);
  const Rgb r = PixelAtWindowPoint(two, {225, 115});
  EXPECT_TRUE(Looks(r.r > 230 && r.g < 30 && r.b < 30, r, "the red picture"));
}

TEST_F(RenderedSceneTest, F12SavesAScreenshotIntoTheDataFolder) {
  BuildCubeBeforeWall();
  WindowOptions o = Options("unused.png", 4);
  // With no path set, the key press is the only thing that asks for a picture.
  o.screenshotPath.clear();
  o.beforeFrame = [](Engine& e) {
    // True for a single frame, so the key goes down once and exactly one file is expected. The
    // remaining frames leave time to handle it.
    if (e.time().frameCount == 1) {
      SDL_Event key{};
      key.type = SDL_KEYDOWN;
      key.key.keysym.scancode = SDL_SCANCODE_F12;
      // SDL copies the event into its queue, so the local variable may go out of scope.
      SDL_PushEvent(&key);
    }
    return true;
  };
  ASSERT_EQ(RunWindowed(engine, o), kExitOk);
  int pngs = 0;
  // Throws if the folder does not exist, which fails the test as well.
  for (const auto& entry : std::filesystem::directory_iterator(dir_ / "screenshots")) {
    Image img;
    EXPECT_TRUE(test_support::LoadShot(entry.path().string(), img));
    EXPECT_TRUE(IsRed(PixelAt(img, kWidth / 2, kHeight / 2)));
    ++pngs;
  }
  EXPECT_EQ(pngs, 1);
}

TEST_F(RenderedSceneTest, TestSceneIsLitShadowedAndBatched) {
  BuildRenderTestScene(engine);
  const Image img = Shoot("scene.png");
  const RenderStats& s = renderer.stats();
  EXPECT_EQ(s.renderers, 17);
  EXPECT_GT(s.visibleRenderers, 10);
  // The six goods share mesh and material: one batch for all of them.
  EXPECT_LT(s.sceneDrawCalls, s.visibleRenderers);
  EXPECT_GT(s.shadowDrawCalls, 0);
  EXPECT_EQ(s.outlineDrawCalls, 1);
  // The floor in the lower middle is lit, not the sky colour.
  const Rgb floor = PixelAt(img, kWidth / 2, kHeight - 8);
  EXPECT_TRUE(Looks(floor.r > 90 && std::abs(floor.r - floor.b) < 60, floor, "the lit floor"));
}
