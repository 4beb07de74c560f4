#pragma once

#include <cstdint>
#include <vector>

namespace engine {
class Behaviour;
}

namespace engine::ui {

class Canvas;
class ContentSizeFitter;
class Graphic;
class ILayoutElement;
class InputField;
class LayoutGroup;
class RectMask2D;
class ScrollRect;
class Selectable;

// The UI components of one object, sorted out once and kept until the
// object's component list changes, so the per-frame passes need no casts.
struct UiParts {
  std::vector<std::uint64_t> ids;  // instance ids of the components the lists were made from
  std::vector<Graphic*> graphics;
  std::vector<Selectable*> selectables;
  struct Element {
    ILayoutElement* element;
    const Behaviour* behaviour;  // null when it is not a behaviour
  };
  std::vector<Element> elements;
  std::vector<LayoutGroup*> groups;
  ContentSizeFitter* fitter = nullptr;
  RectMask2D* mask = nullptr;
  ScrollRect* scroll = nullptr;
  InputField* input = nullptr;
};

}  // namespace engine::ui
