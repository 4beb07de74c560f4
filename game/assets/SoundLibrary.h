#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {
class AudioSource;
class Engine;
class Transform;
}  // namespace engine

namespace game {

// The game's sounds, synthesised in code: 44.1 kHz mono, peaks at -6 dBFS
// (the music and the steady scanner beep lower), every one the same on every run. A clip is
// shared once asked for; its length is known at once and its samples are made only when
// something reads them: the audio service's worker, when there is a device to hear them.
class SoundLibrary {
 public:
  // The engine's one library, made on first use.
  static SoundLibrary& Of(engine::Engine& engine);
  // A new scene object `object` under parent with a source playing clip; an
  // unknown clip leaves the source silent and logs an error. The audio
  // service is asked to make the clip ahead of its first play.
  static engine::AudioSource& CreateSource(engine::Engine& engine, const std::string& object, engine::Transform* parent,
                                           std::string_view clip, bool loop = false);

  // Every clip name, in a fixed order.
  static const std::vector<std::string>& Names();
  // Which clip the scene's named sound objects play.
  static const std::vector<std::pair<std::string, std::string>>& SoundObjects();

  // The clip, deferred, or null for an unknown name.
  std::shared_ptr<const engine::AudioClip> Get(std::string_view name);
  // Synthesises one clip without caching it; throws std::invalid_argument for an unknown name.
  static engine::AudioClip Make(std::string_view name);

 private:
  std::map<std::string, std::shared_ptr<const engine::AudioClip>, std::less<>> cache_;
};

}  // namespace game
