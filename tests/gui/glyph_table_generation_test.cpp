// Each committed glyph table is exactly what the generator makes from the
// installed font at its size, and the generator fails cleanly.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/row_name.h"

namespace {

// Reads the whole file as raw bytes so a byte-for-byte comparison sees line endings as written; a
// path that cannot be opened gives an empty string.
std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

bool exists(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0;
}

// The generator's exit status, its messages out of the way.
int runGenerator(const std::string& arguments) {
    // Single quotes keep a path with spaces as one argument, and stderr is sent to /dev/null so
    // failure messages stay out of the test log.
    const std::string command = std::string("'") + MAKE_GLYPH_TABLE_PATH + "' " + arguments + " 2>/dev/null";
    const int status = std::system(command.c_str());
    // std::system returns a wait status, so only a normal exit yields its code; a generator killed
    // by a signal reports -1, which no row expects.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string scratchPath(const std::string& name) {
    // The process id keeps scratch names apart when several test processes share one temporary
    // folder.
    return testing::TempDir() + "glyph_table_" + std::to_string(getpid()) + "_" + name;
}

// Reports the first line that differs rather than two 900-line texts.
std::string firstDifference(const std::string& expected, const std::string& actual) {
    std::istringstream left(expected);
    std::istringstream right(actual);
    std::string expectedLine;
    std::string actualLine;
    for (int line = 1;; ++line) {
        const bool moreExpected = static_cast<bool>(std::getline(left, expectedLine));
        const bool moreActual = static_cast<bool>(std::getline(right, actualLine));
        // getline drops the final newline, so texts differing only in a trailing newline also end
        // here.
        if (!moreExpected && !moreActual) return "no line differs";
        if (!moreExpected || !moreActual || expectedLine != actualLine) {
            return "line " + std::to_string(line) + ": committed \"" + (moreExpected ? expectedLine : "<end>") +
                   "\", generated \"" + (moreActual ? actualLine : "<end>") + "\"";
        }
    }
}

struct TableRow {
    const char* name;    // the table's C++ name
    const char* pixels;  // pixels per em
    const char* committedPath;
    friend void PrintTo(const TableRow& row, std::ostream* out) { *out << row.name; }
};

// From resources/fonts/small_font_tables.cmake, the list the build compiles.
const TableRow kTables[] = {
#include "glyph_table_rows.h"
};

class GlyphTableGenerationTest : public testing::TestWithParam<TableRow> {};

TEST_P(GlyphTableGenerationTest, RegeneratedTableMatchesTheCommittedOneByteForByte) {
    const TableRow& row = GetParam();
    const std::string output = scratchPath(std::string(row.name) + ".cpp");
    // The arguments are the quoted output path, the pixels per em, then the table's C++ name.
    ASSERT_EQ(runGenerator("'" + output + "' " + row.pixels + " " + row.name), 0);
    const std::string generated = readFile(output);
    // The scratch file is removed before any comparison can fail, so failed expectations leave
    // nothing behind.
    std::remove(output.c_str());
    const std::string committed = readFile(row.committedPath);
    // An empty committed text means its path was not read, and without this check an empty
    // generated file would pass.
    ASSERT_FALSE(committed.empty()) << row.committedPath;
    // Comparing with == inside EXPECT_TRUE keeps the two full texts out of the failure message;
    // firstDifference names the single line instead.
    EXPECT_TRUE(generated == committed)
        << firstDifference(committed, generated)
        << "\nIf the font or FreeType changed on purpose, regenerate: cmake --build build --target small_font_glyphs";
}

// Each instance is named after its table, so a failing row shows which table differs.
INSTANTIATE_TEST_SUITE_P(EveryTable, GlyphTableGenerationTest, testing::ValuesIn(kTables),
                         [](const testing::TestParamInfo<TableRow>& entry) { return std::string(entry.param.name); });

// Without a size and a name the generator writes the 11 pixel table.
TEST(GlyphTableGeneration, DefaultsToThe11PixelTable) {
    const std::string output = scratchPath("default.cpp");
    ASSERT_EQ(runGenerator("'" + output + "'"), 0);
    const std::string generated = readFile(output);
    std::remove(output.c_str());
    // The no-argument run is checked against the first row, so that row must stay the 11 pixel
    // table.
    ASSERT_EQ(std::string(kTables[0].pixels), "11");
    EXPECT_TRUE(generated == readFile(kTables[0].committedPath));
}

struct FailureRow {
    const char* name;
    std::string arguments;  // {output} stands for a path in a scratch folder
    int status;
    friend void PrintTo(const FailureRow& row, std::ostream* out) { *out << row.name; }
};

class GeneratorFailureTest : public testing::TestWithParam<FailureRow> {};

TEST_P(GeneratorFailureTest, ExitsWithStatusAndWritesNothing) {
    const FailureRow& row = GetParam();
    const std::string output = scratchPath(std::string(row.name) + ".cpp");
    std::string arguments = row.arguments;
    // Only the first "{output}" is replaced, 8 being its length, so a row names at most one
    // scratch path.
    const std::string::size_type slot = arguments.find("{output}");
    if (slot != std::string::npos) arguments.replace(slot, 8, "'" + output + "'");
    EXPECT_EQ(runGenerator(arguments), row.status);
    // For rows without "{output}" the scratch path is never passed to the generator, so this check
    // holds trivially there.
    EXPECT_FALSE(exists(output));
}

// Argument errors are expected to exit with 2, while an output that cannot be created is expected
// to exit with 1.
INSTANTIATE_TEST_SUITE_P(Table, GeneratorFailureTest,
                         testing::Values(FailureRow{"no_output", "", 2},
                                         FailureRow{"two_outputs", "{output} second.cpp", 2},
                                         FailureRow{"size_without_name", "{output} 13.75", 2},
                                         FailureRow{"size_not_in_64ths", "{output} 13.7 kTable", 2},
                                         FailureRow{"size_zero", "{output} 0 kTable", 2},
                                         FailureRow{"size_negative", "{output} -11 kTable", 2},
                                         FailureRow{"size_too_large", "{output} 200 kTable", 2},
                                         FailureRow{"size_not_a_number", "{output} 11px kTable", 2},
                                         FailureRow{"name_not_an_identifier", "{output} 11 1table", 2},
                                         FailureRow{"name_with_a_space", "{output} 11 'k Table'", 2},
                                         FailureRow{"output_in_missing_folder", "/nonexistent-folder/table.cpp", 1}),
                         rowName<FailureRow>);

}  // namespace
