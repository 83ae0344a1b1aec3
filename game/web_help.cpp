// The Web and Help menus. Their items exist; the commands come later.

#include "game/puz1.h"

void TPuz1::HomePageItemClick() {
    // Not yet: will open WEBPAGE in the browser.
}

void TPuz1::OtherGamesItemClick() {
    // Not yet: will open DOWNLOADPAGE in the browser.
}

void TPuz1::EmailmeItemClick() {
    // Not yet: will open a mail to EMAIL.
}

void TPuz1::HelpContentsItemClick() {
    // Not yet: will show the help window.
}

void TPuz1::AboutItemClick() {
    // Not yet: will show the about box.
}
