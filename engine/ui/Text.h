#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/TextGenerator.h"

namespace engine::ui {

class GlyphCache;

// A UI text. Sizes are canvas units; glyphs are rendered at the window's real
// pixel size, so text stays sharp at any scale. With supportRichText,
// <color=#RRGGBB>..</color> colours a part of it. Emoji keep their own
// colours: the text's colour (and a button's tint) only fades them by its alpha.
class Text : public Graphic, public ILayoutElement {
 public:
  std::string text;
  int fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  float lineSpacing = 1;
  bool supportRichText = true;
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;

  Text() { raycastTarget = false; }

  // Size of the whole text on one line per paragraph, and its height wrapped
  // at the current width; canvas units.
  float preferredWidth() const;
  float preferredHeight() const;
  float preferredSize(Axis a) const override { return a == Axis::Horizontal ? preferredWidth() : preferredHeight(); }

  // The layout drawn for the given rectangle (window pixels).
  const TextLayout& LayoutFor(GlyphCache& cache, const Rect& screenRect, Vector2 pixelScale);
  // The font size actually used by the last layout (best fit may shrink it).
  int renderedFontSize() const { return renderedSize_; }

  void Populate(UiDrawContext& ctx) override;
  void Fields(FieldVisitor& v) override;

 private:
  GlyphCache* Glyphs() const;
  TextSettings Settings(int size, const Rect& box, float scale) const;

  void MeasurePreferred() const;

  // Everything a layout depends on; a layout is redone only when it changes.
  struct LayoutKey {
    std::string text;
    std::array<float, 9> numbers{};
    std::array<int, 7> flags{};
    std::uint64_t generation = ~0ull;
    bool operator==(const LayoutKey&) const = default;
  };
  TextLayout layout_;
  LayoutKey layoutKey_;
  mutable LayoutKey preferredKey_;
  mutable Vector2 preferred_;
  int renderedSize_ = 0;
};

}  // namespace engine::ui
