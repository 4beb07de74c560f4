#pragma once

#include <string>

#include "game/core/ISettingSlider.h"
#include "vornkit/VornEnums.h"

// A settings slider: loads its value from the preferences store and stores
// every change at once, under the key of its mode.
class SliderMods : public ISettingSlider {
 public:
  Vornkit::Modes::Mode Manager = Vornkit::Modes::Mode::Resolution;

  // Init, then follow the slider's changes.
  void Start() override;
  // Loads the slider from the store; the four settings replace a stored 0 by 0.5.
  void Init() override;
  // Stores a change; the resolution also takes effect at once.
  void ValueMoved(float Value);

  // The preference key of a mode ("" for a value outside the enumeration).
  static std::string KeyOf(Vornkit::Modes::Mode mode);

  void Fields(engine::FieldVisitor& f) override { f.Field("Manager", Manager); }
};
