#pragma once

#include "engine/core/Behaviour.h"

namespace Vornkit::Helper {

// A scene marker without data: objects are told apart by carrying it.
class VornJoint : public engine::Behaviour {};

}  // namespace Vornkit::Helper
