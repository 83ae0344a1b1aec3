#pragma once
// The game's own message box: one or two lines of text beside an icon, with
// OK, or Yes and No for a question. Titles, captions and layout sizes come
// from the catalogue.

#include <QDialog>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <functional>

class QLabel;
class QPushButton;
class QShowEvent;

namespace Msg {

// Message kinds; any other kind is shown as information.
enum TKind : int { Confirmation = 0, Idea = 2, Information = 3, Error = 5 };

// When set, ShowMessageBox hands the message to this and returns its answer
// instead of showing a dialog: tests answer questions through it.
inline std::function<bool(int kind, const QString& text)> Answer;

}  // namespace Msg

class TMsgDlg : public QDialog {
    Q_OBJECT
public:
    explicit TMsgDlg(QWidget* parent = nullptr);

    // Places and lays the dialog out for one message: "~" splits text into a
    // first and second line.
    void Prepare(QPoint at, int kind, const QString& text);

    int SingleLineClientHeight() const { return SingleLineHeight_; }

    // The parts of the window, named as in the form (object names too).
    QWidget* Panel1;
    QWidget* LP;
    QWidget* PT;
    QWidget* PL;
    QLabel* Image;
    QWidget* MMP;
    QWidget* P1;
    QLabel* MP;
    QLabel* MB;
    QWidget* P2;
    QWidget* BP;
    QPushButton* BitBtn1;  // OK or Yes: accepts
    QPushButton* BitBtn2;  // No: rejects; shown for questions only

protected:
    void showEvent(QShowEvent* event) override;

private:
    void PlaceParts(int clientWidth, int clientHeight);

    // The catalogue's layout numbers, each kept to a sane range.
    struct TSizes {
        int BpHeight = 0;
        int BtnLeft = 0;
        int BtnHeight = 0;
        int BtnWidth = 0;
        int LineHeight = 0;  // DUALMSGSTRGHGT
    };
    TSizes Sizes_;
    int SingleLineHeight_ = 0;
    int ButtonTop_ = 0;
    int P1Height_ = 0;  // P1 and P2 alike
    int MBHeight_ = 0;
    bool TwoLines_ = false;
};

// Shows the message modally with its top-left corner at the screen point at;
// true exactly when the first button (OK or Yes) closed it. The dialog
// belongs to parent's window, or to the active window when none is given.
bool ShowMessageBox(QPoint at, int kind, const QString& text, QWidget* parent = nullptr);

// The error shown when the data file could not be written; reason is the
// store's own account of it.
QString SaveFailureText(const char* reason);

// The non-empty "~"-separated words of a message.
QStringList MessageWords(const QString& text);
