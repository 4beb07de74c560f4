/*
 * Saves a small picture as PNG and loads it back to compare size and bytes, then tries damaged,
 * missing and empty pictures. A second test checks that a sprite library holds one sprite per
 * name.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "engine/render/PngCodec.h"
#include "engine/render/SpriteLibrary.h"

using namespace engine;

TEST(ImageFilesTest, PngRoundTripAndDamagedFiles) {
  Image img(3, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) {
      std::uint8_t* p = img.pixel(x, y);
      // The values peak at 200, so they fit a byte, and all six pixels differ: (2, 1) becomes 200,
      // 200, 7, 255. Swapped axes or channels would show.
      p[0] = static_cast<std::uint8_t>(x * 100), p[1] = static_cast<std::uint8_t>(y * 200), p[2] = 7, p[3] = 255;
    }
  const std::string path = ::testing::TempDir() + "/vm-roundtrip.png";
  std::string error;
  ASSERT_TRUE(PngCodec::Save(path, img, &error)) << error;
  Image back;
  ASSERT_TRUE(PngCodec::Load(path, back, &error)) << error;
  EXPECT_EQ(back.width, 3);
  EXPECT_EQ(back.height, 2);
  EXPECT_EQ(back.bytes, img.bytes);
  EXPECT_GT(back.version, 0u);

  const std::string bad = ::testing::TempDir() + "/vm-damaged.png";
  std::ofstream(bad) << "not a picture";
  Image kept = back;
  EXPECT_FALSE(PngCodec::Load(bad, kept, &error));
  EXPECT_NE(error.find(bad), std::string::npos);
  EXPECT_EQ(kept.bytes, back.bytes);  // untouched
  EXPECT_FALSE(PngCodec::Load(::testing::TempDir() + "/vm-missing.png", kept, &error));
  EXPECT_FALSE(PngCodec::Save(path, Image(), &error));
}

TEST(ImageFilesTest, SpritesByNameReplaceAndMiss) {
  SpriteLibrary lib;
  auto img = std::make_shared<Image>(16, 8);
  const Sprite& s = lib.AddImage("icon_milk", img);
  EXPECT_EQ(s.pixels.width, 16);
  // Same address: Find hands out the stored sprite, not a copy.
  EXPECT_EQ(lib.Find("icon_milk"), &s);
  Sprite part;
  part.name = "icon_milk";
  part.image = img;
  part.pixels = Rect(0, 0, 8, 8);
  // Adding under a used name replaces the sprite: size stays 1 and the width drops from 16 to 8.
  lib.Add(part);
  EXPECT_EQ(lib.size(), 1u);
  EXPECT_EQ(lib.Find("icon_milk")->pixels.width, 8);
  EXPECT_EQ(lib.Find("icon_bread"), nullptr);
  EXPECT_EQ(lib.names(), std::vector<std::string>{"icon_milk"});
}
