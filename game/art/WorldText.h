#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

namespace engine {
class MeshRenderer;
}

namespace game {

// A text shown in the world on the face of a small plate (a price tag): the
// renderer on the same object draws it as a picture, redrawn when the text
// changes; an empty text shows nothing. Equal texts share one picture.
class WorldText : public engine::Behaviour {
 public:
  std::string text;
  engine::Color ink = engine::Color::black();
  int pixelWidth = 192;  // the picture's size, as wide as the face's proportions
  int pixelHeight = 64;

  void Start() override { Refresh(); }
  void LateUpdate() override { Refresh(); }
  // The text now on the face (what the last redraw used).
  const std::string& shown() const { return shown_; }

  void Fields(engine::FieldVisitor& f) override;

 private:
  void Refresh();

  std::string shown_;
  bool drawn_ = false;
};

}  // namespace game
