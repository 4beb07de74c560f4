/*
 * Names the colours that the product and prop builders give to their mesh parts and materials. The
 * constants are constexpr at namespace scope, so they have internal linkage and several source
 * files can include the header without clashing. Equal values are written out again under each
 * name, so changing one name leaves its twin as it was.
 */
#pragma once

#include "engine/math/Color.h"

// The store's one palette. Every mesh and icon takes its colours from here so
// the shop reads as one place: warm floor and wall tones, honest wood and
// cardboard, cool metal, and two signal colours (red and green) kept for
// signs and prices.
namespace game::Palette {

using engine::Color;

// Building
constexpr Color FloorTile = Color::Hex(0xE9DFCF);
// PropFactory's floor uses this as the grout, and mixes 35% of it into FloorTile for every other
// tile.
constexpr Color FloorTileDark = Color::Hex(0xCDBFA8);
constexpr Color WallPaint = Color::Hex(0xF3E6D0);
constexpr Color WallTrim = Color::Hex(0xB9785A);
constexpr Color Ceiling = Color::Hex(0xF7F3EA);

// Materials
constexpr Color Wood = Color::Hex(0xB07A4F);
constexpr Color WoodDark = Color::Hex(0x7C5234);
constexpr Color WoodLight = Color::Hex(0xD2A678);
constexpr Color Metal = Color::Hex(0xA9AEB4);
constexpr Color MetalDark = Color::Hex(0x5E646B);
// Also the accent of the can looks in ProductLook, where it colours both rims.
constexpr Color MetalLight = Color::Hex(0xD8DCE0);
constexpr Color Plastic = Color::Hex(0x34383D);
constexpr Color PlasticLight = Color::Hex(0xE8E8E4);
constexpr Color Rubber = Color::Hex(0x26272A);
// Built from floats to carry an alpha below 1; the six-digit Hex values here have no digits for
// it. Parts in this colour go into the glass submesh, which is drawn with a material of its own.
constexpr Color Glass = Color(0.72f, 0.86f, 0.92f, 0.32f);
constexpr Color GlassFrost = Color(0.86f, 0.94f, 0.98f, 0.45f);
constexpr Color Cardboard = Color::Hex(0xC89A63);
constexpr Color CardboardDark = Color::Hex(0xA47A48);
constexpr Color CardboardInside = Color::Hex(0x9C7444);
constexpr Color Tape = Color::Hex(0xE2C58A);
constexpr Color Paper = Color::Hex(0xD9B98C);
constexpr Color DumpsterGreen = Color::Hex(0x3F6B4B);
constexpr Color DumpsterLid = Color::Hex(0x2F3B34);
constexpr Color Screen = Color::Hex(0x2F6FA8);
// Serves as a base colour and, scaled by 0.7 or 0.8, as the emission of screens and the fridge
// header.
constexpr Color ScreenGlow = Color::Hex(0x6FB7E8);
constexpr Color ConveyorBelt = Color::Hex(0x2B2D30);
constexpr Color Laser = Color::Hex(0xFF3B2E);
constexpr Color Frost = Color::Hex(0xE6F3F8);
constexpr Color Terracotta = Color::Hex(0xC0663F);
constexpr Color Soil = Color::Hex(0x4A3526);

// Plants
constexpr Color Leaf = Color::Hex(0x5E8C4A);
constexpr Color LeafDark = Color::Hex(0x3F6B35);
// The flower pot picks by i % 3, so its five blooms use the first two colours twice. A change of
// length has to reach that modulo too.
constexpr Color Petals[3] = {Color::Hex(0xE0506A), Color::Hex(0xF2C14E), Color::Hex(0xF4A6C6)};

// Signage
constexpr Color SignRed = Color::Hex(0xD8443A);
constexpr Color SignGreen = Color::Hex(0x3FAE5A);
constexpr Color SignYellow = Color::Hex(0xF2C14E);
constexpr Color SignBlue = Color::Hex(0x3C7DC4);
constexpr Color PriceTagWhite = Color::Hex(0xFBF8F1);
constexpr Color PriceInk = Color::Hex(0xB3261E);  // the price on a tag
constexpr Color Ink = Color::Hex(0x2A2522);
constexpr Color InkSoft = Color::Hex(0x5A514B);
constexpr Color White = Color::Hex(0xFFFFFF);

// People
constexpr Color Skin[5] = {Color::Hex(0xF1CBA8), Color::Hex(0xE0AC82), Color::Hex(0xC58C62), Color::Hex(0x9B6643),
                           Color::Hex(0x6E4630)};
constexpr Color Hair[5] = {Color::Hex(0x2B2220), Color::Hex(0x5A3B26), Color::Hex(0x9A6A3C), Color::Hex(0xD8B872),
                           Color::Hex(0x8E8A86)};
constexpr Color Shirt[8] = {Color::Hex(0x4F7CAC), Color::Hex(0xC8553D), Color::Hex(0x6A994E), Color::Hex(0xE9C46A),
                            Color::Hex(0x8E6C8A), Color::Hex(0xF4F1DE), Color::Hex(0x2A9D8F), Color::Hex(0xE07A5F)};
constexpr Color Trousers[5] = {Color::Hex(0x2E3A4D), Color::Hex(0x4A4E57), Color::Hex(0x6B5B4B), Color::Hex(0x3D5A80),
                               Color::Hex(0x1F2326)};
constexpr Color Shoes[3] = {Color::Hex(0x2A2523), Color::Hex(0xF0EEE8), Color::Hex(0x6B4A33)};
constexpr Color Uniform = Color::Hex(0x2F8F5B);
constexpr Color Apron = Color::Hex(0xC8433A);
constexpr Color Eye = Color::Hex(0x231D1A);
constexpr Color BankCard = Color::Hex(0x2F5FA8);
constexpr Color CashNote = Color::Hex(0x7FB77E);
// Same value as SignRed, but set separately.
constexpr Color Basket = Color::Hex(0xD8443A);

}  // namespace game::Palette
