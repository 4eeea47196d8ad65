// The option table and the setoption parser with its exact quirks.
#include <gtest/gtest.h>

#include <string>

#include "base/text.h"
#include "uci/options.h"
#include "uci/setoption.h"
#include "uci/state.h"

namespace {

struct Options : testing::Test {
    void SetUp() override { options_load_defaults(); }
};

std::string value_of(const char* name) { return option_get(name); }

}  // namespace

// Every default is a value its row admits: a spin's within its range, a
// combo's among its choices; only spins have a range, only combos choices.
TEST_F(Options, TableShapeAndTheTwoUnannouncedRows) {
    int declared = 0;
    for (const OptionEntry& row : option_table) {
        ASSERT_NE(row.name, nullptr) << "a row counted in OPTION_COUNT but not written in the table";
        SCOPED_TRACE(row.name);
        declared += row.declared;
        EXPECT_STREQ(row.value, row.default_value);
        if (row.kind == OPTION_SPIN) {
            EXPECT_LT(row.min, row.max);
            EXPECT_GE(option_int(row.name), row.min);
            EXPECT_LE(option_int(row.name), row.max);
        } else {
            EXPECT_EQ(row.min, 0);
            EXPECT_EQ(row.max, 0);
        }
        int matches = 0;
        for (const char* choice : row.choices) {
            EXPECT_EQ(choice != nullptr, row.kind == OPTION_COMBO);
            matches += choice != nullptr && std::string(choice) == row.default_value;
        }
        EXPECT_EQ(matches, row.kind == OPTION_COMBO ? 1 : 0);
    }
    // The 32 declared options, and the ones announced after them.
    EXPECT_EQ(declared, 39);
    for (const char* name : {"Brenk Exchange Bonus", "Brenk History Threshold"}) {
        ASSERT_NE(option_lookup(name), nullptr) << name;
        EXPECT_FALSE(option_lookup(name)->declared) << name;
    }
    // The 32 declared options stay first; new ones follow them.
    int first_declared = 0;
    for (int i = 0; i < 34; i++) first_declared += option_table[i].declared;
    EXPECT_EQ(first_declared, 32);
    // Then the rows beyond them, in the order they were added.
    const char* added[] = {"SyzygyPath",   "UCI_AnalyseMode",   "UCI_Chess960", "Threads",
                           "Move Overhead", "UCI_LimitStrength", "UCI_Elo"};
    for (int i = 0; i < 7; i++) EXPECT_STREQ(option_table[34 + i].name, added[i]) << i;
    EXPECT_EQ(option_int("Brenk Exchange Bonus"), 20);
    EXPECT_EQ(option_int("Brenk History Threshold"), 40);
    ASSERT_NE(option_lookup("SyzygyPath"), nullptr);
    EXPECT_EQ(option_lookup("SyzygyPath")->kind, OPTION_STRING);
    EXPECT_TRUE(option_lookup("SyzygyPath")->declared);
    ASSERT_NE(option_lookup("UCI_AnalyseMode"), nullptr);
    EXPECT_EQ(option_lookup("UCI_AnalyseMode")->kind, OPTION_CHECK);
    EXPECT_FALSE(option_bool("UCI_AnalyseMode"));
    ASSERT_NE(option_lookup("UCI_Chess960"), nullptr);
    EXPECT_EQ(option_lookup("UCI_Chess960")->kind, OPTION_CHECK);
    EXPECT_TRUE(option_lookup("UCI_Chess960")->declared);
    EXPECT_FALSE(option_bool("UCI_Chess960"));
}

