#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameSetup.h"
#include "app/HeadlessRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneDump.h"
#include "engine/prefs/OpenPreferences.h"
#include "engine/prefs/PrefsTool.h"

namespace {

int UsageError(const std::string& why) {
  std::fprintf(stderr, "vornmart: %s (see --help)\n", why.c_str());
  return 2;
}

bool DumpScene(engine::Engine& engine, const std::filesystem::path& file) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << engine::DumpSceneJson(engine.scene()) << '\n';
  out.close();
  if (!out) std::fprintf(stderr, "vornmart: cannot write the scene dump %s\n", file.c_str());
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  CommandLine options;
  std::string error;
  if (!CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc), options, error)) return UsageError(error);
  if (options.help) {
    std::puts(CommandLine::Usage());
    return 0;
  }
  const std::filesystem::path dataDir = options.dataDir.value_or(engine::DefaultDataDir());
  if (options.prefsCommand) return engine::RunPrefsTool(dataDir, options.prefsArgs, std::cout, std::cerr);

  engine::Engine engine(engine::EngineConfig{options.seed, true});
  RegisterScenes(engine.scenes());
  if (!engine.scenes().IsValid(options.scene))
    return UsageError("there is no scene with build index " + std::to_string(options.scene));
  if (!InstallServices(engine, dataDir, error)) {
    std::fprintf(stderr, "vornmart: %s\n", error.c_str());
    return 1;
  }
  engine.scenes().LoadNow(engine, options.scene);

  // The windowed runner goes here, next to the headless one; until it exists every run is headless.
  const bool limited = options.frames || options.seconds;
  std::printf("VornMart: scene %d (%s) runs headless%s%s; save in %s\n", options.scene,
              engine.scenes().NameOf(options.scene).c_str(), options.headless ? "" : " (no window yet)",
              limited ? "" : " until Ctrl-C", dataDir.c_str());
  std::fflush(stdout);
  RunHeadless(engine, {options.frames, options.seconds});

  if (options.dumpScene && !DumpScene(engine, *options.dumpScene)) return 1;
  return 0;
}
