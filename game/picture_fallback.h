#pragma once
// What a picture edition plays when the picture it remembers cannot be shown
// (its file deleted, damaged or too small for its board): the first picture
// of the library that can, so the game never slips into symbols while a
// picture is there to play.

#include <string>
#include <vector>

class TEncriptor;

namespace PictureFallback {

struct TPicture {
    std::string File;  // empty when no picture of the library plays
    std::string Line;  // its display line, as JIGNAME holds it
    int Level = 0;     // its board size
};

// Whether the board of level can be shown with the picture in file.
bool Plays(const std::string& file, int level);

// The first picture of store's library that plays, one of board size level
// first. With none, unusable names every file that failed, each once.
TPicture FirstPlayable(const TEncriptor& store, int level, std::vector<std::string>& unusable);

}  // namespace PictureFallback
