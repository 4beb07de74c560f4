/*
 * Checks that a windowed run without a display ends with its own exit code and one line of advice,
 * before a frame has run. The display variables are removed for the length of the test and put
 * back afterwards, and the test runs once per video driver setting.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/app/RunWindowed.h"
#include "engine/core/Engine.h"

using namespace engine;

namespace {

// Sets an environment variable for the scope and puts the old value back.
class EnvOverride {
 public:
  EnvOverride(const char* name, const char* value) : name_(name) {
    // The old value is copied into a string because the pointer from getenv may no longer hold it
    // after setenv or unsetenv.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~EnvOverride() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }
  EnvOverride(const EnvOverride&) = delete;

 private:
  // Only the pointer is kept, so the name must outlive this object, as a string literal does.
  const char* name_;
  std::optional<std::string> old_;
};

}  // namespace

// With no driver named SDL falls back to an off-screen one; that is no display either.
class NoDisplayTest : public ::testing::TestWithParam<const char*> {};

// The null case leaves SDL_VIDEODRIVER unset, so SDL picks a driver itself.
INSTANTIATE_TEST_SUITE_P(Drivers, NoDisplayTest, ::testing::Values("x11", nullptr));

TEST_P(NoDisplayTest, WindowedRunExplainsHowToRunAndReturnsTwo) {
  EnvOverride display("DISPLAY", nullptr);
  EnvOverride wayland("WAYLAND_DISPLAY", nullptr);
  EnvOverride driver("SDL_VIDEODRIVER", GetParam());
  Engine engine{EngineConfig{1, false}};
  WindowOptions options;
  options.frames = 1;
  ::testing::internal::CaptureStderr();
  const int code = RunWindowed(engine, options);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, kExitNoDisplay);
  EXPECT_NE(said.find("--headless"), std::string::npos) << said;
  EXPECT_NE(said.find("xvfb-run"), std::string::npos) << said;
  // The first line break must also be the last character, which rules out a second line.
  EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line: " << said;
  EXPECT_EQ(engine.time().frameCount, 0);
}
