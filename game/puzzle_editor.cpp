// The puzzle builder's commands: create, edit, rename, save, drop and delete
// a user puzzle, and composing button groups on the board. Their menu items
// exist; the builder itself comes later.

#include "data/catalogue.h"
#include "game/puz1.h"

void TPuz1::GameItemClick() {
    // Not yet: in the builder, opening the Game menu will refresh Save.
}

void TPuz1::CreatePuzzleItemClick() {
    // Not yet: will ask for the new puzzle's preferences and open the builder.
}

void TPuz1::EditPuzzleItemClick() {
    // Not yet: will open the builder on the user puzzle in play.
}

void TPuz1::RenamePuzzleItemClick() {
    // Not yet: will rename the user puzzle in play.
}

void TPuz1::DropPuzzleItemClick() {
    // Not yet: will leave the builder without saving.
}

void TPuz1::SavePuzzleItemClick() {
    // Not yet: will file the puzzle in the builder.
}

void TPuz1::DeletePuzzleItemClick() {
    // Not yet: will delete the user puzzle in play after asking.
}

void TPuz1::TileClick(QWidget*) {
    // Tile clicks pick tiles while the builder composes a group; in play they
    // do nothing. Composing comes with the builder.
}

void TPuz1::BuilderButtonClick(QWidget*, Qt::MouseButton) {
    // Not yet: will open the builder palette at the clicked button.
}

void TPuz1::BuilderButtonHoverText(TBtn* button, QWidget* sender) {
    if (BuilderMode == 1)
        ShowStatus(button && !button->Tiles.empty() ? Cat::EDITHINT : Cat::BLDHINT);
    else
        ShowStatus(ComposedButton && sender == dynamic_cast<QWidget*>(ComposedButton->Control)
                       ? Cat::COMPHINT
                       : Cat::CREHINT);
}

void TPuz1::BuilderTileHover(QWidget*, bool) {
    // Not yet: composing will show SELHINT and its cursors over tiles.
}
