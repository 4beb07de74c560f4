#pragma once

#include <cstdint>

// What the customise page's entries cost and the level that unlocks them
// (an entry is offered once the store level + 1 reaches it). The rooms are
// paced for good play: the first after about twenty to thirty minutes, the
// second after about an hour to an hour and a half.
struct CustomizePrices {
  static constexpr const char* kRoomOneTitle = "扩建一号房间";
  static constexpr const char* kRoomTwoTitle = "扩建二号房间";
  static constexpr std::int32_t kRoomOne = 600;
  static constexpr std::int32_t kRoomOneLevel = 30;
  static constexpr std::int32_t kRoomTwo = 8000;
  static constexpr std::int32_t kRoomTwoLevel = 80;
  static constexpr std::int32_t kColour = 300;
  static constexpr std::int32_t kColourLevel = 1;
};
