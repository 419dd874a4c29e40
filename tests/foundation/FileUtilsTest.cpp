/*
 * Writes and reads real files through FileUtils in a temporary folder made for each test and
 * removed after it. WriteText ends the text with a line break, creates missing folders and throws
 * krvo::Error on failure; ReadText reports a failure by handing its callback nullopt.
 */
#include "foundation/FileUtils.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "foundation/Error.h"

namespace {

namespace fs = std::filesystem;
using krvo::FileUtils;

class FileUtilsTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X's in this buffer, so the string holds the real folder name
        // afterwards.
        std::string pattern = (fs::temp_directory_path() / "krvo-fileutils-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _root = pattern;
    }
    void TearDown() override {
        // With an error code remove_all does not throw, so failed cleanup cannot hide the test's
        // own result.
        std::error_code ignored;
        fs::remove_all(_root, ignored);
    }

    std::optional<std::string> Read(const fs::path& path) {
        // Differs from both nullopt and real content, so a callback that is not run before
        // ReadText returns makes the comparison fail.
        std::optional<std::string> seen = "<not called>";
        FileUtils::ReadText(path, [&](std::optional<std::string> text) { seen = std::move(text); });
        return seen;
    }

    fs::path _root;
};

TEST_F(FileUtilsTest, WriteThenReadGivesTextAndOneLineBreak) {
    // The explicit length 3 keeps the zero byte and the b after it; a plain literal would end at
    // "a".
    const std::string texts[] = {"", "one line", "two\nlines", "Tiến lên 🎴",
                                 std::string("a\0b", 3)};
    const fs::path path = _root / "note.txt";
    for (const std::string& text : texts) {
        FileUtils::WriteText(path, text);
        EXPECT_EQ(Read(path), text + "\n");
    }
}

TEST_F(FileUtilsTest, WriteCreatesMissingFoldersAndReplacesLongerFile) {
    const fs::path path = _root / "a" / "b" / "c" / "data.json";
    FileUtils::WriteText(path, "a much longer first text");
    // Leftovers of the longer first text would show up after "short".
    FileUtils::WriteText(path, "short");
    EXPECT_EQ(Read(path), "short\n");
}

TEST_F(FileUtilsTest, ReadOfMissingFileOrFolderCallsBackWithNothing) {
    EXPECT_EQ(Read(_root / "absent.txt"), std::nullopt);
    EXPECT_EQ(Read(_root), std::nullopt);
}

TEST_F(FileUtilsTest, ReadWithoutCallbackIsHarmless) {
    FileUtils::WriteText(_root / "x", "x");
    EXPECT_NO_THROW(FileUtils::ReadText(_root / "x", nullptr));
}

TEST_F(FileUtilsTest, WriteFailuresAreReportedNotSwallowed) {
    // A file stands where a folder is needed.
    FileUtils::WriteText(_root / "blocker", "");
    EXPECT_THROW(FileUtils::WriteText(_root / "blocker" / "inner.txt", "x"), krvo::Error);
    // The target is a folder.
    fs::create_directories(_root / "folder");
    EXPECT_THROW(FileUtils::WriteText(_root / "folder", "x"), krvo::Error);
}

}  // namespace
