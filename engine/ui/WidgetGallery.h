#pragma once

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace engine::ui {

// A canvas showing every widget of the toolkit at work (texts in Chinese and
// Latin, a colour tag, buttons, fields, slider, toggle, a scroll list, layout
// groups, filled images, the joystick and the look pad), for screenshots and
// for checking a build by eye. Returns the canvas object.
GameObject& BuildWidgetGallery(Engine& engine);

}  // namespace engine::ui
