/*
 * Feeds small tables held in strings to a CSVReader and checks the table it returns, the column
 * names and types it fills in, and the errors it logs. Most tests append their rows to the same
 * three header lines, load the text, then look up cells by row key and zero-based column. The
 * reader also keeps the table of its latest load, so a second load replaces or clears the first. A
 * LogCapture is opened ahead of the load whose messages it has to collect.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/CSVReader.h"
#include "engine/core/Log.h"

namespace voxa {
namespace {

// Free text, column names, column types, in that order. The final newline lets a test append its
// rows directly.
constexpr const char* kHeader =
    "free text line\n"
    "LevelID,BgFileName,FogPlacement\n"
    "int,string,string\n";

// Keeps the table together with the two lists that LoadFile fills through its arguments.
struct Loaded {
    std::shared_ptr<const CsvTable> table;
    std::vector<std::string> names;
    std::vector<std::string> types;
};

// The table name "Level" passed here is what the expected messages quote as "Table Level".
Loaded Load(CSVReader& reader, const std::string& text) {
    Loaded loaded;
    loaded.table = reader.LoadFile(text, loaded.names, loaded.types, "Level");
    return loaded;
}

TEST(CSVReaderTest, StoresEveryLineUnderItsFirstCellAndHandsBackTheHeaderLines) {
    engine::LogCapture log;
    CSVReader reader;
    const Loaded loaded = Load(reader, std::string(kHeader) + "\n1,bg1,1\n\n2,bg2,\n");
    ASSERT_TRUE(loaded.table);
    // Three header lines plus rows 1 and 2. Size counts the header lines, DataRowCount leaves them
    // out.
    EXPECT_EQ(loaded.table->Size(), 5u);  // empty lines dropped
    EXPECT_EQ(loaded.table->DataRowCount(), 2u);
    EXPECT_EQ(loaded.names, (std::vector<std::string>{"LevelID", "BgFileName", "FogPlacement"}));
    EXPECT_EQ(loaded.types, (std::vector<std::string>{"int", "string", "string"}));
    EXPECT_TRUE(loaded.table->Contains("free text line"));
    // The comma that ends "2,bg2," opens a third cell, so the row has an empty last cell and not
    // just two cells.
    EXPECT_EQ(*loaded.table->Find("2"), (CsvRow{"2", "bg2", ""}));
    EXPECT_EQ(reader.CsvDictionary(), loaded.table);
    EXPECT_EQ(log.Count(spdlog::level::err), 0u);
}

// Lines are split at the newline alone. With CRLF text the last cell of a line keeps its "\r", so
// an exact comparison with the last type or a last string cell must allow for it, while the number
// readers skip it.
TEST(CSVReaderTest, CarriageReturnsStayInTheLastCell) {
    CSVReader reader;
    const Loaded loaded =
        Load(reader, "free\r\nLevelID,BgFileName,FogPlacement\r\nint,string,string\r\n7,bg,1\r\n");
    ASSERT_TRUE(loaded.table);
    EXPECT_EQ(loaded.types.back(), "string\r");
    EXPECT_EQ(CSVReader::GetString(*loaded.table, "7", 2), "1\r");
    EXPECT_EQ(CSVReader::GetInt(*loaded.table, "7", 2), 1);  // white space is allowed
}

TEST(CSVReaderTest, RepeatedFirstCellFailsTheTableAndNamesTheKey) {
    engine::LogCapture log;
    CSVReader reader;
    Load(reader, std::string(kHeader) + "1,a,0\n");
    ASSERT_TRUE(reader.CsvDictionary());
    // Key 1 comes back two rows later. That fails the entire load: no table is returned, the names
    // stay empty, and the good table from the first load is dropped from the reader too.
    const Loaded loaded = Load(reader, std::string(kHeader) + "1,a,0\n2,b,0\n1,c,0\n");
    EXPECT_FALSE(loaded.table);
    EXPECT_FALSE(reader.CsvDictionary());
    EXPECT_TRUE(loaded.names.empty());
    EXPECT_TRUE(log.Contains("Table Level", spdlog::level::err));
    EXPECT_TRUE(log.Contains("'1'", spdlog::level::err));
}

TEST(CSVReaderTest, EmptyTextGivesNoTableAndSaysSo) {
    engine::LogCapture log;
    CSVReader reader;
    EXPECT_FALSE(Load(reader, "").table);
    EXPECT_TRUE(log.Contains("CSV file didn't founded!", spdlog::level::err));
}

TEST(CSVReaderTest, ARowLongerThanTheNameLineIsAnErrorAndKeptAsRead) {
    engine::LogCapture log;
    CSVReader reader;
    const Loaded loaded = Load(reader, std::string(kHeader) + "1,bg,0\n2,bg,0,1\n");
    ASSERT_TRUE(loaded.table);
    EXPECT_EQ(*loaded.table->Find("2"), (CsvRow{"2", "bg", "0", "1"}));
    EXPECT_EQ(log.Count(spdlog::level::err), 1u);
    // Line numbers in messages start at 0 and include the header: free text is 0, names 1, types
    // 2, row '1' is 3 and row '2' is 4.
    EXPECT_TRUE(log.Contains("Table Level: line 4 (key '2') has 4 cells, the name line 3",
                             spdlog::level::err));
}

TEST(CSVReaderTest, FewerThanThreeLinesIsATableWithoutRowsAndSaysSo) {
    // One line, then two. The caller still gets a table, so a non-null result does not mean that
    // there are types or rows to read.
    for (const char* text : {"free text\n", "free text\nLevelID,BgFileName\n"}) {
        engine::LogCapture log;
        CSVReader reader;
        const Loaded loaded = Load(reader, text);
        ASSERT_TRUE(loaded.table) << text;
        EXPECT_EQ(loaded.table->DataRowCount(), 0u);
        EXPECT_TRUE(loaded.types.empty());
        EXPECT_TRUE(log.Contains(
            "Table Level has " + std::to_string(loaded.table->Size()) + " lines; a table needs",
            spdlog::level::err))
            << text;
    }
}

TEST(CSVReaderTest, AByteOrderMarkIsNotPartOfTheFirstKey) {
    engine::LogCapture log;
    CSVReader reader;
    // Unless the reader strips the three bytes of the UTF-8 mark, they become part of the first
    // cell and "free text line" is no longer found under its own key.
    const Loaded loaded = Load(reader, "\xEF\xBB\xBF" + std::string(kHeader) + "1,bg,0\n");
    ASSERT_TRUE(loaded.table);
    EXPECT_EQ(loaded.table->Rows().front().front(), "free text line");
    EXPECT_EQ(loaded.table->DataRowCount(), 1u);
    EXPECT_EQ(log.Count(spdlog::level::err), 0u);
    // A text of the mark alone is an empty text.
    EXPECT_FALSE(Load(reader, "\xEF\xBB\xBF").table);
    EXPECT_TRUE(log.Contains("CSV file didn't founded!", spdlog::level::err));
}

TEST(CSVReaderTest, QuotedCellsHoldCommasAndQuotes) {
    engine::LogCapture log;
    CSVReader reader;
    // Without the C++ escapes, row 2 reads 2,"say ""hi""","1" and ends in CRLF. A doubled quote
    // inside a quoted cell stands for one quote.
    const Loaded loaded = Load(reader, std::string(kHeader) +
                                           "1,\"Fire, big\",0\n"
                                           "2,\"say \"\"hi\"\"\",\"1\"\r\n"
                                           "3,a\"b,\"\"\n"
                                           "\"4,5\",bg,0\n");
    ASSERT_TRUE(loaded.table);
    EXPECT_EQ(*loaded.table->Find("1"), (CsvRow{"1", "Fire, big", "0"}));
    // The "\r" of a CRLF line stays in the last cell, quoted or not.
    EXPECT_EQ(*loaded.table->Find("2"), (CsvRow{"2", "say \"hi\"", "1\r"}));
    // A quote inside a cell is an ordinary character; "" alone is an empty cell.
    EXPECT_EQ(*loaded.table->Find("3"), (CsvRow{"3", "a\"b", ""}));
    // Quoting works in the key cell as well: the row is stored under 4,5 and not under 4.
    EXPECT_TRUE(loaded.table->Contains("4,5"));
    EXPECT_EQ(log.Count(spdlog::level::err), 0u);

    // The open cell takes the rest of its own line, comma included, so row 5 has two cells where
    // three were meant. It does not run on into row 6.
    const Loaded open = Load(reader, std::string(kHeader) + "5,\"never closed,0\n6,bg,0\n");
    ASSERT_TRUE(open.table);
    EXPECT_EQ(*open.table->Find("5"), (CsvRow{"5", "never closed,0"}));
    EXPECT_EQ(*open.table->Find("6"), (CsvRow{"6", "bg", "0"}));  // the next line is its own
    EXPECT_TRUE(
        log.Contains("line 3 (key '5') opens a quoted cell that never closes", spdlog::level::err));
}

TEST(CSVReaderTest, CellReadersParseNumbersOrFallBackWithAnError) {
    engine::LogCapture log;
    CSVReader reader;
    const Loaded loaded = Load(reader, std::string(kHeader) + "k,x,7\n");
    ASSERT_TRUE(loaded.table);
    EXPECT_EQ(CSVReader::GetString(*loaded.table, "k", 1), "x");
    // The row has columns 0 to 2. Asking for column 3 gives no string and, as the count below
    // shows, logs no error.
    EXPECT_FALSE(CSVReader::GetString(*loaded.table, "k", 3));
    EXPECT_EQ(CSVReader::GetInt(*loaded.table, "k", 2), 7);
    EXPECT_EQ(log.Count(spdlog::level::err), 0u);
    // A cell that is there but is not a number gives -1 and an error, so a caller cannot tell this
    // result from a stored -1 without the log.
    EXPECT_EQ(CSVReader::GetInt(*loaded.table, "k", 1), -1);
    EXPECT_TRUE(log.Contains("Table Level row 'k' column 2: 'x' is not a whole number",
                             spdlog::level::err));
    EXPECT_EQ(CSVReader::GetFloat(*loaded.table, "k", 1), -1.0f);
    EXPECT_EQ(log.Count(spdlog::level::err), 2u);
    // A missing row is told apart from a bad cell: the result tests false instead of being -1.
    EXPECT_FALSE(CSVReader::GetInt(*loaded.table, "missing", 0));

    struct IntCase {
        const char* text;
        std::int32_t expected;
    };
    // The whole text must be one number: a single sign and outer white space are allowed, a
    // fraction or a second number is not. 2147483647 is the largest 32-bit value, and one more is
    // refused, not wrapped round.
    for (const IntCase& c : std::vector<IntCase>{{" 42 ", 42},
                                                 {"+7", 7},
                                                 {"-3\r", -3},
                                                 {"2147483647", 2147483647},
                                                 {"2147483648", -1},
                                                 {"4.5", -1},
                                                 {"", -1},
                                                 {"+-1", -1},
                                                 {"1 2", -1},
                                                 {"abc", -1}}) {
        // In this table -1 marks a refused text, because ParseInt itself returns no value and
        // value_or supplies the -1.
        EXPECT_EQ(CSVReader::ParseInt(c.text).value_or(-1), c.expected) << c.text;
    }

    struct FloatCase {
        const char* text;
        float expected;
    };
    // Exponents are read, so "1e3" is 1000. A decimal comma is refused, and so are "nan" and
    // "1e99", which is beyond the float range of about 3.4e38: no result is NaN or infinite.
    for (const FloatCase& c : std::vector<FloatCase>{{"1.5", 1.5f},
                                                     {" -2.25\r", -2.25f},
                                                     {"120", 120.0f},
                                                     {"1e3", 1000.0f},
                                                     {"1,5", -1.0f},
                                                     {"nan", -1.0f},
                                                     {"1e99", -1.0f},
                                                     {"", -1.0f}}) {
        EXPECT_EQ(CSVReader::ParseFloat(c.text).value_or(-1.0f), c.expected) << c.text;
    }

    struct BoolCase {
        const char* text;
        std::optional<bool> expected;
    };
    // Case and outer white space do not matter, but only the two words count: "1" is not true, and
    // "truex" is not cut down to "true".
    for (const BoolCase& c : std::vector<BoolCase>{{"true", true},
                                                   {" False\r", false},
                                                   {"TRUE", true},
                                                   {"maybe", std::nullopt},
                                                   {"1", std::nullopt},
                                                   {"", std::nullopt},
                                                   {"truex", std::nullopt}}) {
        // Compared as optionals, since a bool has no spare value that could mark a refused text
        // the way -1 does above.
        EXPECT_EQ(CSVReader::ParseBool(c.text), c.expected) << c.text;
    }
}

}  // namespace
}  // namespace voxa
