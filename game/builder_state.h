#pragma once
// The puzzle builder's state, held by the main window: which mode it is in,
// the tiles picked for the group being composed, and the puzzle's name. The
// selection helpers are plain text work, so they need no board.

#include <string>
#include <vector>

class TBtn;

struct TBuilder {
    int BuilderMode = 0;  // 0 play, 1 editing buttons, 2 composing a group
    // Tiles picked while composing: "#" when composing has started and
    // nothing is picked, else each tile as row and column digit and a ","
    // ("23,24,34,"), in picking order.
    std::string GroupSelection;
    bool PaletteOnGroup = false;
    TBtn* ComposedButton = nullptr;
    bool BuilderModified = false;
    std::string PuzzleCategory;
    std::string PuzzleName;
    // The builder's own default hint while it puts other words in DEFAHINT's
    // place ("Select a command ...", CREHINT while composing); empty otherwise.
    std::string DefaultHint;

    static constexpr const char* NothingPicked = "#";

    // Adds a picked tile ("23") unless it is there already.
    void Pick(const std::string& entry);
    // Removes a tile; the selection becomes "#" when nothing remains.
    void Unpick(const std::string& entry);
    bool Picked(const std::string& entry) const;
    // The picked tiles in picking order ("#" and empty give none).
    std::vector<std::string> PickedTiles() const;
};
