#pragma once

namespace Vornkit::Intefaces {

// Whoever keeps the store's open/closed state. The sign door reaches it through
// this, since the state itself belongs to the game above this library.
class IStoreStatus {
 public:
  virtual ~IStoreStatus() = default;
  virtual void SetStoreClosed(bool closed) = 0;
};

}  // namespace Vornkit::Intefaces
