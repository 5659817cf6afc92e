#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "game/highscore.h"
#include "game/state.h"
#include "support/temp_home.h"

namespace {

const char* const BUILT_IN_FILE =
    "MORVANDEL\nMORVANDEL\nMORVANDEL\nMORVANDEL\nMORVANDEL\nMORVANDEL\nMORVANDEL\n"
    "700\n600\n500\n400\n300\n200\n100\n";

struct Table {
    std::vector<std::string> names;
    std::vector<int> scores;
};

Table table() {
    Table t;
    for (int p = 1; p <= 7; ++p) {
        t.names.push_back(highscorename(p));
        t.scores.push_back(highscorepunkte(p));
    }
    return t;
}

void set_table(const Table& t) {
    for (int p = 1; p <= 7; ++p) {
        highscorename(p) = t.names[p - 1];
        highscorepunkte(p) = t.scores[p - 1];
    }
}

const Table BUILT_IN = {{"MORVANDEL", "MORVANDEL", "MORVANDEL", "MORVANDEL", "MORVANDEL",
                         "MORVANDEL", "MORVANDEL"},
                        {700, 600, 500, 400, 300, 200, 100}};

void expect_table(const Table& want, const std::string& what) {
    const Table got = table();
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(got.names[i], want.names[i]) << what << ", place " << i + 1;
        EXPECT_EQ(got.scores[i], want.scores[i]) << what << ", place " << i + 1;
    }
}

}  // namespace

TEST(Alphabet, HoldsTheThirtyTwoLettersInOrder) {
    inithighscoreingabe();
    std::string all;
    for (const std::string& letter : hsname) {
        EXPECT_EQ(letter.size(), 1u);
        all += letter;
    }
    EXPECT_EQ(all, "ABCDEFGHIJKLMNOPQRSTUVWXYZ -_!?$");
}

TEST(HighscoreFile, FirstStartGivesTheBuiltInTableAndTheFirstSaveWritesItExactly) {
    fresh_home();
    dateioeffnen();
    expect_table(BUILT_IN, "no file");
    struct stat st;
    EXPECT_NE(stat(highscore_file().c_str(), &st), 0) << "reading must not create the file";

    dateispeichern();
    EXPECT_EQ(read_file(highscore_file()), BUILT_IN_FILE);
    EXPECT_NE(stat((highscore_file() + ".tmp").c_str(), &st), 0) << "no scratch file left";

    set_table({{"", "", "", "", "", "", ""}, {0, 0, 0, 0, 0, 0, 0}});
    dateioeffnen();
    expect_table(BUILT_IN, "read back");
}

TEST(HighscoreFile, NamesWithSpacesOrLongerThanEightAreWrittenBackUnchanged) {
    fresh_home();
    const Table odd = {{"AB      ", "  lead", "A NAME FAR LONGER THAN EIGHT", "", "$?!_- ",
                        "tab\there", "trailing  "},
                       {2147483647, 5, 5, 0, -3, -2147483647 - 1, 7}};
    set_table(odd);
    dateispeichern();
    EXPECT_EQ(read_file(highscore_file()),
              "AB      \n  lead\nA NAME FAR LONGER THAN EIGHT\n\n$?!_- \ntab\there\ntrailing  \n"
              "2147483647\n5\n5\n0\n-3\n-2147483648\n7\n");
    set_table(BUILT_IN);
    dateioeffnen();
    expect_table(odd, "read back");
    // And a second round gives the same file, line for line.
    const std::string first = read_file(highscore_file());
    dateispeichern();
    EXPECT_EQ(read_file(highscore_file()), first);
}

TEST(HighscoreFile, ShortGarbledAndLongFilesAreReadLineByLine) {
    struct Case {
        const char* what;
        std::string file;
        Table want;
    } cases[] = {
        {"three lines", "ONE\nTWO\nTHREE\n",
         {{"ONE", "TWO", "THREE", "", "", "", ""}, {0, 0, 0, 0, 0, 0, 0}}},
        {"empty file", "", {{"", "", "", "", "", "", ""}, {0, 0, 0, 0, 0, 0, 0}}},
        {"names only, last line unended", "a\nb\nc\nd\ne\nf\ng",
         {{"a", "b", "c", "d", "e", "f", "g"}, {0, 0, 0, 0, 0, 0, 0}}},
        {"last score unended", "a\nb\nc\nd\ne\nf\ng\n1\n2\n3\n4\n5\n6\n7",
         {{"a", "b", "c", "d", "e", "f", "g"}, {1, 2, 3, 4, 5, 6, 7}}},
        {"garbled scores", "a\nb\nc\nd\ne\nf\ng\nxyz\n  42abc\n-17\n+5\n\n \t 9 9\n--3\n",
         {{"a", "b", "c", "d", "e", "f", "g"}, {0, 42, -17, 5, 0, 9, 0}}},
        {"lines after the fourteenth ignored",
         "a\nb\nc\nd\ne\nf\ng\n7\n6\n5\n4\n3\n2\n1\nextra\n999\n",
         {{"a", "b", "c", "d", "e", "f", "g"}, {7, 6, 5, 4, 3, 2, 1}}},
        {"scores out of order stay so", "a\nb\nc\nd\ne\nf\ng\n1\n9\n2\n8\n3\n7\n4\n",
         {{"a", "b", "c", "d", "e", "f", "g"}, {1, 9, 2, 8, 3, 7, 4}}},
        {"out-of-range scores clamp",
         "a\nb\nc\nd\ne\nf\ng\n99999999999\n-99999999999\n2147483648\n-2147483649\n" +
             std::string(5000, '9') + "\n-" + std::string(5000, '9') + "\n00000000000042\n",
         {{"a", "b", "c", "d", "e", "f", "g"},
          {INT_MAX, INT_MIN, INT_MAX, INT_MIN, INT_MAX, INT_MIN, 42}}},
        {"a very long name line", std::string(100000, 'N') + "\nb\nc\nd\ne\nf\ng\n1\n",
         {{std::string(100000, 'N'), "b", "c", "d", "e", "f", "g"}, {1, 0, 0, 0, 0, 0, 0}}},
        {"binary junk", std::string("\0\xff\x80zz\n\r\n", 8),
         {{std::string("\0\xff\x80zz", 5), "\r", "", "", "", "", ""}, {0, 0, 0, 0, 0, 0, 0}}},
    };
    for (const Case& c : cases) {
        fresh_home();
        write_file(highscore_file(), c.file);
        set_table({{"", "", "", "", "", "", ""}, {0, 0, 0, 0, 0, 0, 0}});
        dateioeffnen();
        expect_table(c.want, c.what);
    }
}

