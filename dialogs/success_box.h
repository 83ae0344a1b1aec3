#pragma once
// The score of a won game: the success text, the moves and the time, and
// whether either is the player's best. It stands beside the main window, never
// over the board, and is no modal question: the finished board stays in
// view and in reach.

#include <QDialog>
#include <QString>

#include <functional>

class QLabel;
class QPushButton;

class TSuccessBox : public QDialog {
    Q_OBJECT
public:
    // owner: the main window it stands beside; newGame runs on its New game button.
    TSuccessBox(QWidget* owner, const QString& text, std::function<void()> newGame);

    QLabel* Message;
    QPushButton* NewGameButton;
    QPushButton* CloseButton;

    // Beside the owner's frame where the screen has room: right, left, below, above.
    void PlaceBeside(const QRect& ownerFrame);
};
