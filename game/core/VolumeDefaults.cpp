#include "game/core/VolumeDefaults.h"

#include "engine/prefs/Preferences.h"
#include "vornkit/VornBackend.h"

void WriteFirstLaunchVolumes(engine::Preferences& prefs) {
  if (!VornBackend::GetValueFromString(prefs, VornBackend::ModeGameLauncher).empty()) return;
  // The HUD's music button keeps its state as text.
  if (!prefs.HasKey(VornBackend::MusicId)) prefs.SetString(VornBackend::MusicId, "on");
  for (const std::string* key : {&VornBackend::SoundID, &VornBackend::Effectid})
    if (!prefs.HasKey(*key)) prefs.SetFloat(*key, 1);
}
