// The player's folder: where it is, what a start copies into it, and how the
// player's data file is kept, replaced or brought up to date.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>

#include "data/data_upgrade.h"
#include "data/encriptor.h"
#include "data/player_folder.h"
#include "tests/data/store_fixture.h"

namespace fs = std::filesystem;
using namespace TestFiles;

namespace {

const std::string Shipped = std::string(ZEL_GAME_DIR) + "/Verra.dat";

// FolderPath takes the XDG data folder and the home folder as they come from the environment. An
// absolute XDG value gets "/zelmorant" appended. An unset, empty or relative one falls back to the
// home folder's .local/share/zelmorant. With neither value set, the result is an empty string.
TEST(PlayerFolder, FolderPathFollowsXdgRules) {
    struct TCase {
        const char* Xdg;
        const char* Home;
        std::string Folder;
    } cases[] = {
        {"/data", "/home/ann", "/data/zelmorant"},
        {nullptr, "/home/ann", "/home/ann/.local/share/zelmorant"},
        {"", "/home/ann", "/home/ann/.local/share/zelmorant"},
        {"relative/data", "/home/ann", "/home/ann/.local/share/zelmorant"},  // ignored, as XDG says
        {nullptr, nullptr, ""},
    };
    // A null Xdg is shown as "(unset)", because streaming a null char pointer is undefined.
    for (const TCase& c : cases)
        EXPECT_EQ(PlayerFolder::FolderPath(c.Xdg, c.Home), c.Folder) << (c.Xdg ? c.Xdg : "(unset)");
}

// ShippedCandidates builds two places from the binary's folder: the installed share/zelmorant tree
// beside it, then the game folder inside it. FindShipped returns the first complete candidate, or
// an empty string when neither is complete.
TEST(PlayerFolder, ShippedFilesAreFoundInstalledFirstAndOnlyWhenComplete) {
    TScratchDir dir;
    const auto candidates = PlayerFolder::ShippedCandidates((dir.Path / "bin").string());
    ASSERT_EQ(candidates.size(), 2u);
    EXPECT_EQ(candidates[0], (dir.Path / "share" / "zelmorant").string());
    EXPECT_EQ(candidates[1], (dir.Path / "bin" / "game").string());

    // Neither candidate folder exists yet, so nothing is found.
    EXPECT_EQ(PlayerFolder::FindShipped(candidates), "");
    fs::create_directories(candidates[1]);
    // Every name in Editions gets a copy of the shipped file, which makes the second candidate
    // complete.
    for (const char* edition : PlayerFolder::Editions)
        fs::copy_file(Shipped, fs::path(candidates[1]) / edition);
    EXPECT_EQ(PlayerFolder::FindShipped(candidates), candidates[1]);
    // An installed tree missing an edition is no place to start from.
    fs::create_directories(candidates[0]);
    // The installed tree now holds Verra.dat alone. The result stays the second candidate, so
    // being first in the list is not enough without every edition.
    fs::copy_file(Shipped, fs::path(candidates[0]) / "Verra.dat");
    EXPECT_EQ(PlayerFolder::FindShipped(candidates), candidates[1]);
}

// The help page and the help subfolder are overwritten from the shipped tree. The player's
// Verra.dat and pictures stay as they were. PIC1.BMP counts as the shipped pic1.bmp, so the match
// ignores letter case and no lower-case copy appears beside it.
TEST(PlayerFolder, RefreshCopiesOursAndLeavesThePlayersFiles) {
    TScratchDir shipped, mine;
    WriteFile(shipped.File("zelmorant-help.html"), "new help");
    fs::create_directories(shipped.Path / "help");
    WriteFile(shipped.File("help/family-1.png"), "picture");
    WriteFile(shipped.File("Verra.dat"), "shipped data");
    WriteFile(shipped.File("pic1.bmp"), "shipped picture");
    WriteFile(mine.File("zelmorant-help.html"), "old help");
    WriteFile(mine.File("Verra.dat"), "player's data");
    WriteFile(mine.File("PIC1.BMP"), "player's picture");
    WriteFile(shipped.File("pic2-3.bmp"), "shipped picture");
    WriteFile(mine.File("pic2-3.bmp"), "player's second copy");

    std::string problem;
    // problem is filled only on failure and is streamed so a failing run shows the reason.
    ASSERT_TRUE(PlayerFolder::RefreshShippedFiles(shipped.Path.string(), mine.Path.string(), problem)) << problem;
    EXPECT_EQ(ReadFile(mine.File("zelmorant-help.html")), "new help");
    EXPECT_EQ(ReadFile(mine.File("help/family-1.png")), "picture");
    EXPECT_EQ(ReadFile(mine.File("Verra.dat")), "player's data");
    EXPECT_EQ(ReadFile(mine.File("PIC1.BMP")), "player's picture");
    EXPECT_EQ(ReadFile(mine.File("pic2-3.bmp")), "player's second copy");
    EXPECT_FALSE(fs::exists(mine.File("pic1.bmp")));
}

// A plain file stands where a parent folder must go, so creation fails and problem names the path.
// Folders two levels deep that do not exist yet are made.
TEST(PlayerFolder, AFolderThatCannotBeMadeIsReported) {
    TScratchDir dir;
    WriteFile(dir.File("plain"), "a file where the folder should go");
    std::string problem;
    EXPECT_FALSE(PlayerFolder::MakeWritable(dir.File("plain/zelmorant"), problem));
    EXPECT_NE(problem.find("plain/zelmorant"), std::string::npos) << problem;
    EXPECT_TRUE(PlayerFolder::MakeWritable(dir.File("a/b/zelmorant"), problem));
    // Only "plain" and "a" remain at the top, so any file written to test writing was removed
    // again.
    EXPECT_EQ(dir.Names().size(), 2u) << "the write test leaves nothing behind";
}

// The last argument is the time text that goes into the name of a damaged copy. On the first call
// there is no player file, so the shipped file is copied byte for byte.
TEST(PlayerFolder, MissingFileIsCopiedSoundFileUpgradedDamagedFileKeptAside) {
    TScratchDir dir;
    const std::string mine = dir.File("Verra.dat");

    auto prepared = PlayerFolder::PrepareDataFile(Shipped, mine, "20261213-120000");
    EXPECT_EQ(ReadFile(mine), ReadFile(Shipped));
    EXPECT_TRUE(prepared.KeptDamaged.empty());

    // The player's setting stays; a key the player's file lacks arrives.
    {
        // Changing a setting and deleting a key leaves the file sound but behind the shipped one,
        // so the next call upgrades it instead of replacing it.
        TEncriptor store(mine, true);
        store.WriteString("WINPOS", "2");
        store.DeleteKey("PRODUCT");
        store.Flush(true);
    }
    prepared = PlayerFolder::PrepareDataFile(Shipped, mine, "20261213-120000");
    EXPECT_TRUE(prepared.Warning.empty()) << prepared.Warning;
    {
        const TEncriptor store(mine, true);
        EXPECT_EQ(store.ReadString("WINPOS"), "2");
        EXPECT_TRUE(store.HasKey("PRODUCT"));
    }

    // Damaged twice in the same second: both kept, neither overwritten.
    for (const std::string kept : {"Verra.dat.damaged-20261213-120000", "Verra.dat.damaged-20261213-120000-2"}) {
        WriteFile(mine, "not a data file");
        prepared = PlayerFolder::PrepareDataFile(Shipped, mine, "20261213-120000");
        // The first damaged file is kept as "Verra.dat.damaged-" plus the stamp. The second, with
        // the same stamp, gets "-2" so the first copy is not overwritten. Each time, a fresh
        // shipped copy takes the player file's place.
        EXPECT_EQ(prepared.KeptDamaged, dir.File(kept));
        EXPECT_EQ(ReadFile(dir.File(kept)), "not a data file");
        EXPECT_EQ(ReadFile(mine), ReadFile(Shipped));
    }
}

// The stamp follows what a new install changes: a file's size or time of
// change, or a file more or less.
TEST(PlayerFolder, StampChangesWithANewInstallOnly) {
    TScratchDir shipped;
    WriteFile(shipped.File("zelmorant-help.html"), "help");
    fs::create_directories(shipped.Path / "help");
    WriteFile(shipped.File("help/family-1.png"), "picture");
    // The same tree read twice must give the same stamp.
    const std::string first = PlayerFolder::ShippedStamp(shipped.Path.string());
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(PlayerFolder::ShippedStamp(shipped.Path.string()), first);

    // Five seconds past the current time, so the change shows even where file times are coarse.
    const auto later = fs::last_write_time(shipped.File("help/family-1.png")) + std::chrono::seconds(5);
    struct TChange {
        const char* What;
        std::function<void()> Make;
    } changes[] = {
        {"time", [&] { fs::last_write_time(shipped.File("help/family-1.png"), later); }},
        {"size", [&] { WriteFile(shipped.File("zelmorant-help.html"), "longer help"); }},
        {"a new file", [&] { WriteFile(shipped.File("help/family-2.png"), "x"); }},
        {"a file gone", [&] { fs::remove(shipped.File("help/family-2.png")); }},
    };
    // Each change is compared with the stamp just before it. "a file gone" undoes the previous
    // step, yet the stamp must still differ, because the earlier time and size changes remain.
    std::string before = first;
    for (const TChange& change : changes) {
        change.Make();
        const std::string now = PlayerFolder::ShippedStamp(shipped.Path.string());
        EXPECT_NE(now, before) << change.What;
        before = now;
    }
}

TEST(PlayerFolder, RecordIsReadAsWrittenAndADamagedOneMeansStartAfresh) {
    TScratchDir mine;
    EXPECT_EQ(PlayerFolder::ReadRecord(mine.Path.string()).Stamp, "");
    // UpToDate pairs a file name with a 64-bit number. Two entries check that more than one is
    // kept.
    PlayerFolder::TShippedRecord record{"19-00ff", true, {{"Verra.dat", 0x1234abcdULL}, {"Swaps.dat", 7}}};
    ASSERT_TRUE(PlayerFolder::WriteRecord(mine.Path.string(), record));
    const PlayerFolder::TShippedRecord read = PlayerFolder::ReadRecord(mine.Path.string());
    EXPECT_EQ(read.Stamp, record.Stamp);
    EXPECT_TRUE(read.Refreshed);
    EXPECT_EQ(read.UpToDate, record.UpToDate);
    EXPECT_EQ(mine.Names().size(), 1u) << "no temporary file left";

    // A digest that is not a number makes ReadRecord drop the whole record, not just that line.
    // The stamp and map come back empty, as for a folder with no record.
    WriteFile(mine.File(PlayerFolder::RecordFile), "refreshed\nVerra.dat zz\n");
    const PlayerFolder::TShippedRecord damaged = PlayerFolder::ReadRecord(mine.Path.string());
    EXPECT_EQ(damaged.Stamp, "");
    EXPECT_TRUE(damaged.UpToDate.empty());
}

// A file already brought up to date with these shipped files is played as it
// is, the shipped file unread; a change since (the data tool, say) brings the
// upgrade back.
TEST(PlayerFolder, UpToDateFileIsNotUpgradedAgain) {
    TScratchDir dir;
    const std::string mine = dir.File("Verra.dat");
    // Besides the prepared Store, PrepareDataFile returns the Digest of the file it left. That
    // digest is later passed back to show the file is already up to date.
    auto prepared = PlayerFolder::PrepareDataFile(Shipped, mine, "20261213-120000");
    ASSERT_TRUE(prepared.Store);
    const std::uint64_t digest = prepared.Digest;
    // Releasing the result closes its store before the file is reopened and written below.
    prepared = {};

    // Settings and the player's puzzles are the player's: they leave it up to date.
    {
        // WINPOS and a user puzzle key count as the player's own, so writing them must not change
        // the digest.
        TEncriptor store(mine, true);
        store.WriteString("WINPOS", "2");
        store.WriteString("12_1", "a puzzle of the player's");
        store.Flush(true);
    }
    // The shipped path does not exist. With the digest still matching, it is never read, so no
    // ShippedDamage is reported.
    prepared = PlayerFolder::PrepareDataFile(dir.File("no-shipped.dat"), mine, "20261213-120000", &digest);
    EXPECT_TRUE(prepared.ShippedDamage.empty()) << prepared.ShippedDamage;
    ASSERT_TRUE(prepared.Store);
    EXPECT_EQ(prepared.Store->ReadString("WINPOS"), "2");
    EXPECT_EQ(prepared.Digest, digest);
    prepared = {};

    {
        TEncriptor store(mine, true);
        // OKTTL is a shipped value, so changing it makes the file no longer match the digest.
        store.WriteString("OKTTL", "Old caption");
        store.Flush(true);
    }
    prepared = PlayerFolder::PrepareDataFile(dir.File("no-shipped.dat"), mine, "20261213-120000", &digest);
    EXPECT_NE(prepared.ShippedDamage, "") << "the shipped file is needed now";
    // With the real shipped file the upgrade puts OKTTL back. The digest returns to the recorded
    // one.
    prepared = PlayerFolder::PrepareDataFile(Shipped, mine, "20261213-120000", &digest);
    ASSERT_TRUE(prepared.Store);
    EXPECT_EQ(prepared.Store->ReadString("OKTTL"), TEncriptor(Shipped, true).ReadString("OKTTL"));
    EXPECT_EQ(prepared.Digest, digest);
}

TEST(PlayerFolder, DamageTellsWhyTheGameCouldNotUseAFile) {
    TScratchDir dir;
    // The enciphered text holds a line with a NUL byte. DamageOf must name that cause, not only
    // report that the file is unusable.
    WriteFile(dir.File("zero.dat"),
              Encoding::Encipher(MarkerLine() + "\r\nA=1" + std::string("\0", 1) + "\r\n") + "\r\n");
    WriteFile(dir.File("foreign.dat"), "not a data file");
    EXPECT_EQ(Upgrade::DamageOf(Shipped), "");
    EXPECT_NE(Upgrade::DamageOf(dir.File("missing.dat")), "");
    EXPECT_NE(Upgrade::DamageOf(dir.File("foreign.dat")), "");
    EXPECT_NE(Upgrade::DamageOf(dir.File("zero.dat")).find("zero byte"), std::string::npos);
}

}  // namespace
