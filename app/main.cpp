#include <algorithm>
#include <charconv>
#include <chrono>
#include <climits>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "app/BotPlayer.h"
#include "app/CommandLine.h"
#include "app/FrameCost.h"
#include "app/GameSetup.h"
#include "app/GameTimeLimit.h"
#include "app/HeadlessRunner.h"
#include "app/ScriptDriver.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/app/RunWindowed.h"
#include "engine/core/Engine.h"
#include "engine/core/InputExcerpt.h"
#include "engine/core/SceneDump.h"
#include "engine/prefs/OpenPreferences.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/PrefsTool.h"
#include "game/core/VornRef.h"

namespace {

int UsageError(const std::string& why) {
  std::fprintf(stderr, "vornmart: %s (see --help)\n", why.c_str());
  return 2;
}

bool DumpScene(engine::Engine& engine, const std::filesystem::path& file) {
  // A headless run writes poses only for their readers; the dump reads them all.
  if (auto* animation = engine.services().Find<engine::AnimationSystem>()) animation->WriteAllPoses(engine);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << engine::DumpSceneJson(engine.scene()) << '\n';
  out.close();
  if (!out) std::fprintf(stderr, "vornmart: cannot write the scene dump %s\n", file.c_str());
  return static_cast<bool>(out);
}

// A build index, or a scene's name; -1 when neither.
int ResolveScene(const engine::SceneManager& scenes, const std::string& arg) {
  int index = -1;
  const auto [end, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), index);
  // The number must take up the whole argument: "2" is an index, while "2nd", an empty text or a
  // number too large for an int is looked up as a name.
  if (ec == std::errc() && end == arg.data() + arg.size()) return scenes.IsValid(index) ? index : -1;
  return scenes.IndexOf(arg);
}

void PrintHelp(const engine::SceneManager& scenes) {
  std::puts(CommandLine::Usage());
  std::puts("\nScenes:");
  // The numbers printed are the indices that ResolveScene accepts.
  for (int i = 0; i < scenes.sceneCount(); ++i) std::printf("  %d  %s\n", i, scenes.NameOf(i).c_str());
}

// The frame limit of a run: the command line's, and for a scripted run the
// script's own budget, so that a script stuck in a wait cannot hang a check.
std::optional<long> FrameLimit(const CommandLine& options, const ScriptDriver& script) {
  // Without a script an empty limit stays empty, so the run has no frame limit.
  if (!options.script) return options.frames;
  // With a budget of 900 frames, a limit of 300 gives 300, while 2000 or none gives 900.
  return std::min(options.frames.value_or(script.FrameBudget()), script.FrameBudget());
}

// Runs the scene until a limit, the end of the script, a rule the bot found
// broken or a quit; the exit code.
int Play(engine::Engine& engine, const CommandLine& options, const std::filesystem::path& dataDir, ScriptDriver& script,
         const BotPlayer* bot, FrameCost& cost) {
  std::function<bool(engine::Engine&)> beforeFrame;
  if (options.script) beforeFrame = [&script](engine::Engine& e) { return script.BeforeFrame(e); };
  if (bot)
    beforeFrame = [bot, &cost](engine::Engine& e) {
      cost.BeforeFrame(e.time().frameCount);
      return bot->broken.empty();
    };
  const std::optional<long> frames = FrameLimit(options, script);
  if (options.headless) {
    RunHeadless(engine, {frames, options.seconds, beforeFrame});
    if (options.screenshot && !engine::TakeScreenshot(engine, options.screenshot->string())) return 1;
    return 0;
  }
  engine::WindowOptions window;
  window.width = options.width;
  window.height = options.height;
  window.frames = frames.value_or(0);
  window.seconds = static_cast<float>(options.seconds.value_or(0));
  window.screenshotPath = options.screenshot ? options.screenshot->string() : std::string();
  window.dataDir = dataDir.string();
  // Scripted runs are reproducible: every frame is one 60th of a second.
  if (options.script || bot) window.fixedDelta = 1.0f / 60.0f;
  window.beforeFrame = beforeFrame;
  // Nobody watches a script frame by frame: it draws the frames it looks at.
  if (options.script) window.drawFrame = [&script](engine::Engine& e) { return script.PictureWanted(e); };
  return engine::RunWindowed(engine, window);
}

// A script that the run left unfinished did not pass: its later checks never ran.
void EndScript(ScriptDriver& script, engine::Engine& engine) {
  const long frames = engine.time().frameCount;
  if (frames >= script.FrameBudget())
    script.Interrupted("the script had not ended after " + std::to_string(frames) +
                       " frames, ten seconds past its own length");
  else
    script.Interrupted("the run ended after " + std::to_string(frames) + " frames, before the script did");
}

