/*
 * Keeps the builder's picked tiles as one text of comma-ended entries, splitting it afresh for
 * every query and rebuilding it on each change.
 */
#include "game/builder_state.h"

#include <algorithm>

#include "engine/words.h"

std::vector<std::string> TBuilder::PickedTiles() const {
    if (GroupSelection == NothingPicked) return {};
    return Words::Split(GroupSelection, ',');
}

bool TBuilder::Picked(const std::string& entry) const {
    const std::vector<std::string> tiles = PickedTiles();
    return std::find(tiles.begin(), tiles.end(), entry) != tiles.end();
}

void TBuilder::Pick(const std::string& entry) {
    // Without clearing, the marker would join the first tile as "#23,".
    if (GroupSelection == NothingPicked) GroupSelection.clear();
    if (!Picked(entry)) GroupSelection += entry + ",";
}

void TBuilder::Unpick(const std::string& entry) {
    std::string rest;
    for (const std::string& tile : PickedTiles())
        if (tile != entry) rest += tile + ",";
    GroupSelection = rest.empty() ? NothingPicked : rest;
}
