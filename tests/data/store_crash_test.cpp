// Saves interrupted for real: a process killed at random moments while it
// saves, and writes that fail part-way because the file may not grow.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <grp.h>
#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "data/data_upgrade.h"
#include "data/encriptor.h"
#include "data/rewrite_journal.h"
#include "tests/data/store_fixture.h"

using TestFiles::GiveToNobody;
using TestFiles::MarkerLine;
using TestFiles::ReadFile;
using TestFiles::RunInChild;
using TestFiles::TScratchDir;
using TestFiles::TStateHome;
using TestFiles::WriteStoreFile;

namespace {

// About 2 MB on disk, half the bound: large enough that a save takes a while.
std::vector<std::string> LargeStore(char fill) {
    std::vector<std::string> lines{MarkerLine()};
    for (int i = 0; i < 5000; ++i)
        lines.push_back("KEY" + std::to_string(i) + "=" + std::string(100, fill));
    return lines;
}

bool IsTemporary(const std::string& name) {
    return name.find(".tmp-") != std::string::npos;
}

// Becomes the unprivileged player when the tests run as root, so a folder
// without write permission really takes no new files.
void BecomePlayer() {
    if (::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setgid(TestFiles::NobodyId) != 0 || ::setuid(TestFiles::NobodyId) != 0))
        ::_exit(98);
}

// What the next start does before it plays: the copy of a file a killed
// rewrite cut is put back.
void StartAgain(const std::string& file) {
    std::string problem;
    RewriteJournal::Repair(file, problem);
    ASSERT_EQ(problem, "");
}

}  // namespace

TEST(KilledSave, FileIsAlwaysTheOldOrTheNewContentWhole) {
    TScratchDir dir;
    const std::string file = dir.File("Verra.dat");
    WriteStoreFile(file, LargeStore('a'));
    const std::string contentA = ReadFile(file);
    WriteStoreFile(file, LargeStore('b'));
    const std::string contentB = ReadFile(file);
    ASSERT_EQ(contentA.size(), contentB.size());

    // Time what the child does between two saves, so the kills land before,
    // during and after saves; the range adapts should a busy machine make
    // every kill land on the same side of the first save.
    const auto started = std::chrono::steady_clock::now();
    {
        TEncriptor store(file, true);
        store.ReplaceLines(LargeStore('a'));
        store.Flush(true);
    }
    long longest = std::max<long>(
        2000, 3 * std::chrono::duration_cast<std::chrono::microseconds>(
                      std::chrono::steady_clock::now() - started).count());

    std::mt19937 rng(20261213);
    int saved = 0, notYet = 0;
    for (int kill = 0; kill < 200; ++kill) {
        if (kill % 40 == 39) {
            if (saved == 0)
                longest *= 2;
            else if (notYet == 0)
                longest = std::max<long>(1000, longest / 2);
        }
        const std::string before = ReadFile(file);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // Switches the file between the two contents for ever.
            for (;;) {
                TEncriptor store(file, true);
                const bool isA = store.ReadString("KEY0")[0] == 'a';
                store.ReplaceLines(LargeStore(isA ? 'b' : 'a'));
                store.Flush(true);
            }
        }
        const long us = std::uniform_int_distribution<long>(0, longest)(rng);
        const struct timespec pause = {us / 1000000, (us % 1000000) * 1000};
        ::nanosleep(&pause, nullptr);
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        const std::string content = ReadFile(file);
        ASSERT_TRUE(content == contentA || content == contentB) << "damaged after kill " << kill;
        (content == before ? notYet : saved) += 1;
    }
    // Kills came both before any save was through and after: the file was
    // caught in the middle of saving, and was whole every time.
    EXPECT_GT(saved, 0);
    EXPECT_GT(notYet, 0);
}

