/*
 * Exposes the tag's link to its shelf row by name.
 */
#include "game/stock/SetPrice.h"

#include "game/stock/TriggerShelf.h"

void SetPrice::Fields(engine::FieldVisitor& f) { f.Field("Shelf", Shelf); }
