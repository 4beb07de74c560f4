/*
 * Visits the fields of two shared state objects with a collector and compares the names, values
 * and order it gathers against fixed lists.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/player/VornCharacter.h"

namespace {

// Collects the declared fields in order.
struct Collect : engine::FieldVisitor {
  using engine::FieldVisitor::Value;
  std::vector<std::pair<std::string, bool>> flags;
  std::vector<std::pair<std::string, std::string>> texts;
  void Value(const char* n, bool& v) override { flags.emplace_back(n, v); }
  void Value(const char* n, std::string& v) override { texts.emplace_back(n, v); }
};

}  // namespace

TEST(SharedStateTest, FreshFlagsAndTextInDeclarationOrder) {
  BooleanManager flags;
  Collect c;
  flags.Fields(c);
  // Whole vectors are compared, so adding, renaming or moving a flag fails here; IsClosed is the
  // one that starts true.
  const std::vector<std::pair<std::string, bool>> want = {
      {"IsLocked", false},          {"IsEraser", false},           {"IsHoldingBox", false},
      {"IsClosed", true},           {"IsHoldingBigBox", false},    {"IsMovingObject", false},
      {"IsStoreStart", false},      {"IsCharacterBlocked", false}, {"IsBusyWithItems", false},
      {"IsCheckingMethode", false}, {"IsMoveCameraForPay", false}};
  EXPECT_EQ(c.flags, want);
  StringsManager strings;
  // The same collector serves again: strings land in texts, so the flags gathered before do not
  // disturb this check.
  strings.Fields(c);
  EXPECT_EQ(c.texts, (std::vector<std::pair<std::string, std::string>>{{"ModeActiveErased", "false"}}));
}
