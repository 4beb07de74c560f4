/*
 * Each late update turns the loading wait's elapsed time into a clamped share and writes it to the
 * bar and the percent text.
 */
#include "game/scenes/LoadingBar.h"

#include <string>

#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/shell/VornLoading.h"

float LoadingBar::progress() const {
  if (!Loading) return 0;
  return engine::Mathf::Clamp01(Loading->elapsed() / VornLoading::kSeconds);
}

void LoadingBar::LateUpdate() {
  const float p = progress();
  if (Fill) Fill->fillAmount = p;
  // Adding 0.5 before the cast rounds to nearest: 0.426 shows 43%.
  if (Percent) Percent->text = std::to_string(static_cast<int>(p * 100 + 0.5f)) + "%";
}

void LoadingBar::Fields(engine::FieldVisitor& f) {
  f.Field("Fill", Fill);
  f.Field("Percent", Percent);
  f.Field("Loading", Loading);
}
