#pragma once

#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/ui/EventRouter.h"
#include "engine/ui/Font.h"
#include "engine/ui/GlyphCache.h"
#include "engine/ui/UiLayout.h"

namespace engine {
struct DrawList2D;
class Engine;
class GameObject;
}  // namespace engine

namespace engine::ui {

class Canvas;

// The UI service. Each frame, before the game's Update, it lays the canvases
// out and turns the pointer events and typed text fed since the last frame
// into widget events; in its Render hook it lays out again and fills the
// shared DrawList2D (when one is provided). Register it before the renderer:
//   engine.Provide<UiSystem>(std::make_shared<UiSystem>(engine));
class UiSystem : public EngineSystem {
 public:
  struct Options {
    Font::Options font;
    float dragThreshold = 10;  // pixels a press moves before it becomes a drag
  };

  explicit UiSystem(Engine& engine) : UiSystem(engine, Options{}) {}
  UiSystem(Engine& engine, Options options);
  ~UiSystem() override;

  void OnComponentAdded(Component& c) override;
  void OnComponentRemoved(Component& c) override;
  void BeginFrame(Engine& engine) override;
  void Render(Engine& engine) override;
  void OnSceneLoaded(Engine& engine) override;

  // Lays everything out now (the frame hooks do this themselves).
  void Layout();
  // The topmost raycast target at a window point, or null.
  GameObject* Raycast(Vector2 screenPoint) const;
  // True while the pointer hovers or holds a UI raycast target; the game
  // skips world input for such a pointer. Without an id: any pointer.
  bool IsPointerOverUI() const { return router_.IsAnyPointerOverUI(); }
  bool IsPointerOverUI(int pointerId) const { return router_.IsPointerOverUI(pointerId); }

  GameObject* selected() const { return router_.selected(); }
  void SetSelected(GameObject* object) { router_.SetSelected(object); }

  // The glyph cache; null when no usable font was found (then texts are not
  // drawn, and the log says which package to install).
  GlyphCache* glyphs();
  const Font& font();
  bool fontAvailable() { return glyphs() != nullptr; }

  const std::vector<Canvas*>& canvases() const { return canvases_; }
  const std::vector<UiNode>& nodes() const { return layout_.nodes(); }

 private:
  void Rescan();
  std::vector<Canvas*> SortedCanvases() const;
  void Paint(DrawList2D& list);

  Engine& engine_;
  Options options_;
  std::vector<Canvas*> canvases_;
  UiLayout layout_;
  EventRouter router_;
  Font font_;
  std::unique_ptr<GlyphCache> glyphs_;
  bool fontTried_ = false;
  bool scanned_ = false;
};

}  // namespace engine::ui
