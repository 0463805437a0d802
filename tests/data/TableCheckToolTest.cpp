// voxa_table_check as content authors run it: on a folder of tables, its exit status says whether
// they may ship.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/RunCommand.h"
#include "tests/support/TempDir.h"

namespace {

using ToolRun = voxa::test::CommandResult;

// The quotes keep a folder path with blanks in one shell argument, and 2>&1 adds the error stream
// to the output the tests search. VOXA_TABLE_CHECK must be a string literal, since it is joined to
// the text beside it.
ToolRun RunTableCheck(const std::filesystem::path& folder) {
    return voxa::test::RunCommand(VOXA_TABLE_CHECK " '" + folder.string() + "' 2>&1");
}

std::string ReadText(const std::filesystem::path& file) {
    // Binary mode keeps the line endings as they are, so a table written back after an edit
    // differs in the edited cell alone.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the cell at `column` (0-based) of the line whose first cell is `key`.
std::string WithCell(std::string text, const std::string& key, std::size_t column,
                     const std::string& cell) {
    // The newline and comma around the key match a whole first cell: "5" does not find row 15. The
    // text's very first line has no newline before it and cannot be found.
    const std::size_t line = text.find("\n" + key + ",");
    EXPECT_NE(line, std::string::npos) << key;
    // EXPECT does not stop the function, and npos + 1 would wrap to 0 and edit the first line
    // instead.
    if (line == std::string::npos) return text;
    std::size_t start = line + 1;
    for (std::size_t c = 0; c < column; ++c)
        start = text.find(',', start) + 1;
    const std::size_t end = text.find_first_of(",\n", start);
    return text.replace(start, end - start, cell);
}

class TableCheckToolTest : public ::testing::Test {
protected:
    // Copies over existing files, because one test calls SetUp again for each case.
    void SetUp() override {
        for (const char* name : {"Level.csv", "Obstacle.csv", "Prop.csv"})
            std::filesystem::copy_file(std::filesystem::path(VOXA_TEST_ASSETS_DIR) / "VOXA" / name,
                                       folder / name,
                                       std::filesystem::copy_options::overwrite_existing);
    }

    void Write(const std::string& name, const std::string& text) {
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before the tool runs.
        std::ofstream(folder / name, std::ios::binary) << text;
    }

    voxa::test::TempDir folder;
};

TEST_F(TableCheckToolTest, TheShippedTablesPass) {
    const ToolRun run = RunTableCheck(folder.Path());
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_NE(run.out.find("are valid"), std::string::npos) << run.out;
}

TEST_F(TableCheckToolTest, ABrokenRowFailsTheCheckAndIsNamed) {
    struct Case {
        const char* file;
        const char* key;
        std::size_t column;
        const char* cell;
        const char* expected;
    };
    // The column member counts from 0 and the tool's message from 1, so index 3 is reported as
    // column 4.
    for (const Case& c : {
             Case{"Level.csv", "5", 3, "abc",
                  "Level row 5: column 4 (FloorAmount) reads 'abc', which is no int"},
             Case{"Level.csv", "7", 2, "nowhere",
                  "Level row 7: the background 'nowhere' is not one of the game's backgrounds"},
             Case{"Obstacle.csv", "2", 5, "maybe",
                  "Obstacle row 2: column 6 (IsMobile) reads 'maybe', which is no bool"},
         }) {
        SetUp();  // the shipped tables again
        const std::string original = ReadText(folder / c.file);
        Write(c.file, WithCell(original, c.key, c.column, c.cell));
        const ToolRun run = RunTableCheck(folder.Path());
        EXPECT_EQ(run.exitCode, 1) << c.expected << "\n" << run.out;
        EXPECT_NE(run.out.find(c.expected), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("1 violations"), std::string::npos) << run.out;
        Write(c.file, original);
    }
}

}  // namespace
