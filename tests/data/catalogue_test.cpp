/*
 * Checks the catalogue layer against real and hand-made data files: which argument ChooseDataFile
 * takes as the data file, that OpenDataStore keeps only genuine stores, that the shipped file
 * gives every catalogue entry a value, that a malformed number is reported with its key, and how
 * the puzzle count is raised by scanning the store for numbered keys. Every test runs inside a
 * fresh TScratchDir under a TProgramValuesGuard. UseStore writes an enciphered store there and
 * makes it Cat::Store, so a following LoadCatalogue reads from it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "data/catalogue.h"
#include "engine/levels.h"
#include "tests/data/store_fixture.h"

using TestFiles::MarkerLine;
using TestFiles::TProgramValuesGuard;
using TestFiles::TScratchDir;
using TestFiles::WriteFile;
using TestFiles::WriteStoreFile;

namespace {

const std::string ShippedFile = std::string(ZEL_GAME_DIR) + "/Verra.dat";

class DataCatalogue : public ::testing::Test {
protected:
    TProgramValuesGuard Guard;
    TScratchDir Dir;

    void UseStore(const std::vector<std::string>& lines) {
        const std::string file = Dir.File("store.dat");
        WriteStoreFile(file, lines);
        // The true argument selects the enciphered format; the plain-mode tests in the store suite
        // pass false instead.
        Cat::Store = std::make_unique<TEncriptor>(file, true);
    }
};

}  // namespace

TEST_F(DataCatalogue, DataFileIsTheLastArgumentWhenItLooksLikeOne) {
    const std::string game = Dir.File("game.dat");
    const std::string mixed = Dir.File("Mixed.DaT");
    const std::string notes = Dir.File("notes.txt");
    WriteFile(game, "x");
    WriteFile(mixed, "x");
    WriteFile(notes, "x");
    std::filesystem::create_directory(Dir.File("folder.dat"));

    // Each case pairs the arguments with the file ChooseDataFile must return. That is the last
    // argument when it is an existing file with DAT in its name in any letter case, and the
    // default Verra.dat otherwise.
    const struct {
        std::vector<std::string> Args;
        std::string Chosen;
    } cases[] = {
        {{}, "Verra.dat"},
        {{game}, game},
        {{"-h", game}, game},                    // help mode honours it the same way
        {{mixed}, mixed},                        // opened as spelled, not upper-cased
        {{notes}, "Verra.dat"},                  // no "DAT" in it
        {{Dir.File("missing.dat")}, "Verra.dat"},
        {{Dir.File("folder.dat")}, "Verra.dat"},  // a folder is no data file
        {{game, "-h"}, "Verra.dat"},             // only the last argument counts
    };
    // The last argument is streamed into the failure message so that a failing case can be told
    // apart from the others.
    for (const auto& c : cases)
        EXPECT_EQ(Cat::ChooseDataFile(c.Args), c.Chosen) << (c.Args.empty() ? "" : c.Args.back());
}

TEST_F(DataCatalogue, OpensOnlyGenuineFiles) {
    const std::string genuine = Dir.File("genuine.dat");
    const std::string foreign = Dir.File("foreign.dat");
    WriteStoreFile(genuine, {MarkerLine(), "OKTTL=OK"});
    WriteFile(foreign, "just some text\r\n");

    EXPECT_TRUE(Cat::OpenDataStore({genuine}));
    ASSERT_TRUE(Cat::Store);
    EXPECT_EQ(Cat::Store->FileName(), genuine);

    EXPECT_FALSE(Cat::OpenDataStore({foreign}));
    // A failed open leaves Cat::Store empty rather than still holding the genuine store opened
    // just before.
    EXPECT_FALSE(Cat::Store);  // a foreign file is never kept open for writing
}

// Loads the real shipped file with PuzzleCount preset to 8, then walks Cat::Table(). Each entry's
// key must be unique and present in the store, and each text value must be non-empty, apart from
// the two JIG keys that may be empty.
TEST_F(DataCatalogue, ShippedFileFillsEveryValue) {
    ASSERT_TRUE(Cat::OpenDataStore({ShippedFile}));
    Levels::PuzzleCount = 8;
    Cat::LoadCatalogue();

    std::set<std::string> keys;
    for (const Cat::TEntry& entry : Cat::Table()) {
        EXPECT_TRUE(keys.insert(entry.Key).second) << entry.Key << " listed twice";
        EXPECT_TRUE(Cat::Store->HasKey(entry.Key)) << entry.Key;
        if (entry.ValueKind == Cat::Kind::Text && entry.Key != "JIG" && entry.Key != "JIGNAME") {
            EXPECT_FALSE(static_cast<std::string*>(entry.Value)->empty()) << entry.Key;
        }
    }
    EXPECT_EQ(Cat::Table().front().Key, "HELPFILE");
    // PRODUCT, ICON and FISHSIZE come together; keys added later join the end.
    const auto product = std::find_if(Cat::Table().begin(), Cat::Table().end(),
                                      [](const Cat::TEntry& entry) { return entry.Key == "PRODUCT"; });
    // Asserting first keeps the two dereferences below inside the table; if PRODUCT is missing,
    // find_if returns end and this check fails.
    ASSERT_LT(product + 2, Cat::Table().end());
    EXPECT_EQ((product + 1)->Key, "ICON");
    EXPECT_EQ((product + 2)->Key, "FISHSIZE");

    EXPECT_EQ(Cat::PRODUCT, "Zelmorant");
    for (int p = 1; p <= 8; ++p)
        EXPECT_NE(Cat::PUZZLE[p].find('~'), std::string::npos) << p;
    EXPECT_GT(Cat::BTNWIDTH, 0);
    EXPECT_GT(Cat::BPHEIGHT, Cat::BTNHEIGHT);
    EXPECT_GT(Cat::RNDCOEFICIENT, 0);
    EXPECT_GT(Cat::FISHSIZE, 0);
    EXPECT_TRUE(Cat::JIG.empty());
    EXPECT_FALSE(Cat::Store->HasKey("LASTPUZZLE"));  // a first start has nothing to resume
    EXPECT_EQ(Levels::PuzzleCount, 8);
}

TEST_F(DataCatalogue, BadNumberNamesItsKey) {
    const struct {
        const char* Stored;
    } cases[] = {{"12x"}, {"1.5"}, {"3000000000"}};  // the last one does not fit an int
    for (const auto& c : cases) {
        // BTNWIDTH holds a valid value, so any error has to come from BTNHEIGHT.
        UseStore({MarkerLine(), "BTNWIDTH=80", std::string("BTNHEIGHT=") + c.Stored});
        try {
            Cat::LoadCatalogue();
            ADD_FAILURE() << c.Stored << " was accepted";
        } catch (const TConversionError& e) {
            EXPECT_EQ(e.Key, "BTNHEIGHT");
            EXPECT_EQ(e.Text, c.Stored);
            EXPECT_NE(std::string(e.what()).find("BTNHEIGHT"), std::string::npos);
        }
    }
}

// The loop pads the store to nine lines: the marker, 50_1, then FILL2 to FILL8. Everything from
// the tenth line on is scanned. There the highest leading whole number that fits an int is 100,
// from 100_2_12. Keys such as HLPWND_KX, x_1, -5_1 and the two oversized numbers give nothing, and
// 50 is never seen because it sits on line two.
TEST_F(DataCatalogue, HighestPuzzleScanSkipsTheFirstNineLines) {
    std::vector<std::string> lines = {MarkerLine(), "50_1=Early~Bird"};
    while (lines.size() < 9)
        lines.push_back("FILL" + std::to_string(lines.size()) + "=x");
    lines.insert(lines.end(), {"HLPWND_KX=120", "SWP_0=22~12", "12_1=Mine~Star", "12_1_12=12,13",
                               "note without equals 99_1", "100_2_12=12,13", "x_1=Not~Number",
                               "-5_1=Negative~Number", "3000000000_1=Too~Large",
                               "99999999999999999999_1=Far~Too~Large"});

    UseStore(lines);
    // The second argument is how many leading lines the scan skips.
    EXPECT_EQ(Cat::ScanHighestPuzzle(*Cat::Store, 9), 100);
    Levels::PuzzleCount = 8;
    Cat::LoadCatalogue();
    EXPECT_EQ(Levels::PuzzleCount, 100);

    // Any whole number above the count raises it, even past the builder's 100;
    // numbers no int holds are skipped, and the game still starts.
    lines.push_back("250_1=Hand~Made");
    UseStore(lines);
    Levels::PuzzleCount = 8;
    EXPECT_NO_THROW(Cat::LoadCatalogue());
    EXPECT_EQ(Levels::PuzzleCount, 250);

    // Keys with "_" only among the first nine lines leave the count alone.
    lines.resize(9);
    UseStore(lines);
    Levels::PuzzleCount = 8;
    Cat::LoadCatalogue();
    EXPECT_EQ(Levels::PuzzleCount, 8);
    // With no lines skipped, the 50_1 key on the second line is reached.
    EXPECT_EQ(Cat::ScanHighestPuzzle(*Cat::Store, 0), 50);
}
