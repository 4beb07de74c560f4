#pragma once

namespace Vornkit::Intefaces {

// Something that hands over an item when interacted with.
class VornInteracte {
 public:
  virtual ~VornInteracte() = default;
  virtual void TakeItem() = 0;
};

}  // namespace Vornkit::Intefaces
