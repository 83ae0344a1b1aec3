#pragma once
// The select-game dialog of the picture game: which picture (with its board
// size), which difficulty and whether a grid is drawn between the pieces. On
// OK it leaves the choice in Game::PendingPictureChoice for the next set-up.

#include <QDialog>
#include <QPoint>

#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

class TJigsDlg : public QDialog {
    Q_OBJECT
public:
    explicit TJigsDlg(QWidget* parent = nullptr);

    // The entry of the data file behind one line of GameBox.
    struct TChoice {
        std::string Line;  // name, a space and the board size label
        std::string File;
        int SizeCode = 0;
        bool Missing = false;  // its picture cannot be shown, or its size is damaged: not offered
    };
    const std::vector<TChoice>& Choices() const { return Choices_; }
    // A damaged picture entry cut the list short.
    bool ListCutShort() const { return ListCutShort_; }

    void BitBtn1Click();  // OK

    // The parts of the window, named as in the form (object names too).
    QLabel* Image1;
    QLabel* Label1;
    QComboBox* GameBox;
    QLabel* Label2;
    QComboBox* DifBox;
    QCheckBox* GridCheck;
    QWidget* BP;
    QPushButton* BitBtn1;  // OK
    QPushButton* BitBtn2;  // Cancel
    QPushButton* BitBtn3;  // Help

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ReadPictures();
    void Preselect();
    void PlaceParts();

    std::vector<TChoice> Choices_;
    bool ListCutShort_ = false;
};

// Shows the dialog modally at the screen point at; true when it closed with
// OK, and then Game::PendingPictureChoice holds the choice.
bool SelectGame(QPoint at, QWidget* owner = nullptr);
