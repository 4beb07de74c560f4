/*
 * Pins down how VornBackend reads and saves Resources/data.json, with a fresh temporary folder and
 * log for each test. Tests put text on disk with Write, call Save and DataItemsScene, then check
 * the parsed value, the raw text or the log. Refused input must fail both calls, keep the file's
 * text and log a reason, whereas a missing file reads as nothing, silently.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tests/support/TempDir.h"
#include "vornkit/VornBackend.h"

namespace {

struct VornBackendFilesTest : ::testing::Test {
  TempDir data;
  engine::Log log;
  // Built from data, so it must stay declared after it: members are initialised in declaration
  // order.
  std::filesystem::path file = data.path() / "Resources" / "data.json";

  void SetUp() override { log.SetEcho(false); }
  void Write(const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of this statement, so the text is written out before
    // the backend opens the file.
    std::ofstream(file) << text;
  }
  std::string Read() const {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  bool Save() { return VornBackend::SaveDataScene(log, data.path(), {}); }
};

}  // namespace

TEST_F(VornBackendFilesTest, TheFileIsResourcesDataJsonInTheDataFolder) {
  EXPECT_EQ(VornBackend::DataScenePath(data.path()), file);
}

TEST_F(VornBackendFilesTest, NoFileReadsNothingAndSaysNothing) {
  EXPECT_FALSE(VornBackend::DataItemsScene(log, data.path()).has_value());
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(VornBackendFilesTest, FirstSaveWritesTheSamplePersonAndTheNextRenamesIt) {
  ASSERT_TRUE(Save());
  std::optional<nlohmann::json> first = VornBackend::DataItemsScene(log, data.path());
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(*first, (nlohmann::json{{"name", "张伟"}, {"age", 30}}));

  ASSERT_TRUE(Save());
  EXPECT_EQ(VornBackend::DataItemsScene(log, data.path()), (nlohmann::json{{"name", "李娜"}, {"age", 30}}));
  ASSERT_TRUE(Save());  // the other name is not the sample's: it stays
  EXPECT_EQ(VornBackend::DataItemsScene(log, data.path()), (nlohmann::json{{"name", "李娜"}, {"age", 30}}));
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(VornBackendFilesTest, SaveKeepsWhatElseTheFileHolds) {
  Write(R"({"name": "张伟", "age": 41, "items": [1, 2]})");
  ASSERT_TRUE(Save());
  EXPECT_EQ(VornBackend::DataItemsScene(log, data.path()),
            (nlohmann::json{{"name", "李娜"}, {"age", 41}, {"items", {1, 2}}}));
  Write(R"([1, "张伟"])");  // no record of a person: written back as it is
  ASSERT_TRUE(Save());
  EXPECT_EQ(VornBackend::DataItemsScene(log, data.path()), (nlohmann::json{1, "张伟"}));
}

TEST_F(VornBackendFilesTest, AFileThatIsNotJsonIsReportedAndLeftAlone) {
  for (const char* text : {"", "{\"name\": ", "name=张伟", "{} trailing"}) {
    SCOPED_TRACE(text);
    // Without this, a message logged for the previous text could satisfy the check below.
    log.Clear();
    Write(text);
    EXPECT_FALSE(VornBackend::DataItemsScene(log, data.path()).has_value());
    EXPECT_FALSE(Save());
    EXPECT_EQ(Read(), text);
    EXPECT_TRUE(log.Contains("is not valid JSON"));
  }
}

TEST_F(VornBackendFilesTest, ADeeplyNestedOrHugeFileIsRefusedAndLeftAlone) {
  struct Case {
    std::string text, message;
  };
  // The second text opens 65 braces and closes one, yet the depth message is expected, so depth
  // must be reported ahead of the syntax error. The third is flat but holds 2 << 20 = 2,097,152
  // letters.
  const Case cases[] = {
      {std::string(20000, '[') + std::string(20000, ']'), "nests deeper than 64 levels"},
      {std::string(65, '{').insert(1, "\"a\":") + "}", "nests deeper than 64 levels"},
      {"[\"" + std::string(2 << 20, 'x') + "\"]", "is larger than"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    log.Clear();
    Write(c.text);
    EXPECT_FALSE(VornBackend::DataItemsScene(log, data.path()).has_value());
    EXPECT_FALSE(Save());
    EXPECT_EQ(Read(), c.text);
    EXPECT_TRUE(log.Contains(c.message));
  }
  // As deep as allowed, brackets inside strings not counted.
  const std::string deep = std::string(64, '[') + "\"[[[{{{\"" + std::string(64, ']');
  // The quoted text holds six opening brackets; counting them would make 70 levels and refuse the
  // file.
  Write(deep);
  EXPECT_TRUE(VornBackend::DataItemsScene(log, data.path()).has_value());
  EXPECT_TRUE(Save());
}

TEST_F(VornBackendFilesTest, AFolderThatCannotBeWrittenIsReported) {
  // A plain file takes the folder's name, so the save fails without any change of permissions.
  std::ofstream(data.path() / "Resources") << "a file where the folder should be";
  EXPECT_FALSE(Save());
  EXPECT_TRUE(log.Contains("Cannot write"));
}
