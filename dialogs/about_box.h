#pragma once
// The about box: the application icon, the product, its version and date,
// the author, and the home page and mail address as links, with the switch
// to the mirror's addresses. Every text comes from the data file.

#include <QDialog>

#include "dialogs/dialog_support.h"

class QFrame;
class QPushButton;
class QToolButton;

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);

    // The parts of the box, named as in the form (object names too).
    QWidget* TP;
    QFrame* Panel9;
    QLabel* Image1;
    QLabel* Product;
    QLabel* Version;
    QLabel* VersionDate;
    QWidget* LP;
    QLabel* AuthorL;
    QLabel* HomeL;
    QLabel* EmailL;
    QWidget* MP;
    QLabel* Author;
    Dialogs::TLinkLabel* Home;
    Dialogs::TLinkLabel* EMail;
    QWidget* BP;
    QPushButton* BitBtn1;
    QToolButton* URLSW;

    bool ShowingAlternative() const { return Links_.Alternative; }
    void URLSWClick();

private:
    void PlaceParts(int clientWidth);

    Dialogs::TAddressLinks Links_;
    int LabelWidth_ = 0;  // LP
};

// Shows the about box modally with its top-left corner at the screen point.
void ShowAbout(QPoint at);
