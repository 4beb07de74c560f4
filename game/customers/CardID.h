#pragma once

#include "engine/core/Behaviour.h"

// Marks a customer's bank card and cash, which the player looks at to take
// the payment.
class CardID : public engine::Behaviour {};
