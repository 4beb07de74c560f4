/*
 * Tracks the live canvases, lays them out, feeds input to the event router and paints the result.
 * A layout pass fills the nodes of layout_, which Raycast, the router and Paint then work from, so
 * a change to a widget shows in them after the next Layout call. BeginFrame therefore lays out
 * before it dispatches input, and Render lays out again to pick up what the game changed in
 * between.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"

namespace engine::ui {

// layout_ is declared before router_ in the class, so it is already constructed when the router
// receives it. Keep that order.
UiSystem::UiSystem(Engine& engine, Options options)
    : engine_(engine), options_(std::move(options)), router_(layout_, engine.log()) {
  router_.dragThreshold = options_.dragThreshold;
}

UiSystem::~UiSystem() = default;

void UiSystem::OnComponentAdded(Component& c) {
  // The search keeps a canvas from being listed twice when Rescan has already found it.
  if (auto* canvas = dynamic_cast<Canvas*>(&c))
    if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) canvases_.push_back(canvas);
}

void UiSystem::OnComponentRemoved(Component& c) {
  if (auto* canvas = dynamic_cast<Canvas*>(&c)) std::erase(canvases_, canvas);
}

void UiSystem::OnSceneLoaded(Engine&) {
  router_.Reset();
  Rescan();
}

void UiSystem::Rescan() {
  // Set here so that a scan made by OnSceneLoaded also spares the next Layout its own.
  scanned_ = true;
  for (Canvas* c : engine_.scene().FindObjectsOfType<Canvas>(true))
    if (std::find(canvases_.begin(), canvases_.end(), c) == canvases_.end()) canvases_.push_back(c);
}

std::vector<Canvas*> UiSystem::SortedCanvases() const {
  std::vector<Canvas*> roots;
  for (Canvas* c : canvases_) {
    if (!c->isAttached() || c->gameObject().isDestroyed()) continue;
    auto* rt = c->gameObject().GetComponent<RectTransform>();
    if (rt && !rt->parentRect()) roots.push_back(c);  // nested canvases draw with their parent
  }
  // The stable sort leaves canvases of equal sortingOrder in the order they were listed: orders 1,
  // 0, 0 give the two zeros as they came, then the 1.
  std::stable_sort(roots.begin(), roots.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return roots;
}

void UiSystem::Layout() {
  if (!scanned_) Rescan();
  layout_.Run(SortedCanvases());
}

GameObject* UiSystem::Raycast(Vector2 p) const {
  const UiNode* n = layout_.Raycast(p);
  return n ? n->object : nullptr;
}

GlyphCache* UiSystem::glyphs() {
  if (!fontTried_) {
    // Set before loading, so a failed load is logged once and later calls return null instead of
    // trying again each frame.
    fontTried_ = true;
    std::string error;
    if (font_.Load(options_.font, &error))
      glyphs_ = std::make_unique<GlyphCache>(font_);
    else
      engine_.log().Error("UI: " + error);
    if (glyphs_ && options_.font.searchSystemFonts && !font_.hasColorEmoji())
      engine_.log().Warning(std::string("UI: no colour emoji font was found; emoji have no glyph. Install the Debian "
                                        "package ") +
                            Font::kEmojiPackageHint);
  }
  return glyphs_.get();
}

const Font& UiSystem::font() {
  glyphs();
  return font_;
}

void UiSystem::BeginFrame(Engine& engine) {
  Layout();
  Input* in = engine.services().Find<Input>();
  if (!in) return;
  // A dispatch that returns true may have moved widgets, so the next event of the same frame is
  // tested against fresh nodes.
  for (const PointerEvent& e : in->pointerEvents())
    if (router_.Dispatch(e)) Layout();
  if (in->wheelDelta() != 0 && router_.Scroll(in->mousePosition(), in->wheelDelta())) Layout();
  router_.UpdateSelected(*in);
}

void UiSystem::Render(Engine& engine) {
  Layout();
  if (auto* list = engine.services().Find<DrawList2D>()) Paint(*list);
}

void UiSystem::Paint(DrawList2D& list) {
  list.Clear();
  UiDrawContext ctx;
  ctx.list = &list;
  ctx.glyphs = glyphs();
  ctx.time = engine_.time().realtimeSinceStartup;
  std::vector<InputField*> carets;
  const Canvas* canvas = nullptr;
  // Carets wait until their canvas is finished, which puts them above its graphics but below the
  // next canvas.
  auto flushCarets = [&] {
    for (InputField* f : carets) f->PopulateCaret(ctx);
    carets.clear();
  };
  for (const UiNode& n : layout_.nodes()) {
    if (n.canvas != canvas) {
      flushCarets();
      canvas = n.canvas;
    }
    ctx.screenRect = n.screenRect;
    ctx.clip = n.clip;
    ctx.pixelScale = n.pixelScale;
    if (!n.rect) continue;
    const UiParts& parts = n.rect->parts();
    for (Graphic* g : parts.graphics)
      if (g->enabled()) g->Populate(ctx);
    // The selection goes over the field's own background and under its text, a child.
    if (InputField* f = parts.input; f && f->enabled() && f->isFocused()) {
      f->PopulateSelection(ctx);
      carets.push_back(f);
    }
  }
  flushCarets();
}

}  // namespace engine::ui
