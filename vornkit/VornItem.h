#pragma once

namespace Vornkit::Intefaces {

// Something the player can collect.
class VornItem {
 public:
  virtual ~VornItem() = default;
  virtual void CollectItem() = 0;
};

}  // namespace Vornkit::Intefaces
