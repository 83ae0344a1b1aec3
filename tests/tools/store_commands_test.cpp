/*
 * Drives the data tool's commands end to end as child processes on scratch files: encode, decode,
 * get, set, check, verify, upgrade, stats, and the writers export and edition. Run quotes every
 * argument for the shell, reads stdout through a pipe and stderr from a file in a second scratch
 * folder, so the data folder's listing shows only what the tool left there. Most tests copy the
 * shipped store, change it through TEncriptor or the tool's own set, run one command and check its
 * status (0 done, 1 refused or failed, 2 bad command line), its message, and that a refused
 * command left every file byte-for-byte as it was.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "data/game_records.h"
#include "tests/data/store_fixture.h"

using TestFiles::MarkerLine;
using TestFiles::ReadFile;
using TestFiles::TScratchDir;
using TestFiles::WriteFile;
using TestFiles::WriteStoreFile;

namespace {

using TLines = std::vector<std::string>;

// Tests here only read this file; every change is made to a copy in the scratch folder.
const std::string ShippedFile = std::string(ZEL_GAME_DIR) + "/Verra.dat";

// Status stays -1 when popen fails or the child is ended by a signal.
struct TRun {
    int Status = -1;
    std::string Out;
    std::string Err;
};

// Wraps the argument in single quotes; an embedded quote closes the quoting, adds an escaped quote
// and reopens, so it's becomes 'it'\''s'.
std::string Quote(const std::string& arg) {
    std::string quoted = "'";
    for (char c : arg)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

class StoreCommands : public ::testing::Test {
protected:
    TRun Run(const TLines& args) {
        std::string command = Quote(ZEL_TOOL);
        for (const std::string& arg : args)
            command += " " + Quote(arg);
        // Stderr goes to a second scratch folder so that Dir.Names() lists only files the tool
        // made or left.
        const std::string errFile = (ScratchErr.Path / "stderr").string();
        command += " 2>" + Quote(errFile);
        TRun run;
        // Stdout is read to the end before pclose, so a child writing much output never blocks on
        // a full pipe.
        FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe)
            return run;
        char buffer[4096];
        std::size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            run.Out.append(buffer, got);
        const int status = ::pclose(pipe);
        // pclose returns the wait status, decoded like that of system.
        run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.Err = ReadFile(errFile);
        return run;
    }

    // copy_file refuses an existing target, which is why loops that reuse a name remove the file
    // first.
    std::string CopyOfShipped(const std::string& name) {
        const std::string copy = Dir.File(name);
        std::filesystem::copy_file(ShippedFile, copy);
        return copy;
    }

    // getline drops each newline but keeps a carriage return; empty text gives no lines, and a
    // last line without a newline is still returned.
    static TLines LinesOf(const std::string& text) {
        TLines lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    TScratchDir Dir;
    TScratchDir ScratchErr;
};

}  // namespace

TEST_F(StoreCommands, HelpNamesEveryCommand) {
    const TRun run = Run({"--help"});
    EXPECT_EQ(run.Status, 0);
    for (const char* name : {"decode", "encode", "get", "set", "check", "upgrade", "stats"})
        EXPECT_NE(run.Out.find(std::string("  ") + name + " "), std::string::npos) << name;
}

TEST_F(StoreCommands, BadCommandLinesExitWithTwo) {
    // No arguments, an unknown command, missing operands and extra operands: each must exit with 2
    // and say why on stderr.
    const TLines cases[] = {{}, {"bogus"}, {"get", ShippedFile}, {"set", ShippedFile, "A"},
                            {"encode", "x"}, {"decode"}, {"check", "a", "b"}, {"upgrade", ShippedFile},
                            {"stats", "--data"}, {"stats", "extra"}};
    for (const TLines& args : cases) {
        const TRun run = Run(args);
        EXPECT_EQ(run.Status, 2) << (args.empty() ? "(none)" : args[0]);
        EXPECT_FALSE(run.Err.empty()) << (args.empty() ? "(none)" : args[0]);
    }
}

TEST_F(StoreCommands, EncodeAndDecodeRoundTrip) {
    // Duplicates, a line without "=", an empty line, an empty value and non-ASCII text must all
    // survive encoding verbatim and in order.
    const TLines plain = {MarkerLine(), "A=1", "A=duplicate", "note without equals", "", "EMPTY=",
                          "TEXT=Grüße ~ naïve", "9_1_12=12,13"};
    std::string text;
    for (const std::string& line : plain)
        text += line + "\n";
    const std::string plainFile = Dir.File("plain.txt");
    const std::string out = Dir.File("out.dat");
    WriteFile(plainFile, text);

    const TRun encoded = Run({"encode", plainFile, out});
    ASSERT_EQ(encoded.Status, 0) << encoded.Err;
    // Differing from the plain text shows encode transforms the lines rather than copying the
    // file.
    EXPECT_NE(ReadFile(out), text);
    EXPECT_EQ(TEncriptor(out, true).Lines(), plain);

    const TRun decoded = Run({"decode", out});
    EXPECT_EQ(decoded.Status, 0);
    EXPECT_EQ(LinesOf(decoded.Out), plain);
}

TEST_F(StoreCommands, FailedEncodeLeavesTheOldOutputWhole) {
    const std::string out = Dir.File("out.dat");
    WriteFile(out, "old content");
    const TRun run = Run({"encode", Dir.File("missing.txt"), out});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(ReadFile(out), "old content");
    // The failed encode left no temporary file beside the output.
    EXPECT_EQ(Dir.Names(), TLines{"out.dat"});

    WriteFile(Dir.File("plain.txt"), MarkerLine() + "\n");
    // An output path in a folder that does not exist also fails with 1.
    EXPECT_EQ(Run({"encode", Dir.File("plain.txt"), Dir.File("no/such/folder/out.dat")}).Status, 1);
}

// Every command that writes a named output writes a new file or over a
// regular one, and leaves anything else standing there as it was.
TEST_F(StoreCommands, OutputsGoOnlyToNewOrRegularFiles) {
    WriteFile(Dir.File("plain.txt"), MarkerLine() + "\nA=1\n");
    WriteFile(Dir.File("overlay.txt"), "A=2\n");
    // Puzzle 12 is added so that export has something to write.
    const std::string data = CopyOfShipped("data.dat");
    {
        TEncriptor store(data, true);
        store.WriteString("12_1", "Nature~Sunset");
        store.WriteString("12_1_22", "22,23,33,32");
        store.Flush(true);
    }
    // Builds each writer's argument list for a given output; edition takes the plain file, an
    // overlay and the output.
    const auto command = [&](const std::string& name, const std::string& out) -> TLines {
        if (name == "encode") return {"encode", Dir.File("plain.txt"), out};
        if (name == "edition") return {"edition", Dir.File("plain.txt"), Dir.File("overlay.txt"), out};
        return {"export", data, "12", out};
    };
    WriteFile(Dir.File("target.txt"), "kept");
    // Four kinds of target that are not regular files: a link to a file, a link to nothing, a FIFO
    // and a folder.
    std::filesystem::create_symlink(Dir.File("target.txt"), Dir.File("link"));
    std::filesystem::create_symlink(Dir.File("nowhere"), Dir.File("dangling"));
    // Opening a FIFO for writing blocks until a reader appears, so a writer that opened it would
    // never finish.
    ASSERT_EQ(::mkfifo(Dir.File("pipe").c_str(), 0600), 0);
    std::filesystem::create_directory(Dir.File("folder"));
    // Listings are sorted so the comparison does not depend on directory order.
    const auto names = [&] {
        TLines sorted = Dir.Names();
        std::sort(sorted.begin(), sorted.end());
        return sorted;
    };
    const TLines before = names();
    for (const char* name : {"encode", "edition", "export"}) {
        for (const char* out : {"link", "dangling", "pipe", "folder"}) {
            SCOPED_TRACE(std::string(name) + " to " + out);
            const TRun run = Run(command(name, Dir.File(out)));
            EXPECT_EQ(run.Status, 1);
            // The message must name the refused target.
            EXPECT_NE(run.Err.find(out), std::string::npos) << run.Err;
            EXPECT_EQ(names(), before);
        }
        // The link is still a link and its target still reads "kept", so nothing was written
        // through the link either.
        EXPECT_TRUE(std::filesystem::is_symlink(Dir.File("link")));
        EXPECT_TRUE(std::filesystem::is_fifo(Dir.File("pipe")));
        EXPECT_EQ(ReadFile(Dir.File("target.txt")), "kept");
        // A regular file is written over, a new one made.
        for (const char* out : {"target.txt", "new.out"}) {
            SCOPED_TRACE(std::string(name) + " to " + out);
            EXPECT_EQ(Run(command(name, Dir.File(out))).Status, 0);
            EXPECT_NE(ReadFile(Dir.File(out)), "kept");
        }
        // Restoring target.txt and removing new.out lets the next writer face the same two cases.
        WriteFile(Dir.File("target.txt"), "kept");
        std::filesystem::remove(Dir.File("new.out"));
    }
}

TEST_F(StoreCommands, EncodeRefusesZeroBytesAndNamesTheLine) {
    // The store's text ends at a zero byte: encoding past one would drop the
    // rest of the file without a word.
    const std::string out = Dir.File("out.dat");
    WriteFile(out, "old content");
    const struct {
        std::string Plain;
        const char* Line;
    } cases[] = {
        {std::string("\0", 1) + MarkerLine() + "\n", "line 1 "},
        {MarkerLine() + "\r\nA=1\r\nB=x" + std::string("\0", 1) + "y\r\nC=3\r\n", "line 3 "},
        {MarkerLine() + "\rA=1\n\nB=" + std::string("\0", 1), "line 4 "},  // lone CR, empty line
    };
    for (const auto& c : cases) {
        WriteFile(Dir.File("plain.txt"), c.Plain);
        const TRun run = Run({"encode", Dir.File("plain.txt"), out});
        EXPECT_EQ(run.Status, 1) << c.Line;
        EXPECT_NE(run.Err.find(c.Line), std::string::npos) << run.Err;
        // rfind at position 0 is a starts-with test: the message opens with the tool's name and
        // the command.
        EXPECT_EQ(run.Err.rfind("zelmorant-data encode: ", 0), 0u) << run.Err;
        EXPECT_EQ(ReadFile(out), "old content") << c.Line;
    }
    // Only plain.txt and out.dat remain.
    EXPECT_EQ(Dir.Names().size(), 2u);  // no scratch file left behind
}

TEST_F(StoreCommands, GetAndSetWorkOnExistingGenuineFilesOnly) {
    const std::string file = CopyOfShipped("Verra.dat");
    EXPECT_EQ(Run({"set", file, "DELTAMOVE", "7"}).Status, 0);
    // The key is found with different letter case than it was set with.
    EXPECT_EQ(Run({"get", file, "deltamove"}).Out, "7\n");
    // An empty value removes the key, so the following get fails with 1.
    EXPECT_EQ(Run({"set", file, "DELTAMOVE", ""}).Status, 0);  // removes the entry
    EXPECT_EQ(Run({"get", file, "DELTAMOVE"}).Status, 1);

    const std::string missing = Dir.File("missing.dat");
    const TRun run = Run({"set", missing, "A", "1"});
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Err.find("missing.dat"), std::string::npos);
    // set never creates a missing file.
    EXPECT_FALSE(std::filesystem::exists(missing));

    const std::string foreign = Dir.File("foreign.dat");
    WriteFile(foreign, "not a data file");
    EXPECT_EQ(Run({"set", foreign, "A", "1"}).Status, 1);
    EXPECT_EQ(ReadFile(foreign), "not a data file");

    EXPECT_EQ(Run({"set", file, "A=B", "1"}).Status, 1);  // a key cannot hold "="
}

// The shipped file passes; clearing JIGNAME removes the key, and check still accepts the file
// without it.
TEST_F(StoreCommands, CheckPassesTheShippedFile) {
    const TRun run = Run({"check", ShippedFile});
    EXPECT_EQ(run.Status, 0) << run.Out;

    // A symbol game stores JIG and JIGNAME empty, which removes them.
    const std::string played = CopyOfShipped("played.dat");
    EXPECT_EQ(Run({"set", played, "JIGNAME", ""}).Status, 0);
    EXPECT_EQ(Run({"check", played}).Status, 0);
}

// Every change below must produce exactly one line starting with the path and the key, and the
// line count shows check reports nothing else.
TEST_F(StoreCommands, CheckReportsEachProblemOnItsOwnLine) {
    const std::string file = CopyOfShipped("Verra.dat");
    {
        TEncriptor store(file, true);
        store.WriteString("BTNWIDTH", "8o");
        store.WriteString("SWAPER", "2");
        store.WriteString("PUZZLE3", "NoCategory");
        store.DeleteKey("CANCELTTL");
        store.WriteString("PIC1", "Sunset~4~pic1.bmp");
        store.WriteString("PIC3", "Moon~1~pic3.bmp");
        store.WriteString("SWP_0", "2~12");
        store.WriteString("9_1", "NoCategory");
        store.WriteString("9_1_12", "1,2");
        store.WriteString("WINPOS", "left");
        store.WriteString("ZOOM", "7");
        store.Flush(true);
    }
    const TRun run = Run({"check", file});
    EXPECT_EQ(run.Status, 1);
    const TLines lines = LinesOf(run.Out);
    const char* expected[] = {"BTNWIDTH:", "SWAPER:", "PUZZLE3:", "CANCELTTL: missing", "PIC1:",
                              "PIC3: hidden", "SWP_0:", "9_1:", "9_1_12:", "WINPOS:", "ZOOM:"};
    for (const char* problem : expected) {
        const auto hits = std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(file + ": " + problem) == 0;
        });
        EXPECT_EQ(hits, 1) << problem << "\n" << run.Out;
    }
    EXPECT_EQ(lines.size(), std::size(expected)) << run.Out;
}

// Numbers too large in either direction are out of range, trailing letters make a value not a
// whole number, and a two-digit button or cell is judged against the board of its level; level 1
// is reported as 4x6, level 2 as 6x6, and level 3 accepts cell 68.
TEST_F(StoreCommands, CheckJudgesNumbersAndGroupsAsTheGameUsesThem) {
    // Each case changes the shipped file in one way; an empty Problem means
    // check must still pass.
    const struct {
        const char* Key;
        const char* Value;
        const char* Problem;
    } cases[] = {
        {"BTNWIDTH", "3000000000", "BTNWIDTH: '3000000000' is out of range"},
        {"BTNWIDTH", "-99999999999999999999", "BTNWIDTH: '-99999999999999999999' is out of range"},
        {"BTNWIDTH", "12x", "BTNWIDTH: '12x' is not a whole number"},
        {"RNDCOEFICIENT", "0", "RNDCOEFICIENT: '0' is 0 or less"},
        {"RNDCOEFICIENT", "-2", "RNDCOEFICIENT: '-2' is 0 or less"},
        {"RNDCOEFICIENT", "10", "RNDCOEFICIENT: '10' is above 9"},
        {"RNDCOEFICIENT", "1", ""},
        {"RNDCOEFICIENT", "9", ""},
        {"12_1_46", "35,36,46,45", "12_1_46: button 46 is in the last row or column"},
        {"12_1_15", "15,16,26,25", ""},
        {"12_1_16", "16,26", "12_1_16: button 16 is in the last row or column"},
        {"12_1_51", "11,12", "12_1_51: no button 51"},
        {"12_1_10", "11,12", "12_1_10: no button 10"},
        {"12_1_11", "11,12,57", "12_1_11: cell 57 is off the 4x6 board"},
        {"12_3_11", "11,12,68", ""},
        {"12_2_11", "11,12,68", "12_2_11: cell 68 is off the 6x6 board"},
        {"12_2_11", "11,01", "12_2_11: cell 01 is off"},
        {"12_2_11", "11,123", "12_2_11: '11,123' is not a list of cells"},
        {"12_2_11", "11,1x", "12_2_11: '11,1x' is not a list of cells"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Key) + "=" + c.Value);
        const std::string file = Dir.File("Verra.dat");
        // Removing first lets CopyOfShipped copy again, so every case starts from an unchanged
        // shipped file.
        std::filesystem::remove(file);
        CopyOfShipped("Verra.dat");
        {
            TEncriptor store(file, true);
            store.WriteString(c.Key, c.Value);
            store.Flush(true);
        }
        const TRun run = Run({"check", file});
        // An empty Problem means check must pass.
        if (*c.Problem == '\0') {
            EXPECT_EQ(run.Status, 0) << run.Out;
            continue;
        }
        EXPECT_EQ(run.Status, 1);
        const TLines lines = LinesOf(run.Out);
        // One change must give exactly one report, and it must begin with the path and the
        // expected text.
        ASSERT_EQ(lines.size(), 1u) << run.Out;
        EXPECT_EQ(lines[0].rfind(file + ": " + c.Problem, 0), 0u) << lines[0];
    }
}

TEST_F(StoreCommands, CheckRefusesForeignFiles) {
    const std::string foreign = Dir.File("foreign.dat");
    WriteFile(foreign, "just text\r\n");
    const TRun run = Run({"check", foreign});
    EXPECT_EQ(run.Status, 1);
    // check writes its findings, this refusal too, to stdout.
    EXPECT_NE(run.Out.find("not a genuine data file"), std::string::npos);
    EXPECT_EQ(Run({"check", Dir.File("missing.dat")}).Status, 1);
}

// The source gains a new text, a puzzle and a picture; the player's copy holds settings and a
// game, one stale text and two missing ones.
TEST_F(StoreCommands, UpgradeRefreshesTextsAndKeepsThePlayersData) {
    const std::string shipped = CopyOfShipped("shipped.dat");
    {
        TEncriptor store(shipped, true);
        store.WriteString("NEWTEXT", "fresh");
        store.WriteString("13_1", "Shipped~Puzzle");  // never the shipped file's to give
        store.WriteString("PIC2", "Shipped~1~x.bmp");
        store.Flush(true);
    }
    const std::string user = CopyOfShipped("user.dat");
    const TLines kept = {"WINPOS=2",     "LEFT=10",          "TOP=20",       "DELTAMOVE=9",
                         "SMOOTH=3",     "LASTGAME=0",       "LASTPUZZLE=12", "LASTLEVEL=2",
                         "JIG=pic1.bmp", "JIGNAME=Sunset 4x6", "JIGGRID=1",  "HINTENABLED=0", "ZOOM=150",
                         "PIC1=Sunset~1~pic1.bmp", "12_2=Mine~Star", "12_2_11=11,12", "BTNWIDTH=99"};
    {
        TEncriptor store(user, true);
        for (const std::string& line : kept)
            store.WriteString(line.substr(0, line.find('=')), line.substr(line.find('=') + 1));
        store.WriteString("OKTTL", "Old OK");
        store.WriteString("PRODUCT", "Old name");
        store.DeleteKey("CANCELTTL");
        store.DeleteKey("HOMEPAGE");
        store.Flush(true);
    }

    const TRun run = Run({"upgrade", shipped, user});
    ASSERT_EQ(run.Status, 0) << run.Err;

    const TEncriptor after(user, true);
    // The shipped file is the reference because the source copy differs only by the three added
    // keys.
    const TEncriptor reference(ShippedFile, true);
    for (const std::string& line : kept) {
        const std::string key = line.substr(0, line.find('='));
        EXPECT_EQ(after.ReadString(key), line.substr(line.find('=') + 1)) << key;
    }
    for (const char* key : {"OKTTL", "PRODUCT", "CANCELTTL", "HOMEPAGE"})
        EXPECT_EQ(after.ReadString(key), reference.ReadString(key)) << key;
    EXPECT_EQ(after.ReadString("NEWTEXT"), "fresh");
    // Puzzles and pictures in the source are not copied into the player's file.
    EXPECT_FALSE(after.HasKey("13_1"));
    EXPECT_FALSE(after.HasKey("PIC2"));
    EXPECT_EQ(Run({"check", user}).Status, 0);

    // A second run finds nothing left to do.
    const std::string before = ReadFile(user);
    EXPECT_EQ(Run({"upgrade", shipped, user}).Status, 0);
    EXPECT_EQ(ReadFile(user), before);
}

// A foreign file is refused as the target and as the source, and neither run changes the player's
// file.
TEST_F(StoreCommands, UpgradeRefusesFilesThatAreNotGenuine) {
    const std::string foreign = Dir.File("foreign.dat");
    WriteFile(foreign, "player's precious notes");
    EXPECT_EQ(Run({"upgrade", ShippedFile, foreign}).Status, 1);
    EXPECT_EQ(ReadFile(foreign), "player's precious notes");

    const std::string user = CopyOfShipped("user.dat");
    const std::string before = ReadFile(user);
    EXPECT_EQ(Run({"upgrade", foreign, user}).Status, 1);
    EXPECT_EQ(ReadFile(user), before);
}

// Clearing an absent key succeeds without rewriting the file at all.
TEST_F(StoreCommands, SettingAnEmptyValueRemovesAndNeverAdds) {
    const std::string file = CopyOfShipped("Verra.dat");
    const std::string before = ReadFile(file);
    EXPECT_EQ(Run({"set", file, "NOSUCHKEY", ""}).Status, 0);
    EXPECT_EQ(ReadFile(file), before);
    EXPECT_FALSE(TEncriptor(file, true).HasKey("NOSUCHKEY"));
}

TEST_F(StoreCommands, ZeroByteIsReportedWithItsLineAndTheFileIsNeverSavedOver) {
    const std::string file = Dir.File("cut.dat");
    std::string plain = MarkerLine() + "\r\n";
    for (int i = 2; i <= 5; ++i)
        plain += "K" + std::to_string(i) + "=v\r\n";
    plain += "BROKEN=a" + std::string("\0", 1) + "b\r\nLOST=1\r\n";  // line 6
    // The file is enciphered by hand so the zero byte is really in it.
    WriteFile(file, Encoding::Encipher(plain) + "\r\n");
    const std::string before = ReadFile(file);

    const TRun decoded = Run({"decode", file});
    EXPECT_EQ(decoded.Status, 1);
    EXPECT_NE(decoded.Err.find("line 6 holds a zero byte"), std::string::npos) << decoded.Err;
    const TRun checked = Run({"check", file});
    EXPECT_EQ(checked.Status, 1);
    EXPECT_NE(checked.Out.find(file + ": line 6 holds a zero byte"), std::string::npos) << checked.Out;

    // set and upgrade refuse to save over the file, with their own wording, and leave it
    // unchanged.
    for (const TLines& args : {TLines{"set", file, "K2", "w"}, TLines{"upgrade", ShippedFile, file}}) {
        const TRun run = Run(args);
        EXPECT_EQ(run.Status, 1) << args[0];
        EXPECT_NE(run.Err.find("zero byte in line 6"), std::string::npos) << run.Err;
        EXPECT_EQ(ReadFile(file), before) << args[0];
    }
}

TEST_F(StoreCommands, WriteProtectedFileIsRefused) {
    const std::string file = CopyOfShipped("Verra.dat");
    // Mode 0444 makes the file read-only for everyone.
    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
    const std::string before = ReadFile(file);
    const TRun run = Run({"set", file, "DELTAMOVE", "9"});
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Err.find("write-protected"), std::string::npos) << run.Err;
    EXPECT_EQ(ReadFile(file), before);
}

// Each of get, decode and check must fail with 1 and say what the path is.
TEST_F(StoreCommands, OnlyRegularFilesAreDataFiles) {
    std::filesystem::create_directory(Dir.File("folder.dat"));
    ASSERT_EQ(::mkfifo(Dir.File("pipe.dat").c_str(), 0600), 0);
    const struct {
        std::string File;
        const char* Says;
    } cases[] = {
        {Dir.File("folder.dat"), "is a folder, not a data file"},
        {Dir.File("pipe.dat"), "not a regular file"},  // must not hang
        {Dir.File("missing.dat"), "no such data file"},
    };
    for (const auto& c : cases)
        for (const char* command : {"get", "decode", "check"}) {
            const TRun run = command == std::string("get") ? Run({command, c.File, "OKTTL"}) : Run({command, c.File});
            EXPECT_EQ(run.Status, 1) << command << " " << c.File;
            EXPECT_NE(run.Err.find(c.Says), std::string::npos) << run.Err;
        }
}

// The test is skipped, not failed, when strace is not installed.
TEST_F(StoreCommands, SaveThatFailedOnceIsNotCarriedOutAfterAll) {
    // Each system call that saving makes fails once, the way a disk that was
    // full for a moment fails; the command must say so and change nothing.
    if (std::system("command -v strace >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "strace is not installed";
    for (const char* call : {"pwrite64", "fsync", "rename"}) {
        const std::string file = Dir.File(std::string(call) + ".dat");
        std::filesystem::copy_file(ShippedFile, file);
        const std::string before = ReadFile(file);
        // Leak checking cannot work under a tracer; the rest of a sanitized
        // build still does.
        const std::string command = "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" "
                                    "strace -f -o /dev/null -e inject=" + std::string(call) +
                                    ":error=ENOSPC:when=1 " + Quote(ZEL_TOOL) + " set " + Quote(file) +
                                    " DELTAMOVE 9 2>/dev/null";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status)) << call;
        EXPECT_EQ(WEXITSTATUS(status), 1) << call;
        EXPECT_EQ(ReadFile(file), before) << call;
    }
}

// A file that may grow no further fails the save, which the tool reports;
// it is not ended half-way, leaving its temporary file and lock behind.
TEST_F(StoreCommands, FileSizeLimitFailsTheSetInsteadOfEndingTheTool) {
    const std::string file = CopyOfShipped("Verra.dat");
    const std::string before = ReadFile(file);
    const std::string errFile = (ScratchErr.Path / "stderr").string();
    // The shell counts the limit in blocks of 512 bytes.
    const std::string command = "ulimit -f " + std::to_string(before.size() / 512 + 4) + " && exec " +
                                Quote(ZEL_TOOL) + " set " + Quote(file) + " NEWKEY " + std::string(4000, 'x') +
                                " 2>" + Quote(errFile);
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(ReadFile(errFile).find("File too large"), std::string::npos) << ReadFile(errFile);
    EXPECT_EQ(ReadFile(file), before);
    // No temporary or lock file is left beside the data file.
    EXPECT_EQ(Dir.Names(), TLines{"Verra.dat"});
}

// Values are set through the tool itself; check must name the allowed range or the value the game
// uses instead, and the boundary values 100 and 33 must pass.
TEST_F(StoreCommands, CheckReportsNumbersTheGameWouldReplace) {
    const struct {
        const char* Key;
        const char* Value;
        const char* Problem;
    } cases[] = {
        {"BORDERSIZE", "99", "BORDERSIZE: '99' is outside 0..40"},
        {"BORDERSIZE", "-1", "the game uses 4"},
        {"FISHSIZE", "-5", "FISHSIZE: '-5' is outside 33..96"},
        {"BTNWIDTH", "5000", "the game uses 200"},
        {"RNDPERCENT", "0", "RNDPERCENT: '0' is outside 1..100"},
        {"RNDPERCENT", "150", "the game uses 100"},
        {"SMOOTH", "500", "SMOOTH: '500' is outside 0..57"},
        {"DELTAMOVE", "0", "DELTAMOVE: '0' is outside at least 1"},
        {"RNDPERCENT", "100", ""},
        {"FISHSIZE", "33", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Key) + "=" + c.Value);
        const std::string file = Dir.File("Verra.dat");
        std::filesystem::remove(file);
        CopyOfShipped("Verra.dat");
        EXPECT_EQ(Run({"set", file, c.Key, c.Value}).Status, 0);
        const TRun run = Run({"check", file});
        if (*c.Problem == '\0') {
            EXPECT_EQ(run.Status, 0) << run.Out;
            continue;
        }
        EXPECT_EQ(run.Status, 1);
        EXPECT_NE(run.Out.find(c.Problem), std::string::npos) << run.Out;
    }
}

TEST_F(StoreCommands, VerifySaysWhetherTheGameCanPlayAndSave) {
    std::filesystem::create_directory(Dir.File("folder.dat"));
    WriteFile(Dir.File("foreign.dat"), "player's notes");
    WriteFile(Dir.File("cut.dat"),
              Encoding::Encipher(MarkerLine() + "\r\nA=1" + std::string("\0", 1) + "\r\nB=2\r\n") + "\r\n");
    // What a save killed half-way leaves: the text cut short, or the end of
    // an older, longer text after the new one.
    const std::string shipped = ReadFile(ShippedFile);
    // Dropping the last 7 bytes leaves text that is cut short.
    WriteFile(Dir.File("short.dat"), shipped.substr(0, shipped.size() - 7));
    // The older text's end begins part-way through one of its characters (four
    // letters each), as a cut at any byte mostly does; a cut that lands on a
    // whole character can read as text and is caught by the kept copy instead.
    std::size_t from = shipped.size() / 3;
    const auto letters = [&shipped](std::size_t at) {
        return std::count_if(shipped.begin() + static_cast<std::ptrdiff_t>(at), shipped.end(),
                             [](char c) { return c != '\n' && c != '\r'; });
    };
    while (letters(from) % 4 == 0) ++from;
    // The whole shipped text followed by its own later part, as an older, longer text would leave
    // after a shorter save.
    WriteFile(Dir.File("tail.dat"), shipped + shipped.substr(from));
    const struct {
        std::string File;
        int Status;
        const char* Says;
    } cases[] = {
        {CopyOfShipped("Verra.dat"), 0, ""},
        {Dir.File("missing.dat"), 1, "no such data file"},
        {Dir.File("folder.dat"), 1, "is a folder"},
        {Dir.File("foreign.dat"), 1, "not a genuine data file"},
        {Dir.File("cut.dat"), 1, "line 2 holds a zero byte"},
        {Dir.File("short.dat"), 1, "is damaged"},
        {Dir.File("tail.dat"), 1, "is damaged"},
    };
    for (const auto& c : cases) {
        const TRun run = Run({"verify", c.File});
        EXPECT_EQ(run.Status, c.Status) << c.File;
        // verify reports on stderr; an empty Says matches any output.
        EXPECT_NE(run.Err.find(c.Says), std::string::npos) << run.Err;
    }
    // check also finds both damaged files, on stdout.
    for (const char* name : {"short.dat", "tail.dat"}) {
        const TRun run = Run({"check", Dir.File(name)});
        EXPECT_EQ(run.Status, 1) << name;
        EXPECT_NE(run.Out.find("damaged: "), std::string::npos) << run.Out;
    }
}

TEST_F(StoreCommands, StatsPrintsTheRecordsAGameLeft) {
    const std::string file = CopyOfShipped("player.dat");
    {
        TEncriptor store(file, true);
        // A game of puzzle 3 at level 2 started twice and won once; a picture
        // game won once; puzzle 1 started and never won.
        Records::CountStarted(store, {3, 2, ""});
        Records::CountStarted(store, {3, 2, ""});
        Records::CountWin(store, {3, 2, ""}, 42, 95, "2026-12-01");
        Records::CountStarted(store, {1, 1, ""});
        Records::CountStarted(store, {2, 3, "pic2.bmp"});
        Records::CountWin(store, {2, 3, "pic2.bmp"}, 7, 3700, "2026-12-02");
        store.Flush(false);
    }
    const TRun run = Run({"stats", "--data", file});
    EXPECT_EQ(run.Status, 0) << run.Err;
    // Lines are ordered by puzzle,level; after the pair come the starts, the wins and the two
    // numbers passed with the win, or "-" for each with no win; a picture game adds the picture
    // name.
    EXPECT_EQ(LinesOf(run.Out), (TLines{"1,1  1 0 - -", "2,3  1 1 7 3700  pic2.bmp", "3,2  2 1 42 95"}));

    // A damaged record is left out, never printed half read.
    ASSERT_EQ(Run({"set", file, "REC_1_1", "1,zero"}).Status, 0);
    EXPECT_EQ(LinesOf(Run({"stats", "--data", file}).Out), (TLines{"2,3  1 1 7 3700  pic2.bmp", "3,2  2 1 42 95"}));

    // The shipped file holds no records; a foreign file is refused.
    EXPECT_EQ(Run({"stats", "--data", ShippedFile}).Out, "");
    WriteFile(Dir.File("foreign.dat"), "A=1\n");
    EXPECT_EQ(Run({"stats", "--data", Dir.File("foreign.dat")}).Status, 1);
}
