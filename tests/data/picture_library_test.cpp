/*
 * Checks how the picture library is read from the store and how picture copies are named. Each
 * store entry PICn holds a name, a size code and a file, separated by tildes. The fixture writes
 * such lines after the marker line into a scratch store, opens it and reads the library, and Lines
 * turns each entry into its display text and file for comparison. Separate tests cover free copy
 * names in a folder, telling copy names apart, and mapping picture dimensions to size codes.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "data/picture_library.h"
#include "tests/data/store_fixture.h"

using TestFiles::MarkerLine;
using TestFiles::TScratchDir;
using TestFiles::WriteStoreFile;

namespace {

using TLines = std::vector<std::string>;

class PictureLibraryStore : public ::testing::Test {
protected:
    PictureLibrary::TLibrary Read(const TLines& entries) {
        TLines lines{MarkerLine()};
        lines.insert(lines.end(), entries.begin(), entries.end());
        WriteStoreFile(Dir.File("Verra.dat"), lines);
        const TEncriptor store(Dir.File("Verra.dat"), true);
        return PictureLibrary::ReadLibrary(store);
    }

    static std::vector<std::string> Lines(const std::vector<PictureLibrary::TEntry>& entries) {
        std::vector<std::string> lines;
        // The display line shows the name and the grid for its size code: code 1 reads 4x6, code 2
        // reads 6x6 and code 3 reads 6x8.
        for (const auto& entry : entries) lines.push_back(PictureLibrary::DisplayLine(entry) + "|" + entry.File);
        return lines;
    }

    TScratchDir Dir;
};

TEST_F(PictureLibraryStore, ReadsUpToTheFirstEmptySlot) {
    const auto library = Read({"PIC1=Tower~2~pic1.bmp", "PIC2=Sea~1~sea.bmp", "PIC3=Hills~3~h.bmp",
                               "PIC4=   ", "PIC5=Hidden~1~x.bmp"});
    // PIC4 holds only spaces, so it counts as empty: reading stops there, PIC5 is never seen, and
    // slot 4 is the free slot.
    EXPECT_EQ(Lines(library.Entries), (std::vector<std::string>{"Tower 6x6|pic1.bmp", "Sea 4x6|sea.bmp",
                                                                 "Hills 6x8|h.bmp"}));
    EXPECT_EQ(library.FreeSlot, 4);
    EXPECT_EQ(library.DamagedSlot, 0);
}

TEST_F(PictureLibraryStore, SpacesAndDoubledSeparatorsReadLikeCleanValues) {
    // Leading and trailing spaces and runs of tildes are dropped, so both values read as if
    // written cleanly.
    const auto library = Read({"PIC1=  Tower~~2~~~pic1.bmp~  ", "PIC2=~Sea~ 3 ~sea.bmp"});
    EXPECT_EQ(Lines(library.Entries), (std::vector<std::string>{"Tower 6x6|pic1.bmp", "Sea 6x8|sea.bmp"}));
}

TEST_F(PictureLibraryStore, ADamagedSizeEndsThePlayableList) {
    const auto library = Read({"PIC1=Tower~2~a.bmp", "PIC2=Sea~big~b.bmp", "PIC3=Hills~3~c.bmp"});
    // Slot 2's size is no number, so DamagedSlot names it; playable entries stop before it, while
    // FreeSlot still follows the last filled slot.
    EXPECT_EQ(library.DamagedSlot, 2);
    EXPECT_EQ(library.Entries.size(), 3u);  // every name still counts for a name clash
    EXPECT_EQ(Lines(PictureLibrary::PlayableEntries(library)), (std::vector<std::string>{"Tower 6x6|a.bmp"}));
    EXPECT_EQ(library.FreeSlot, 4);
}

TEST_F(PictureLibraryStore, AFullLibraryHasNoFreeSlot) {
    TLines entries;
    for (int slot = 1; slot <= PictureLibrary::SlotCount; ++slot)
        entries.push_back("PIC" + std::to_string(slot) + "=P" + std::to_string(slot) + "~1~p.bmp");
    const auto library = Read(entries);
    // All SlotCount slots are filled, 128 here, so FreeSlot is 0, meaning none.
    EXPECT_EQ(library.Entries.size(), 128u);
    EXPECT_EQ(library.FreeSlot, 0);
}

TEST(PictureLibrary, CopyNamesNeverTakeAnExistingFile) {
    TScratchDir dir;
    EXPECT_EQ(PictureLibrary::FreeCopyName(dir.Path.string(), 5), "pic5.bmp");
    std::ofstream(dir.File("pic5.bmp")) << "another edition's picture";
    std::ofstream(dir.File("pic5-2.bmp")) << "and another";
    // pic5.bmp and pic5-2.bmp exist, so 3 is the first suffix that gives a free name.
    EXPECT_EQ(PictureLibrary::FreeCopyName(dir.Path.string(), 5), "pic5-3.bmp");
}

TEST(PictureLibrary, CopyNamesAreTold) {
    for (const char* name : {"pic5.bmp", "pic5-3.bmp", "PIC12.BMP", "pic128-2.bmp"})
        EXPECT_TRUE(PictureLibrary::IsCopyName(name)) << name;
    for (const char* name : {"pic.bmp", "pic5-.bmp", "pic-3.bmp", "picx.bmp", "pic5.png", "tulips.bmp", "pic5-3-2.bmp"})
        EXPECT_FALSE(PictureLibrary::IsCopyName(name)) << name;
}

TEST(PictureLibrary, SizeCodesOfTheThreePictureSizes) {
    // Only three exact width and height pairs get codes 1 to 3; any other pair, the swapped one
    // included, gives 0.
    EXPECT_EQ(PictureLibrary::SizeCodeOf(352, 264), 1);
    EXPECT_EQ(PictureLibrary::SizeCodeOf(352, 352), 2);
    EXPECT_EQ(PictureLibrary::SizeCodeOf(440, 352), 3);
    EXPECT_EQ(PictureLibrary::SizeCodeOf(264, 352), 0);
    EXPECT_EQ(PictureLibrary::SizeCodeOf(352, 300), 0);
}

}  // namespace
