/*
 * Checks how the controller keeps world records: lines of fields split by slashes, stored as one
 * text under a single preferences key. Tests put that text in place directly or through the
 * controller's calls, then compare the whole stored text, so a change to a neighbouring record or
 * to the order shows. An optional eighth field, the instance id, tells otherwise equal records
 * apart, and many cases set records with and without it side by side. Restoring and delivering are
 * watched through two recording components placed in the scene. No frame is stepped, so what
 * changes comes from the calls a test makes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/prefs/MemoryPreferences.h"
#include "game/core/IDelivery.h"
#include "game/core/IWorldRestorer.h"
#include "game/core/VornController.h"
#include "game/core/VornMods.h"
#include "game/core/VornRef.h"
#include "game/core/WorldRecord.h"

using engine::Vector3;

namespace {

// Begins with a slash so that it can be appended straight after the count field. It has to stay
// above the records built from it, since constants in one file are initialised in the order they
// are written.
const std::string kPlace = "/(1.00, 0.00, 1.00)/(0.00, 0.00, 0.00)";
// Twin boxes of one order, and a box an earlier version saved.
const std::string kTwin1 = "Interactive Box/Milk/milk/0/12" + kPlace + "/#1";
const std::string kTwin2 = "Interactive Box/Milk/milk/0/12" + kPlace + "/#2";
const std::string kOld = "Interactive Box/Milk/milk/0/12" + kPlace;

// Takes every record the restore hands over.
class RecordingRestorer : public IWorldRestorer {
 public:
  std::vector<std::string> lines;
  std::vector<Vector3> positions;
  void Restore(const WorldRecord& record, Vector3 position, Vector3) override {
    // Builds a string of its own, so the kept line stays valid after the record and the text it
    // was split from are gone.
    lines.emplace_back(record.line());
    positions.push_back(position);
  }
};

class RecordingDelivery : public IDelivery {
 public:
  // One inner list per Deliver call, so both the number of deliveries and the order of the lines
  // in each can be compared.
  std::vector<std::vector<std::string>> orders;
  void Deliver(const std::vector<ManagerSpawning>& Items) override {
    std::vector<std::string>& names = orders.emplace_back();
    for (const ManagerSpawning& line : Items) names.push_back(line.NameItem);
  }
};

// A controller on a store in memory, with a box object to save.
struct WorldRecordInstanceTest : ::testing::Test {
  engine::Engine engine{engine::EngineConfig{1, false}};
  std::shared_ptr<engine::MemoryPreferences> prefs = std::make_shared<engine::MemoryPreferences>();
  VornController* controller = nullptr;
  engine::GameObject* box = nullptr;

  void SetUp() override {
    engine.Provide<engine::Preferences>(prefs);
    controller = &engine.scene().Create("Controller").AddComponent<VornController>();
    box = &engine.scene().Create("Interactive Box");
  }
  // Reads the store afresh at each call, so it shows what was really written and not what the
  // controller may hold in memory.
  std::string Records() const { return prefs->GetString(VornRef::ContainerGamePlay); }
  void Store(const std::string& text) { prefs->SetString(VornRef::ContainerGamePlay, text); }
  static std::string Moved(const std::string& record, const std::string& position) {
    std::string out = record;
    // 18 is the length of the position being replaced. The record must still contain exactly that
    // position: otherwise find returns npos and replace throws.
    out.replace(out.find("(1.00, 0.00, 1.00)"), 18, position);
    return out;
  }
};

}  // namespace

TEST(WorldRecordFieldsTest, TheEighthFieldIsAnInstanceIdOnlyInItsOwnForm) {
  struct Case {
    std::string line;
    std::string instance;
  };
  // An id is a # followed by 1 to 18 digits. The cases of 18 and 19 digits stand on either side of
  // that limit.
  const Case cases[] = {
      {kOld, ""},
      {kTwin1, "#1"},
      {kOld + "/#123456789012345678", "#123456789012345678"},
      {kOld + "/extra", ""},  // earlier versions ignored anything after the seventh field
      {kOld + "/#", ""},
      {kOld + "/#12a", ""},
      {kOld + "/#1234567890123456789", ""},  // longer than any id handed out
      {kOld + "/#3/more", "#3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const auto r = WorldRecord::Split(c.line);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->instance(), c.instance);
    // A refused id does not spoil the record: the other fields read the same in every case.
    EXPECT_EQ(r->count(), 12);
    EXPECT_EQ(r->rotation(), "(0.00, 0.00, 0.00)");
  }
  EXPECT_EQ(
      WorldRecord::Compose("Interactive Box", "Milk", "milk", 0, 12, "(1.00, 0.00, 1.00)", "(0.00, 0.00, 0.00)", "#1"),
      kTwin1);
  // Without an id the text ends after the rotation, with no trailing slash, so it equals a record
  // of the earlier form.
  EXPECT_EQ(WorldRecord::Compose("Interactive Box", "Milk", "milk", 0, 12, "(1.00, 0.00, 1.00)", "(0.00, 0.00, 0.00)"),
            kOld);
}

TEST_F(WorldRecordInstanceTest, TwinsOfOneOrderKeepARecordEach) {
  controller->AddDataObject(kTwin1);
  controller->AddDataObject(kTwin2);
  // The same record a second time, which must not add a third line.
  controller->AddDataObject(kTwin2);
  EXPECT_EQ(Records(), kTwin1 + "\n" + kTwin2);

  // Moving one twin moves its record only, and keeps its id.
  controller->SaveDataObject(*box, "milk", "Milk", 12, {4, 0, 4}, Vector3::zero(), "#2");
  const std::string moved2 = Moved(kTwin2, "(4.00, 0.00, 4.00)");
  EXPECT_EQ(Records(), kTwin1 + "\n" + moved2);

  // The fill lowers the count of one twin.
  std::int32_t count = 12;
  // Takes 5 from 12: the result 7 comes back through count and goes into the record of the twin
  // named by its id.
  controller->UpdateDataObject(kTwin1, 5, count);
  EXPECT_EQ(count, 7);
  const std::string seven = "Interactive Box/Milk/milk/0/7" + kPlace + "/#1";
  EXPECT_EQ(Records(), seven + "\n" + moved2);

  controller->RemoveObject(moved2);
  EXPECT_EQ(Records(), seven);
}

TEST_F(WorldRecordInstanceTest, RecordsOfSevenFieldsKeepTheirOldMatching) {
  const std::string oldTwin = Moved(kOld, "(2.00, 0.00, 2.00)");
  // Three records without a valid id, at different places or with extra text, and among them one
  // with an id that the calls below must pass over.
  Store(kOld + "\n" + kTwin1 + "\n" + oldTwin + "\n" + kOld + "/extra");
  // A save without an id moves every seven-field record of the key, as it always did ...
  controller->SaveDataObject(*box, "milk", "Milk", 12, {5, 0, 5}, Vector3::zero());
  const std::string moved = Moved(kOld, "(5.00, 0.00, 5.00)");
  // All three now have the same text: the new position replaced theirs, and the trailing /extra is
  // gone. The record with the id keeps its line between them.
  EXPECT_EQ(Records(), moved + "\n" + kTwin1 + "\n" + moved + "\n" + moved);
  // ... and a seven-field ID removes those, never a record with an id.
  controller->RemoveObject(kOld);
  // kOld names the first position although the records had moved to (5.00, 0.00, 5.00). They are
  // removed all the same, so the position is not part of the match.
  EXPECT_EQ(Records(), kTwin1);
  // Differs from the remaining record only by the missing id, and is still added as a record of
  // its own.
  controller->AddDataObject(kOld);
  EXPECT_EQ(Records(), kTwin1 + "\n" + kOld);
}

TEST_F(WorldRecordInstanceTest, AStoredRecordWithABadNumberIsLeftAloneAndLoggedOnce) {
  const std::string badCount = "Interactive Box/Milk/milk/0/twelve" + kPlace + "/#9";
  const std::string badUsed = "Interactive Box/Milk/milk/x/12" + kPlace;
  Store(badCount + "\n" + kTwin1 + "\n" + badUsed);

  controller->SaveDataObject(*box, "milk", "Milk", 12, {3, 0, 3}, Vector3::zero(), "#1");
  const std::string moved = Moved(kTwin1, "(3.00, 0.00, 3.00)");
  // The unreadable lines stay letter for letter in their places while the record between them is
  // rewritten.
  EXPECT_EQ(Records(), badCount + "\n" + moved + "\n" + badUsed);
  std::int32_t count = 12;
  controller->UpdateDataObject(moved, 2, count);
  EXPECT_EQ(count, 10);
  controller->AddDataObject(kTwin2);
  controller->RemoveObject(kTwin2);
  controller->SaveDataObject(*box, "milk", "Milk", 10, {6, 0, 6}, Vector3::zero(), "#1");
  const std::string text = Records();
  // SplitLines returns views, so the text is kept in a named variable that outlives them.
  const std::vector<std::string_view> lines = WorldRecord::SplitLines(text);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], badCount);
  EXPECT_EQ(lines[1], "Interactive Box/Milk/milk/0/10/(6.00, 0.00, 6.00)/(0.00, 0.00, 0.00)/#1");
  EXPECT_EQ(lines[2], badUsed);
  // Five calls went over the two unreadable records, yet each is reported a single time.
  EXPECT_EQ(engine.log().Count("not a whole number"), 2);  // once per record
}

TEST_F(WorldRecordInstanceTest, NewInstanceIdsAreAboveEveryStoredOneAndNeverRepeat) {
  EXPECT_EQ(controller->NewInstanceId(), "#1");
  // The highest id stands in the middle line and the last line holds #2, so the whole text has to
  // be searched: 12 gives #13.
  Store(kOld + "\nInteractive Box/Milk/milk/0/3" + kPlace + "/#12\n" + kTwin2);
  EXPECT_EQ(controller->NewInstanceId(), "#13");
  EXPECT_EQ(controller->NewInstanceId(), "#14");
  // The store now holds nothing above #1, but #14 was handed out before, so the next id is #15.
  // The controller has to remember this itself.
  Store(kTwin1);  // an id handed out is not handed out again, though no record holds it
  EXPECT_EQ(controller->NewInstanceId(), "#15");
}

TEST_F(WorldRecordInstanceTest, EveryOperationSeesWhatAnotherWriterStored) {
  controller->AddDataObject(kTwin1);
  controller->SaveDataObject(*box, "milk", "Milk", 12, {3, 0, 3}, Vector3::zero(), "#1");
  // Replaces the text behind the controller's back. A list kept from the earlier calls would bring
  // the moved twin back at the next add.
  Store(kOld);
  controller->AddDataObject(kTwin2);
  EXPECT_EQ(Records(), kOld + "\n" + kTwin2);
  Store("");
  controller->AddDataObject(kTwin1);
  EXPECT_EQ(Records(), kTwin1);
}

TEST_F(WorldRecordInstanceTest, AnUnchangedRecordIsNotWrittenAgain) {
  Store(kTwin1 + "\n" + kTwin2);
  // Counted after the setup has stored its text. The three calls that follow change nothing: a
  // record already there, a save with the same place and count, and a removal without an id, which
  // matches neither twin.
  const long before = prefs->writeCount();
  controller->AddDataObject(kTwin1);
  controller->SaveDataObject(*box, "milk", "Milk", 12, {1, 0, 1}, Vector3::zero(), "#1");
  controller->RemoveObject("Interactive Box/Milk/milk/0/3" + kPlace);
  EXPECT_EQ(prefs->writeCount(), before);
  // A text not in its normal form is written once, normalised.
  Store(kTwin1 + "\r\n\r\n" + kTwin2 + "\n");
  // The record is already present, but the text has carriage returns, an empty line and a newline
  // at its end, so the call stores it again in the plain form.
  controller->AddDataObject(kTwin1);
  EXPECT_EQ(Records(), kTwin1 + "\n" + kTwin2);
}

TEST_F(WorldRecordInstanceTest, TheRestoreHandsOverReadableRecordsAndLeavesTheOthers) {
  auto& restorer = engine.scene().Create("Restorer").AddComponent<RecordingRestorer>();
  const std::string badCount = "Interactive Box/Milk/milk/0/many" + kPlace;
  // One rule for every vector that is not three numbers: two parts too.
  const std::string badVectors[] = {"(1.00, one, 1.00)", "(1, 2)", "(1, 2, 3, 4)", "(1, 2, 1e39)", "()"};
  std::string stored = "broken/record\n" + badCount + "\n" + kTwin2 + "\n" + kOld;
  for (const std::string& v : badVectors) {
    // Each bad vector is used once as a position and once as a rotation, so five vectors give the
    // ten records counted in the log. 1e39 is a number but exceeds the range of a float.
    stored += "\nInteractive Box/Milk/milk/0/3/" + v + "/(0.00, 0.00, 0.00)";
    stored += "\nInteractive Box/Milk/milk/0/4/(1.00, 0.00, 1.00)/" + v;
  }
  Store(stored);
  controller->LoadAllData();
  EXPECT_EQ(restorer.lines, (std::vector<std::string>{kTwin2, kOld}));
  EXPECT_EQ(restorer.positions[0], Vector3(1, 0, 1));
  EXPECT_EQ(engine.log().Count("not a whole number"), 1);
  EXPECT_EQ(engine.log().Count("10 world record(s) not restored: a position or rotation is not three numbers"), 1);
  // Records that could not be restored stay in the store unchanged; loading does not clean it up.
  EXPECT_EQ(Records(), stored);
}

TEST_F(WorldRecordInstanceTest, ARecordStoredManyTimesWithItsIdIsRestoredOnce) {
  auto& restorer = engine.scene().Create("Restorer").AddComponent<RecordingRestorer>();
  std::string stored = kOld + "\n" + kOld;  // an earlier version's twins: two boxes, as always
  for (int i = 0; i < 50; ++i) stored += "\n" + kTwin1;
  stored += "\n" + kTwin2;
  Store(stored);
  controller->LoadAllData();
  // The two records without an id are both restored, since nothing marks them as the same box. The
  // fifty with #1 give one, and the other 49 are reported in a single message.
  EXPECT_EQ(restorer.lines, (std::vector<std::string>{kOld, kOld, kTwin1, kTwin2}));
  EXPECT_EQ(engine.log().Count("stored more than once"), 1);
  EXPECT_TRUE(engine.log().Contains("49 world record(s) stored more than once with one instance id, restored once"));
  EXPECT_EQ(Records(), stored);
}

TEST_F(WorldRecordInstanceTest, AnOrderIsDeliveredInItsOrderAndTextsAloneDeliverNothing) {
  auto& delivery = engine.scene().Create("Delivery").AddComponent<RecordingDelivery>();
  std::vector<ManagerSpawning> lines(2);
  lines[0].NameItem = "Milk";
  lines[1].NameItem = "Shelf";
  // No texts but a list of order lines: the delivery depends on the list, not on anything being
  // shown. The next call has a text and no list, and must not add a second order.
  controller->SpawnNotification({}, &lines);
  controller->SpawnNotification({"空箱子"});
  EXPECT_EQ(delivery.orders, (std::vector<std::vector<std::string>>{{"Milk", "Shelf"}}));
}
