#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

class WorldRecord;

// Re-creates saved objects from their world records when the game scene
// starts. The hub reads the records and hands each well-formed one, with its
// numbers readable, to every restorer it finds; a restorer builds the kinds it
// knows and leaves the others.
class IWorldRestorer : public engine::Behaviour {
 public:
  // record's fields 3 and 4 are whole numbers; position and rotation are its
  // fields 5 and 6 read as vectors.
  virtual void Restore(const WorldRecord& record, engine::Vector3 position, engine::Vector3 rotation) = 0;
};
