#pragma once
// The puzzle preferences dialog: the category, name and board size of a user
// puzzle, checked before it is accepted. Opened by the builder to create a
// puzzle and to rename the one in play; the result is left in
// Game::PuzzlePrefs.

#include <QDialog>
#include <QPoint>

class QComboBox;
class QLabel;
class QPushButton;

class TPuzprefsDlg : public QDialog {
    Q_OBJECT
public:
    explicit TPuzprefsDlg(QWidget* parent = nullptr);

    // The board size chosen: 1, 2, 3, or -1 when none is.
    int SizeCode() const;

    // The parts of the window, named as in the form (object names too).
    QLabel* Image1;
    QLabel* Label1;
    QComboBox* CatBox;
    QLabel* Label2;
    QComboBox* NameEdit;
    QLabel* Label3;
    QComboBox* BoardBox;
    QWidget* BP;
    QPushButton* BitBtn1;  // OK: checks the entries first
    QPushButton* BitBtn2;  // Cancel
    QPushButton* BitBtn3;  // Help

    // OK: closes with the OK result only when the entries pass every check.
    void OkClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LayOut();
    void FillNameList();
};

// Shows the dialog at the screen point, to create (rename false) or rename a
// puzzle; fills Game::PuzzlePrefs whatever the answer and returns true for OK.
bool EditPuzzlePrefs(QPoint at, bool rename);
