#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

// Drives the game like a player from a text file, one command a line:
//   wait SECONDS | frames N | axis NAME VALUE | key NAME down|up|tap
//   look-at OBJECT | press BUTTON | focus FIELD | type TEXT | screenshot FILE
//   expect-pref KEY VALUE | quit
// Blank lines and lines starting with # are skipped. It is the tool of the
// end-to-end tests and of anyone checking a build by hand.
class ScriptDriver {
 public:
  struct Command {
    int line = 0;
    std::string verb;
    std::vector<std::string> args;  // "type" keeps the rest of the line as one argument
  };

  // Reads and checks the whole script first, so a typo fails before the game runs.
  // False with "FILE:LINE: reason" in error.
  bool Load(const std::filesystem::path& file, std::string& error);
  bool Parse(const std::string& text, const std::string& sourceName, std::string& error);

  // Called before every frame; false once the script has ended (done, quit or failed).
  bool BeforeFrame(engine::Engine& engine);
  bool failed() const { return failed_; }
  const std::string& error() const { return error_; }
  bool finished() const { return next_ >= commands_.size(); }
  const std::vector<Command>& commands() const { return commands_; }

 private:
  // Runs one command; false when it has to wait for frames before the next one.
  bool Run(engine::Engine& engine, const Command& c);
  bool Fail(const Command& c, const std::string& why);
  bool LookAt(engine::Engine& engine, const Command& c);
  bool Press(engine::Engine& engine, const Command& c);
  bool Focus(engine::Engine& engine, const Command& c);
  bool ExpectPref(engine::Engine& engine, const Command& c);

  std::string source_;
  std::vector<Command> commands_;
  std::size_t next_ = 0;
  long waitFrames_ = 0;
  double waitUntil_ = -1;
  std::vector<std::string> tappedKeys_;
  bool failed_ = false;
  bool quit_ = false;
  std::string error_;
};
