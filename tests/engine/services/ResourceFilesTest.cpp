/*
 * Checks how ResourceFiles turns a relative name into text from the resource folder. The fixture
 * builds a small tree in the temporary folder, points the root at it and places one file just
 * outside. The tests then cover lookup with and without extension, missing names, refused paths
 * and where the root comes from. Root and environment variable are shared by the process, so SetUp
 * and TearDown both bring them to a known state.
 */
#include "engine/platform/ResourceFiles.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The temporary stream is closed at the end of its statement, so the file is complete on return.
// Binary mode keeps the bytes as given.
void writeFile(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

class ResourceFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running at the same time out of each other's folders.
    base = fs::temp_directory_path() / ("resources-test-" + std::to_string(::getpid()));
    root = base / "resources";
    writeFile(root / "Translations" / "English.xml", "<resources><string name=\"a\">A</string></resources>");
    writeFile(root / "Data" / "base.json", "{}");
    // Lies one level above the root, exactly where "../secret.txt" would lead.
    writeFile(base / "secret.txt", "outside");
    ::unsetenv("GAME_RESOURCES_DIR");
    ResourceFiles::setRoot(root);
  }
  void TearDown() override {
    ResourceFiles::setRoot(std::nullopt);
    ::unsetenv("GAME_RESOURCES_DIR");
    fs::remove_all(base);
  }

  fs::path base;
  fs::path root;
};

TEST_F(ResourceFilesTest, ReadsTextByRelativePath) {
  auto text = ResourceFiles::readText("Translations/English.xml");
  ASSERT_TRUE(text);
  EXPECT_EQ(*text, "<resources><string name=\"a\">A</string></resources>");
  // Named as the game names resources, without the extension.
  EXPECT_EQ(ResourceFiles::readText("Translations/English"), text);
  // Here the file ends in .json, so the lookup without extension is not tied to .xml.
  EXPECT_EQ(ResourceFiles::readText("Data/base"), "{}");
  EXPECT_TRUE(ResourceFiles::exists("Data/base.json"));
}

TEST_F(ResourceFilesTest, MissingResourceIsReported) {
  LogCapture capture;
  EXPECT_FALSE(ResourceFiles::readText("Translations/German"));
  EXPECT_FALSE(ResourceFiles::readText("Translations"));  // a folder is no text
  EXPECT_FALSE(ResourceFiles::exists("Translations/German.xml"));
  EXPECT_TRUE(capture.contains("no resource"));
}

TEST_F(ResourceFilesTest, PathsThatCouldLeaveTheFolderAreRefused) {
  // Several entries would reach an existing file if they were simply joined to the root, so
  // failing to read them shows that the form is refused. The last one has an explicit length of
  // 30: 24 characters of a valid path, a NUL, 4 more characters and the literal's own terminator.
  const std::string refused[] = {
      "../secret.txt",
      "Translations/../../secret.txt",
      "../secret",
      (base / "secret.txt").string(),  // absolute
      "/etc/passwd",
      "",
      "./Translations/English.xml",
      "Translations//English.xml",
      "Translations/",
      "..\\secret.txt",
      std::string("Translations/English.xml\0../x", 30),
  };
  LogCapture capture;
  for (const auto& path : refused) {
    EXPECT_FALSE(ResourceFiles::isSafeRelativePath(path)) << path;
    EXPECT_FALSE(ResourceFiles::readText(path)) << path;
    EXPECT_FALSE(ResourceFiles::exists(path)) << path;
  }
  EXPECT_TRUE(capture.contains("refused path"));
  // This word is the content of secret.txt, which must not turn up in the log either.
  EXPECT_FALSE(capture.contains("outside"));
  // A name that merely contains dots is fine.
  EXPECT_TRUE(ResourceFiles::isSafeRelativePath("Translations/..English.xml"));
}

TEST_F(ResourceFilesTest, RootComesFromSetterThenEnvironmentThenBuild) {
  const fs::path other = base / "other";
  writeFile(other / "Translations" / "English.xml", "other");
  ::setenv("GAME_RESOURCES_DIR", other.c_str(), 1);
  // The variable is already set to the other folder at this point, so both sources compete.
  EXPECT_EQ(ResourceFiles::root(), root);  // the setter wins
  ResourceFiles::setRoot(std::nullopt);
  EXPECT_EQ(ResourceFiles::root(), other);
  EXPECT_EQ(ResourceFiles::readText("Translations/English.xml"), "other");
  ::unsetenv("GAME_RESOURCES_DIR");
  // The build's own folder: the source tree's resources/.
  EXPECT_EQ(ResourceFiles::root().filename(), "resources");
  // Removing the variable takes effect at the next call, so the root is not held from the earlier
  // lookup.
  EXPECT_NE(ResourceFiles::root(), other);
}

}  // namespace
}  // namespace engine
