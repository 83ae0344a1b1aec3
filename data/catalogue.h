#pragma once
// The catalogue: every interface text and fixed value of the data file, read
// once at start-up into the program-wide values below, named by their keys.

#include <climits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/encriptor.h"

namespace Cat {

inline constexpr const char* DefaultDataFile = "Verra.dat";
inline constexpr const char* HelpIconFile = "book.ico";
inline constexpr int MoveLimit = 12000;  // a scramble goes on while its counter is at most this
inline constexpr int FirstUserPuzzle = 9;   // puzzles 1..8 are built in
inline constexpr int LastUserPuzzle = 100;  // the builder files nothing above this

// The animation's step and pause offered by the options, in pixels and ms.
inline constexpr int ShortestStep = 1;
inline constexpr int LongestStep = 17;
inline constexpr int ShortestPause = 1;
inline constexpr int LongestPause = 57;

// The one data store of the process (created by OpenDataStore).
inline std::unique_ptr<TEncriptor> Store;
// Set when the game plays from files it may not change: the store opened by
// OpenDataStore then never writes.
inline bool OpenReadOnly = false;

// Catalogue values, in load order.
inline std::string HELPFILE;
inline bool SWAPER = false;
inline std::string JIG;
inline std::string JIGNAME;
inline bool JIGGRID = false;
inline int BORDERSIZE = 0;
inline int RNDPERCENT = 0;
inline bool GROUPINGMENU = false;
inline int RNDCOEFICIENT = 0;
inline int BPHEIGHT = 0;
inline int BTNLEFT = 0;
inline int BTNHEIGHT = 0;
inline int BTNWIDTH = 0;
inline int HLPWNDWDTH = 0;
inline int HLPWNDHGHT = 0;
inline int DUALMSGSTRGHGT = 0;
inline int TURNHINTCOUNT = 0;
inline int HLPWND_KX = 0;
inline int HLPWND_KY = 0;
inline std::string OPENTTL, ALTINETTL, PRIMINETTL, CREPZLTTL, HINTTTL, PZLCATLL, PZLNAMLL, BRDSZLL;
inline std::string PUZZLE[9];  // PUZZLE1..PUZZLE8 at [1]..[8]
inline std::string GAMEITM, NEWGAMEITM, SELGAMEITM, SHOWDEMOITM, OPTIONSITM, EXITITM, HLPITM,
    HLPCNTITM, ABOUTITM, CREPZLITM, DELPZLITM, EDITPZLITM, DROPPZLITM, RENPZLITM, SAVEPZLITM;
inline std::string AUTHORID, HOMEID, WEBID, EMAILID, VERSIONID, STEPTTL, DELAYTTL;
inline std::string MESSAGETTL, CONFIRMTTL, IDEAMSGTTL, ERRMSGTTL, SAMEMSG, CATEMPMSG;
inline std::string HLPCAPTION, ABOUTCAPTION, OPTIONSCAPTION;
inline std::string OKTTL, YESTTL, CANCELTTL, NOTTL, HELPTTL;
inline std::string SPEEDGRPN, WINPOSGRPN, RSTLSTGRPN, WINPOSITMS, DROPBUILDER;
inline std::string SUCCESSTXT, NEWGAMHINT, CREHINT, SELHINT, BLDHINT, EDITHINT, COMPHINT;
inline std::string NEWGAMETXT, DEMOMODTXT, BLDCRETXT, BLDCMPLTXT, BLDDELTXT, TURNTEXT, ASSTEXT;
inline std::string RANDTXT, DELBLDTXT, BLDMNUCAP, DEFAHINT;
inline std::string BADADDRTXT;
inline std::string UNDOITM, REDOITM, RESTARTITM, HINTITM, SOLVEITM;
inline std::string HINTLEFTTXT, HINTRIGHTTXT, HINTSWAPTXT, HINTWAITTXT, SOLVINGTXT, KEYSWAPTXT, KEYNOSWAPTXT;
inline std::string HINTNONETXT;
// The builder's own texts and sharing puzzles as files.
inline std::string PZLSEPMSG, PZLFULLMSG, RENTAKENMSG, NOMIXMSG, NOMIXSAVEMSG, EXPPZLITM, IMPPZLITM,
    EXPPZLTTL, IMPPZLTTL, PZLFILETYPE, EXPDONEMSG, EXPFAILMSG, IMPDONEMSG, IMPLINEMSG, IMPFILEMSG,
    IMPLEVELMSG, IMPASKMSG;
// Read after the table.
inline std::string PRODUCT;
inline std::string ICON;
inline int FISHSIZE = 0;
// Notices about the data file itself.
inline std::string RUNNINGMSG, DAMAGEDMSG, READONLYMSG, SAVEFAILMSG, DATAGONEMSG;
// Texts of the picture dialogs, added after the first release.
inline std::string PICMISSING, PICDAMAGED, PICSFULL, PICTILDE, PICBADFILE, PICCOPYFAIL;
// The board's zoom in the options: the group's caption and its three choices.
inline std::string ZOOMGRPN, ZOOMITMS;
// Said when something would be added while playing from files never changed.
inline std::string KEEPNONEMSG;
// Pictures that are no BMP or cannot be played, and text that cannot be stored.
inline std::string PICNOTBMP, PICBADSIZE, PICNONEMSG, LINEBREAKMSG;
// What a screen reader says of the board and the dialogs' fields.
inline std::string ACCBTNTXT, ACCBLDBTNTXT, ACCCELLTXT, ACCSYMBOLTXT, ACCPIECETXT, ACCBLDCELLTXT,
    ACCPICKEDTXT, ACCBORDERTXT, ACCMOVESTXT, ACCBROWSETXT;
// The game's memory: the timer, the win's score, statistics, resuming and first steps.
inline std::string TIMERCHK, SUCCESSTTL, SUCCESSSCORE, SUCCESSBESTMOVES, SUCCESSBESTTIME, SUCCESSNEWBTN, SUCCESSCLOSEBTN, STATSITM, STATSCAPTION, STATSCOLS, STATSRESETBTN, STATSRESETMSG, STATSEMPTY, TIMERTIP, RESUMEDTXT, KEPTDROPTXT, FIRSTSTEPTXT, FIRSTSWAPTXT;

enum class Kind { Text, Number, Flag };
struct TEntry {
    std::string Key;
    Kind ValueKind;
    void* Value;  // std::string*, int* or bool* by ValueKind
};

// The range the game keeps a number of the data file in, so a damaged digit
// cannot ask for a window of gigabytes or a pause of minutes. A number outside
// becomes Fallback when there is one, else the nearer bound. The game reads
// these numbers through Bounded, and "zelmorant-data check" reports every
// stored value outside its range from this same table.
struct TNumberRange {
    std::string_view Key;
    int Low;
    int High;
    std::optional<int> Fallback;
    std::string_view Why;  // what a value outside would do, for check's report
};
inline constexpr TNumberRange NumberRanges[] = {
    {"BORDERSIZE", 0, 40, 4, "a border wider than the board"},
    // Below 33 a cell cannot hold a 32-pixel symbol in its frame; above 96 a
    // 6x8 board is wider than a screen.
    {"FISHSIZE", 33, 96, 40, "cells that cannot hold a symbol or a board wider than a screen"},
    {"BPHEIGHT", 0, 200, std::nullopt, "dialogs of a useless size"},
    {"BTNLEFT", 0, 200, std::nullopt, "dialogs of a useless size"},
    {"BTNHEIGHT", 0, 200, std::nullopt, "dialogs of a useless size"},
    {"BTNWIDTH", 0, 200, std::nullopt, "dialogs of a useless size"},
    {"DUALMSGSTRGHGT", 0, 200, std::nullopt, "dialogs of a useless size"},
    // The help window never grows past the screen's free area anyway.
    {"HLPWNDWDTH", 100, 4000, std::nullopt, "a help window of a useless size"},
    {"HLPWNDHGHT", 100, 4000, std::nullopt, "a help window of a useless size"},
    {"HLPWND_KX", 0, 4000, std::nullopt, "a help window of a useless size"},
    {"HLPWND_KY", 0, 4000, std::nullopt, "a help window of a useless size"},
    // Below one pixel a slide would never arrive.
    {"DELTAMOVE", 1, INT_MAX, std::nullopt, "a slide that never arrives"},
    // The options offer pauses up to 57 ms.
    {"SMOOTH", 0, 57, std::nullopt, "a window frozen on every turn"},
    // A row share is at most 100; below 1 no board would ever count as mixed.
    {"RNDPERCENT", 1, 100, std::nullopt, "a scramble that never counts as mixed"},
    // The board's zoom in percent: the options offer 100, 150 and 200.
    {"ZOOM", 100, 200, 100, "a board too small to play or larger than a screen"},
};

// The range of key, or null when the game takes any value of it.
const TNumberRange* RangeOf(std::string_view key);
// value as the game uses it: unchanged inside key's range (or for a key
// without one), else the fallback or the nearer bound.
int Bounded(std::string_view key, int value);

// Every key LoadCatalogue reads, in the order it reads them (PRODUCT, ICON and
// FISHSIZE after the design's table, then the notices about the data file).
const std::vector<TEntry>& Table();

// The data file named on the command line (last argument, upper-cased form
// containing "DAT", file exists) or the default name. args excludes argv[0].
std::string ChooseDataFile(const std::vector<std::string>& args);

// Why the data file at path cannot be played with, naming the file: it is
// missing, a folder, not a regular file, too large, unreadable or not
// genuine. Empty when it can. Start-up says this before it ends.
std::string DataFileProblem(const std::string& path);

// The store of path when it can be played with, else null and the reason
// (as DataFileProblem says it).
std::unique_ptr<TEncriptor> OpenGenuineStore(const std::string& path, std::string& problem);

// A store start-up has already read: the next OpenDataStore takes it instead
// of reading the file again, when it is the file args choose.
void KeepOpenedStore(std::unique_ptr<TEncriptor> store);

// Creates Store. Returns false when the file cannot be read or is not genuine,
// with the reason in problem when asked for: the caller must then end. Store
// is left empty then, so nothing can ever write into a foreign file.
bool OpenDataStore(const std::vector<std::string>& args, std::string* problem = nullptr);

// Fills the values above from Store and raises PuzzleCount from the user
// puzzle keys. Throws TConversionError for a number that is not whole (or does
// not fit an int); values read before the bad one stay filled.
void LoadCatalogue();

// The highest puzzle number among the keys of the store's lines from index
// start on (LoadCatalogue passes 9): a key counts when its text before the
// first "_" is a whole number that fits an int. However large it is, the
// puzzle lists stay quick, as they walk only the numbers keys carry. 0 when
// no key counts.
int ScanHighestPuzzle(const TEncriptor& store, int start);

// A number among the player's settings. Settings are the player's own data:
// a damaged number (not whole, or too large for an int) reads as a missing
// one, 0, instead of ending the game.
int SettingNumber(const std::string& key);

}  // namespace Cat
