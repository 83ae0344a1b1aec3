#pragma once
// What every dialog of the game shares: the window frame, a place wholly on
// the screen, the catalogue's button row, F1 for help, and opening addresses
// from the data file safely.

#include <QColor>
#include <QDialog>
#include <QLabel>
#include <QPoint>
#include <QString>
#include <QUrl>

#include <functional>
#include <string>

class QPushButton;
class QToolButton;

namespace Dialogs {

// A dialog's frame: a title and a close box, never minimise or maximise.
inline constexpr Qt::WindowFlags DialogFlags = Qt::Dialog | Qt::CustomizeWindowHint |
                                               Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                               Qt::WindowCloseButtonHint;

// A plain named part of a dialog's layout.
QWidget* NewPanel(QWidget* parent, const char* name);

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

// The OK, Cancel and Help row most dialogs end with, in a panel "BP" of
// dialog: the buttons "BitBtn1" to "BitBtn3" with the catalogue's captions in
// the row's first three slots. OK is the default button and calls onOk,
// Cancel rejects, Help and a press of F1 open the help window. The dialog
// places the panel. An exception onOk lets out is shown as a failed save.
struct TOkCancelHelp {
    QWidget* Panel;
    QPushButton* Ok;
    QPushButton* Cancel;
    QPushButton* Help;
};
TOkCancelHelp AddOkCancelHelp(QDialog* dialog, const std::function<void()>& onOk);

// Ties a caption to its field: the caption's mnemonic focuses the field and
// names it for a screen reader (without the caption's closing colon).
void TieLabel(QLabel* label, QWidget* field);

// F1 pressed anywhere in dialog opens the help window over it.
void AddHelpKey(QDialog* dialog);

// Addresses come from the data file, which anybody can edit: only web
// addresses (http, https) and plain mail addresses are ever opened.
QUrl WebAddress(const QString& text);   // empty when not a web address
QUrl MailAddress(const QString& text);  // "mailto:" + text, or empty
// Opens the address (through Platform::OpenUrl); false, opening nothing,
// when it is not safe to open.
bool OpenWebAddress(const QString& text);
bool OpenMailAddress(const QString& text);

// Opens the address, or tells the player (a message over owner) that it is
// not one the game opens.
void OpenWebLink(const QString& text, QWidget* owner);
void OpenMailLink(const QString& text, QWidget* owner);

// Colours of links, labels and the address switch. SetTextColour keeps the
// colour where it reads on the widget's background and picks a readable
// variant of it on a dark theme.
inline const QColor LinkBlue(0, 0, 255);
inline const QColor Purple(128, 0, 128);
inline const QColor Navy(0, 0, 128);
inline const QColor Maroon(128, 0, 0);
void SetTextColour(QWidget* widget, const QColor& colour);
QColor TextColour(const QWidget* widget);

// A label that reports a left click, with the pointing hand over it.
class TLinkLabel : public QLabel {
public:
    explicit TLinkLabel(QWidget* parent, const char* name);
    std::function<void()> OnClick;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// The web and mail links of the help window and the about box with the
// switch between the product's main and mirror addresses. Values are read
// from the data store each time they are shown.
struct TAddressLinks {
    QLabel* WebLabel = nullptr;
    QLabel* MailLabel = nullptr;
    TLinkLabel* Web = nullptr;
    TLinkLabel* Mail = nullptr;
    QToolButton* Switch = nullptr;
    std::string PrimaryWebKey;      // the alternative's key is "A" + this
    bool Alternative = false;

    // Shows one pair with its colours and switch caption.
    void Show(bool alternative);
    void Toggle() { Show(!Alternative); }
    // The switch: its caption's width + 32, right-aligned in a row of the
    // given width, BTNLEFT / 2 from its edge.
    void PlaceSwitch(int rowWidth, int top, int height);
};

// The flat address switch with its small picture and underlined 8-point text.
QToolButton* NewAddressSwitch(QWidget* parent);

}  // namespace Dialogs
