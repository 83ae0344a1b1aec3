/*
 * Runs the data tool as a child process against scratch copies of the shipped data file to test
 * puzzle export and import. DataFile copies the shipped store, adds keys through TEncriptor and
 * flushes them, so the tool reads a known file. Run sends the tool's output to files in the same
 * scratch folder and reads them back into Out and Err. The tests check the exported text, where an
 * imported puzzle lands, and that refused commands leave the data file byte-for-byte unchanged.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>

#include "data/encriptor.h"
#include "tests/data/store_fixture.h"

using TestFiles::ReadFile;
using TestFiles::TScratchDir;
using TestFiles::WriteFile;

namespace {

class PuzzleCommands : public ::testing::Test {
protected:
    // Runs zelmorant-data with the arguments; the exit status, stdout in Out, stderr in Err.
    int Run(const std::string& arguments) {
        // Both streams go to files in the scratch folder, so each run replaces the previous Out
        // and Err.
        const std::string command = std::string(ZEL_TOOL) + " " + arguments + " >" + Dir.File("out") + " 2>" +
                                    Dir.File("err");
        const int status = std::system(command.c_str());
        Out = ReadFile(Dir.File("out"));
        Err = ReadFile(Dir.File("err"));
        // A child ended by a signal yields -1, a value no test expects, so a crash fails the
        // assertion instead of passing as some status.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string DataFile(const std::string& name, const std::vector<std::pair<std::string, std::string>>& keys) {
        const std::string file = Dir.File(name);
        // copy_file without options throws if the target exists, so each name can be used once per
        // test.
        std::filesystem::copy_file(std::string(ZEL_GAME_DIR) + "/Verra.dat", file);
        TEncriptor store(file, true);
        for (const auto& [key, value] : keys) store.WriteString(key, value);
        // Flushing before returning puts the written keys in the file the child process will open.
        store.Flush(true);
        return file;
    }

    TScratchDir Dir;
    std::string Out;
    std::string Err;
};

}  // namespace

TEST_F(PuzzleCommands, ExportFromOneFileImportIntoAnother) {
    // The board 12,13,23,22 with key button 22 must export as row,column pairs: 22 becomes 2,2 and
    // the cells become 1,2 1,3 2,3 2,2.
    const std::string mine = DataFile("mine.dat", {{"12_2", "Nature~Sunset"}, {"12_2_22", "12,13,23,22"}});
    const std::string friends = DataFile("friend.dat", {{"9_1", "Sea~Wave"}});
    const std::string shared = Dir.File("sunset.zelpuzzle");
    ASSERT_EQ(Run("export " + mine + " 12 " + shared), 0) << Err;
    EXPECT_NE(ReadFile(shared).find("2,2: 1,2 1,3 2,3 2,2"), std::string::npos);

    ASSERT_EQ(Run("import " + friends + " " + shared), 0) << Err;
    // The friend's file already holds puzzle 9; the import reports puzzle 10 and stores the board
    // under 10_2_22.
    EXPECT_NE(Out.find("puzzle 10"), std::string::npos);
    EXPECT_EQ(TEncriptor(friends, true).ReadString("10_2_22"), "12,13,23,22");

    // A second import would replace the board: refused, the file unchanged.
    const std::string before = ReadFile(friends);
    // Status 1 is a refusal; the byte comparison below shows nothing was written before the
    // refusal.
    EXPECT_EQ(Run("import " + friends + " " + shared), 1);
    EXPECT_NE(Err.find("already has a 6x6 board"), std::string::npos);
    EXPECT_EQ(ReadFile(friends), before);
}

TEST_F(PuzzleCommands, Refusals) {
    const std::string data = DataFile("data.dat", {});
    WriteFile(Dir.File("bad.zelpuzzle"), "Zelmorant puzzle 1\nCategory: A\nLevel: 4x6\n");
    const std::string before = ReadFile(data);
    EXPECT_EQ(Run("import " + data + " " + Dir.File("bad.zelpuzzle")), 1);
    EXPECT_NE(Err.find("line 3"), std::string::npos) << Err;
    EXPECT_EQ(ReadFile(data), before);
    // Exporting puzzle 9 from a file without it fails with 1; puzzle 7 and an import with no
    // puzzle file get 2, the status the store tests give to unusable command lines.
    EXPECT_EQ(Run("export " + data + " 9 " + Dir.File("x")), 1);
    EXPECT_EQ(Run("export " + data + " 7 " + Dir.File("x")), 2);
    EXPECT_EQ(Run("import " + data), 2);
}
