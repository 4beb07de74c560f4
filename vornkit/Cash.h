/*
 * Adds nothing to PictureValue but a type of its own.
 */
#pragma once

#include "vornkit/PictureValue.h"

namespace Vornkit::Helper {

class Cash : public PictureValue {};

}  // namespace Vornkit::Helper
