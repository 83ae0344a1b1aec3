#pragma once
// Small records the main window shares with the dialogs that fill them. A
// dialog leaves its result here and the main window consumes it at the next
// game set-up, so neither needs the other's class.

#include <string>

namespace Game {

// The picture game chosen in the select-game dialog, waiting for the next set-up.
struct TPictureChoice {
    bool Valid = false;
    std::string PictureFile;
    bool ShowGrid = false;
    int DifficultyIndex = 0;  // 0-based; the puzzle number is one more
    int SizeCode = 1;
    std::string PictureName;
};
inline TPictureChoice PendingPictureChoice;

// Difficulty (1..5) of the picture game in play; the select-game dialog
// preselects it.
inline int DifficultyPreset = 0;

// A tile drag is in progress (swap play).
inline bool Dragging = false;

// Category, name and size handed over by the puzzle preferences dialog.
struct TPuzzlePrefs {
    std::string Category;
    std::string Name;
    int SizeCode = 1;
    int Number = 0;  // an existing puzzle with the same category and name, else 0
    bool RenameMode = false;
};
inline TPuzzlePrefs PuzzlePrefs;

}  // namespace Game
