#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class AudioSource;
}

// Background music and the button click, at the stored volumes.
class VornAudio : public engine::Behaviour {
 public:
  engine::AudioSource* MusicBg = nullptr;
  engine::AudioSource* SoundClick = nullptr;
  // A share of the stored music volume (the pause menu plays it quieter).
  float MusicLevel = 1;

  // Plays the music and gives every button of the scene the click.
  void Start() override;
  // Applies the music (times MusicLevel) and sound volumes.
  void LateUpdate() override;

  void Fields(engine::FieldVisitor& f) override;
};
