// The settings and scene statics of VornBackend: volumes, the on/off icon and
// scene loading by build index.

#include "engine/core/Engine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "vornkit/VornBackend.h"

using Vornkit::Enum::SceneLoadMode;
using Vornkit::Enum::VolumeMode;

namespace {

const std::string* KeyOf(VolumeMode mode) {
  switch (mode) {
    case VolumeMode::music:
      return &VornBackend::MusicId;
    case VolumeMode::sound:
      return &VornBackend::SoundID;
    case VolumeMode::effect:
      return &VornBackend::Effectid;
  }
  return nullptr;
}

}  // namespace

float VornBackend::GetVolume(const engine::Preferences& store, VolumeMode Mode) {
  const std::string* key = KeyOf(Mode);
  if (!key) return 0;
  // The HUD's music button keeps "on" or "off" as text under the music key;
  // read as a number that text would mean silence for ever, so it counts as 1 or 0.
  if (store.Kind(*key) == engine::PrefKind::Text) {
    const std::string text = store.GetString(*key);
    if (text == "on") return 1;
    if (text == "off") return 0;
  }
  return store.GetFloat(*key);
}

void VornBackend::SetVolume(engine::Preferences& store, float Value, VolumeMode Mode) {
  if (const std::string* key = KeyOf(Mode)) store.SetFloat(*key, Value);
}

void VornBackend::ChangeSpriteModeFromFloat(const engine::Sprite& Active, const engine::Sprite& Inactive,
                                            engine::ui::Image& Manager, float Value) {
  if (Value == 0)
    Manager.SetSprite(&Inactive);
  else if (Value == 1)
    Manager.SetSprite(&Active);
}

void VornBackend::LoadSceneMode(engine::Engine& engine, SceneLoadMode Mode, int Value) {
  engine::SceneManager& scenes = engine.scenes();
  const int active = scenes.activeSceneIndex();
  int index = 0;
  switch (Mode) {
    case SceneLoadMode::next:
      index = active + 1;
      break;
    case SceneLoadMode::back:
      index = active - 1;
      break;
    case SceneLoadMode::target:
      index = Value;
      break;
    case SceneLoadMode::refesh:
      index = active;
      break;
    default:
      return;
  }
  // An index outside the build is reported by the scene manager.
  scenes.LoadScene(engine, index);
}
