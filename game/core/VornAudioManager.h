#pragma once

#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
class AudioSource;
}

// Sets of interchangeable sound cues, one of a set played at random, and the
// click that every button of the scene makes.
class VornAudioManager : public engine::Behaviour {
 public:
  std::vector<engine::AudioSource*> SoundCash;
  std::vector<engine::AudioSource*> SoundEarn;
  std::vector<engine::AudioSource*> SoundItemPut;
  std::vector<engine::AudioSource*> SoundBigBox;
  engine::AudioSource* ClickSound = nullptr;

  // Gives every button of the scene, inactive ones included, the click.
  void Start() override;

  // Plays one source of SD drawn uniformly; an empty set plays nothing.
  void SoundPlay(const std::vector<engine::AudioSource*>& SD);
  void StartCash() { SoundPlay(SoundCash); }
  void EarnCash() { SoundPlay(SoundEarn); }
  void StartItemPut() { SoundPlay(SoundItemPut); }
  void StartBigBox() { SoundPlay(SoundBigBox); }
  // The click, for handlers that play it themselves.
  void PlayClick();

  void Fields(engine::FieldVisitor& f) override;
};
