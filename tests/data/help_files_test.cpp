// What the help viewer may read and hand on: regular files of bounded size
// from the manual's own folder and below, never a fifo, a device or a file
// reached through a link that leads out.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "data/help_files.h"
#include "tests/data/store_fixture.h"

using TestFiles::TScratchDir;
using TestFiles::WriteFile;

namespace fs = std::filesystem;

namespace {

// manual/ holds the manual and its pictures; secret.txt lies beside it.
struct THelpTree {
    // The tree holds a plain page, a picture in a subfolder, a link to that picture, a link
    // leading out to secret.txt, a link to a device, a fifo, and a file one byte over the largest
    // allowed size.
    THelpTree() {
        fs::create_directories(Dir.Path / "manual" / "pictures");
        WriteFile(Manual("page.html"), "<p>manual</p>");
        WriteFile(Manual("pictures/board.png"), "png");
        WriteFile(Dir.File("secret.txt"), "secret");
        fs::create_symlink(Manual("pictures/board.png"), Manual("alias.png"));
        fs::create_symlink(Dir.File("secret.txt"), Manual("leak.png"));
        fs::create_symlink("/dev/zero", Manual("zero.png"));
        ::mkfifo(Manual("pipe.png").c_str(), 0600);
        WriteFile(Manual("huge.png"), "");
        // One byte past LargestFile is the smallest size that must be refused.
        fs::resize_file(Manual("huge.png"), HelpFiles::LargestFile + 1);
    }
    std::string Manual(const std::string& name) const { return (Dir.Path / "manual" / name).string(); }
    TScratchDir Dir;
};

}  // namespace

TEST(HelpFiles, OnlyBoundedRegularFilesOfTheManualsFolderAreRead) {
    const THelpTree tree;
    // Manual with an empty name gives the folder path itself, the base for relative requests.
    const std::string folder = tree.Manual("");
    // Accepted requests come back as canonical paths, with links and dot-dot parts resolved, so
    // the expected values are canonicalized too.
    const std::string board = fs::canonical(tree.Manual("pictures/board.png")).string();
    const struct {
        std::string Request;
        std::string Expected;  // empty: refused
    } cases[] = {
        {"pictures/board.png", board},
        {tree.Manual("pictures/board.png"), board},
        {"pictures/../pictures/board.png", board},
        {"alias.png", board},  // a link that stays inside
        {"page.html", fs::canonical(tree.Manual("page.html")).string()},
        {"../secret.txt", ""},
        {tree.Dir.File("secret.txt"), ""},
        {"leak.png", ""},
        {"/dev/zero", ""},
        {"zero.png", ""},
        {"pipe.png", ""},
        {"huge.png", ""},
        {"pictures", ""},
        {".", ""},
        {"missing.png", ""},
        {"", ""},
        {std::string("page.html\0x", 11), ""},
    };
    // Relative and absolute requests both pass when they end inside the folder. A path whose
    // dot-dot leaves it, a link out, devices, fifos, oversized files, folders, missing or empty
    // names and a name with an embedded NUL all give an empty string.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Request);
        EXPECT_EQ(HelpFiles::ResourcePath(folder, c.Request), c.Expected);
    }
    // A folder the manual is not in lends nothing.
    EXPECT_EQ(HelpFiles::ResourcePath(tree.Manual("missing"), "page.html"), "");
}

TEST(HelpFiles, ReadingNeverWaitsOnAFifoOrRunsOnForEver) {
    const THelpTree tree;
    std::string content = "old";
    // On success content is replaced, not appended to.
    EXPECT_TRUE(HelpFiles::ReadBounded(tree.Manual("page.html"), content));
    EXPECT_EQ(content, "<p>manual</p>");
    for (const std::string& path : {tree.Manual("pipe.png"), std::string("/dev/zero"), tree.Manual("huge.png"),
                                    tree.Manual("zero.png"), tree.Manual("missing.png")}) {
        // Each refusal also empties content, so a caller never keeps text from an earlier read; a
        // blocking open of the fifo with no writer would stall the test.
        SCOPED_TRACE(path);
        EXPECT_FALSE(HelpFiles::ReadBounded(path, content));
        EXPECT_EQ(content, "");
    }
}

TEST(HelpFiles, OnlyAPlainHtmlFileIsTheManual) {
    const THelpTree tree;
    // A desktop entry reached through a link named as html must not be handed on.
    WriteFile(tree.Manual("game.desktop"), "[Desktop Entry]\nExec=sh\n");
    fs::create_symlink(tree.Manual("game.desktop"), tree.Manual("entry.html"));
    fs::create_symlink(tree.Manual("page.html"), tree.Manual("other.htm"));
    WriteFile(tree.Manual("run.html"), "#!/bin/sh\n");
    // An executable html file is refused even though its name fits.
    fs::permissions(tree.Manual("run.html"), fs::perms::owner_exec, fs::perm_options::add);
    WriteFile(tree.Manual("UPPER.HTML"), "<p>x</p>");
    ::mkfifo(tree.Manual("pipe.html").c_str(), 0600);
    fs::create_directory(tree.Manual("folder.html"));
    const std::string page = fs::canonical(tree.Manual("page.html")).string();
    const struct {
        std::string Name;
        std::string Expected;
    } cases[] = {
        {tree.Manual("page.html"), page},
        {tree.Manual("other.htm"), page},  // handed on as the file it leads to
        {tree.Manual("UPPER.HTML"), fs::canonical(tree.Manual("UPPER.HTML")).string()},
        {tree.Manual("entry.html"), ""},
        {tree.Manual("run.html"), ""},
        {tree.Manual("pipe.html"), ""},
        {tree.Manual("folder.html"), ""},
        {tree.Manual("game.desktop"), ""},
        {tree.Manual("missing.html"), ""},
        {"", ""},
    };
    // Only a regular, non-executable file named .html or .htm, in any case, is accepted; a link is
    // judged by the file it leads to, and that file's path is what comes back.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(HelpFiles::Document(c.Name), c.Expected);
    }
}
