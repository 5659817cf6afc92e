#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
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

// The file the game writes for a table.
std::string file_of(const Table& t) {
    std::string text;
    for (const std::string& n : t.names) text += n + "\n";
    for (int v : t.scores) text += std::to_string(v) + "\n";
    return text;
}

bool same_table(const Table& a, const Table& b) {
    return a.names == b.names && a.scores == b.scores;
}

// The folder the table file lives in, made if missing.
void make_table_folder() {
    const std::string file = highscore_file();
    const size_t slash = file.rfind('/');
    if (slash != std::string::npos) mkdir(file.substr(0, slash).c_str(), 0777);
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

// Only a plain file is read. A folder in its place gave a blank table, a pipe held the
// start-up for ever, and a link to a device that never ends (/dev/zero) read until the
// memory ran out; each now gives the built-in table.
TEST(HighscoreFile, SomethingOtherThanAPlainFileInItsPlaceGivesTheBuiltInTable) {
    struct Case {
        const char* what;
        void (*make)(const std::string& file);
        bool replaced_by_save;
    } cases[] = {
        {"a folder", [](const std::string& f) { mkdir(f.c_str(), 0777); }, false},
        {"a pipe", [](const std::string& f) { ASSERT_EQ(mkfifo(f.c_str(), 0666), 0); }, true},
        {"a link to /dev/zero",
         [](const std::string& f) { ASSERT_EQ(symlink("/dev/zero", f.c_str()), 0); }, true},
    };
    for (const Case& c : cases) {
        fresh_home();
        make_table_folder();
        c.make(highscore_file());
        set_table({{"", "", "", "", "", "", ""}, {0, 0, 0, 0, 0, 0, 0}});
        dateioeffnen();
        expect_table(BUILT_IN, c.what);
        // The save puts a plain file in place of the pipe or the link; it cannot replace a
        // folder, and fails silently.
        dateispeichern();
        struct stat st;
        ASSERT_EQ(lstat(highscore_file().c_str(), &st), 0) << c.what;
        EXPECT_EQ(S_ISREG(st.st_mode), c.replaced_by_save) << c.what;
        if (c.replaced_by_save) {
            EXPECT_EQ(read_file(highscore_file()), BUILT_IN_FILE) << c.what;
        }
        EXPECT_NE(stat((highscore_file() + ".tmp").c_str(), &st), 0) << c.what;
    }
}

TEST(HighscoreFile, TenMegabyteLinesAreReadAndWrittenBackWhole) {
    fresh_home();
    const std::string name(10 << 20, 'N');
    const std::string digits(10 << 20, '7');
    write_file(highscore_file(), name + "\nb\nc\nd\ne\nf\ng\n" + digits + "\n-" + digits +
                                     "\n3\n4\n5\n6\n7\n");
    dateioeffnen();
    const Table want = {{name, "b", "c", "d", "e", "f", "g"}, {INT_MAX, INT_MIN, 3, 4, 5, 6, 7}};
    EXPECT_TRUE(same_table(table(), want));
    dateispeichern();
    EXPECT_TRUE(read_file(highscore_file()) == file_of(want));
    set_table(BUILT_IN);
    dateioeffnen();
    EXPECT_TRUE(same_table(table(), want));
}

// A place where nothing can be written, even by root: the table is the built-in one, the
// save fails silently and the game goes on.
TEST(HighscoreFile, AnUnwritableHomeReadsTheBuiltInTableAndSavesNothing) {
    char* cwd = getcwd(nullptr, 0);
#ifdef ORBALUNE_GP2X
    ASSERT_EQ(chdir("/proc"), 0);
#else
    setenv("HOME", "/proc", 1);
#endif
    set_table({{"", "", "", "", "", "", ""}, {0, 0, 0, 0, 0, 0, 0}});
    dateioeffnen();
    expect_table(BUILT_IN, "read-only place");
    const Table mine = {{"ME", "", "", "", "", "", ""}, {5, 4, 3, 2, 1, 0, 0}};
    set_table(mine);
    dateispeichern();
    expect_table(mine, "after the failed save");
    struct stat st;
    EXPECT_NE(stat("/proc/.orbalune", &st), 0);
    EXPECT_NE(stat("/proc/highscore.dat", &st), 0);
    ASSERT_EQ(chdir(cwd), 0);
    std::free(cwd);
}

// Folder rights are no obstacle to root, so this one runs only for other users.
TEST(HighscoreFile, AFolderWithoutWriteRightsKeepsTheOldTable) {
    if (geteuid() == 0) GTEST_SKIP() << "root may write anywhere";
    const std::string home = fresh_home();
    const Table old = {{"OLD", "", "", "", "", "", ""}, {9, 8, 7, 6, 5, 4, 3}};
    write_file(highscore_file(), file_of(old));
    const std::string file = highscore_file();
    const size_t slash = file.rfind('/');
    const std::string folder = slash == std::string::npos ? home : file.substr(0, slash);
    ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
    dateioeffnen();
    EXPECT_TRUE(same_table(table(), old));
    set_table(BUILT_IN);
    dateispeichern();
    EXPECT_EQ(read_file(file), file_of(old));
    expect_table(BUILT_IN, "in memory");
    chmod(folder.c_str(), 0755);
}

// Writes or reads one byte of a pipe; false when the other end is gone.
static bool send_byte(int fd) {
    const char c = 1;
    return write(fd, &c, 1) == 1;
}
static bool receive_byte(int fd) {
    char c;
    return read(fd, &c, 1) == 1;
}

// A save killed at any moment leaves the old table or the new one on disk, whole. In each
// round a child saves the other table once when the parent says go, and reports through a
// pipe when the save has finished; the parent kills it at a random moment up to one and a
// half save lengths (measured here, now) after the go. The window widens while no kill
// has landed after a save, and narrows while none has landed before one, so both sides
// are reached however fast or loaded the machine is.
TEST(HighscoreFile, ASaveKilledAtAnyMomentLeavesTheOldOrTheNewTableWhole) {
    fresh_home();
    const Table a = {{"AAAAAAAA", "A", "", "A A", "AA", "A", "A"},
                     {7000, 6000, 5000, 4000, 3000, 2000, 1000}};
    const Table b = {{"BBBBBBBB", "BB", "B", "", "B", "BBB", "B"}, {9, 8, 7, 6, 5, 4, 3}};
    const int timed = 50;
    const auto timing_start = std::chrono::steady_clock::now();
    for (int i = 0; i < timed; ++i) {
        set_table(i % 2 == 0 ? b : a);
        dateispeichern();
    }
    const double save_us = std::chrono::duration<double, std::micro>(
                               std::chrono::steady_clock::now() - timing_start)
                               .count() / timed;
    write_file(highscore_file(), file_of(a));
    std::mt19937 rng(4711);
    double window_us = 1.5 * save_us;
    int seen_old = 0, seen_new = 0, rounds = 0;
    for (; rounds < 60 || seen_old == 0 || seen_new == 0; ++rounds) {
        // Both sides are reached long before this; a bound only so a fault cannot hang.
        ASSERT_LT(rounds, 3000) << "old " << seen_old << ", new " << seen_new;
        if (rounds % 20 == 19 && seen_new == 0) window_us *= 2;
        if (rounds % 20 == 19 && seen_old == 0) window_us /= 2;
        const bool old_is_a = read_file(highscore_file()) == file_of(a);
        const Table& old = old_is_a ? a : b;
        const Table& fresh = old_is_a ? b : a;
        int go[2], done[2];
        ASSERT_EQ(pipe(go), 0);
        ASSERT_EQ(pipe(done), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(go[1]);
            close(done[0]);
            if (!receive_byte(go[0])) _exit(0);
            set_table(fresh);
            dateispeichern();
            send_byte(done[1]);
            // Waits to be killed; ends by itself if the parent is gone.
            receive_byte(go[0]);
            _exit(0);
        }
        close(go[0]);
        close(done[1]);
        ASSERT_TRUE(send_byte(go[1]));
        usleep(static_cast<useconds_t>(std::uniform_real_distribution<double>(0, window_us)(rng)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // Every write end is closed now: one byte if the save had finished, else none.
        const bool finished = receive_byte(done[0]);
        close(go[1]);
        close(done[0]);
        const std::string on_disk = read_file(highscore_file());
        const bool is_old = on_disk == file_of(old), is_new = on_disk == file_of(fresh);
        ASSERT_TRUE(is_old || is_new) << "round " << rounds << ": " << on_disk;
        ASSERT_TRUE(is_new || !finished) << "round " << rounds << ": a finished save is lost";
        seen_old += is_old;
        seen_new += is_new;
        set_table(BUILT_IN);
        dateioeffnen();
        EXPECT_TRUE(same_table(table(), is_old ? old : fresh));
    }
    std::printf("%d kills, one save %.0f us, window %.0f us: the old table %d times, the new one %d times\n",
                rounds, save_us, window_us, seen_old, seen_new);
}

// Thousands of generated files: reading never fails, and whatever table was read, the
// file the game writes for it reads back as the same table.
TEST(HighscoreFile, GeneratedFilesReadWithoutHarmAndEveryWrittenTableReadsBackUnchanged) {
    fresh_home();
    std::mt19937 rng(20240611);
    auto pick = [&](const std::string& from) { return from[rng() % from.size()]; };
    const std::string number_chars = "0123456789+- \t\r\v\fx";
    auto random_line = [&]() {
        std::string line;
        const unsigned kind = rng() % 4;
        const size_t length = rng() % 8 == 0 ? rng() % 2000 : rng() % 24;
        for (size_t i = 0; i < length; ++i) {
            if (kind == 0)
                line += static_cast<char>(rng() % 256);  // any byte, new lines included
            else if (kind == 1)
                line += pick(number_chars);
            else if (kind == 2)
                line += static_cast<char>('0' + rng() % 10);
            else
                line += static_cast<char>(' ' + rng() % 95);
        }
        return line;
    };
    const int files = 20000;
    int saved = 0;
    for (int n = 0; n < files; ++n) {
        std::string text;
        const int lines = static_cast<int>(rng() % 20);
        for (int l = 0; l < lines; ++l) text += random_line() + (rng() % 10 ? "\n" : "");
        write_file(highscore_file(), text);
        set_table(BUILT_IN);
        dateioeffnen();
        const Table read = table();
        // Every tenth table, and a random table of any names and scores, through the save.
        if (n % 10 != 0) continue;
        Table made = read;
        for (int p = 0; p < 7; ++p) {
            std::string name = random_line();
            for (char& c : name)
                if (c == '\n') c = ' ';  // a name is one line
            made.names[p] = name;
            made.scores[p] = static_cast<int>(rng());
        }
        for (const Table& t : {read, made}) {
            set_table(t);
            dateispeichern();
            ASSERT_TRUE(read_file(highscore_file()) == file_of(t)) << "file " << n;
            set_table(BUILT_IN);
            dateioeffnen();
            ASSERT_TRUE(same_table(table(), t)) << "file " << n;
            ++saved;
        }
    }
    std::printf("%d generated files read, %d tables written and read back\n", files, saved);
}
