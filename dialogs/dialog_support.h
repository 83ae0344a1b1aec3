#pragma once
// What every dialog of the game shares: the window frame, a place wholly on
// the screen, the catalogue's button row, F1 for help, and opening addresses
// from the data file safely.

#include <QDialog>
#include <QPoint>
#include <QString>
#include <QUrl>

#include <functional>

class QPushButton;

namespace Dialogs {

// A dialog's frame: a title and a close box, never minimise or maximise.
inline constexpr Qt::WindowFlags DialogFlags = Qt::Dialog | Qt::CustomizeWindowHint |
                                               Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                               Qt::WindowCloseButtonHint;

// The window a dialog without an owner of its own belongs to, so it stays
// above the game instead of hiding behind it.
QWidget* DialogOwner(QWidget* owner = nullptr);

// Moves the window's top-left corner to at, then just far enough to lie
// wholly on the screen that holds its owner (or at).
void PlaceOnScreen(QWidget* window, QPoint at);

// The catalogue's button row: BPHEIGHT high; buttons BTNHEIGHT high and
// BTNWIDTH wide, BTNLEFT apart, vertically centred.
struct TButtonRow {
    int Height;
    int Left;
    int ButtonHeight;
    int ButtonWidth;
    int Top() const { return (Height - ButtonHeight) / 2; }
    // Left edge of the button in slot 0, 1, 2 ... of the row.
    int SlotLeft(int slot) const { return (slot + 1) * Left + slot * ButtonWidth; }
};
TButtonRow ButtonRow();

// The key-up of F1 anywhere in dialog opens the help window over it.
void AddHelpKey(QDialog* dialog);

// Addresses come from the data file, which anybody can edit: only web
// addresses (http, https) and plain mail addresses are ever opened.
QUrl WebAddress(const QString& text);   // empty when not a web address
QUrl MailAddress(const QString& text);  // "mailto:" + text, or empty
// Opens the address (through Platform::OpenUrl); false, opening nothing,
// when it is not safe to open.
bool OpenWebAddress(const QString& text);
bool OpenMailAddress(const QString& text);

}  // namespace Dialogs
