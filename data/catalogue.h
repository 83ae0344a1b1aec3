#pragma once
// The catalogue: every interface text and fixed value of the data file, read
// once at start-up into the program-wide values below, named by their keys.

#include <memory>
#include <string>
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
// Read after the table.
inline std::string PRODUCT;
inline std::string ICON;
inline int FISHSIZE = 0;
// Texts of the picture dialogs, added after the first release.
inline std::string PICMISSING, PICDAMAGED, PICSFULL, PICTILDE, PICBADFILE, PICCOPYFAIL;

enum class Kind { Text, Number, Flag };
struct TEntry {
    std::string Key;
    Kind ValueKind;
    void* Value;  // std::string*, int* or bool* by ValueKind
};

// Every key LoadCatalogue reads, in the order it reads them (PRODUCT, ICON and
// FISHSIZE last).
const std::vector<TEntry>& Table();

// The data file named on the command line (last argument, upper-cased form
// containing "DAT", file exists) or the default name. args excludes argv[0].
std::string ChooseDataFile(const std::vector<std::string>& args);

// Creates Store. Returns false when the file cannot be read or is not genuine:
// the caller must then end without a message. Store is left empty then, so
// nothing can ever write into a foreign file.
bool OpenDataStore(const std::vector<std::string>& args);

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
