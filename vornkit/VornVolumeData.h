#pragma once

#include "engine/core/Behaviour.h"
#include "engine/render/Sprite.h"
#include "vornkit/VornEnums.h"

namespace engine::ui {
class Image;
}

// A volume toggle: a button that flips the stored volume of its mode between
// 0 and 1 and shows the on or off icon on the image of its first child.
class VornVolumeData : public engine::Behaviour {
 public:
  engine::Sprite ActiveIcon;
  engine::Sprite InactiveIcon;
  Vornkit::Enum::VolumeMode Mode = Vornkit::Enum::VolumeMode::music;
  float ModeTake = 0;  // the state the toggle believes, 0 or 1

  void Start() override;
  // Flips the toggle (its own click handler).
  void TakeAction();

  void Fields(engine::FieldVisitor& f) override;

 private:
  engine::ui::Image* Icon() const;
};
