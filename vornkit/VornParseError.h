#pragma once

#include <stdexcept>
#include <string>

// A text that should hold a number does not. Thrown out of the operation that
// met it, which ends there; the engine's callback guard logs it.
class VornParseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
