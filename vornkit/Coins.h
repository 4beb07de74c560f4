/*
 * A separate type lets GetComponent find this kind of PictureValue.
 */
#pragma once

#include "vornkit/PictureValue.h"

namespace Vornkit::Helper {

class Coins : public PictureValue {};

}  // namespace Vornkit::Helper
