/*
 * Inherits its fields and their visiting from PictureValue unchanged.
 */
#pragma once

#include "vornkit/PictureValue.h"

namespace Vornkit::Helper {

class Gems : public PictureValue {};

}  // namespace Vornkit::Helper
