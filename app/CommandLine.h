#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The launcher's options. The game itself reads no configuration; these only
// say how to run it.
struct CommandLine {
  bool headless = false;
  std::optional<long> frames;     // stop after this many frames
  std::optional<double> seconds;  // stop after this much game time
  std::uint32_t seed = 12345;
  std::optional<std::filesystem::path> dataDir;
  std::string scene = "0";  // a build index or a scene name
  std::optional<std::filesystem::path> dumpScene;
  std::optional<std::filesystem::path> screenshot;  // PNG of the last frame
  std::optional<std::filesystem::path> script;      // drive the game from a script
  int width = 1280;                                 // window size
  int height = 720;
  bool help = false;
  bool bot = false;             // a bot plays the store (see BotPlayer)
  std::optional<float> markup;  // the bot's prices over the market price
  // "prefs ..." runs the save inspector instead of the game.
  bool prefsCommand = false;
  std::vector<std::string> prefsArgs;

  // Parses the arguments after the program name. False with a one-line reason.
  static bool Parse(const std::vector<std::string>& args, CommandLine& out, std::string& error);
  static const char* Usage();
};
