/*
 * Loads the catalogue from the one data store of the process. Table pairs each key with the
 * address of its program-wide value and that value's kind, and LoadCatalogue walks it in order,
 * writing through each address. OpenDataStore must run first: it chooses the file, reuses a store
 * that start-up kept when the file's size and change time still match, and otherwise opens a fresh
 * one through OpenGenuineStore, which turns away a file without its marker entry. Bounded keeps
 * numbers inside NumberRanges, ScanHighestPuzzle raises the puzzle count from the stored keys, and
 * SettingNumber reads the player's numbers without throwing.
 */
#include "data/catalogue.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <filesystem>

#include "engine/levels.h"

namespace Cat {

// Built once, on the first call, by the lambda below; every later call returns the same vector.
// Its order is the order LoadCatalogue reads in. The stored addresses point at inline namespace
// variables, which live as long as the program, so the entries never dangle.
const std::vector<TEntry>& Table() {
    static const std::vector<TEntry> table = [] {
        // Each helper records the kind next to the address, so LoadCatalogue can cast the void
        // pointer back to std::string, int or bool.
        auto text = [](const char* key, std::string& value) { return TEntry{key, Kind::Text, &value}; };
        auto number = [](const char* key, int& value) { return TEntry{key, Kind::Number, &value}; };
        auto flag = [](const char* key, bool& value) { return TEntry{key, Kind::Flag, &value}; };
        std::vector<TEntry> t = {
            text("HELPFILE", HELPFILE),
            flag("SWAPER", SWAPER),
            text("JIG", JIG),
            text("JIGNAME", JIGNAME),
            flag("JIGGRID", JIGGRID),
            number("BORDERSIZE", BORDERSIZE),
            number("RNDPERCENT", RNDPERCENT),
            flag("GROUPINGMENU", GROUPINGMENU),
            number("RNDCOEFICIENT", RNDCOEFICIENT),
            number("BPHEIGHT", BPHEIGHT),
            number("BTNLEFT", BTNLEFT),
            number("BTNHEIGHT", BTNHEIGHT),
            number("BTNWIDTH", BTNWIDTH),
            number("HLPWNDWDTH", HLPWNDWDTH),
            number("HLPWNDHGHT", HLPWNDHGHT),
            number("DUALMSGSTRGHGT", DUALMSGSTRGHGT),
            number("TURNHINTCOUNT", TURNHINTCOUNT),
            number("HLPWND_KX", HLPWND_KX),
            number("HLPWND_KY", HLPWND_KY),
            text("OPENTTL", OPENTTL),
            text("ALTINETTL", ALTINETTL),
            text("PRIMINETTL", PRIMINETTL),
            text("CREPZLTTL", CREPZLTTL),
            text("HINTTTL", HINTTTL),
            text("PZLCATLL", PZLCATLL),
            text("PZLNAMLL", PZLNAMLL),
            text("BRDSZLL", BRDSZLL),
        };
        // Keys for the eight built-in puzzles, read between the design's table and the rest.
        static const char* const puzzleKeys[] = {"PUZZLE1", "PUZZLE2", "PUZZLE3", "PUZZLE4",
                                                 "PUZZLE5", "PUZZLE6", "PUZZLE7", "PUZZLE8"};
        // p runs 1..8 and fills PUZZLE[1]..PUZZLE[8], leaving PUZZLE[0] unset: p = 3 takes the key
        // at index 2, "PUZZLE3", into PUZZLE[3].
        for (int p = 1; p <= 8; ++p)
            t.push_back(text(puzzleKeys[p - 1], PUZZLE[p]));
        const std::vector<TEntry> rest = {
            text("GAMEITM", GAMEITM),
            text("NEWGAMEITM", NEWGAMEITM),
            text("SELGAMEITM", SELGAMEITM),
            text("SHOWDEMOITM", SHOWDEMOITM),
            text("OPTIONSITM", OPTIONSITM),
            text("EXITITM", EXITITM),
            text("HLPITM", HLPITM),
            text("HLPCNTITM", HLPCNTITM),
            text("ABOUTITM", ABOUTITM),
            text("CREPZLITM", CREPZLITM),
            text("DELPZLITM", DELPZLITM),
            text("EDITPZLITM", EDITPZLITM),
            text("DROPPZLITM", DROPPZLITM),
            text("RENPZLITM", RENPZLITM),
            text("SAVEPZLITM", SAVEPZLITM),
            text("AUTHORID", AUTHORID),
            text("HOMEID", HOMEID),
            text("WEBID", WEBID),
            text("EMAILID", EMAILID),
            text("VERSIONID", VERSIONID),
            text("STEPTTL", STEPTTL),
            text("DELAYTTL", DELAYTTL),
            text("MESSAGETTL", MESSAGETTL),
            text("CONFIRMTTL", CONFIRMTTL),
            text("IDEAMSGTTL", IDEAMSGTTL),
            text("ERRMSGTTL", ERRMSGTTL),
            text("SAMEMSG", SAMEMSG),
            text("CATEMPMSG", CATEMPMSG),
            text("HLPCAPTION", HLPCAPTION),
            text("ABOUTCAPTION", ABOUTCAPTION),
            text("OPTIONSCAPTION", OPTIONSCAPTION),
            text("OKTTL", OKTTL),
            text("YESTTL", YESTTL),
            text("CANCELTTL", CANCELTTL),
            text("NOTTL", NOTTL),
            text("HELPTTL", HELPTTL),
            text("SPEEDGRPN", SPEEDGRPN),
            text("WINPOSGRPN", WINPOSGRPN),
            text("RSTLSTGRPN", RSTLSTGRPN),
            text("WINPOSITMS", WINPOSITMS),
            text("DROPBUILDER", DROPBUILDER),
            text("SUCCESSTXT", SUCCESSTXT),
            text("NEWGAMHINT", NEWGAMHINT),
            text("CREHINT", CREHINT),
            text("SELHINT", SELHINT),
            text("BLDHINT", BLDHINT),
            text("EDITHINT", EDITHINT),
            text("COMPHINT", COMPHINT),
            text("NEWGAMETXT", NEWGAMETXT),
            text("DEMOMODTXT", DEMOMODTXT),
            text("BLDCRETXT", BLDCRETXT),
            text("BLDCMPLTXT", BLDCMPLTXT),
            text("BLDDELTXT", BLDDELTXT),
            text("TURNTEXT", TURNTEXT),
            text("ASSTEXT", ASSTEXT),
            text("RANDTXT", RANDTXT),
            text("DELBLDTXT", DELBLDTXT),
            text("BLDMNUCAP", BLDMNUCAP),
            text("DEFAHINT", DEFAHINT),
            text("BADADDRTXT", BADADDRTXT),
            text("UNDOITM", UNDOITM),
            text("REDOITM", REDOITM),
            text("RESTARTITM", RESTARTITM),
            text("HINTITM", HINTITM),
            text("SOLVEITM", SOLVEITM),
            text("HINTLEFTTXT", HINTLEFTTXT),
            text("HINTRIGHTTXT", HINTRIGHTTXT),
            text("HINTSWAPTXT", HINTSWAPTXT),
            text("HINTWAITTXT", HINTWAITTXT),
            text("HINTNONETXT", HINTNONETXT),
            text("SOLVINGTXT", SOLVINGTXT),
            text("KEYSWAPTXT", KEYSWAPTXT),
            text("KEYNOSWAPTXT", KEYNOSWAPTXT),
            text("PZLSEPMSG", PZLSEPMSG),
            text("PZLFULLMSG", PZLFULLMSG),
            text("RENTAKENMSG", RENTAKENMSG),
            text("NOMIXMSG", NOMIXMSG),
            text("NOMIXSAVEMSG", NOMIXSAVEMSG),
            text("EXPPZLITM", EXPPZLITM),
            text("IMPPZLITM", IMPPZLITM),
            text("EXPPZLTTL", EXPPZLTTL),
            text("IMPPZLTTL", IMPPZLTTL),
            text("PZLFILETYPE", PZLFILETYPE),
            text("EXPDONEMSG", EXPDONEMSG),
            text("EXPFAILMSG", EXPFAILMSG),
            text("IMPDONEMSG", IMPDONEMSG),
            text("IMPLINEMSG", IMPLINEMSG),
            text("IMPFILEMSG", IMPFILEMSG),
            text("IMPLEVELMSG", IMPLEVELMSG),
            text("IMPASKMSG", IMPASKMSG),
            // Read after the table proper.
            text("PRODUCT", PRODUCT),
            text("ICON", ICON),
            number("FISHSIZE", FISHSIZE),
            // Notices about the data file itself.
            text("RUNNINGMSG", RUNNINGMSG),
            text("DAMAGEDMSG", DAMAGEDMSG),
            text("READONLYMSG", READONLYMSG),
            text("SAVEFAILMSG", SAVEFAILMSG),
            text("DATAGONEMSG", DATAGONEMSG),
            text("PICMISSING", PICMISSING),
            text("PICDAMAGED", PICDAMAGED),
            text("PICSFULL", PICSFULL),
            text("PICTILDE", PICTILDE),
            text("PICBADFILE", PICBADFILE),
            text("PICCOPYFAIL", PICCOPYFAIL),
            text("ZOOMGRPN", ZOOMGRPN),
            text("ZOOMITMS", ZOOMITMS),
            text("KEEPNONEMSG", KEEPNONEMSG),
            text("PICNOTBMP", PICNOTBMP),
            text("PICBADSIZE", PICBADSIZE),
            text("PICNONEMSG", PICNONEMSG),
            text("LINEBREAKMSG", LINEBREAKMSG),
            text("ACCBTNTXT", ACCBTNTXT),
            text("ACCBLDBTNTXT", ACCBLDBTNTXT),
            text("ACCCELLTXT", ACCCELLTXT),
            text("ACCSYMBOLTXT", ACCSYMBOLTXT),
            text("ACCPIECETXT", ACCPIECETXT),
            text("ACCBLDCELLTXT", ACCBLDCELLTXT),
            text("ACCPICKEDTXT", ACCPICKEDTXT),
            text("ACCBORDERTXT", ACCBORDERTXT),
            text("ACCMOVESTXT", ACCMOVESTXT),
            text("ACCBROWSETXT", ACCBROWSETXT),
            text("TIMERCHK", TIMERCHK),
            text("SUCCESSTTL", SUCCESSTTL),
            text("SUCCESSSCORE", SUCCESSSCORE),
            text("SUCCESSBESTMOVES", SUCCESSBESTMOVES),
            text("SUCCESSBESTTIME", SUCCESSBESTTIME),
            text("SUCCESSNEWBTN", SUCCESSNEWBTN),
            text("SUCCESSCLOSEBTN", SUCCESSCLOSEBTN),
            text("STATSITM", STATSITM),
            text("STATSCAPTION", STATSCAPTION),
            text("STATSCOLS", STATSCOLS),
            text("STATSRESETBTN", STATSRESETBTN),
            text("STATSRESETMSG", STATSRESETMSG),
            text("STATSEMPTY", STATSEMPTY),
            text("TIMERTIP", TIMERTIP),
            text("RESUMEDTXT", RESUMEDTXT),
            text("KEPTDROPTXT", KEPTDROPTXT),
            text("FIRSTSTEPTXT", FIRSTSTEPTXT),
            text("FIRSTSWAPTXT", FIRSTSWAPTXT),
        };
        // Appending the rest after the puzzle keys keeps the read order the header gives.
        t.insert(t.end(), rest.begin(), rest.end());
        return t;
    }();
    return table;
}

// Only the last argument is considered. "DAT" may appear anywhere in its upper-cased form, so
// "notes.dat" and "data.txt" both qualify when they exist as regular files; anything else falls
// back to the default name.
std::string ChooseDataFile(const std::vector<std::string>& args) {
    if (!args.empty()) {
        const std::string& last = args.back();
        std::string upper = last;
        std::transform(upper.begin(), upper.end(), upper.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        // Linux file names are case-sensitive: the upper-cased form only
        // decides whether the argument looks like a data file; the file is
        // opened by the name as given.
        std::error_code ec;
        // The error_code overload reports false for a path it cannot inspect instead of throwing.
        if (upper.find("DAT") != std::string::npos && std::filesystem::is_regular_file(last, ec))
            return last;
    }
    return DefaultDataFile;
}

// Linear search of NumberRanges; the first entry with an equal key wins. Null means the key has no
// range.
const TNumberRange* RangeOf(std::string_view key) {
    for (const TNumberRange& range : NumberRanges)
        if (range.Key == key)
            return &range;
    return nullptr;
}

// Examples: BORDERSIZE 50 lies outside 0..40 and becomes its fallback 4; BTNWIDTH 250 has no
// fallback and is clamped to 200; RNDPERCENT 0 becomes 1; a key without a range comes back
// unchanged.
int Bounded(std::string_view key, int value) {
    const TNumberRange* range = RangeOf(key);
    if (!range || (value >= range->Low && value <= range->High))
        return value;
    return range->Fallback ? *range->Fallback : std::clamp(value, range->Low, range->High);
}

namespace {

// A store start-up kept, waiting for the next OpenDataStore.
std::unique_ptr<TEncriptor> Opened;
// The file's signature from FileState at the moment the store was kept; empty when none was kept
// or stat failed.
std::string OpenedState;

// Size and time of change of path, to tell whether it changed since it was read.
std::string FileState(const std::string& path) {
    // A failed stat yields "", and OpenDataStore never reuses a store whose recorded state is
    // empty. Including nanoseconds lets two writes within the same second still differ.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return "";
    return std::to_string(info.st_size) + ":" + std::to_string(info.st_mtim.tv_sec) + "." +
           std::to_string(info.st_mtim.tv_nsec);
}

}  // namespace

// Passing null clears the kept store together with its state.
void KeepOpenedStore(std::unique_ptr<TEncriptor> store) {
    Opened = std::move(store);
    OpenedState = Opened ? FileState(Opened->FileName()) : "";
}

// A store that opens but lacks the marker is dropped and replaced by null with this reason; any
// other reason comes from OpenExistingStore.
std::unique_ptr<TEncriptor> OpenGenuineStore(const std::string& path, std::string& problem) {
    auto store = OpenExistingStore(path, true, problem);
    if (store && !store->Valid()) {
        problem = "'" + path + "' is not a genuine data file (its marker entry is missing)";
        store.reset();
    }
    return store;
}

// Opens the file only to learn the reason; the store is discarded on return.
std::string DataFileProblem(const std::string& path) {
    std::string problem;
    OpenGenuineStore(path, problem);
    return problem;
}

// Store is reset before anything else so that a failure leaves it empty.
bool OpenDataStore(const std::vector<std::string>& args, std::string* problem) {
    Store.reset();
    std::string reason;
    const std::string file = ChooseDataFile(args);
    // Reuse needs the same name, a recorded state and the file's current state equal to it; a file
    // rewritten since it was kept is read again.
    if (Opened && Opened->FileName() == file && !OpenedState.empty() && FileState(file) == OpenedState)
        Store = std::move(Opened);
    else
        Store = OpenGenuineStore(file, reason);
    // The kept store is dropped either way, so only the first OpenDataStore after KeepOpenedStore
    // can reuse it.
    Opened.reset();
    // Read-only mode is applied to both the reused store and a fresh one.
    if (Store)
        Store->SetReadOnly(OpenReadOnly);
    // On the reuse path reason stays empty.
    if (problem)
        *problem = reason;
    return Store != nullptr;
}

// Dereferences Store, so OpenDataStore must have succeeded. Values are written in table order, so
// an exception leaves earlier values filled and later ones untouched.
void LoadCatalogue() {
    const TEncriptor& store = *Store;
    for (const TEntry& entry : Table()) {
        switch (entry.ValueKind) {
        case Kind::Text:
            *static_cast<std::string*>(entry.Value) = store.ReadString(entry.Key);
            break;
        case Kind::Flag:
            *static_cast<bool*>(entry.Value) = store.ReadBool(entry.Key);
            break;
        case Kind::Number: {
            // ReadInteger returns a long long; a value such as 3000000000 does not fit an int and
            // is reported with its stored text instead of being truncated.
            const long long value = store.ReadInteger(entry.Key);
            if (value < INT_MIN || value > INT_MAX)
                throw TConversionError(entry.Key, store.ReadString(entry.Key));
            *static_cast<int*>(entry.Value) = static_cast<int>(value);
            break;
        }
        }
    }
    // The first nine lines carry the marker and fixed keys, never puzzles.
    Levels::PuzzleCount = std::max(Levels::PuzzleCount, ScanHighestPuzzle(store, 9));
}

// A negative start is treated as 0. For a line "42_1_3=..." the key is "42_1_3", its prefix before
// "_" is "42", and 42 counts. "PUZZLE1=..." has no "_" and "HLPWND_KX=..." has the prefix
// "HLPWND", so neither counts.
int ScanHighestPuzzle(const TEncriptor& store, int start) {
    int highest = 0;
    const std::vector<std::string>& lines = store.Lines();
    for (std::size_t i = start < 0 ? 0 : static_cast<std::size_t>(start); i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            continue;  // a line without "=" has no key
        const std::string_view key = line.substr(0, equals);
        const std::size_t underscore = key.find('_');
        if (underscore == std::string_view::npos)
            continue;
        // A damaged key must not stop the game: a prefix that is no number, or
        // none an int holds, simply does not count.
        long long number = 0;
        // Since highest starts at 0, only prefixes above 0 can raise it; a prefix above INT_MAX is
        // skipped rather than narrowed.
        if (ParseWholeNumber(key.substr(0, underscore), number) && number <= INT_MAX &&
            number > highest)
            highest = static_cast<int>(number);
    }
    return highest;
}

// Dereferences Store. Only TConversionError is caught; anything else ReadInteger throws reaches
// the caller.
int SettingNumber(const std::string& key) {
    try {
        const long long value = Store->ReadInteger(key);
        // A number outside the int range reads as 0, the same as a missing or unparsable one.
        if (value < INT_MIN || value > INT_MAX) return 0;
        return static_cast<int>(value);
    } catch (const TConversionError&) {
        return 0;
    }
}

}  // namespace Cat
