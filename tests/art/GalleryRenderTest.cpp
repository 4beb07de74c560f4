// Draws the art gallery on a private Xvfb display with Mesa's software
// renderer, from a few viewpoints, and keeps the pictures in the build folder
// (art/gallery_<view>.png) for a look by eye.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/anim/AnimationSystem.h"
#include "engine/app/InstallRendering.h"
#include "engine/app/RunWindowed.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteLibrary.h"
#include "game/art/ArtGallery.h"
#include "tests/support/HiddenWindow.h"
#include "tests/support/ImageProbe.h"
#include "tests/support/XvfbSuite.h"

using namespace engine;

namespace {

// One viewpoint: where the camera stands, the point it looks at and its field of view. The name
// goes into the picture's file name and the test's name, so it must be unique and hold only
// letters, digits and underscores.
struct View {
  const char* name;
  Vector3 eye;
  Vector3 target;
  float fov;
};

// GoogleTest finds this function by the argument's type and prints the name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const View& v, std::ostream* os) { *os << v.name; }

class GalleryRenderTest : public test_support::XvfbSuite<::testing::TestWithParam<View>> {};

// Without VM_BINARY_DIR the pictures go to the temp folder, under a name with the process id, so
// that runs at the same time do not overwrite each other's.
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
  const View v = GetParam();
  Engine engine(EngineConfig{3, false});
  InstallRendering(engine, false);
  engine.Provide<AnimationSystem>(std::make_shared<AnimationSystem>());
  game::BuildArtGallery(engine);
  ASSERT_TRUE(engine.services().Get<SpriteLibrary>().Contains("icon_settings"));
  Camera* cam = engine.scene().FindObjectOfType<Camera>();
  ASSERT_NE(cam, nullptr);
  // LookAt turns the camera from where it stands, so the position has to be set first.
  cam->transform().SetPosition(v.eye);
  cam->transform().LookAt(v.target);
  cam->fieldOfView = v.fov;

  WindowOptions o = test_support::HiddenWindow(1280, 720, 4);
  o.screenshotPath = (OutputDir() / (std::string("gallery_") + v.name + ".png")).string();
  // The picture is written during this run and can be loaded only afterwards. Checking the exit
  // code first keeps a failed run from being reported as a bad picture.
  ASSERT_EQ(RunWindowed(engine, o), kExitOk);
  Image img;
  ASSERT_TRUE(test_support::LoadShot(o.screenshotPath, img));
  // A drawn store has many colours; an empty or failed frame has a handful.
  EXPECT_GT(test_support::CountColours(img), 300u) << o.screenshotPath;
}

// Each view is a test of its own with a new engine, so one bad picture does not stop the others.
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
