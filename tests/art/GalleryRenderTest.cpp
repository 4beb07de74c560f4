// Draws the art gallery on a private Xvfb display with Mesa's software
// renderer, from a few viewpoints, and keeps the pictures in the build folder
// (art/gallery_<view>.png) for a look by eye.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "engine/anim/AnimationSystem.h"
#include "engine/app/InstallRendering.h"
#include "engine/app/RunWindowed.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/PngCodec.h"
#include "engine/render/SpriteLibrary.h"
#include "game/art/ArtGallery.h"
#include "tests/render/XvfbServer.h"

using namespace engine;

namespace {

struct View {
  const char* name;
  Vector3 eye;
  Vector3 target;
  float fov;
};

void PrintTo(const View& v, std::ostream* os) { *os << v.name; }

class GalleryRenderTest : public ::testing::TestWithParam<View> {
 protected:
  static void SetUpTestSuite() {
    xvfb_ = new XvfbServer;
    if (!xvfb_->Start(&error_)) {
      delete xvfb_;
      xvfb_ = nullptr;
    }
  }
  static void TearDownTestSuite() {
    delete xvfb_;
    xvfb_ = nullptr;
  }
  static XvfbServer* xvfb_;
  static std::string error_;
};

XvfbServer* GalleryRenderTest::xvfb_ = nullptr;
std::string GalleryRenderTest::error_;

std::filesystem::path OutputDir() {
  const char* bin = std::getenv("VM_BINARY_DIR");
  std::filesystem::path dir =
      bin ? std::filesystem::path(bin) / "art"
          : std::filesystem::path(::testing::TempDir()) / ("vm-art-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace

TEST_P(GalleryRenderTest, DrawsAFullPicture) {
  if (!xvfb_) GTEST_SKIP() << "no virtual display: " << error_;
  const View v = GetParam();
  Engine engine(EngineConfig{3, false});
  InstallRendering(engine, false);
  engine.Provide<AnimationSystem>(std::make_shared<AnimationSystem>());
  game::BuildArtGallery(engine);
  ASSERT_TRUE(engine.services().Get<SpriteLibrary>().Contains("icon_settings"));
  Camera* cam = engine.scene().FindObjectOfType<Camera>();
  ASSERT_NE(cam, nullptr);
  cam->transform().SetPosition(v.eye);
  cam->transform().LookAt(v.target);
  cam->fieldOfView = v.fov;

  WindowOptions o;
  o.width = 1280;
  o.height = 720;
  o.hidden = true;
  o.vsync = false;
  o.frames = 4;
  o.fixedDelta = 1.0f / 60.0f;
  o.screenshotPath = (OutputDir() / (std::string("gallery_") + v.name + ".png")).string();
  ASSERT_EQ(RunWindowed(engine, o), kExitOk);
  Image img;
  std::string error;
  ASSERT_TRUE(PngCodec::Load(o.screenshotPath, img, &error)) << error;
  // A drawn store has many colours; an empty or failed frame has a handful.
  std::set<int> colours;
  for (int y = 0; y < img.height; y += 4)
    for (int x = 0; x < img.width; x += 4) {
      const std::uint8_t* p = img.pixel(x, y);
      colours.insert((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));
    }
  EXPECT_GT(colours.size(), 300u) << o.screenshotPath;
}

INSTANTIATE_TEST_SUITE_P(Views, GalleryRenderTest,
                         ::testing::Values(View{"overview", {-0.6f, 3.6f, 9.8f}, {-0.6f, 1.2f, -1.0f}, 55},
                                           View{"people", {-1.0f, 1.5f, 6.5f}, {-1.0f, 1.0f, 2.0f}, 50},
                                           View{"props", {-3.5f, 2.2f, 1.2f}, {-3.5f, 1.0f, -4.0f}, 60},
                                           View{"boxes", {0.6f, 1.5f, 1.0f}, {0.6f, 0.3f, -0.9f}, 60},
                                           View{"poses", {6.0f, 1.6f, 5.5f}, {1.0f, 0.9f, 2.0f}, 45},
                                           View{"hands", {-2.2f, 1.3f, 4.2f}, {-2.2f, 1.0f, 2.0f}, 50},
                                           View{"face", {-0.2f, 1.6f, 3.8f}, {-0.7f, 1.4f, 1.9f}, 40},
                                           View{"icons", {-1.2f, 3.55f, 2.2f}, {-1.2f, 3.55f, -5.0f}, 45}),
                         [](const ::testing::TestParamInfo<View>& i) { return std::string(i.param.name); });
