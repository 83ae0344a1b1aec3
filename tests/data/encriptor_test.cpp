/*
 * Tests the data store from the bottom up. First comes the line encoding (HexXor, Encipher,
 * Decipher, UnHexXor, JoinLines, SplitLines), then loading and saving TEncriptor files in
 * enciphered or plain mode, then reading and writing key=value entries, and last how a save that
 * fails or is refused leaves the file on disk. Faults are injected through StoreFaults::FailStep,
 * a function the save consults with each step's name; when it returns true, that step fails with
 * StoreFaults::FailError. The permission tests hand files to another owner with GiveToNobody and
 * repeat the save in a child process through RunInChild.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <ctime>
#include <cstring>
#include <random>

#include "data/encriptor.h"
#include "tests/data/store_fixture.h"

using TestFiles::GiveToNobody;
using TestFiles::MarkerLine;
using TestFiles::ReadFile;
using TestFiles::TScratchDir;
using TestFiles::WriteFile;
using TestFiles::WriteStoreFile;

namespace {

using TLines = std::vector<std::string>;

// The decoding written out step by step, to hold the fast one against.
std::string ReferenceDecipher(const std::string& cipher) {
    // The shift takes off an offset that repeats every ten characters, counted from the start of
    // the whole text. The two UnHexXor passes then undo the two HexXor passes, each of which
    // doubles the length: the five bytes of "abc\r\n" become ten characters, then twenty.
    std::string shifted = cipher;
    for (std::size_t i = 0; i < shifted.size(); ++i)
        shifted[i] = static_cast<char>(shifted[i] - i % 10);
    return Encoding::UnHexXor(Encoding::UnHexXor(shifted));
}

// Any byte 0 to 255 can appear, zero included, and the seeded generator makes every run draw the
// same bytes.
std::string RandomBytes(std::mt19937& rng, std::size_t n) {
    std::uniform_int_distribution<int> byte(0, 255);
    std::string s(n, '\0');
    for (char& c : s)
        c = static_cast<char>(byte(rng));
    return s;
}

// The lines cover the marker, an empty line, a line without '=', '~' separators, non-ASCII UTF-8,
// an empty value and a puzzle-piece key.
TLines SampleLines() {
    return {MarkerLine(), "OKTTL=OK", "", "a line without an equals sign", "PUZZLE1=Classic~Corners",
            "TEXT=Grüße, Zürich ~ naïve", "EMPTY=", "9_1_12=12,13,23,22"};
}

}  // namespace

// ---- the encoding ----------------------------------------------------------------

TEST(Encoding, WorkedExampleOfOneLine) {
    // The Encipher result is the double HexXor result with each character raised by its position
    // modulo ten, which is exactly what ReferenceDecipher takes back off.
    EXPECT_EQ(Encoding::HexXor("abc\r\n"), "8C8F8EE0E7");
    EXPECT_EQ(Encoding::HexXor("8C8F8EE0E7"), "D5AED5ABD5A8A8DDA8DA");
    EXPECT_EQ(Encoding::Encipher("abc\r\n"), "D6CHH:GIL>A9C;HIG?LJ");

    TScratchDir dir;
    const std::string file = dir.File("abc.dat");
    // WriteStoreFile adds the CRLF after each line before enciphering, which is why the enciphered
    // text is that of "abc\r\n". The file then ends with a CRLF of its own after the twenty
    // characters.
    WriteStoreFile(file, {"abc"});
    EXPECT_EQ(ReadFile(file), "D6CHH:GIL>A9C;HIG?LJ\r\n");
    EXPECT_EQ(TEncriptor(file, true).Lines(), TLines{"abc"});
}

// UnHexXor reads pairs of hex digits in either case. A non-hex character counts as 0 and spoils
// its whole pair, an odd last character is read alone, and empty text gives empty bytes.
TEST(Encoding, InverseHexToleratesDamage) {
    const struct {
        const char* Text;
        std::string Bytes;
    } cases[] = {
        {"8C", "a"},
        {"8c", "a"},                // lower-case digits
        {"zz", "\xED"},             // not hexadecimal: counts as 0
        {"8G", "\xED"},             // one bad digit spoils the pair
        {"8", "\xE5"},              // an odd last character is read alone
        {"8C8", "a\xE5"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Encoding::UnHexXor(c.Text), c.Bytes) << c.Text;
}

TEST(Encoding, DecipherAgreesWithTheStepsForEveryLength) {
    // Mostly characters that shift into hex digits of either case, some of
    // any byte value, across lengths that end inside a block and after it.
    std::mt19937 rng(11);
    // These are '0' to 'O' and 'a' to 'o', characters that can turn into hex digits of either case
    // once up to nine is subtracted.
    const std::string likely = "0123456789:;<=>?@ABCDEFGHIJKLMNOabcdefghijklmno";
    std::uniform_int_distribution<std::size_t> pick(0, likely.size() - 1);
    std::uniform_int_distribution<int> anyByte(0, 255), percent(0, 99);
    // Lengths 0 to 300 end at every position inside the ten-character shift block, and the second
    // check round-trips random plain bytes of the same length.
    for (std::size_t n = 0; n <= 300; ++n) {
        std::string cipher(n, '\0');
        for (char& c : cipher)
            c = percent(rng) < 80 ? likely[pick(rng)] : static_cast<char>(anyByte(rng));
        const std::string reference = ReferenceDecipher(cipher);
        EXPECT_EQ(Encoding::Decipher(cipher), reference) << "length " << n;
        const std::string plain = RandomBytes(rng, n);
        EXPECT_EQ(Encoding::Decipher(Encoding::Encipher(plain)), plain) << "length " << n;
    }
}

TEST(Encoding, JoinLinesDropsEveryBreakWhateverTheLayout) {
    const std::string a(20, 'a'), b(20, 'b'), c(10, 'c'), d(9, 'd');
    const std::string cases[] = {
        a + "\r\n" + b + "\r\n" + b + "\r\n" + a,  // one width, as the game writes
        a + "\r\n" + b + "\r\n" + c + "\r" + d + "\r\n" + a + "\r\n",  // a break inside a line
        a + "\r\n" + a + "\n\n" + a + "\r\n",
        "\r\n" + a + "\r\n",
        c + "\n" + c,
        "",
        std::string(1000, 'x') + "\r\n" + std::string(1000, 'y'),
    };
    for (const std::string& text : cases) {
        std::string expected = text;
        // The expected text is the input with every CR and LF erased, so a break can sit anywhere,
        // even inside a line.
        std::erase_if(expected, [](char ch) { return ch == '\r' || ch == '\n'; });
        EXPECT_EQ(Encoding::JoinLines(text), expected);
    }
}

TEST(Encoding, SplitLinesAtEveryKindOfBreak) {
    const struct {
        std::string Text;
        TLines Lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\r\nb", {"a", "b"}},
        {"a\nb\rc\r\n\r\nd", {"a", "b", "c", "", "d"}},
        {"\r\n", {""}},
        {"a\n\r", {"a", ""}},                         // LF then a lone CR: two breaks
        {std::string("a\r\nb\0c\r\n", 8), {"a", "b"}},  // a zero byte ends the text
    };
    for (const auto& c : cases)
        EXPECT_EQ(Encoding::SplitLines(c.Text), c.Lines);
}

// ---- loading and saving ----------------------------------------------------------

TEST(StoreFile, RoundTripKeepsEveryLineInOrder) {
    TScratchDir dir;
    const std::string file = dir.File("Verra.dat");
    WriteStoreFile(file, SampleLines());
    const TEncriptor store(file, true);
    EXPECT_TRUE(store.Valid());
    // A store just loaded counts as unmodified, so destroying it writes nothing.
    EXPECT_FALSE(store.Modified());
    EXPECT_EQ(store.Lines(), SampleLines());
}

// Forty lines of growing length give an enciphered text long enough to fill many file lines. Each
// file line holds exactly 80 characters except the last, which holds 1 to 80.
TEST(StoreFile, SavesEightyCharacterLines) {
    TScratchDir dir;
    const std::string file = dir.File("Verra.dat");
    TLines lines;
    for (int i = 0; i < 40; ++i)
        lines.push_back("KEY" + std::to_string(i) + "=" + std::string(i, 'x'));
    WriteStoreFile(file, lines);

    const std::string content = ReadFile(file);
    ASSERT_GE(content.size(), 2u);
    ASSERT_EQ(content.substr(content.size() - 2), "\r\n");
    std::size_t start = 0;
    std::size_t total = 0;
    while (start < content.size()) {
        const std::size_t end = content.find("\r\n", start);
        ASSERT_NE(end, std::string::npos);
        const std::size_t length = end - start;
        total += length;
        if (end + 2 < content.size())
            EXPECT_EQ(length, 80u);
        else
            EXPECT_TRUE(length >= 1 && length <= 80);
        for (std::size_t i = start; i < end; ++i)
            EXPECT_TRUE(content[i] >= '0' && content[i] <= 'O');
        start = end + 2;
    }
    std::size_t plainSize = 0;
    for (const std::string& line : lines)
        plainSize += line.size() + 2;
    // Each plain line counts with its CRLF, and the two hex passes turn each of those bytes into
    // four file characters.
    EXPECT_EQ(total, plainSize * 4);
}

TEST(StoreFile, RewrappedLinesLoadTheSame) {
    TScratchDir dir;
    const std::string original = dir.File("Verra.dat");
    WriteStoreFile(original, SampleLines());
    const std::string joined = Encoding::JoinLines(ReadFile(original));

    const struct {
        std::size_t Width;
        const char* Break;
    } wraps[] = {{40, "\r\n"}, {37, "\n"}, {1, "\r"}, {133, "\r\n\r\n"}, {100000, "\n"}};
    for (const auto& wrap : wraps) {
        std::string rewrapped;
        for (std::size_t at = 0; at < joined.size(); at += wrap.Width)
            rewrapped += joined.substr(at, wrap.Width) + wrap.Break;
        const std::string file = dir.File("wrapped.dat");
        WriteFile(file, rewrapped);
        const TEncriptor store(file, true);
        EXPECT_TRUE(store.Valid()) << "width " << wrap.Width;
        EXPECT_EQ(store.Lines(), SampleLines()) << "width " << wrap.Width;
    }
}

TEST(StoreFile, DamagedOrForeignFilesAreNotGenuineAndDoNotCrash) {
    TScratchDir dir;
    const std::string genuine = dir.File("genuine.dat");
    WriteStoreFile(genuine, SampleLines());
    const std::string good = ReadFile(genuine);
    std::mt19937 rng(5);

    const struct {
        const char* Name;
        std::string Content;
    } cases[] = {
        {"empty file", ""},
        {"only empty lines", "\r\n\r\n\n\r"},
        {"plain text", MarkerLine() + "\r\nOKTTL=OK\r\n"},
        {"random bytes", RandomBytes(rng, 5000)},
        {"zero bytes", std::string(400, '\0')},
        {"truncated inside the marker", good.substr(0, 100)},
        {"one very long garbage line", std::string(300000, 'Z')},
        {"marker shifted by one character", good.substr(1)},
    };
    // Every case must construct without throwing and report Valid() false. In the shifted case,
    // dropping the first character moves every position, so the shift is applied wrongly and the
    // marker no longer decodes.
    for (const auto& c : cases) {
        const std::string file = dir.File("damaged.dat");
        WriteFile(file, c.Content);
        std::unique_ptr<TEncriptor> store;
        ASSERT_NO_THROW(store = std::make_unique<TEncriptor>(file, true)) << c.Name;
        EXPECT_FALSE(store->Valid()) << c.Name;
    }
}

TEST(StoreFile, ZeroByteEndsTheDecodedText) {
    TScratchDir dir;
    const std::string file = dir.File("zero.dat");
    // The zero byte sits inside the plain text, so B=2 after it never reaches the loaded lines.
    WriteFile(file, Encoding::Encipher(std::string("A=1\r\n\0B=2\r\n", 11)) + "\r\n");
    EXPECT_EQ(TEncriptor(file, true).Lines(), TLines{"A=1"});
}

// Flush(true) forces the save. It throws TStoreGoneError rather than creating the file, and it
// still clears Modified.
TEST(StoreFile, MissingFileIsNeverCreatedAndTheSaveSaysSo) {
    TScratchDir dir;
    const std::string file = dir.File("missing.dat");
    {
        TEncriptor store(file, true);
        EXPECT_FALSE(store.Valid());
        EXPECT_TRUE(store.Lines().empty());
        store.WriteString("A", "1");
        EXPECT_THROW(store.Flush(true), TStoreGoneError);
        EXPECT_FALSE(store.Modified());
        store.WriteString("B", "2");
    }  // the destructor does not try again
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(StoreFile, FileRemovedWhileInUseIsNotRecreatedAndTheSaveSaysSo) {
    TScratchDir dir;
    const std::string file = dir.File("Verra.dat");
    WriteStoreFile(file, SampleLines());
    TEncriptor store(file, true);
    // The file is removed after it was loaded, so the save finds nothing to replace.
    std::filesystem::remove(file);
    store.WriteString("A", "1");
    try {
        store.Flush(true);
        ADD_FAILURE() << "a save that wrote nothing was reported as done";
    } catch (const TStoreGoneError& e) {
        EXPECT_NE(std::string(e.what()).find("no longer exists"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(std::filesystem::exists(file));
}

// Each unusable path throws TStoreIOError while the store is being constructed, and the message
// holds both the reason and the path.
TEST(StoreFile, OnlyRegularFilesOfSaneSizeAreRead) {
    TScratchDir dir;
    std::filesystem::create_directory(dir.File("folder.dat"));
    ASSERT_EQ(::mkfifo(dir.File("pipe.dat").c_str(), 0600), 0);
    WriteFile(dir.File("huge.dat"), "");
    std::filesystem::resize_file(dir.File("huge.dat"), MaxDataFileSize + 1);  // sparse: no disk used
    const struct {
        std::string File;
        const char* Reason;
    } cases[] = {
        {dir.File("folder.dat"), "is a folder, not a data file"},
        {dir.File("pipe.dat"), "not a regular file"},  // opening it must not block
        {"/dev/zero", "not a regular file"},
        {dir.File("huge.dat"), "larger than 4 MB"},
    };
    for (const auto& c : cases) {
        try {
            TEncriptor store(c.File, true);
            ADD_FAILURE() << c.File << " was read";
        } catch (const TStoreIOError& e) {
            EXPECT_NE(std::string(e.what()).find(c.Reason), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.File), std::string::npos) << e.what();
        }
    }
}

TEST(StoreFile, StoreThatWouldOutgrowTheBoundIsNotSaved) {
    TScratchDir dir;
    const std::string file = dir.File("Verra.dat");
    WriteStoreFile(file, SampleLines());
    const std::string before = ReadFile(file);
    TEncriptor store(file, true);
    // Each plain byte takes four in the file.
    store.WriteString("BIG", std::string(MaxDataFileSize / 4, 'b'));
    EXPECT_THROW(store.Flush(false), TStoreIOError);
    EXPECT_EQ(ReadFile(file), before);
}

// The zero byte in the third plain line (the marker is line one) cuts loading off after "B=x".
// ZeroByteLine records 3, and every later save is refused so that C=3 and the rest of that line
// are not lost from the file.
TEST(StoreFile, ZeroByteCutTheStoreShortSoItIsNeverSavedOverItsFile) {
    TScratchDir dir;
    const std::string file = dir.File("zero.dat");
    const std::string content =
        Encoding::Encipher(MarkerLine() + "\r\nA=1\r\nB=x" + std::string("\0", 1) + "y\r\nC=3\r\n") + "\r\n";
    WriteFile(file, content);
    TEncriptor store(file, true);
    EXPECT_TRUE(store.Valid());
    EXPECT_EQ(store.ZeroByteLine(), 3u);
    EXPECT_EQ(store.Lines(), (TLines{MarkerLine(), "A=1", "B=x"}));
    store.WriteString("A", "2");
    try {
        store.Flush(false);
        ADD_FAILURE() << "a store cut short was saved";
    } catch (const TStoreIOError& e) {
        EXPECT_NE(std::string(e.what()).find("zero byte in line 3"), std::string::npos) << e.what();
    }
    EXPECT_EQ(ReadFile(file), content);

    // Putting lines back (a refused command undoing itself) does not lift the
    // guard: what followed the zero byte is still only in the file.
    const TLines before = store.Lines();
    store.ReplaceLines(before);
    EXPECT_EQ(store.ZeroByteLine(), 3u);
    EXPECT_THROW(store.Flush(true), TStoreIOError);
    EXPECT_EQ(ReadFile(file), content);
}

TEST(StoreFile, PlainModeReadsAnyBreaksAndWritesCrLf) {
    TScratchDir dir;
    const std::string file = dir.File("plain.txt");
    // The leading UTF-8 byte-order mark is dropped on reading and is not written back. Mixed LF,
    // CR and CRLF breaks are all read, and every line is written with CRLF.
    WriteFile(file, "\xEF\xBB\xBF" "A=1\nB=2\rC=3\r\n\r\nD=4");
    TEncriptor store(file, false);
    EXPECT_EQ(store.Lines(), (TLines{"A=1", "B=2", "C=3", "", "D=4"}));
    store.WriteString("E", "5");
    store.Flush(false);
    EXPECT_EQ(ReadFile(file), "A=1\r\nB=2\r\nC=3\r\n\r\nD=4\r\nE=5\r\n");
}

TEST(StoreFile, UnreadableFileIsAnError) {
    TScratchDir dir;
    std::filesystem::create_directory(dir.File("folder.dat"));
    EXPECT_THROW(TEncriptor(dir.File("folder.dat"), true), TStoreIOError);
}

// ---- entries ---------------------------------------------------------------------

class StoreEntries : public ::testing::Test {
protected:
    // The plain-mode store over an empty text file lets each entry test compare lines directly.
    // Give replaces the lines and forces a save, so each test starts from a saved, unmodified
    // state.
    void SetUp() override {
        File = Dir.File("entries.txt");
        WriteFile(File, "");
        Store = std::make_unique<TEncriptor>(File, false);
    }
    void Give(const TLines& lines) {
        Store->ReplaceLines(lines);
        Store->Flush(true);
        ASSERT_FALSE(Store->Modified());
    }
    TScratchDir Dir;
    std::string File;
    std::unique_ptr<TEncriptor> Store;
};

// An empty value on an absent key appends "C=", but on a present key it removes that line; an
// empty value reads as integer 0.
TEST_F(StoreEntries, EmptyValueAppendsToAnAbsentKeyAndRemovesAPresentOne) {
    Give({"A=1", "B=2"});
    Store->WriteString("C", "");
    EXPECT_EQ(Store->Lines(), (TLines{"A=1", "B=2", "C="}));
    EXPECT_EQ(Store->ReadString("C"), "");
    EXPECT_EQ(Store->ReadInteger("C"), 0);
    Store->WriteString("A", "");
    EXPECT_EQ(Store->Lines(), (TLines{"B=2", "C="}));
    EXPECT_TRUE(Store->Modified());
}

TEST_F(StoreEntries, WritingTheStoredValueChangesNothing) {
    Give({"A=1", "B= x "});
    const std::string before = ReadFile(File);
    // The key comparison ignores letter case and WriteInteger stores 1 as "1", so none of these
    // writes changes the store. Flush(false) then returns false and leaves the file untouched.
    Store->WriteString("a", "1");
    Store->WriteInteger("A", 1);
    Store->WriteString("B", " x ");
    EXPECT_FALSE(Store->Modified());
    EXPECT_FALSE(Store->Flush(false));
    EXPECT_EQ(ReadFile(File), before);
    // The stored value is compared untrimmed: "x" differs from " x ".
    Store->WriteString("B", "x");
    EXPECT_TRUE(Store->Modified());
    EXPECT_TRUE(Store->Flush(false));
}

// Writing an existing key rewrites its line in place, taking the new spelling "abc"; an unknown
// key is appended at the end.
TEST_F(StoreEntries, KeysIgnoreLetterCaseAndKeepTheirPlace) {
    Give({"FIRST=0", "ABC=1", "LAST=9"});
    EXPECT_EQ(Store->ReadString("abc"), "1");
    Store->WriteString("abc", "2");
    EXPECT_EQ(Store->Lines(), (TLines{"FIRST=0", "abc=2", "LAST=9"}));
    Store->WriteString("NEW", "3");
    EXPECT_EQ(Store->Lines().back(), "NEW=3");
}

// Only the first '=' separates the key. Reading trims spaces at both ends but keeps the tab,
// because it is not at the very end, so the value reads as "a=b \t" while the stored line stays
// raw.
TEST_F(StoreEntries, ValuesKeepEqualsSignsAndLoseOnlySurroundingSpaces) {
    Store->WriteString("K", "  a=b \t ");
    EXPECT_EQ(Store->ReadString("K"), "a=b \t");
    EXPECT_EQ(Store->Lines(), TLines{"K=  a=b \t "});
}

// Reading and DeleteKey both act on the first matching line only. After the delete, the next match
// "k=2" is found, and "K=3" stays.
TEST_F(StoreEntries, FirstLineOfADuplicateKeyWins) {
    Give({"K=1", "k=2", "K=3"});
    EXPECT_EQ(Store->ReadString("K"), "1");
    Store->DeleteKey("K");
    EXPECT_EQ(Store->ReadString("K"), "2");
    EXPECT_EQ(Store->Lines(), (TLines{"k=2", "K=3"}));
}

// A line without '=' is never matched, so writing "junk" appends a new "junk=x" line. The old line
// still survives the save and a reload.
TEST_F(StoreEntries, LinesWithoutEqualsSurviveButAreNeverFound) {
    Give({"junk", "A=1", "# note"});
    EXPECT_FALSE(Store->HasKey("junk"));
    EXPECT_EQ(Store->ReadString("junk"), "");
    Store->WriteString("junk", "x");
    EXPECT_EQ(Store->Lines(), (TLines{"junk", "A=1", "# note", "junk=x"}));
    Store->Flush(false);
    EXPECT_EQ(TEncriptor(File, false).Lines(), Store->Lines());
}

TEST_F(StoreEntries, PrefixDeletionReachesOnlyThatPuzzleLevel) {
    Give({"9_1=Mine~Star", "9_1_12=12,13,23,22", "19_1=Mine~Moon", "19_1_12=12,13", "9_2=Mine~Star",
          "9_2_35=35,36", "OKTTL=OK", "9_1_45=45,46"});
    // The match is made at the start of the line, so 19_1 stays; 9_2 stays because its prefix
    // differs.
    Store->DeleteKeysWithPrefix("9_1");
    EXPECT_EQ(Store->Lines(), (TLines{"19_1=Mine~Moon", "19_1_12=12,13", "9_2=Mine~Star", "9_2_35=35,36", "OKTTL=OK"}));
    EXPECT_TRUE(Store->Modified());
}

TEST_F(StoreEntries, PrefixesCompareTheRawLineIgnoringCase) {
    Give({"PIC1=a~1~pic1.bmp", "pic2=b~2~pic2.bmp", "PICTURE", "OPIC=1"});
    // "PICTURE" has no '=' but still goes, because the raw line is compared. "OPIC" stays because
    // it does not start with the prefix.
    Store->DeleteKeysWithPrefix("Pic");
    EXPECT_EQ(Store->Lines(), TLines{"OPIC=1"});
}

TEST_F(StoreEntries, EmptyPrefixTouchesNothing) {
    Give({"A=1", "B=2"});
    Store->DeleteKeysWithPrefix("");
    Store->RenameKeysWithPrefix("", "X");
    EXPECT_EQ(Store->Lines(), (TLines{"A=1", "B=2"}));
    EXPECT_FALSE(Store->Modified());
}

TEST_F(StoreEntries, RenamingAPrefixMovesEntriesInPlace) {
    Give({"9_1=Mine~Star", "19_1=Mine~Moon", "9_1_12=12,13", "9_2=Mine~Star"});
    // Only the prefix is replaced, so 9_1_12 becomes 12_1_12 and every entry keeps its place in
    // the order.
    Store->RenameKeysWithPrefix("9_1", "12_1");
    EXPECT_EQ(Store->Lines(), (TLines{"12_1=Mine~Star", "19_1=Mine~Moon", "12_1_12=12,13", "9_2=Mine~Star"}));
    EXPECT_TRUE(Store->Modified());
}

// An absent key and prefixes matching nothing leave Modified false, while DeleteKey("a") matches
// "A=1" regardless of case.
TEST_F(StoreEntries, OnlyRealChangesSetModified) {
    Give({"A=1"});
    Store->DeleteKey("B");
    Store->DeleteKeysWithPrefix("Z");
    Store->RenameKeysWithPrefix("Z", "Y");
    EXPECT_FALSE(Store->Modified());
    Store->DeleteKey("a");
    EXPECT_TRUE(Store->Modified());
}

// Each case would inject a line break or zero byte, put an '=' in a key, or leave the key empty.
// The write throws std::invalid_argument and the store is left unchanged; the same holds for a
// rename target.
TEST_F(StoreEntries, TextsThatWouldSplitIntoOtherEntriesAreRefused) {
    Give({"A=1"});
    const struct {
        std::string Key;
        std::string Value;
    } cases[] = {{"B", "x\r\nOKTTL=hacked"}, {"B", "x\ny"}, {"B", std::string("x\0y", 3)},
                 {"B=C", "1"},                 {"", "1"},   {"B\n", "1"}};
    for (const auto& c : cases)
        EXPECT_THROW(Store->WriteString(c.Key, c.Value), std::invalid_argument) << c.Key;
    EXPECT_THROW(Store->RenameKeysWithPrefix("A", "B\r\n"), std::invalid_argument);
    EXPECT_EQ(Store->Lines(), TLines{"A=1"});
    EXPECT_FALSE(Store->Modified());
}

// ReadInteger accepts an optional sign, surrounding spaces, the empty text as 0, and values up to
// the long long maximum. It refuses decimals, trailing letters, lone or double signs, hex, inner
// spaces, a leading tab (trimming removes spaces only) and values that overflow. The
// TConversionError carries the key and the trimmed text.
TEST_F(StoreEntries, NumbersMustBeWhole) {
    const struct {
        const char* Stored;
        long long Value;
        bool Whole;
    } cases[] = {
        {"12", 12, true},        {"-5", -5, true},   {"+7", 7, true},        {"  42  ", 42, true},
        {"", 0, true},           {"0", 0, true},     {"9223372036854775807", 9223372036854775807LL, true},
        {"1.5", 0, false},       {"12a", 0, false},  {"-", 0, false},        {"+", 0, false},
        {"+-3", 0, false},       {"0x10", 0, false}, {"1 2", 0, false},      {"\t3", 0, false},
        {"99999999999999999999", 0, false},
    };
    for (const auto& c : cases) {
        Store->WriteString("N", c.Stored);
        if (c.Whole) {
            EXPECT_EQ(Store->ReadInteger("N"), c.Value) << c.Stored;
            continue;
        }
        try {
            Store->ReadInteger("N");
            ADD_FAILURE() << "'" << c.Stored << "' read as a number";
        } catch (const TConversionError& e) {
            EXPECT_EQ(e.Key, "N");
            EXPECT_EQ(e.Text, Store->ReadString("N"));
        }
    }
    Store->WriteInteger("N", -42);
    EXPECT_EQ(Store->ReadString("N"), "-42");
}

// ReadBool is true only when the trimmed value is exactly "1", and WriteBool writes "1" or "0".
TEST_F(StoreEntries, FlagsAreTrueOnlyForOne) {
    const struct {
        const char* Stored;
        bool Value;
    } cases[] = {{"1", true}, {" 1 ", true}, {"0", false}, {"", false}, {"yes", false}, {"11", false}, {"true", false}};
    for (const auto& c : cases) {
        Store->WriteString("F", c.Stored);
        EXPECT_EQ(Store->ReadBool("F"), c.Value) << c.Stored;
    }
    Store->WriteBool("F", true);
    EXPECT_EQ(Store->ReadString("F"), "1");
    Store->WriteBool("F", false);
    EXPECT_EQ(Store->ReadString("F"), "0");
}

// ---- a save that fails leaves the old file whole ----------------------------------

class FailingSave : public ::testing::Test {
protected:
    const TestFiles::TStateHome State;
    void SetUp() override {
        File = Dir.File("Verra.dat");
        WriteStoreFile(File, SampleLines());
        Before = ReadFile(File);
    }
    // Resetting the hook and the default ENOSPC error keeps one test's faults from leaking into
    // the next.
    void TearDown() override {
        StoreFaults::FailStep = nullptr;
        StoreFaults::FailError = ENOSPC;
    }

    // Any temporary file left by a save would show up here as a second name.
    bool NoScratchFilesLeft() const {
        const auto names = Dir.Names();
        return names == std::vector<std::string>{"Verra.dat"};
    }

    // Kept static so that FailAt, a captureless function usable as the hook, can read it.
    static inline std::string FailingStep;
    static bool FailAt(const char* step) { return FailingStep == step; }

    TScratchDir Dir;
    std::string File;
    std::string Before;
};

TEST_F(FailingSave, EveryStepLeavesTheOldFileWhole) {
    // The steps follow the save through its temporary file. After each injected failure the old
    // file must be intact and the temporary file gone.
    for (const char* step : {"create", "write", "sync", "close", "rename"}) {
        FailingStep = step;
        StoreFaults::FailStep = &FailAt;
        TEncriptor store(File, true);
        store.WriteString("NEW", std::string(5000, 'n'));
        EXPECT_THROW(store.Flush(false), TStoreIOError) << step;
        EXPECT_EQ(ReadFile(File), Before) << step;
        EXPECT_TRUE(NoScratchFilesLeft()) << step;

        // Once the disk recovers the same store saves normally, but only
        // what was changed after the failure.
        StoreFaults::FailStep = nullptr;
        // Returning false shows the failed change is no longer pending: it was dropped, not kept
        // for a later save.
        EXPECT_FALSE(store.Flush(false)) << step;
        EXPECT_EQ(ReadFile(File), Before) << step;
        store.WriteString("NEW", std::string(5000, 'n'));
        EXPECT_TRUE(store.Flush(false));
        EXPECT_EQ(TEncriptor(File, true).ReadString("NEW").size(), 5000u);
        // Restores the original file so that the next step starts from the same content.
        WriteFile(File, Before);
    }
}

// The destructor tries to save the pending change, fails at write, and must not let the error
// escape.
TEST_F(FailingSave, DestructorSwallowsTheError) {
    FailingStep = "write";
    StoreFaults::FailStep = &FailAt;
    {
        TEncriptor store(File, true);
        store.WriteString("NEW", "1");
    }
    EXPECT_EQ(ReadFile(File), Before);
    EXPECT_TRUE(NoScratchFilesLeft());
}

TEST_F(FailingSave, ReportedFailureIsNotCarriedOutByTheDestructor) {
    // Only the first attempt fails, as a disk that was full for a moment.
    for (const char* step : {"write", "sync", "close", "rename"}) {
        FailingStep = step;
        // Static so the captureless lambda below can count calls; only the first matching call
        // fails.
        static int calls;
        calls = 0;
        StoreFaults::FailStep = [](const char* s) { return FailingStep == s && calls++ == 0; };
        {
            TEncriptor store(File, true);
            store.WriteString("NEW", "1");
            EXPECT_THROW(store.Flush(false), TStoreIOError) << step;
        }
        EXPECT_EQ(ReadFile(File), Before) << step;
        EXPECT_TRUE(NoScratchFilesLeft()) << step;
    }
}

// With the new file refused (EACCES at create), the save rewrites the existing file in place and
// leaves no temporary file.
TEST_F(FailingSave, FolderThatTakesNoNewFileIsRewrittenInPlace) {
    FailingStep = "create";
    StoreFaults::FailError = EACCES;
    StoreFaults::FailStep = &FailAt;
    TEncriptor store(File, true);
    store.WriteString("NEW", std::string(3000, 'n'));
    EXPECT_TRUE(store.Flush(false));
    EXPECT_EQ(TEncriptor(File, true).ReadString("NEW").size(), 3000u);
    EXPECT_TRUE(NoScratchFilesLeft());

    // Shorter text is cut to its length, not left with the old tail.
    store.DeleteKey("NEW");
    // The shorter content must truncate the file, so it compares equal to the original bytes
    // again.
    EXPECT_TRUE(store.Flush(false));
    EXPECT_EQ(ReadFile(File), Before);
}

TEST_F(FailingSave, FailedRewriteInPlacePutsTheOldFileBack) {
    for (const char* step : {"write", "truncate", "sync"}) {
        static std::string failing;
        failing = step;
        StoreFaults::FailError = EACCES;
        // The first create fails with EACCES to force the in-place rewrite. The error then
        // switches to ENOSPC so the chosen in-place step fails like a full disk, and the old
        // content must be written back, with a message saying so.
        StoreFaults::FailStep = [](const char* s) {
            if (std::string_view(s) == "create")
                return true;
            StoreFaults::FailError = ENOSPC;
            return failing == s;
        };
        TEncriptor store(File, true);
        store.WriteString("NEW", std::string(20000, 'n'));
        try {
            store.Flush(false);
            ADD_FAILURE() << step;
        } catch (const TStoreIOError& e) {
            EXPECT_NE(std::string(e.what()).find("put back"), std::string::npos) << e.what();
        }
        EXPECT_EQ(ReadFile(File), Before) << step;
        StoreFaults::FailStep = nullptr;
    }
}

TEST_F(FailingSave, StaleTemporaryFilesOfThisFileAloneAreRemoved) {
    // The helper creates the file if needed, then ages it by setting its modification time one
    // hour back.
    const auto age = [&](const std::string& name, bool old) {
        const std::string path = Dir.File(name);
        if (!std::filesystem::exists(path))
            WriteFile(path, "left by a killed save");
        if (old) {
            // The first entry's UTIME_OMIT leaves the access time alone, and the second sets the
            // modification time.
            const struct timespec times[2] = {{0, UTIME_OMIT}, {std::time(nullptr) - 3600, 0}};
            ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
        }
    };
    std::filesystem::create_directory(Dir.File("Verra.dat.tmp-dirABC"));
    // Only a regular file named exactly after this data file plus .tmp- and six letters or digits,
    // and old enough, is removed by the next save. A fresh one, another file's, a wrong suffix
    // length, a '-' in the suffix and a folder all stay.
    const struct {
        const char* Name;
        bool Old;
        bool Removed;
    } cases[] = {
        {"Verra.dat.tmp-a1B2c3", true, true},
        {"Verra.dat.tmp-Zz9Yy8", true, true},
        {"Verra.dat.tmp-fresh1", false, false},  // a save that may still run
        {"Other.dat.tmp-a1B2c3", true, false},
        {"Verra.dat.tmp-a1B2c3x", true, false},
        {"Verra.dat.tmp-a1-2c3", true, false},
        {"Verra.dat.tmp-dirABC", true, false},  // a folder is never ours
        {"Verra.dat.bak", true, false},
    };
    for (const auto& c : cases)
        age(c.Name, c.Old);
    TEncriptor store(File, true);
    store.WriteString("NEW", "1");
    ASSERT_TRUE(store.Flush(false));
    for (const auto& c : cases)
        EXPECT_EQ(std::filesystem::exists(Dir.File(c.Name)), !c.Removed) << c.Name;
}

// Saving through a symlink must write the target, keep the link a link and keep the target's mode
// 0640.
TEST_F(FailingSave, SaveKeepsPermissionsAndLinks) {
    ASSERT_EQ(::chmod(File.c_str(), 0640), 0);
    const std::string link = Dir.File("link.dat");
    std::filesystem::create_symlink(File, link);
    {
        TEncriptor store(link, true);
        store.WriteString("NEW", "1");
        ASSERT_TRUE(store.Flush(false));
    }
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(TEncriptor(File, true).ReadString("NEW"), "1");
    struct stat st {};
    ASSERT_EQ(::stat(File.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// ---- permissions --------------------------------------------------------------------

TEST(StorePermissions, WriteProtectedFileIsRefusedAndKeptAsItIs) {
    TScratchDir dir;
    const std::string file = dir.File("Verra.dat");
    WriteStoreFile(file, SampleLines());
    const std::string before = ReadFile(file);
    GiveToNobody(dir.Path.string());
    GiveToNobody(file);
    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
    // Returns 0 when the save is refused as write-protected, 2 for any other I/O error and 1 when
    // it went through.
    const auto tryToSave = [&] {
        TEncriptor store(file, true);
        store.WriteString("NEW", "1");
        try {
            store.Flush(false);
        } catch (const TStoreIOError& e) {
            return std::string(e.what()).find("write-protected") != std::string::npos ? 0 : 2;
        }
        return 1;
    };
    EXPECT_EQ(tryToSave(), 0);                               // this process, root or not
    EXPECT_EQ(TestFiles::RunInChild(tryToSave, true), 0);  // a player
    EXPECT_EQ(ReadFile(file), before);
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0444u);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"Verra.dat"});
}

// A save refused while the file was write-protected is never carried out
// once the file may be written again, whatever saves next.
TEST(StorePermissions, RefusedChangesAreNotWrittenLaterOn) {
    // After a refused save, the file is made writable again and one of three things follows: the
    // destructor, a forced flush, or another change that saves. WINPOS must never reach the file,
    // and SMOOTH only in the third case.
    enum class TNext { Destructor, ForcedFlush, OtherChange };
    for (const TNext next : {TNext::Destructor, TNext::ForcedFlush, TNext::OtherChange}) {
        SCOPED_TRACE(static_cast<int>(next));
        TScratchDir dir;
        const std::string file = dir.File("Verra.dat");
        WriteStoreFile(file, SampleLines());
        {
            TEncriptor store(file, true);
            ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
            store.WriteString("WINPOS", "2");
            EXPECT_THROW(store.Flush(false), TStoreIOError);
            // The refused write is rolled back in memory, so nothing remains for a later save to
            // carry out.
            EXPECT_EQ(store.ReadString("WINPOS"), "");
            ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
            if (next == TNext::ForcedFlush)
                store.Flush(true);
            if (next == TNext::OtherChange) {
                store.WriteString("SMOOTH", "7");
                EXPECT_TRUE(store.Flush(false));
            }
        }
        const TEncriptor after(file, true);
        EXPECT_FALSE(after.HasKey("WINPOS"));
        EXPECT_EQ(after.ReadString("SMOOTH"), next == TNext::OtherChange ? "7" : "");
    }
}

TEST(StorePermissions, SaveKeepsOwnerGroupAndMode) {
    TScratchDir dir;
    const std::string file = dir.File("Verra.dat");
    WriteStoreFile(file, SampleLines());
    // The file belongs to another owner, so a save by replacement would change its owner, group or
    // mode unless the save keeps them.
    GiveToNobody(file);
    ASSERT_EQ(::chmod(file.c_str(), 0604), 0);
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    {
        TEncriptor store(file, true);
        store.WriteString("NEW", "1");
        ASSERT_TRUE(store.Flush(false));
    }
    struct stat after {};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_EQ(after.st_mode & 07777, 0604u);
    EXPECT_EQ(TEncriptor(file, true).ReadString("NEW"), "1");
}

TEST(StorePermissions, FolderThePlayerCannotWriteStillTakesTheSave) {
    const TestFiles::TStateHome state;
    TScratchDir dir;
    const std::string file = dir.File("Verra.dat");
    WriteStoreFile(file, SampleLines());
    GiveToNobody(dir.Path.string());
    GiveToNobody(file);
    // The player cannot create files in the folder, so the save can only succeed by rewriting the
    // file in place, and the check afterwards finds no other names.
    ASSERT_EQ(::chmod(dir.Path.c_str(), 0555), 0);
    const int status = TestFiles::RunInChild(
        [&] {
            TEncriptor store(file, true);
            store.WriteString("NEW", std::string(2000, 'n'));
            return store.Flush(false) ? 0 : 2;
        },
        true);
    ::chmod(dir.Path.c_str(), 0755);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(TEncriptor(file, true).ReadString("NEW").size(), 2000u);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"Verra.dat"});
}
