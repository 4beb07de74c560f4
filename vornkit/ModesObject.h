/*
 * Differs from the other PictureValue kinds only by type.
 */
#pragma once

#include "vornkit/PictureValue.h"

namespace Vornkit::Helper {

class ModesObject : public PictureValue {};

}  // namespace Vornkit::Helper
