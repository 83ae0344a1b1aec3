#pragma once
// The help window: the game's manual in a read-only view, the product's web
// and mail addresses as links with a switch to the mirror's, a button that
// opens the manual in the desktop's own viewer, and a close button. Shown
// modally over the game and its dialogs, or as the only window of "-h".

#include <QDialog>

#include <functional>

#include "dialogs/dialog_support.h"

class QFrame;
class QLabel;
class QPushButton;
class QTextBrowser;
class QToolButton;

class THelpForm : public QDialog {
    Q_OBJECT
public:
    explicit THelpForm(QWidget* parent = nullptr);

    // The window's size on a screen of the given size whose free area
    // (without panels and docks) is available.
    static QSize WindowSize(QSize screen, QSize available);
    // True while the alternative (mirror) addresses are shown.
    bool ShowingAlternative() const { return Links_.Alternative; }

    // The parts of the window, named as in the form (object names too).
    QTextBrowser* MainText;
    QWidget* BBP;
    QFrame* BPL;
    QWidget* Panel2;
    QLabel* HomeL;
    QLabel* MailL;
    QWidget* Panel5;
    QLabel* HomeP;
    QLabel* MailP;
    QWidget* Panel1;
    QFrame* BPR;
    QLabel* HomeI;
    QLabel* MailI;
    QWidget* BP;
    QPushButton* BitBtn1;  // close
    QPushButton* BitBtn2;  // open the manual in the desktop's viewer
    QToolButton* URLSW;    // address switch

    void URLSWClick();
    void HomeClick();
    void MailClick();
    void OpenDocumentClick();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void PlaceParts();
    // A link inside the manual: another place of it, or an address.
    void FollowLink(const QUrl& url);

    Dialogs::TAddressLinks Links_;
    bool Shown_ = false;
};

namespace Dialogs {
// When set, ShowHelp calls this instead of showing the window: tests record
// that help was asked for.
inline std::function<void()> HelpShown;
}  // namespace Dialogs

// Shows the help window modally over the active window and destroys it when
// it is closed.
void ShowHelp();
