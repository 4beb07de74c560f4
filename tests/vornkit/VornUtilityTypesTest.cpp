/*
 * Pins down the small types of the library: the renaming helper, the numbers behind the enums, the
 * marker components, the interfaces and the plain records. Tests that need scene objects create
 * their own engine and build them in its scene. Facts about the types themselves, such as base
 * classes and abstractness, are mostly checked with static_assert, so a break there stops the
 * build instead of failing a test run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <type_traits>

#include "engine/core/Engine.h"
#include "vornkit/Cash.h"
#include "vornkit/Coins.h"
#include "vornkit/DataItem.h"
#include "vornkit/Gems.h"
#include "vornkit/ModesObject.h"
#include "vornkit/PositionMouse.h"
#include "vornkit/ReleaseData.h"
#include "vornkit/RemoveObject.h"
#include "vornkit/VornClear.h"
#include "vornkit/VornEnemy.h"
#include "vornkit/VornEnums.h"
#include "vornkit/VornInteracte.h"
#include "vornkit/VornItem.h"
#include "vornkit/VornItemClaim.h"
#include "vornkit/VornJoint.h"
#include "vornkit/VornManagement.h"
#include "vornkit/VornPlayerInput.h"

using namespace Vornkit::Enum;
using namespace Vornkit::Helper;

TEST(VornClearTest, ReplacesEveryCf2WithVorn) {
  engine::Engine engine{engine::EngineConfig{7, false}};
  struct Case {
    const char* name;
    const char* want;
  };
  // Only the exact capitals "CF2" match, and each occurrence is replaced. "CF22" therefore becomes
  // "Vorn2", with its last digit kept, while "CFF2" and "cf2Box" stay as they are.
  const Case cases[] = {{"CF2Controller", "VornController"},
                        {"Door_CF2_CF2", "Door_Vorn_Vorn"},
                        {"CFF2", "CFF2"},
                        {"cf2Box", "cf2Box"},
                        {"CF22", "Vorn2"},
                        {"", ""}};
  for (const Case& c : cases) {
    engine::GameObject& o = engine.scene().Create(c.name);
    // The object is renamed in place, so the result is read from its name and not from a return
    // value.
    VornClear::ClearController(o);
    EXPECT_EQ(o.name, c.want) << c.name;
  }
}

TEST(VornEnumsTest, StoredValuesAreFixed) {
  struct Case {
    std::int32_t stored, want;
  };
  // Adding or moving an enumerator shifts the ones after it: a new entry ahead of
  // ModeTransform::rotation would turn its 3 into 4, and a number stored earlier would then mean
  // something else. New entries belong at the end.
  const Case cases[] = {{static_cast<std::int32_t>(FindingMode::withName), 0},
                        {static_cast<std::int32_t>(FindingMode::WithTag), 1},
                        {static_cast<std::int32_t>(ModeTransform::localposition), 0},
                        {static_cast<std::int32_t>(ModeTransform::rotation), 3},
                        {static_cast<std::int32_t>(RewardType::other), 2},
                        {static_cast<std::int32_t>(PriceMode::kilEnemy), 0},
                        {static_cast<std::int32_t>(PriceMode::Free), 3},
                        {static_cast<std::int32_t>(TypeModeAds::banner), 2},
                        {static_cast<std::int32_t>(ModeCallend::skipedDay), 3},
                        {static_cast<std::int32_t>(ModeCallend::onprogressDay), 4},
                        {static_cast<std::int32_t>(Boosters::Speed), 1},
                        {static_cast<std::int32_t>(ModeController::Blocks), 2},
                        {static_cast<std::int32_t>(TriggerMode::playerDetect), 0}};
  for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].stored, cases[i].want) << "case " << i;
  // Four bytes match the std::int32_t used for the stored numbers, so the casts above lose
  // nothing.
  static_assert(sizeof(ModeCallend) == 4 && sizeof(FindingMode) == 4 && sizeof(PriceMode) == 4);
}

TEST(VornMarkersTest, StartEmptyAndCopyWithTheirObjects) {
  engine::Engine engine{engine::EngineConfig{7, false}};
  engine::GameObject& prop = engine.scene().Create("Prop");
  auto& coins = prop.AddComponent<Coins>();
  EXPECT_EQ(coins.ObjectSP, nullptr);
  EXPECT_EQ(coins.Value, 0);
  // The values set from here on differ from the defaults, so the copy can only pass by really
  // taking them over.
  coins.Value = 25;
  auto& reward = prop.AddComponent<DataItem>();
  EXPECT_EQ(reward.CoundValue, 0);
  EXPECT_EQ(reward.Mode, RewardType::coins);
  reward.Mode = RewardType::gems;
  auto& remover = prop.AddComponent<RemoveObject>();
  EXPECT_TRUE(remover.colliders.empty());
  EXPECT_TRUE(remover.ModeTrigger.empty());
  EXPECT_EQ(remover.HolderObject, nullptr);
  // Points the component at its own object, which makes it possible to tell a remapped reference
  // from one that was merely copied.
  remover.HolderObject = &prop;

  engine::GameObject& copy = engine.scene().Instantiate(prop);
  // Asserted because the next line dereferences the result.
  ASSERT_NE(copy.GetComponent<Coins>(), nullptr);
  EXPECT_EQ(copy.GetComponent<Coins>()->Value, 25);
  EXPECT_EQ(copy.GetComponent<DataItem>()->Mode, RewardType::gems);
  EXPECT_EQ(copy.GetComponent<RemoveObject>()->HolderObject, &copy);  // a reference inside follows the copy
  // The picture-and-amount kinds are told apart by type alone.
  EXPECT_EQ(copy.GetComponent<Gems>(), nullptr);
  // Checked at compile time; code that handles a PictureValue relies on these conversions to the
  // base.
  static_assert(std::is_base_of_v<PictureValue, Cash> && std::is_base_of_v<PictureValue, ModesObject>);
  static_assert(std::is_base_of_v<engine::Behaviour, VornItemClaim> &&
                std::is_base_of_v<engine::Behaviour, VornEnemy> && std::is_base_of_v<engine::Behaviour, VornJoint>);
}

TEST(VornPlainTypesTest, InterfacesAreAbstractAndRecordsStartEmpty) {
  // An abstract class cannot be created by itself, so whoever implements one of these has to
  // supply its pure virtual methods.
  static_assert(
      std::is_abstract_v<Vornkit::Intefaces::VornItem> && std::is_abstract_v<Vornkit::Intefaces::VornPlayerInput> &&
      std::is_abstract_v<Vornkit::Intefaces::VornManagement> && std::is_abstract_v<Vornkit::Intefaces::VornInteracte>);
  // A virtual destructor lets an implementation be deleted through a pointer to the interface.
  EXPECT_TRUE(std::has_virtual_destructor_v<Vornkit::Intefaces::VornManagement>);
  // Built without arguments on purpose: the record has to set its own starting value.
  PositionMouse mouse;
  EXPECT_EQ(mouse.Position, engine::Vector2::zero());
  EXPECT_EQ(ReleaseData{}.html_url, "");
}
