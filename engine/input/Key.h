#pragma once

namespace engine {

// Keys the game and the tools know, independent of the window library.
enum class Key {
  Unknown,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  Up, Down, Left, Right,
  Space, Enter, Escape, Backspace, Delete, Tab, LeftShift, RightShift, LeftCtrl, RightCtrl,
  Home, End, Period, Comma, Minus,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  MouseLeft, MouseRight, MouseMiddle,
  PadA, PadB, PadX, PadY, PadStart, PadBack, PadLeftShoulder, PadRightShoulder,
  Count
};

}  // namespace engine