TEST_F(Options, SetoptionParsing) {
    struct Case {
        const char* line;
        const char* option;    // the option to look at afterwards
        const char* expected;  // its value then
    };
    const Case cases[] = {
        {"setoption name Hash value 64", "Hash", "64"},
        {"setoption name hash value 64", "Hash", "64"},            // names ignore case
        {"setoption name HASH value 64", "Hash", "64"},
        {"setoption name Hash  value 64", "Hash", "64"},           // white space only separates the words
        {"setoption name Hash value  64", "Hash", "64"},
        {"setoption name Hash value 64 ", "Hash", "64"},
        {"setoption\tname Hash\tvalue\t64\r", "Hash", "64"},
        {"setoption name Hash value 2", "Hash", "2"},              // out of range: stored unchecked
        {"setoption name MultiPV value 0", "MultiPV", "0"},
        {"setoption name Ponder", "Ponder", "false"},              // no value part: nothing stored
        {"setoption name Ponder value", "Ponder", ""},             // an empty value
        {"setoption Ponder value true", "Ponder", "false"},        // no "name"
        {"setoption value true name Ponder", "Ponder", "false"},   // "value" before "name"
        {"setoption name Hashvalue 5", "Hash", "16"},              // no word "value"
        {"setoption name value 5", "Hash", "16"},                  // empty name
        {"setoption name BookFile value my book.bin", "BookFile", "my book.bin"},
        {"setoption name BookFile value my   book.bin", "BookFile", "my book.bin"},
        {"setoption name BookFile value x value y", "BookFile", "x value y"},  // the first "value" counts
        {"setoption name BookFile value ", "BookFile", ""},
        {"setoption name Brenk Exchange Bonus value 35", "Brenk Exchange Bonus", "35"},  // unannounced
        {"setoption name NullMove Pruning value Fail High", "NullMove Pruning", "Fail High"},
        {"setoption name NullMove  Pruning value Never", "NullMove Pruning", "Never"},
        {"setoption  name OwnBook value false", "OwnBook", "false"},
        {"setoption name Unknown Thing value 5", "Hash", "16"},
        {"setoption name UCI_AnalyseMode value true", "UCI_AnalyseMode", "true"},
    };
    for (const Case& c : cases) {
        options_load_defaults();
        std::string line = c.line;
        text_squeeze_spaces(line.data());  // as the interpreter hands the line on
        uci_setoption(line.data());
        EXPECT_EQ(value_of(c.option), c.expected) << c.line;
        // Nothing else moved.
        for (const OptionEntry& row : option_table) {
            if (std::string(row.name) != c.option) {
                EXPECT_STREQ(row.value, row.default_value) << c.line;
            }
        }
    }
}

TEST_F(Options, HashBeforeTheOneTimeSetUpIsOnlyStored) {
    ASSERT_FALSE(uci_state.initialised);
    std::string line = "setoption name hash value 64";
    uci_setoption(line.data());
    EXPECT_EQ(option_int("Hash"), 64);
}

TEST_F(Options, BooleanForms) {
    struct Case {
        const char* text;
        bool value;
    };
    const Case cases[] = {{"true", true}, {"TRUE", true}, {"True", true}, {"yes", true},  {"YES", true},
                          {"1", true},    {"false", false}, {"no", false}, {"0", false},  {"on", false},
                          {"", false},    {"1 ", false},  {" true", false}, {"truely", false}, {"2", false}};
    for (const Case& c : cases) {
        ASSERT_TRUE(option_store("Ponder", c.text));
        EXPECT_EQ(option_bool("ponder"), c.value) << '"' << c.text << '"';
    }
}

TEST_F(Options, IntegerForms) {
    struct Case {
        const char* text;
        int value;
    };
    const Case cases[] = {{"64", 64}, {"12abc", 12}, {"abc", 0}, {"", 0}, {"-3", -3}, {" 7", 7}, {"+5", 5}};
    for (const Case& c : cases) {
        ASSERT_TRUE(option_store("MultiPV", c.text));
        EXPECT_EQ(option_int("MULTIPV"), c.value) << '"' << c.text << '"';
    }
}

// A spin is stored as sent and read clamped to its row's range; text that is
// not a number reads 0 and is clamped like any other.
TEST_F(Options, SpinsReadClampedToTheirRange) {
    struct Case {
        const char* option;
        const char* text;
        int value;
    };
    const Case cases[] = {
        {"MultiPV", "7", 7},
        {"MultiPV", "0", 1},
        {"MultiPV", "11", 10},
        {"MultiPV", "abc", 1},
        {"Search Depth", "-7", 0},
        {"Search Depth", "99999999999", 20},
        {"Bitbases Cache Size", "15", 16},
        {"Brenk King Safety Margin", "3001", 3000},
        {"Brenk Exchange Bonus", "101", 100},
        {"Brenk Exchange Bonus", "100", 100},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(option_store(c.option, c.text));
        EXPECT_EQ(option_spin(c.option), c.value) << c.option << " \"" << c.text << '"';
        EXPECT_EQ(value_of(c.option), c.text);
    }
}

TEST_F(Options, LookupAndStoreOfUnknownNames) {
    ASSERT_NE(option_lookup("Bitbases Cache Size"), nullptr);
    EXPECT_STREQ(option_lookup("bitbases CACHE size")->name, "Bitbases Cache Size");
    EXPECT_EQ(option_lookup("Bitbases Cache"), nullptr);
    EXPECT_FALSE(option_store("No Such Option", "1"));
    EXPECT_EXIT(option_get("No Such Option"), testing::ExitedWithCode(1),
                "^option_get\\(\\): unknown option \"No Such Option\"\n$");
    EXPECT_EXIT(option_int("Hash "), testing::ExitedWithCode(1), "unknown option \"Hash \"");
}
