#pragma once

namespace engine {
class GameObject;
}

// An editing utility for imported scenes: their objects carry the prefix of
// the kit they came from.
class VornClear {
 public:
  VornClear() = delete;

  // Renames an object whose name contains "CF2", each "CF2" becoming "Vorn".
  static void ClearController(engine::GameObject& object);
};
