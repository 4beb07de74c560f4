#pragma once

namespace engine {
class Transform;
}

class VornBox;

// The player as a small box sees it: where a carried box sits, and which box
// is held. The player behaviour implements it; the box panel and the boxes
// find it by type.
class IBoxCarrier {
 public:
  virtual ~IBoxCarrier() = default;
  // The carry point in front of the camera.
  virtual engine::Transform* HandHold() const = 0;
  // The box now carried, or null once it has been put down.
  virtual void SetBoxHolding(VornBox* box) = 0;
};