TEST(HighscoreFile, ScoreTextIsReadLikeAtoiButClampedToInt) {
    struct Case { const char* line; int value; } cases[] = {
        {"", 0}, {"abc", 0}, {"-", 0}, {"+", 0}, {" \t\v\f\r42", 42}, {"12 34", 12},
        {"-0", 0}, {"+7x", 7}, {"- 5", 0}, {"2147483647", INT_MAX}, {"2147483648", INT_MAX},
        {"-2147483648", INT_MIN}, {"-2147483649", INT_MIN},
        {"123456789012345678901234567890", INT_MAX}, {"-000000000000000000001", -1},
    };
    for (const Case& c : cases) EXPECT_EQ(highscorezahl(c.line), c.value) << '"' << c.line << '"';
}

TEST(HighscoreFile, AFailedSaveLeavesThePreviousFileWhole) {
    const std::string old_file =
        "OLD1\nOLD2\nOLD3\nOLD4\nOLD5\nOLD6\nOLD7\n70\n60\n50\n40\n30\n20\n10\n";
    struct Case {
        const char* what;
        void (*block)(const std::string& scratch);
    } cases[] = {
        // The new file cannot be created.
        {"scratch path taken by a folder",
         [](const std::string& scratch) { mkdir(scratch.c_str(), 0777); }},
        // Every write fails as on a full disk.
        {"full disk",
         [](const std::string& scratch) { ASSERT_EQ(symlink("/dev/full", scratch.c_str()), 0); }},
    };
    for (const Case& c : cases) {
        fresh_home();
        write_file(highscore_file(), old_file);
        const std::string scratch = highscore_file() + ".tmp";
        c.block(scratch);
        set_table(BUILT_IN);
        dateispeichern();
        EXPECT_EQ(read_file(highscore_file()), old_file) << c.what;
        expect_table(BUILT_IN, c.what);  // the table in memory is untouched
    }
    // The failed full-disk save cleaned up after itself: the next save goes through.
    dateispeichern();
    EXPECT_EQ(read_file(highscore_file()), BUILT_IN_FILE);
}

#ifndef ORBALUNE_GP2X
// HOME means nothing to the handheld build.
TEST(HighscoreFile, HomeOnAFileReadsTheBuiltInTableAndSavesNothing) {
    const std::string home = fresh_home() + "/plainfile";
    write_file(home, "not a folder");
    setenv("HOME", home.c_str(), 1);
    dateioeffnen();
    expect_table(BUILT_IN, "home is a file");
    dateispeichern();  // silent
    EXPECT_EQ(read_file(home), "not a folder");
}

TEST(HighscoreFile, WithoutHomeTheBuiltInTableIsUsedAndNothingIsWritten) {
    const std::string dir = fresh_home();
    ASSERT_EQ(chdir(dir.c_str()), 0);  // nothing may land in the working directory either
    for (bool empty : {false, true}) {
        if (empty)
            setenv("HOME", "", 1);
        else
            unsetenv("HOME");
        set_table({{"", "", "", "", "", "", ""}, {0, 0, 0, 0, 0, 0, 0}});
        dateioeffnen();
        expect_table(BUILT_IN, empty ? "HOME empty" : "HOME unset");
        dateispeichern();
        struct stat st;
        EXPECT_NE(stat("highscore.dat", &st), 0);
        EXPECT_NE(stat(".orbalune", &st), 0);
        EXPECT_NE(stat("/.orbalune/highscore.dat", &st), 0);
    }
}
#endif

TEST(Insertion, KeepsTheTableInOrderTiesBelow) {
    struct Case {
        int score;
        int place;  // 0: not inserted
    } cases[] = {
        {800, 1}, {701, 1}, {700, 2}, {650, 2}, {500, 4}, {101, 7}, {100, 0}, {0, 0}, {-5, 0},
    };
    for (const Case& c : cases) {
        set_table(BUILT_IN);
        punkte = c.score;
        neuername = "NEW     ";
        berechneneuerhighscore();
        Table want = BUILT_IN;
        if (c.place > 0) {
            want.names.insert(want.names.begin() + c.place - 1, "NEW     ");
            want.scores.insert(want.scores.begin() + c.place - 1, c.score);
            want.names.pop_back();
            want.scores.pop_back();
        }
        expect_table(want, "score " + std::to_string(c.score));
    }
}

TEST(Insertion, AnUnsortedTableTakesTheFirstPlaceFromTheTopThatIsLower) {
    set_table({{"a", "b", "c", "d", "e", "f", "g"}, {100, 500, 300, 50, 900, 10, 5}});
    punkte = 200;
    neuername = "NEW";
    berechneneuerhighscore();
    expect_table({{"NEW", "a", "b", "c", "d", "e", "f"}, {200, 100, 500, 300, 50, 900, 10}},
                 "unsorted");
}