// The bot's summary line; false when it found a rule of the world broken.
bool ReportBot(engine::Engine& engine, const BotPlayer& bot, double wallSeconds, const FrameCost& cost) {
  const auto& prefs = engine.services().Get<engine::Preferences>();
  const double fps = wallSeconds > 0 ? static_cast<double>(engine.time().frameCount) / wallSeconds : 0;
  std::printf(
      "%s\n",
      bot.tally.Summary(prefs.GetFloat(VornRef::CashValue), BotPlayer::StoreLevel(prefs), fps, BotTally::PeakRssMb())
          .append(bot.balance.Fields(engine, bot.tally.sales))
          .c_str());
  if (const std::string frameCost = cost.Summary(); !frameCost.empty()) std::printf("%s\n", frameCost.c_str());
  std::fflush(stdout);
  if (bot.broken.empty()) return true;
  std::fprintf(stderr, "vornmart: the bot found a rule broken after %.0f s of game time: %s\n", engine.time().time,
               bot.broken.c_str());
  return false;
}

// The save's last word: what could not be written is lost when the game ends.
bool SaveIsWritten(engine::Engine& engine, const std::filesystem::path& dataDir) {
  auto* prefs = engine.services().Find<engine::Preferences>();
  // With no preferences there is nothing to lose, which counts as written.
  if (!prefs) return true;
  // Must come before the status is read, so that the status covers the changes still pending.
  prefs->Flush();
  const engine::PrefWriteStatus status = prefs->WriteStatus();
  if (!status.failing()) return true;
  std::fprintf(stderr, "vornmart: the save in %s could not be written (%s); the changes to %zu key(s) are lost\n",
               dataDir.c_str(), status.reason.c_str(), status.unsavedKeys);
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  CommandLine options;
  std::string error;
  if (!CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc), options, error)) return UsageError(error);
  const std::filesystem::path dataDir = options.dataDir.value_or(engine::DefaultDataDir());
  if (options.prefsCommand) return engine::RunPrefsTool(dataDir, options.prefsArgs, std::cout, std::cerr);

  engine::Engine engine(engine::EngineConfig{options.seed, true});
  RegisterScenes(engine.scenes());
  if (options.help) {
    PrintHelp(engine.scenes());
    return 0;
  }
  // The bot plays the store itself, from its first frame.
  const int scene = ResolveScene(engine.scenes(), options.bot ? "Game" : options.scene);
  if (scene < 0) return UsageError("there is no scene \"" + InputExcerpt(options.scene) + "\"");
  if (!options.headless && !engine::CheckDisplay()) return 2;
  ScriptDriver script;
  if (options.script && !script.Load(*options.script, error)) return UsageError(error);
  if (!InstallServices(engine, dataDir, options.headless, error)) {
    std::fprintf(stderr, "vornmart: %s\n", error.c_str());
    return 1;
  }
  engine.scenes().LoadNow(engine, scene);
  BotPlayer* bot = options.bot ? &engine.scene().Create("Bot").AddComponent<BotPlayer>() : nullptr;
  if (bot && options.markup) bot->balance.markup = *options.markup;
  if (options.headless) {
    const bool limited = options.frames || options.seconds || options.script || options.bot;
    std::printf("VornMart: scene %d (%s) runs headless%s; save in %s\n", scene, engine.scenes().NameOf(scene).c_str(),
                limited ? "" : " until Ctrl-C", dataDir.c_str());
    std::fflush(stdout);
  }

  // The bot's run tells what its first and last ten minutes cost a frame.
  long runFrames = options.frames.value_or(0);
  if (options.seconds) runFrames = std::min(runFrames > 0 ? runFrames : LONG_MAX, FramesFor(*options.seconds));
  FrameCost cost(runFrames, 10 * 60 * kFramesPerSecond);
  const auto started = std::chrono::steady_clock::now();
  int code = Play(engine, options, dataDir, script, bot, cost);
  cost.Finish(engine.time().frameCount);  // the last window ends with the last frame, before any report
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  if (bot && !ReportBot(engine, *bot, wall, cost)) code = 1;
  if (options.script && !script.ended()) EndScript(script, engine);
  if (script.failed()) {
    std::fprintf(stderr, "vornmart: %s\n", script.error().c_str());
    code = 1;
  }
  if (options.dumpScene && !DumpScene(engine, *options.dumpScene)) code = 1;
  if (!SaveIsWritten(engine, dataDir)) code = 1;
  return code;
}
