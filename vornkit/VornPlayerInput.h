#pragma once

namespace Vornkit::Intefaces {

// The actions of an armed player.
class VornPlayerInput {
 public:
  virtual ~VornPlayerInput() = default;
  virtual void Jump() = 0;
  virtual void ChangeGun() = 0;
  virtual void ReloadAmmo() = 0;
  virtual void ShootBullet() = 0;
};

}  // namespace Vornkit::Intefaces
