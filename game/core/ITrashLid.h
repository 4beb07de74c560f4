#pragma once

#include "engine/core/Behaviour.h"

// The dumpster's lid as a box in the bin sees it: busy in the frame in which
// an opening has been asked for and has not started yet.
class ITrashLid : public engine::Behaviour {
 public:
  virtual bool IsBusy() const = 0;
};
