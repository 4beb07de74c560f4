#pragma once

namespace Vornkit::Intefaces {

// What a managed object of the world can be asked to do.
class VornManagement {
 public:
  virtual ~VornManagement() = default;
  virtual void Interact() = 0;
  virtual void Destroy() = 0;
  virtual void TakeItem() = 0;
  virtual void TakeAction() = 0;
  virtual void AttackHealth() = 0;
};

}  // namespace Vornkit::Intefaces
