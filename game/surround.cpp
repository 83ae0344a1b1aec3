// The ring of frame cells round the board, and the window size that fits
// board, ring, borders and status bar exactly.

#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>


#include "data/catalogue.h"
#include "game/puz1.h"
#include "view/board_view.h"
#include "view/qt_text.h"

namespace {

// Marker codes of the surround cells: left and right cells carry their row's
// marker, top and bottom cells their own border icons.
constexpr int TopMarker = 6;
constexpr int BottomMarker = 7;
constexpr int BuilderMarker = 2;

// BORDERSIZE beyond this would only widen the window with empty border.

}  // namespace

void TPuz1::AddSurroundCell(QWidget* side, QChar letter, int n, int marker, int left, int top) {
    const bool builder = Builder.BuilderMode != 0;
    const bool picture = Levels::PictureMode && !builder;
    const int cell = View::CellSize;
    const int image = View::TileImageSize;
    const THoverHandler hover = [this](QWidget* sender, bool entered) { SurroundHover(sender, entered); };
    const QString suffix = QString(letter) + QLatin1Char('_') + QString::number(n);
    // A screen reader hears the row marks in symbol play, the board's border else.
    QString name = Text(Cat::ACCBORDERTXT);
    if (!picture && (letter == u'L' || letter == u'R'))
        name = Text(Cat::ACCSYMBOLTXT).replace(QStringLiteral("%1"), QString::number(marker + 1));

    auto* frame = new TCustBvl(side, nullptr, nullptr);
    frame->setObjectName(QStringLiteral("HB") + suffix);
    frame->SetStyle(TBevelStyle::Raised);
    frame->SetShape(picture ? TBevelShape::Spacer : TBevelShape::Box);
    frame->setGeometry(left, top, cell - 1, cell - 1);
    frame->Tag = marker;
    frame->setAccessibleName(name);
    frame->show();

    if (!picture) {
        auto* hatch = new TCustShp(side, hover);
        hatch->setObjectName(QStringLiteral("HSH") + suffix);
        hatch->setGeometry(left + 1, top + 1, cell - 3, cell - 3);
        hatch->SetBrush(QBrush(palette().color(QPalette::Base), Qt::DiagCrossPattern));
        hatch->SetPen(QPen(palette().color(QPalette::Button)));
        hatch->Tag = marker;
        hatch->setAccessibleName(name);
        hatch->show();
    }

    auto* icon = new TCustImg(side, hover);
    icon->setObjectName(QStringLiteral("H") + suffix);
    const int inset = (cell - image) / 2;
    icon->setGeometry(left + inset, top + inset, image, image);
    icon->SetTransparent(!picture);
    icon->Tag = marker;
    icon->setAccessibleName(name);
    QPixmap pixmap;
    if (picture) {
        // The picture's outer ring: pieces in units of the tile size, from 0.
        int col = 0;
        int row = 0;
        switch (letter.unicode()) {
        case 'L': col = 0, row = n; break;
        case 'R': col = CurrentBoard->Cols + 1, row = n; break;
        case 'T': col = n - 1, row = 0; break;
        default: col = n - 1, row = CurrentBoard->Rows + 1; break;
        }
        pixmap = PiecePixmap(CutTileImage(View::PuzzlePicture, col, row, View::PictureTileSize), image);
    } else {
        GetTileIcon(pixmap, QString::number(StyleCode()) + QString::number(marker));
    }
    icon->setPixmap(pixmap);
    icon->show();
}

void TPuz1::BuildSurround() {
    if (!CurrentBoard) return;
    const bool builder = Builder.BuilderMode != 0;
    const int cell = View::CellSize;
    // The right and bottom cells sit one pixel in, on the board's grid, unless
    // picture pieces meet without a grid.
    const int shift = Levels::PictureMode && !builder && !Cat::JIGGRID ? 0 : 1;
    for (int n = 1; n <= CurrentBoard->Rows; ++n) {
        const int marker = builder ? BuilderMarker : n - 1;
        AddSurroundCell(LeftFrame, u'L', n, marker, 0, (n - 1) * cell);
        AddSurroundCell(RightFrame, u'R', n, marker, shift, (n - 1) * cell);
    }
    for (int n = 1; n <= CurrentBoard->Cols + 2; ++n) {
        AddSurroundCell(TopFrame, u'T', n, builder ? BuilderMarker : TopMarker, (n - 1) * cell, 0);
        AddSurroundCell(BottomFrame, u'B', n, builder ? BuilderMarker : BottomMarker, (n - 1) * cell,
                        shift);
    }
}

void TPuz1::RemoveSurround() {
    // The four frame panels hold nothing but surround cells.
    for (QWidget* side : {LeftFrame, RightFrame, TopFrame, BottomFrame})
        qDeleteAll(side->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
}

void TPuz1::FitWindowToBoard() {
    if (!CurrentBoard) return;
    const int rows = CurrentBoard->Rows;
    const int cols = CurrentBoard->Cols;
    const int cell = View::CellSize;
    const int border = Cat::Bounded("BORDERSIZE", Cat::BORDERSIZE);

    // The frame panels are one cell thick; the thin borders flank them. The
    // window has no non-client area of its own in Qt terms: the menu bar and
    // status bar are inside it and counted below.
    // Framed cells are a pixel smaller than their pitch, so the last frame
    // needs no pixel after it. Picture pieces without a grid fill their whole
    // pitch: one pixel less there would slide the right and bottom ring over
    // the board's last pixel column and row.
    const int spare = Levels::PictureMode && Builder.BuilderMode == 0 && !Cat::JIGGRID ? 0 : 1;
    const int clientWidth = cell * cols + 2 * cell + 2 * border - spare;
    const int middleHeight = cell * rows + 2 * cell - spare;
    const int middleWidth = clientWidth - 2 * border;

    LLP->setGeometry(0, 0, border, middleHeight);
    MMP->setGeometry(border, 0, middleWidth, middleHeight);
    RRP->setGeometry(clientWidth - border, 0, border, middleHeight);
    TopFrame->setGeometry(0, 0, middleWidth, cell);
    BottomFrame->setGeometry(0, middleHeight - cell, middleWidth, cell);
    LeftFrame->setGeometry(0, cell, cell, middleHeight - 2 * cell);
    RightFrame->setGeometry(middleWidth - cell, cell, cell, middleHeight - 2 * cell);
    BoardPanel->setGeometry(cell, cell, middleWidth - 2 * cell, middleHeight - 2 * cell);
    ClientArea->setFixedSize(clientWidth, middleHeight);

    int menuHeight = menuBar()->heightForWidth(clientWidth);
    if (menuHeight < 0) menuHeight = menuBar()->sizeHint().height();
    const int statusHeight = STB->sizeHint().height();
    setFixedSize(clientWidth, menuHeight + middleHeight + statusHeight);

    StatusPanel0->setMaximumWidth((cols + 1) * cell + border);
    SetMoveCount(0);
}
