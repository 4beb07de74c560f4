#pragma once

#include "engine/core/Behaviour.h"

// An empty companion of the game controller; nothing uses it.
class Vorndata : public engine::Behaviour {};
