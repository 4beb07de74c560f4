/*
 * Drives the controller's record operations against a preference store held in memory and checks
 * the exact text left behind. The records live in one string, one record to a line, with fields
 * parted by slashes. A test seeds that string with Store, calls the controller and reads the
 * string back with Records; the write count, the engine's log and the box's CountItems show side
 * effects the text alone would not. Two kinds of bad input are kept apart: malformed shapes are
 * passed over, while a bad number in an ID throws VornParseError before anything is written.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/prefs/MemoryPreferences.h"
#include "game/core/VornController.h"
#include "game/core/VornRef.h"
#include "game/core/WorldRecord.h"
#include "game/stock/VornBox.h"
#include "vornkit/VornParseError.h"

using engine::Vector3;

namespace {

// The fields are the object's name, two texts, the in-use mark (0), the count (5), the position
// and the rotation. An instance ID such as /#1 may follow as an eighth.
const std::string kBoxA = "Interactive Box/A/a/0/5/(1.00, 0.00, 1.00)/(0.00, 0.00, 0.00)";

// A scene of a controller, a box and a shelf unit, on a store held in memory.
struct WorldRecordsTest : ::testing::Test {
  engine::Engine engine{engine::EngineConfig{1, false}};
  // Shared with the engine, so the tests seed and read the same store the controller works on.
  std::shared_ptr<engine::MemoryPreferences> prefs = std::make_shared<engine::MemoryPreferences>();
  VornController* controller = nullptr;
  VornBox* box = nullptr;
  // Handed to SaveDataObject, which matches records by this object's name as their first field.
  engine::GameObject* boxObject = nullptr;
  engine::GameObject* shelfObject = nullptr;

  void SetUp() override {
    // Provided before the first component is added, so the controller never exists in an engine
    // without this store.
    engine.Provide<engine::Preferences>(prefs);
    controller = &engine.scene().Create("Controller").AddComponent<VornController>();
    boxObject = &engine.scene().Create("Interactive Box");
    box = &boxObject->AddComponent<VornBox>();
    shelfObject = &engine.scene().Create("Shelf Unit");
  }
  std::string Records() const { return prefs->GetString(VornRef::ContainerGamePlay); }
  // Writes past the controller, so a test can seed broken text. Tests that compare write counts
  // take the first count after this call.
  void Store(const std::string& text) { prefs->SetString(VornRef::ContainerGamePlay, text); }
};

}  // namespace

// With nothing stored there is no line break before the first record.
TEST_F(WorldRecordsTest, AddOnEmptyStoreStoresTheTextAsItStands) {
  controller->AddDataObject(kBoxA);
  EXPECT_EQ(Records(), kBoxA);
}

// The key is the first five fields, so the differing position does not make a new record. The text
// is still rewritten: \r\n\r\n becomes a single \n and the trailing \r goes.
TEST_F(WorldRecordsTest, AddOfAnExistingKeyAddsNothingButNormalisesSeparators) {
  const std::string other = "Shelf Unit/Shelf/shelf/1/0/(2.00, 0.00, 2.00)/(0.00, 90.00, 0.00)";
  Store(kBoxA + "\r\n\r\n" + other + "\r");
  controller->AddDataObject("Interactive Box/A/a/0/5/(9.00, 9.00, 9.00)/(0.00, 0.00, 0.00)");
  EXPECT_EQ(Records(), kBoxA + "\n" + other);
  // Counts compare as numbers: 05 is the same key as 5.
  controller->AddDataObject("Interactive Box/A/a/00/05/(9.00, 9.00, 9.00)/(0.00, 0.00, 0.00)");
  EXPECT_EQ(Records(), kBoxA + "\n" + other);
  // Count 50 begins with the same digit as 5 but is another key, so this record is appended.
  const std::string fifty = "Interactive Box/A/a/0/50/(3.00, 0.00, 1.00)/(0.00, 0.00, 0.00)";
  controller->AddDataObject(fifty);
  EXPECT_EQ(Records(), kBoxA + "\n" + other + "\n" + fifty);
}

// Both the count 5 record and its twin at another position go; the one with count 50 stays.
TEST_F(WorldRecordsTest, RemoveDeletesOnlyTheRecordsOfTheKey) {
  const std::string fifty = "Interactive Box/A/a/0/50/(3.00, 0.00, 1.00)/(0.00, 0.00, 0.00)";
  const std::string twin = "Interactive Box/A/a/0/5/(7.00, 0.00, 7.00)/(0.00, 0.00, 0.00)";
  Store(kBoxA + "\n" + fifty + "\n" + twin + "\nbroken/record");
  controller->RemoveObject("Interactive Box/A/a/0/5/(0.00, 0.00, 0.00)/(0.00, 0.00, 0.00)");
  EXPECT_EQ(Records(), fifty + "\nbroken/record");  // position plays no part; malformed records stay
}

TEST_F(WorldRecordsTest, SaveTreatsAMillionthAsEqualAndLeavesTheRecord) {
  Store(kBoxA);
  // The third field is passed before the second: "a", "A" matches Interactive Box/A/a.
  controller->SaveDataObject(*boxObject, "a", "A", 5, Vector3(1.000001f, 0.000001f, 0.999999f),
                             Vector3(0.000001f, 0, 0));
  EXPECT_EQ(Records(), kBoxA);
}

// A vector equal to the stored one keeps its text, here 1.0 and 0 as written. A changed one is
// written with two decimals: 90.004 becomes 90.00, and 0.333 in the second save becomes 0.33.
TEST_F(WorldRecordsTest, SaveWithOnlyANewRotationKeepsThePositionText) {
  Store("Interactive Box/A/a/0/5/(1.0, 0, 1.0)/(0.00, 0.00, 0.00)");
  controller->SaveDataObject(*boxObject, "a", "A", 5, Vector3(1, 0, 1), Vector3(0, 90.004f, 0));
  EXPECT_EQ(Records(), "Interactive Box/A/a/0/5/(1.0, 0, 1.0)/(0.00, 90.00, 0.00)");
  controller->SaveDataObject(*boxObject, "a", "A", 5, Vector3(-2.5f, 0.333f, 4), Vector3(0, 90, 0));
  EXPECT_EQ(Records(), "Interactive Box/A/a/0/5/(-2.50, 0.33, 4.00)/(0.00, 90.00, 0.00)");
}

TEST_F(WorldRecordsTest, SaveRewritesEveryMatchAndKeepsTheRest) {
  const std::string otherCount = "Interactive Box/A/a/0/6/(1.00, 0.00, 1.00)/(0.00, 0.00, 0.00)";
  const std::string otherObject = "Shelf Unit/A/a/0/5/(1.00, 0.00, 1.00)/(0.00, 0.00, 0.00)";
  Store(kBoxA + "\n" + otherCount + "\nonly/three/fields\n" + otherObject +
        "\nInteractive Box/A/a/1/5/(4.00, 0.00, 4.00)/(0.00, 0.00, 0.00)/extra");
  controller->SaveDataObject(*boxObject, "a", "A", 5, Vector3(2, 0, 2), Vector3::zero());
  // The in-use mark is not compared; a rebuilt record has exactly seven fields.
  EXPECT_EQ(Records(), "Interactive Box/A/a/0/5/(2.00, 0.00, 2.00)/(0.00, 0.00, 0.00)\n" + otherCount +
                           "\nonly/three/fields\n" + otherObject +
                           "\nInteractive Box/A/a/1/5/(2.00, 0.00, 2.00)/(0.00, 0.00, 0.00)");
}

TEST_F(WorldRecordsTest, UnreadableRecordsAreKeptAndCountedInOneLogLine) {
  // Short ones, and one far longer than any record a box or a store object writes.
  const std::string tooLong = "Interactive Box/A/a/0/5/(1.00, 0.00, 1.00)/(0.00, 0.00, 0.00)/" + std::string(2000, 'x');
  std::string unread = "only/three/fields\n" + tooLong;
  for (int i = 0; i < 1000; ++i) unread += "\nbroken" + std::to_string(i);
  Store(kBoxA + "\n" + unread);
  controller->SaveDataObject(*boxObject, "a", "A", 5, Vector3(2, 0, 2), Vector3::zero());
  controller->SaveDataObject(*boxObject, "a", "A", 5, Vector3(3, 0, 3), Vector3::zero());
  controller->RemoveObject("Interactive Box/B/b/0/1/(0.00, 0.00, 0.00)/(0.00, 0.00, 0.00)");
  EXPECT_EQ(Records(), "Interactive Box/A/a/0/5/(3.00, 0.00, 3.00)/(0.00, 0.00, 0.00)\n" + unread);
  // Three operations pass over the same unread records, yet the log gets one line. Its 1002 is the
  // three-field record, the long one and the 1000 broken ones.
  EXPECT_EQ(engine.log().Count("kept as they are but not read"), 1);
  EXPECT_TRUE(engine.log().Contains("1002 world record(s) kept as they are but not read"));
}

// The next ID is one above the highest stored, until that would need a nineteenth digit. Then #1
// is held by a record, so #2 comes next; #3 and #4 follow although no record was written, because
// IDs handed out are remembered too.
TEST_F(WorldRecordsTest, InstanceIdsStayWithinTheirEighteenDigits) {
  Store(kBoxA + "/#999999999999999998\nInteractive Box/B/b/0/1/(0.00, 0.00, 0.00)/(0.00, 0.00, 0.00)/#1");
  EXPECT_EQ(controller->NewInstanceId(), "#999999999999999999");
  // Past the largest: the lowest number no record holds and none handed out.
  EXPECT_EQ(controller->NewInstanceId(), "#2");
  EXPECT_EQ(controller->NewInstanceId(), "#3");
  const std::string next = controller->NewInstanceId();
  EXPECT_TRUE(WorldRecord::IsInstanceId(next)) << next;
  EXPECT_EQ(next, "#4");
}

// Two components instead of three read as zero. Zero differs from the saved position, so the
// record is rewritten in full.
TEST_F(WorldRecordsTest, SaveReadsABadVectorAsZeroAndSaysSo) {
  Store("Interactive Box/A/a/0/5/(1.00, 0.00)/(0.00, 0.00, 0.00)");
  controller->SaveDataObject(*boxObject, "a", "A", 5, Vector3(1, 0, 1), Vector3::zero());
  EXPECT_TRUE(engine.log().Contains("Invalid Vector3 string: 1.00, 0.00"));
  EXPECT_EQ(Records(), kBoxA);
}

TEST_F(WorldRecordsTest, UpdateLowersTheCountAndTellsTheBox) {
  const std::string twelve = "Interactive Box/Milk/milk/0/12/(3.50, 0.00, -2.25)/(0.00, 90.00, 0.00)";
  Store(kBoxA + "\nbad\n" + twelve + "\n" + twelve);
  box->CountItems = 12;
  // The last argument is changed in place: 12 less 5 leaves 7 in the box and in the record.
  controller->UpdateDataObject("Interactive Box/Milk/milk/0/12/(3.5, 0, -2.25)/(0, 90, 0)", 5, box->CountItems);
  EXPECT_EQ(box->CountItems, 7);
  // Only the first match changes; the record takes the ID's vectors, re-written.
  EXPECT_EQ(Records(),
            kBoxA + "\nbad\nInteractive Box/Milk/milk/0/7/(3.50, 0.00, -2.25)/(0.00, 90.00, 0.00)\n" + twelve);
}

TEST_F(WorldRecordsTest, UpdateWithoutAMatchWritesNothingAndLeavesTheBox) {
  Store(kBoxA);
  box->CountItems = 3;
  const long before = prefs->writeCount();
  // Only the in-use mark differs from the stored record, 1 against 0. Update compares it, unlike
  // Save.
  controller->UpdateDataObject("Interactive Box/A/a/1/5/(1.00, 0.00, 1.00)/(0.00, 0.00, 0.00)", 2, box->CountItems);
  EXPECT_EQ(box->CountItems, 3);
  EXPECT_EQ(prefs->writeCount(), before);
}

// A wrong shape is turned away quietly: an exception from one of these calls would fail the test.
TEST_F(WorldRecordsTest, MalformedIdsWriteNothing) {
  const std::string ids[] = {
      "",
      "Interactive Box/A/a/0/5/(1.00, 0.00, 1.00)",                          // six fields
      "/A/a/0/5/(1.00, 0.00, 1.00)/(0.00, 0.00, 0.00)",                      // no name
      "Interactive Box/A/a/0/5/(1.00, 0.00, 1.00)/(0.00, 0.00, 0.00)\nX/Y",  // two records in one
  };
  Store(kBoxA);
  const long before = prefs->writeCount();
  for (const std::string& id : ids) {
    SCOPED_TRACE(id);
    controller->AddDataObject(id);
    controller->RemoveObject(id);
    controller->UpdateDataObject(id, 1, box->CountItems);
  }
  EXPECT_EQ(prefs->writeCount(), before);
  EXPECT_EQ(Records(), kBoxA);
}

// A bad number in the ID itself; a stored record with one is stepped over
// (AStoredRecordWithABadNumberIsLeftAloneAndLoggedOnce).
TEST_F(WorldRecordsTest, ANonIntegerFieldInTheIdEndsTheOperationBeforeAnyWrite) {
  const std::string badUsed = "Interactive Box/A/a/x/5/(1.00, 0.00, 1.00)/(0.00, 0.00, 0.00)";
  const std::string badCount = "Interactive Box/A/a/0/5.5/(1.00, 0.00, 1.00)/(0.00, 0.00, 0.00)";
  // Three components with a word among them throw, whereas a vector with too few components is
  // read as zero.
  const std::string badVector = "Interactive Box/A/a/0/5/(1.00, zero, 1.00)/(0.00, 0.00, 0.00)";
  struct Case {
    const char* what;
    std::string stored;
    std::function<void()> call;
  };
  const Case cases[] = {
      {"Add with a bad ID", kBoxA, [&] { controller->AddDataObject(badUsed); }},
      {"Remove with a bad ID", kBoxA, [&] { controller->RemoveObject(badCount); }},
      {"Update with a bad ID", kBoxA, [&] { controller->UpdateDataObject(badCount, 1, box->CountItems); }},
      {"Update with a bad vector in the ID", kBoxA,
       [&] { controller->UpdateDataObject(badVector, 1, box->CountItems); }},
      {"Save over a bad vector", badVector,
       [&] { controller->SaveDataObject(*boxObject, "a", "A", 5, Vector3(8, 8, 8), Vector3::zero()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Store(c.stored);
    // Set again for each case, so a count lowered before the exception would show.
    box->CountItems = 5;
    const long before = prefs->writeCount();
    EXPECT_THROW(c.call(), VornParseError);
    EXPECT_EQ(prefs->writeCount(), before);
    EXPECT_EQ(box->CountItems, 5);
  }
}

// The stored x cannot be compared as a number, so that record matches neither call and keeps its
// place in front of the added one.
TEST_F(WorldRecordsTest, AddAndRemoveStepOverRecordsWithBadNumbers) {
  const std::string badUsed = "Interactive Box/A/a/x/5/(1.00, 0.00, 1.00)/(0.00, 0.00, 0.00)";
  Store(badUsed);
  controller->AddDataObject(kBoxA);
  EXPECT_EQ(Records(), badUsed + "\n" + kBoxA);
  controller->RemoveObject(kBoxA);
  EXPECT_EQ(Records(), badUsed);
}

namespace {

// Calls a record operation from a frame hook, as the boxes do.
class BadSaver : public engine::Behaviour {
 public:
  // Must be set before the first Step, since Update uses it unchecked.
  VornController* controller = nullptr;
  int updates = 0;
  void Update() override {
    // Counted before the call that throws, so the count shows that the hook ran.
    ++updates;
    controller->RemoveObject("Interactive Box/A/a/0/five/(1.00, 0.00, 1.00)/(0.00, 0.00, 0.00)");
  }
};

}  // namespace

// The exception ends only that frame's hook: the behaviour runs again in the next step. Each throw
// is logged, hence two lines for two steps.
TEST_F(WorldRecordsTest, AParseErrorInAFrameHookIsLoggedAndTheGameGoesOn) {
  Store(kBoxA);
  auto& saver = engine.scene().Create("Saver").AddComponent<BadSaver>();
  saver.controller = controller;
  engine.Step(1.0f / 60.0f);
  engine.Step(1.0f / 60.0f);
  EXPECT_EQ(saver.updates, 2);
  EXPECT_EQ(engine.log().Count("\"five\" is not a whole number"), 2);
  EXPECT_EQ(Records(), kBoxA);
}