// A rewrite in place (the folder takes no new file) ended at each of its
// steps. A file left neither old nor new is damage to verify and check, no
// later save writes over it, and the next start puts the old file back
// whole; a file left whole is kept as it is.
TEST(KilledSave, RewriteInPlaceLeavesTheOldOrTheNewContentForTheNextStart) {
    const struct {
        const char* Name;
        int NewCount;          // lines of the new text; the old has 3000
        const char* KillStep;  // the step whose call KillAt ends the save
        int KillAt;
        bool SizeLimit;  // ended instead by the signal of a file that may grow no more
        bool Cut;        // the file is left neither old nor new
        bool TailShows;  // ... in a way the file alone shows
    } cases[] = {
        {"killed between two pieces of the new text", 3000, "write", 3, false, true, false},
        {"killed before the cut to the new length", 1000, "truncate", 1, false, true, true},
        {"cut by the size limit", 6000, nullptr, 0, true, true, true},
        {"killed before the new text reached the disk", 3000, "sync", 1, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const TStateHome state;
        TScratchDir dir;
        const std::string file = dir.File("Verra.dat");
        const auto lines = [](int count, char fill) {
            std::vector<std::string> all{MarkerLine()};
            for (int i = 0; i < count; ++i)
                all.push_back("KEY" + std::to_string(i) + "=" + std::string(100, fill));
            return all;
        };
        WriteStoreFile(file, lines(c.NewCount, 'b'));
        const std::string after = ReadFile(file);
        WriteStoreFile(file, lines(3000, 'a'));
        const std::string before = ReadFile(file);
        GiveToNobody(dir.Path.string());
        GiveToNobody(file);
        ASSERT_EQ(::chmod(dir.Path.c_str(), 0555), 0);

        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            BecomePlayer();
            TEncriptor store(file, true);
            store.ReplaceLines(lines(c.NewCount, 'b'));
            if (c.SizeLimit) {
                // Room for the copy kept elsewhere, not for the new text.
                struct rlimit limit {};
                ::getrlimit(RLIMIT_FSIZE, &limit);
                limit.rlim_cur = before.size() + 1000;
                if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
                    ::_exit(3);
            } else {
                static const char* step;
                static int left;
                step = c.KillStep;
                left = c.KillAt;
                StoreFaults::FailStep = [](const char* s) {
                    if (std::string_view(s) == step && --left == 0)
                        ::raise(SIGKILL);
                    return false;
                };
            }
            try {
                store.Flush(true);
            } catch (...) {
            }
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status));

        const std::string found = ReadFile(file);
        if (c.Cut) {
            ASSERT_NE(found, before);
            ASSERT_NE(found, after);
            // What verify and check read: damage, not data.
            EXPECT_NE(Upgrade::DamageOf(file), "");
            TEncriptor store(file, true);
            EXPECT_NE(store.Damage(), "");
            store.WriteString("KEY0", "c");
            EXPECT_THROW(store.Flush(false), TStoreIOError);
            EXPECT_EQ(ReadFile(file), found);
        } else {
            EXPECT_EQ(found, after);
            EXPECT_EQ(Upgrade::DamageOf(file), "");
        }
        const std::string copy = RewriteJournal::CopyFor(file);
        if (c.TailShows) {
            // Even without the copy, the tail alone shows.
            const std::string kept = ReadFile(copy);
            std::filesystem::remove(copy);
            EXPECT_NE(Encoding::Damage(found), "");
            TestFiles::WriteFile(copy, kept);
        }

        StartAgain(file);
        ::chmod(dir.Path.c_str(), 0755);
        EXPECT_EQ(ReadFile(file), c.Cut ? before : after);
        EXPECT_FALSE(std::filesystem::exists(copy));
        EXPECT_EQ(Upgrade::DamageOf(file), "");
        EXPECT_EQ(dir.Names(), std::vector<std::string>{"Verra.dat"});
    }
}

TEST(FullDisk, WriteFailingPartWayLeavesTheOldFileAndNoTemporaryFile) {
    // The file may not grow past a limit smaller than the new content; the
    // signal that would end the process is ignored, so the write fails.
    // Both ways of saving: beside the file, and in place where the folder
    // takes no new file.
    for (const bool folderWritable : {true, false}) {
        SCOPED_TRACE(folderWritable ? "replacing the file" : "rewriting in place");
        const TStateHome state;
        TScratchDir dir;
        const std::string file = dir.File("Verra.dat");
        WriteStoreFile(file, {MarkerLine(), "A=1"});
        const std::string before = ReadFile(file);
        GiveToNobody(dir.Path.string());
        GiveToNobody(file);
        if (!folderWritable) {
            ASSERT_EQ(::chmod(dir.Path.c_str(), 0555), 0);
        }

        const int status = RunInChild(
            [&] {
                ::signal(SIGXFSZ, SIG_IGN);
                TEncriptor store(file, true);
                store.WriteString("BIG", std::string(20000, 'b'));
                struct rlimit limit {};
                ::getrlimit(RLIMIT_FSIZE, &limit);
                limit.rlim_cur = before.size() + 100;
                if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
                    return 3;
                try {
                    store.Flush(false);
                } catch (const TStoreIOError&) {
                    return 0;  // the failure reached the caller
                }
                return 1;
            },
            !folderWritable);
        ::chmod(dir.Path.c_str(), 0755);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(ReadFile(file), before);
        for (const std::string& name : dir.Names())
            EXPECT_FALSE(IsTemporary(name)) << name;
    }
}
