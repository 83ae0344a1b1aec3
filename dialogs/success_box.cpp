/*
 * Builds a non-modal tool window that announces a win, with a New game button and a Close button,
 * and places it next to its owner's frame. The window deletes itself when closed, so it must not
 * live on the stack. New game closes the box before running the callback, so the callback starts
 * its game with the box already gone. PlaceBeside tries four spots in turn and falls back to one
 * kept on screen.
 */
#include "dialogs/success_box.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "data/catalogue.h"
#include "dialogs/dialog_support.h"
#include "view/qt_text.h"

TSuccessBox::TSuccessBox(QWidget* owner, const QString& text, std::function<void()> newGame)
    : QDialog(owner, Dialogs::DialogFlags | Qt::Tool) {
    setObjectName(QStringLiteral("SuccessBox"));
    setWindowTitle(Text(Cat::SUCCESSTTL));
    setAttribute(Qt::WA_DeleteOnClose);
    Message = new QLabel(text, this);
    Message->setObjectName(QStringLiteral("SuccessText"));
    Message->setWordWrap(true);
    // The text is selectable by mouse, so the score can be copied.
    Message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Message->setAccessibleName(text);
    NewGameButton = new QPushButton(Text(Cat::SUCCESSNEWBTN), this);
    NewGameButton->setObjectName(QStringLiteral("SuccessNewGame"));
    NewGameButton->setAccessibleName(QString(Text(Cat::SUCCESSNEWBTN)).remove(QLatin1Char('&')));
    NewGameButton->setDefault(true);
    CloseButton = new QPushButton(Text(Cat::SUCCESSCLOSEBTN), this);
    CloseButton->setObjectName(QStringLiteral("SuccessClose"));
    CloseButton->setAccessibleName(QString(Text(Cat::SUCCESSCLOSEBTN)).remove(QLatin1Char('&')));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(NewGameButton);
    buttons->addWidget(CloseButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Message);
    layout->addLayout(buttons);
    setMinimumWidth(240);

    connect(CloseButton, &QPushButton::clicked, this, &QDialog::close);
    connect(NewGameButton, &QPushButton::clicked, this, [this, newGame] {
        close();
        if (newGame) newGame();
    });
}

void TSuccessBox::PlaceBeside(const QRect& ownerFrame) {
    // adjustSize runs first, so the size used below is the laid-out size and not a default one.
    adjustSize();
    const QScreen* screen = QGuiApplication::screenAt(ownerFrame.center());
    if (!screen) screen = QGuiApplication::primaryScreen();
    // With no screen found at all, a 4000-pixel square from the owner's corner counts as the
    // available area.
    const QRect area = screen ? screen->availableGeometry() : QRect(ownerFrame.topLeft(), QSize(4000, 4000));
    // Taking the larger of the frame size and the size hint in each direction covers a window
    // whose frame is not yet at its final size.
    const QSize size = frameGeometry().size().expandedTo(sizeHint());
    constexpr int Gap = 8;
    const QPoint places[] = {
        {ownerFrame.right() + Gap, ownerFrame.top()},
        {ownerFrame.left() - Gap - size.width(), ownerFrame.top()},
        {ownerFrame.left(), ownerFrame.bottom() + Gap},
        {ownerFrame.left(), ownerFrame.top() - Gap - size.height()},
    };
    for (const QPoint& place : places) {
        // A spot is used only when the whole box fits in the area. For example, an owner whose
        // right() is 1000 on an area spanning x 0 to 1279 takes a box to its right only if the box
        // is at most 272 wide.
        if (area.contains(QRect(place, size))) {
            move(place);
            return;
        }
    }
    // No room anywhere beside: below the window's bottom edge, kept on screen.
    Dialogs::PlaceOnScreen(this, places[2]);
}
