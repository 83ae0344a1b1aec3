#pragma once
// The options dialog: the move animation's step and pause, where the window
// opens, the board's size (zoom), and whether the last game comes back at
// start. OK writes the five settings and saves the data file when one of them
// changed; the main window applies them.

#include <QDialog>

class QCheckBox;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;
class QSlider;

class TOptForm : public QDialog {
    Q_OBJECT
public:
    explicit TOptForm(QWidget* parent = nullptr);

    // The parts of the dialog, named as in the form (object names too).
    QWidget* MP;
    QGroupBox* SpeedGroup;
    QLabel* StepL;
    QLabel* DelayL;
    QSlider* StepMove;
    QSlider* DelayMove;
    QGroupBox* WinPos;
    QButtonGroup* WinPosItems;
    QGroupBox* ZoomGroup;
    QButtonGroup* ZoomItems;  // ids are the zoom in percent
    QWidget* Panel2;
    QCheckBox* RestLast;
    QCheckBox* ShowTimer;  // the time of the game in the status bar
    QWidget* BP;
    QPushButton* BitBtn1;  // OK
    QPushButton* BitBtn2;  // Cancel
    QPushButton* BitBtn3;  // Help

    void BitBtn1Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ShowSettings();
    void SelectWinPos(int index);
};

// The zooms the options offer, in percent, in the order of ZOOMITMS.
inline constexpr int ZoomChoices[] = {100, 150, 200};

// Shows the dialog modally at the screen point; true when it closed with OK
// (the settings are then written, and saved if any changed).
bool EditOptions(QPoint at);
