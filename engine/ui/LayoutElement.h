#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// Something that tells layout groups and size fitters how big it wants to be.
// A negative value means "no opinion"; among the elements of one object the
// highest priority with an opinion wins.
class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  virtual float minSize(Axis) const { return -1; }
  virtual float preferredSize(Axis) const { return -1; }
  virtual float flexibleSize(Axis) const { return -1; }
  virtual int layoutPriority() const { return 0; }
};

// Hand-set layout sizes for one object; ignoreLayout takes it out of its
// parent's layout group.
class LayoutElement : public Behaviour, public ILayoutElement {
 public:
  bool ignoreLayout = false;
  float minWidth = -1, minHeight = -1;
  float preferredWidth = -1, preferredHeight = -1;
  float flexibleWidth = -1, flexibleHeight = -1;
  int priority = 1;

  float minSize(Axis a) const override { return a == Axis::Horizontal ? minWidth : minHeight; }
  float preferredSize(Axis a) const override { return a == Axis::Horizontal ? preferredWidth : preferredHeight; }
  float flexibleSize(Axis a) const override { return a == Axis::Horizontal ? flexibleWidth : flexibleHeight; }
  int layoutPriority() const override { return priority; }

  void Fields(FieldVisitor& v) override {
    v.Field("ignoreLayout", ignoreLayout);
    v.Field("minWidth", minWidth);
    v.Field("minHeight", minHeight);
    v.Field("preferredWidth", preferredWidth);
    v.Field("preferredHeight", preferredHeight);
    v.Field("flexibleWidth", flexibleWidth);
    v.Field("flexibleHeight", flexibleHeight);
    v.Field("priority", priority);
  }
};

}  // namespace engine::ui
