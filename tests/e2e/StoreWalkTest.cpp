#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "engine/render/Image.h"
#include "engine/render/PngCodec.h"
#include "tests/render/XvfbServer.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The real game in a window on a private display, driven by a script, the
// way a player would: from the entrance to the ordering computer.
class StoreWalk : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* bin = std::getenv("VM_BINARY_DIR");
    ASSERT_NE(bin, nullptr) << "VM_BINARY_DIR is not set";
    game_ = fs::path(bin) / "vornmart";
    root_ = fs::temp_directory_path() / ("vornmart-e2e-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_);
    std::string error;
    if (!xvfb_.Start(&error)) GTEST_SKIP() << "no virtual display: " << error;
  }
  void TearDown() override { fs::remove_all(root_); }

  int Run(const std::string& script, const std::string& extra) {
    const fs::path file = root_ / "walk.txt";
    std::ofstream(file) << script;
    const std::string cmd = game_.string() + " --scene Game --data-dir " + (root_ / "data").string() + " --script " +
                            file.string() + " " + extra + " > " + (root_ / "log.txt").string() + " 2>&1";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  XvfbServer xvfb_;
  fs::path game_, root_;
};

TEST_F(StoreWalk, FromTheEntranceToTheComputer) {
  const fs::path shot = root_ / "computer.png";
  const fs::path dump = root_ / "scene.json";
  const std::string script =
      // First launch: the tutorial's second page and a house advert come up after 2 s.
      "wait 2.5\n"
      "press BtnClose\n"
      "press Tutorial1Next\n"
      "press Tutorial2Close\n"
      "look-at InteractComputer\n"
      "axis Vertical 1\n"
      "wait 2\n"
      "axis Vertical 0\n"
      "look-at InteractComputer\n"
      "frames 3\n"
      "press BtnInteract\n"
      "wait 0.5\n"
      "screenshot " + shot.string() + "\n"
      "expect-pref VornLauncher done\n"
      "quit\n";
  const int code = Run(script, "--dump-scene " + dump.string());
  ASSERT_EQ(code, 0) << ReadFile(root_ / "log.txt");
  EXPECT_NE(ReadFile(root_ / "log.txt").find("打开电脑"), std::string::npos);

  // The computer screen is open.
  const std::string json = ReadFile(dump);
  const auto panel = json.find("\"name\":\"PanelComputer\"");
  ASSERT_NE(panel, std::string::npos);
  EXPECT_EQ(json.compare(json.find("\"active\":", panel), 14, "\"active\":true,"), 0);

  // The picture is a real frame, not a blank one.
  engine::Image image;
  std::string error;
  ASSERT_TRUE(engine::PngCodec::Load(shot.string(), image, &error)) << error;
  std::set<std::uint32_t> colours;
  for (int y = 0; y < image.height; y += 4)
    for (int x = 0; x < image.width; x += 4) {
      const std::uint8_t* p = image.pixel(x, y);
      colours.insert(static_cast<std::uint32_t>(p[0] >> 3) << 10 | static_cast<std::uint32_t>(p[1] >> 3) << 5 |
                     static_cast<std::uint32_t>(p[2] >> 3));
    }
  EXPECT_GT(colours.size(), 50u);  // a blank or cleared frame has a handful
}

}  // namespace
