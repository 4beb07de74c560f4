#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

// Drives the game like a player from a text file, one command a line:
//   wait SECONDS | frames N | axis NAME VALUE | key NAME down|up|tap
//   look-at OBJECT | stand-at OBJECT | press BUTTON | focus FIELD | type TEXT
//   screenshot FILE | expect-pref KEY VALUE | quit
// Blank lines and lines starting with # are skipped, and so is a UTF-8 byte
// order mark. Numbers are checked when the script is read: a wait is 0 to
// 86400 seconds, frames a whole 0 to 5184000, an axis -1 to 1. A wait counts
// unscaled time, which runs on under the pause menu. It is the tool
// of the end-to-end tests and of anyone checking a build by hand.
class ScriptDriver {
 public:
  struct Command {
    int line = 0;
    std::string verb;
    std::vector<std::string> args;  // type, look-at and stand-at keep the rest of the line as one argument
    double number = 0;              // the number of wait, frames and axis
  };

  // Reads and checks the whole script first, so a typo fails before the game runs.
  // False with "FILE:LINE: reason" (or "FILE: reason") in error.
  bool Load(const std::filesystem::path& file, std::string& error);
  bool Parse(const std::string& text, const std::string& sourceName, std::string& error);

  // Called before every frame; false once the script has ended (done, quit or failed).
  bool BeforeFrame(engine::Engine& engine);
  // Whether the frame about to be stepped is one a run that draws only what
  // is looked at must draw: the frame after commands ran and the frame before
  // the next ones run (a screenshot saves the frame before it; a run's last
  // picture is the one before the script's end).
  bool PictureWanted(const engine::Engine& engine) const;
  bool failed() const { return failed_; }
  const std::string& error() const { return error_; }
  // Whether the script has run to its end: its quit, or its last command with
  // the frames it waits for; or it failed.
  bool ended() const { return failed_ || quit_ || (next_ >= commands_.size() && !waiting()); }
  // The run stopped before the script ended: that fails the script, at the
  // line it had reached, for the reason given.
  void Interrupted(const std::string& why);
  // The most frames the script can take at 60 a second, plus ten seconds of
  // grace. A scripted run stops there, whatever the game does.
  long FrameBudget() const;
  static constexpr long kGraceFrames = 600;
  const std::vector<Command>& commands() const { return commands_; }

 private:
  // Runs one command; false when it has to wait for frames before the next one.
  bool Run(engine::Engine& engine, const Command& c);
  bool waiting() const { return waitFrames_ > 0 || waitUntil_ >= 0; }
  bool Fail(const Command& c, const std::string& why);
  bool LookAt(engine::Engine& engine, const Command& c);
  // Puts the player kStandDistance from the object, on the side the player
  // is on, and looks at it: a script's shortcut across the store.
  bool StandAt(engine::Engine& engine, const Command& c);
  static constexpr float kStandDistance = 2.0f;
  bool Press(engine::Engine& engine, const Command& c);
  bool Focus(engine::Engine& engine, const Command& c);
  bool ExpectPref(engine::Engine& engine, const Command& c);

  std::string source_;
  std::vector<Command> commands_;
  std::size_t next_ = 0;
  long waitFrames_ = 0;
  double waitUntil_ = -1;
  std::vector<std::string> tappedKeys_;
  bool ranCommands_ = false;  // in the last BeforeFrame
  bool failed_ = false;
  bool quit_ = false;
  std::string error_;
};
