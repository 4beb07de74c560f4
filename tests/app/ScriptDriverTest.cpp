/*
 * Tests ScriptDriver in two ways: by parsing script text and comparing the commands or the exact
 * error, and by playing scripts against a small engine. A script is parsed first; then BeforeFrame
 * is called ahead of each engine step, runs the commands that are due and ends the loop by
 * returning false. The ScriptRun fixture supplies a scene whose button writes a preference, so a
 * press leaves a trace that a script or a test can read. Some tests call BeforeFrame in a loop of
 * their own, others hand it to RunHeadless.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/HeadlessRunner.h"
#include "app/ScriptDriver.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/ui/Button.h"

namespace {

TEST(ScriptDriver, MistakesNameTheirLine) {
  const struct {
    const char* script;
    const char* error;
  } cases[] = {
      {"wait 1\njump 3\n", "s.txt:2: unknown command 'jump'"},
      {"# comment\n\nwait soon\n", "s.txt:3: 'soon' is not a number of seconds"},
      {"frames -2\n", "s.txt:1: '-2' is out of range: frames takes 0 to 5184000"},
      {"frames 1e30\n", "s.txt:1: '1e30' is out of range: frames takes 0 to 5184000"},
      {"frames 1e400\n", "s.txt:1: '1e400' is out of range: frames takes 0 to 5184000"},
      {"frames 2.5\n", "s.txt:1: '2.5' is not a whole number of frames"},
      {"frames nan\n", "s.txt:1: 'nan' is not a number of frames"},
      {"wait 86400.5\n", "s.txt:1: '86400.5' is out of range: a wait is 0 to 86400 seconds"},
      {"wait -inf\n", "s.txt:1: '-inf' is out of range: a wait is 0 to 86400 seconds"},
      {"axis RotationX 1e300\n", "s.txt:1: '1e300' is out of range: an axis is held at -1 to 1"},
      {"axis Vertical -1.01\n", "s.txt:1: '-1.01' is out of range: an axis is held at -1 to 1"},
      {"key Q sideways\n", "s.txt:1: a key goes down, up or tap, not 'sideways'"},
      {"key NoSuchKey down\n", "s.txt:1: unknown key 'NoSuchKey'"},
      {"press\n", "s.txt:1: 'press' takes 1 argument(s)"},
      {"axis Horizontal left\n", "s.txt:1: 'left' is not a number"},
  };
  for (const auto& c : cases) {
    ScriptDriver driver;
    std::string error;
    EXPECT_FALSE(driver.Parse(c.script, "s.txt", error)) << c.script;
    EXPECT_EQ(error, c.error);
  }
}

TEST(ScriptDriver, NumbersAtTheEndsOfTheirRangesAreTaken) {
  ScriptDriver driver;
  std::string error;
  ASSERT_TRUE(
      driver.Parse("wait 0\nwait 86400\nframes 0\nframes 5184000\naxis RotationX -1\naxis Depth 1\n", "s.txt", error))
      << error;
  EXPECT_EQ(driver.commands().size(), 6u);
  // At 60 frames a second 86400 seconds are 5184000 frames, so the longest wait and the largest
  // frame count last equally long.
  EXPECT_EQ(driver.commands()[3].number, 5184000);
  // Too close to 0 for a double is 0, not out of range.
  for (const char* tiny : {"wait 1e-400\n", "wait -1e-400\n", "frames 1e-400\n", "axis Vertical 1e-999\n"}) {
    ASSERT_TRUE(driver.Parse(tiny, "s.txt", error)) << tiny << error;
    // The negative value may come out as minus zero, which also compares equal to 0.
    EXPECT_EQ(driver.commands()[0].number, 0) << tiny;
  }
}

TEST(ScriptDriver, ErrorsQuoteAtMost80CharactersAndNoRawControlBytes) {
  const std::string longWord(200, 'x');
  // In the first case "jump" and 76 x make up the 80 characters quoted before the dots. The second
  // script gives its length, 9, because its zero byte would otherwise end the string there.
  const struct {
    std::string script;
    std::string error;
  } cases[] = {
      {"jump" + longWord + "\n", "s.txt:1: unknown command 'jump" + std::string(76, 'x') + "...'"},
      {std::string("wait 1\0\x1b\n", 9), "s.txt:1: '1\\0\\x1B' is not a number of seconds"},
      {"key Q \x01\xff\n", "s.txt:1: a key goes down, up or tap, not '\\x01\\xFF'"},
      {"ju\xed\xa0\x80mp 1\n", "s.txt:1: unknown command 'ju\\xED\\xA0\\x80mp'"},
      {"key \xe0\x80\x80 down\n", "s.txt:1: unknown key '\\xE0\\x80\\x80'"},
  };
  for (const auto& c : cases) {
    ScriptDriver driver;
    std::string error;
    EXPECT_FALSE(driver.Parse(c.script, "s.txt", error));
    EXPECT_EQ(error, c.error);
  }
}

TEST(ScriptDriver, ByteOrderMarkIsSkipped) {
  ScriptDriver driver;
  std::string error;
  // The three bytes are the byte order mark in UTF-8. If they were kept, they would become part of
  // the first word and "wait" would be an unknown command.
  ASSERT_TRUE(driver.Parse("\xEF\xBB\xBFwait 1\nquit\n", "s.txt", error)) << error;
  ASSERT_EQ(driver.commands().size(), 2u);
  EXPECT_EQ(driver.commands()[0].verb, "wait");
  // Only at the very start: elsewhere it is not a command.
  EXPECT_FALSE(driver.Parse("wait 1\n\xEF\xBB\xBFquit\n", "s.txt", error));
  // The mark is quoted unescaped, as it is a valid character and no control byte.
  EXPECT_EQ(error, "s.txt:2: unknown command '\xEF\xBB\xBFquit'");
}

TEST(ScriptDriver, AFolderOrAMissingFileIsNoScript) {
  std::string pattern = (std::filesystem::temp_directory_path() / "vm-script-XXXXXX").string();
  const std::filesystem::path dir = mkdtemp(pattern.data());
  std::ofstream(dir / "ok.txt") << "quit\n";
  ScriptDriver driver;
  std::string error;
  // A folder gets a reason of its own, while the missing file below gets the general message.
  EXPECT_FALSE(driver.Load(dir, error));
  EXPECT_EQ(error, dir.string() + ": cannot read the script: it is a folder");
  EXPECT_FALSE(driver.Load(dir / "missing.txt", error));
  EXPECT_EQ(error, (dir / "missing.txt").string() + ": cannot read the script");
  EXPECT_TRUE(driver.Load(dir / "ok.txt", error)) << error;
  std::filesystem::remove_all(dir);
}

TEST(ScriptDriver, FrameBudgetIsTheScriptsLengthAndTenSeconds) {
  ScriptDriver driver;
  std::string error;
  ASSERT_TRUE(driver.Parse("wait 1\nframes 10\npress X\n", "s.txt", error));
  // At 60 frames a second the wait is budgeted with 60 frames and one more, and "frames 10" adds
  // its 10. The grace frames come on top.
  EXPECT_EQ(driver.FrameBudget(), ScriptDriver::kGraceFrames + 1 + (60 + 1) + 10);
}

TEST(ScriptDriver, TypeAndObjectNamesKeepTheWholeLine) {
  struct Case {
    const char* line;
    const char* argument;
  };
  // For type, a single blank separates the command from its text and the rest is kept, trailing
  // blank included: of the two blanks in the second case one remains. For the object names the
  // carriage return goes as well.
  const Case cases[] = {
      {"type Corner Shop 2\n", "Corner Shop 2"},
      {"type  two blanks \n", " two blanks "},
      // A name is the rest of the line without the blanks around it.
      {"look-at Interactive Box\n", "Interactive Box"},
      {"stand-at  shelf_unit/Row1 \r\n", "shelf_unit/Row1"},
  };
  for (const Case& c : cases) {
    ScriptDriver driver;
    std::string error;
    ASSERT_TRUE(driver.Parse(c.line, "s.txt", error)) << error;
    ASSERT_EQ(driver.commands().size(), 1u);
    EXPECT_EQ(driver.commands()[0].args[0], c.argument) << c.line;
  }
  ScriptDriver driver;
  std::string error;
  // Once the blanks are taken off no name is left, and that counts as a missing argument.
  EXPECT_FALSE(driver.Parse("stand-at   \n", "s.txt", error));
  EXPECT_EQ(error, "s.txt:1: 'stand-at' takes 1 argument(s)");
}

// A scene of one button that writes a preference when clicked.
struct ScriptRun : ::testing::Test {
  engine::Engine engine{engine::EngineConfig{1, false}};
  // Shared with the engine, so the test reads the same store that the button writes to and
  // expect-pref checks.
  std::shared_ptr<engine::MemoryPreferences> prefs = std::make_shared<engine::MemoryPreferences>();
  // Points at the component that SetUp adds to the scene; null before that.
  engine::ui::Button* button = nullptr;

  void SetUp() override {
    engine.Provide<engine::Preferences>(prefs);
    engine.Provide<engine::Input>(std::make_shared<engine::Input>());
    auto& o = engine.scene().Create("SaveButton");
    button = &o.AddComponent<engine::ui::Button>();
    button->onClick.AddListener([this] { prefs->SetString("clicked", "yes"); });
  }
  // Runs the script like the launcher does; returns the number of frames.
  int Run(const std::string& text, ScriptDriver& driver) {
    // A parse error only marks the test as failed here, and the loop still runs. The limit of 1000
    // frames ends it for a script that does not finish by itself.
    std::string error;
    EXPECT_TRUE(driver.Parse(text, "s.txt", error)) << error;
    int frames = 0;
    while (driver.BeforeFrame(engine) && frames < 1000) {
      engine.Step(1.0f / 60.0f);
      ++frames;
    }
    return frames;
  }
};

TEST_F(ScriptRun, PressesWaitsAndChecks) {
  ScriptDriver driver;
  const int frames = Run("press SaveButton\nwait 0.5\nexpect-pref clicked yes\naxis Vertical 1\nframes 3\n", driver);
  EXPECT_FALSE(driver.failed()) << driver.error();
  // Half a second is 30 steps of 1/60, and "frames 3" adds three. The press, the check and the
  // axis take no frame of their own.
  EXPECT_EQ(frames, 30 + 3);
  // The axis is still held after the script has ended, since no command set it back.
  EXPECT_FLOAT_EQ(engine.services().Get<engine::Input>().GetAxis("Vertical"), 1.0f);
}

TEST_F(ScriptRun, FailuresStopTheRunAndNameTheLine) {
  // The messages show how far a command got: Bankcard|SaveButton finds its second name and lacks
  // only the camera, while Bankcard|CashHandy finds neither object.
  const struct {
    const char* script;
    const char* error;
  } cases[] = {
      {"wait 0.1\nexpect-pref clicked yes\n", "s.txt:2: the key clicked is missing (expected yes)"},
      {"press NoButton\n", "s.txt:1: no visible button named NoButton"},
      {"look-at SaveButton\n", "s.txt:1: the scene has no camera"},
      {"stand-at SaveButton\n", "s.txt:1: the scene has no player to move"},
      {"stand-at No Such Thing\n", "s.txt:1: no active object named No Such Thing"},
      // Of alternatives the first one shown is taken; none shown fails.
      {"look-at Bankcard|SaveButton\n", "s.txt:1: the scene has no camera"},
      {"look-at Bankcard|CashHandy\n", "s.txt:1: no active object named Bankcard|CashHandy"},
  };
  for (const auto& c : cases) {
    ScriptDriver driver;
    Run(c.script, driver);
    EXPECT_TRUE(driver.failed()) << c.script;
    EXPECT_EQ(driver.error(), c.error);
  }
}

// The headless runner with the script as its only limit, as the launcher runs it.
TEST_F(ScriptRun, HeadlessRunPlaysTheScriptToItsEnd) {
  ScriptDriver driver;
  std::string error;
  ASSERT_TRUE(driver.Parse("frames 5\npress SaveButton\nframes 2\n", "s.txt", error));
  const long frames =
      RunHeadless(engine, {std::nullopt, std::nullopt, [&](engine::Engine& e) { return driver.BeforeFrame(e); }});
  EXPECT_EQ(frames, 5 + 2);
  EXPECT_TRUE(driver.ended());
  EXPECT_FALSE(driver.failed()) << driver.error();
  EXPECT_EQ(prefs->GetString("clicked"), "yes");
}

TEST_F(ScriptRun, ARunThatEndsFirstFailsTheScriptWhereItWas) {
  const struct {
    const char* script;
    long frames;
    const char* error;
  } cases[] = {
      {"frames 10\npress SaveButton\n", 3, "s.txt:1: stopped"},
      {"frames 1\n\npress SaveButton\n", 1, "s.txt:3: stopped"},
  };
  for (const auto& c : cases) {
    ScriptDriver driver;
    std::string error;
    ASSERT_TRUE(driver.Parse(c.script, "s.txt", error));
    RunHeadless(engine, {c.frames, std::nullopt, [&](engine::Engine& e) { return driver.BeforeFrame(e); }});
    EXPECT_FALSE(driver.ended());
    // Reaching the frame limit is not yet a failure of the script. Interrupted makes it one,
    // naming the line the script had reached and adding the text passed in.
    driver.Interrupted("stopped");
    EXPECT_TRUE(driver.failed());
    EXPECT_EQ(driver.error(), c.error);
  }
}

// Under the pause menu the game's clock stands still; a wait counts the
// unscaled time on, as a player's wait does.
TEST_F(ScriptRun, AWaitEndsWhileTheGameClockStandsStill) {
  engine.time().timeScale = 0;
  ScriptDriver driver;
  std::string error;
  ASSERT_TRUE(driver.Parse("wait 0.5\npress SaveButton\n", "s.txt", error));
  // A wait that followed the game's clock would not end at scale 0. The budget bounds the run in
  // that case, and the checks below would then find the script unfinished.
  const long frames = RunHeadless(
      engine, {driver.FrameBudget(), std::nullopt, [&](engine::Engine& e) { return driver.BeforeFrame(e); }});
  EXPECT_EQ(frames, 30);
  EXPECT_TRUE(driver.ended());
  EXPECT_FALSE(driver.failed()) << driver.error();
  EXPECT_EQ(prefs->GetString("clicked"), "yes");
  EXPECT_EQ(engine.time().time, 0);
}

// A run that draws only what is looked at draws the frame after commands ran
// and the frame before the next ones run, and none in between.
TEST_F(ScriptRun, PicturesAreWantedOnEitherSideOfCommands) {
  // 0.11 seconds are 6.6 steps of 1/60, so that wait takes the 7 frames 0 to 6 and the press comes
  // before frame 7. The two frames before the press are drawn, 5 and 6, and likewise 59 and 60 for
  // the wait of 1.01 seconds; a plain frame count needs only the last one, 3.
  const struct {
    const char* script;
    std::vector<int> drawn;
    int frames;
  } cases[] = {
      {"frames 4\npress SaveButton\n", {0, 3}, 4},
      {"wait 0.11\npress SaveButton\nframes 2\n", {0, 5, 6, 7, 8}, 9},
      {"wait 1.01\npress SaveButton\n", {0, 59, 60}, 61},
  };
  for (const auto& c : cases) {
    // A new engine for each case, so that no time or object is carried over. Its button has no
    // listener, because only the frame numbers matter here.
    engine::Engine fresh{engine::EngineConfig{1, false}};
    fresh.Provide<engine::Preferences>(prefs);
    auto& o = fresh.scene().Create("SaveButton");
    o.AddComponent<engine::ui::Button>();
    ScriptDriver driver;
    std::string error;
    ASSERT_TRUE(driver.Parse(c.script, "s.txt", error)) << error;
    std::vector<int> drawn;
    int frame = 0;
    for (; driver.BeforeFrame(fresh) && frame < 100; ++frame) {
      // Asked after BeforeFrame, when the commands of this frame have run, and before the step
      // that would draw it.
      if (driver.PictureWanted(fresh)) drawn.push_back(frame);
      fresh.Step(1.0f / 60.0f);
    }
    EXPECT_EQ(drawn, c.drawn) << c.script;
    EXPECT_EQ(frame, c.frames) << c.script;
    EXPECT_FALSE(driver.failed()) << driver.error();
  }
}

TEST_F(ScriptRun, HiddenButtonCannotBePressed) {
  // The button is still in the scene, but its object is inactive: the press must fail and the
  // listener must not run.
  button->gameObject().SetActive(false);
  ScriptDriver driver;
  Run("press SaveButton\n", driver);
  EXPECT_TRUE(driver.failed());
  EXPECT_FALSE(prefs->HasKey("clicked"));
}

}  // namespace
