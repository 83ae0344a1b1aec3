// The Web and Help menus: the product's addresses, the help window and the
// about box. Addresses are read from the data file at the moment of the
// command, and only web pages and plain mail addresses are ever opened.

#include <QLabel>

#include "data/catalogue.h"
#include "dialogs/about_box.h"
#include "dialogs/dialog_support.h"
#include "dialogs/help_form.h"
#include "game/puz1.h"
#include "view/qt_text.h"

void TPuz1::ReportBadAddress() { StatusPanel0->setText(Text(Cat::BADADDRTXT)); }

void TPuz1::HomePageItemClick() {
    if (!Dialogs::OpenWebAddress(Text(Cat::Store->ReadString("WEBPAGE")))) ReportBadAddress();
}

void TPuz1::OtherGamesItemClick() {
    if (!Dialogs::OpenWebAddress(Text(Cat::Store->ReadString("DOWNLOADPAGE")))) ReportBadAddress();
}

void TPuz1::EmailmeItemClick() {
    if (!Dialogs::OpenMailAddress(Text(Cat::Store->ReadString("EMAIL")))) ReportBadAddress();
}

void TPuz1::HelpContentsItemClick() { ShowHelp(); }

void TPuz1::AboutItemClick() { ShowAbout(DialogAnchor()); }
