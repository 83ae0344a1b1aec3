// The main window as a container: its components and menu, the order in which
// it comes to life, the settings it reads and writes, and closing.

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>

#include <algorithm>
#include <cstdio>

#include "data/catalogue.h"
#include "data/picture_library.h"
#include "dialogs/message_dialog.h"
#include "dialogs/options_form.h"
#include "data/user_puzzles.h"
#include "engine/puzzle_catalogue.h"
#include "game/picture_fallback.h"
#include "game/puz1.h"
#include "game/shared_records.h"
#include "view/board_access.h"
#include "view/board_view.h"
#include "view/qt_text.h"
#include "view/turn_path.h"

namespace {

constexpr QPoint DesignedPosition{304, 184};

// The last save found no data file. It is never made again, so the player
// hears of it once instead of at every later save.
bool DataFileGone = false;
bool DataFileGoneTold = false;

// The design's key first, then the desktop's own key for the command where
// it has one (Ctrl+Q for Quit, Ctrl+N for New), each once.
QList<QKeySequence> WithStandardKeys(const QKeySequence& own, QKeySequence::StandardKey standard,
                                     const QKeySequence& extra = {}) {
    QList<QKeySequence> keys{own};
    for (const QKeySequence& key : QKeySequence::keyBindings(standard) + QList<QKeySequence>{extra})
        if (!key.isEmpty() && !keys.contains(key)) keys.append(key);
    return keys;
}

}  // namespace

TPuz1::TPuz1(const std::vector<std::string>& args, QWidget* parent) : QMainWindow(parent) {
    DataFileGoneTold = false;  // one game a process; tests make many
    // 1. The form: a fixed window with a minimise box but no maximise box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    CreateComponents();
    CreateMenu();
    AddChooseKey();
    const bool artworkLoaded = LoadArtwork();

    // 2. The picture library gets the window's lists; swap-play state starts clear.
    SetImageLists(&ImageLists.GameTiles, &ImageLists.Buttons, &ImageLists.Pictures);
    View::DragHandlers = {};
    HoveredControl = nullptr;
    Game::Dragging = false;
    Game::PendingPictureChoice = {};
    View::PuzzlePicture = QImage();

    // 3, 4. The data store; without a genuine one the game ends quietly.
    Builder.BuilderMode = 0;
    if (!Cat::OpenDataStore(args)) {
        Startup_ = TStartup::NoDataStore;
        return;
    }

    // 5. The catalogue.
    CurrentBoard.reset();
    try {
        Cat::LoadCatalogue();
    } catch (const TConversionError& error) {
        Startup_ = TStartup::BadCatalogue;
        StartupError_ = QStringLiteral("The data file %1 is damaged: the value of %2 (\"%3\") is not a whole number.")
                            .arg(Text(Cat::Store->FileName()), Text(error.Key), Text(error.Text));
        return;
    }
    if (!artworkLoaded) {
        Startup_ = TStartup::MissingArtwork;
        return;
    }
    QCoreApplication::setApplicationName(Text(Cat::PRODUCT));
    // The icon (ICON) follows once the window is on screen: see paintEvent.
    View::CellSize = View::SymbolCellSize();
    View::SwapMode = Cat::SWAPER;

    // 6, 7. Game state and the board panels.
    Builder.BuilderModified = false;
    DemoRequested = false;
    TurnsSinceStart = 0;
    Builder.GroupSelection.clear();
    LoweredBevels.clear();
    CreateBoardPanels();
    View::GameIdle = true;

    // 8, 9. Caption and settings.
    setWindowTitle(Text(Cat::PRODUCT));
    ReadSettings();

    // 10. The remembered puzzle, or the first one.
    Levels::CurrentPuzzle = Cat::SettingNumber("LASTPUZZLE");
    Levels::CurrentLevel = Cat::SettingNumber("LASTLEVEL");
    if (!Levels::DescribeLevel(Levels::CurrentPuzzle, Levels::CurrentLevel).Exists) {
        Levels::CurrentPuzzle = 1;
        Levels::CurrentLevel = 1;
    }
    Game::DifficultyPreset = Levels::CurrentPuzzle;
    // Decided once: a data file with pictures, or whose remembered picture
    // plays, is a picture game, and a picture that cannot be shown today
    // does not turn it into the symbol game.
    PictureEdition = !PictureLibrary::ReadLibrary(*Cat::Store).Entries.empty() ||
                     PictureFallback::Plays(Cat::JIG, Levels::CurrentLevel);

    // 12. The first game: the solved board of that puzzle, idle.
    SetUpGame(Levels::CurrentPuzzle, Levels::CurrentLevel, false, false, true, false);
    // 11. Placed once the board has given the window its size, so centring
    // centres the real window.
    PlaceWindow();

    // 13, 14. The game menu, captions and the picture-mode rules.
    BuildGameMenu(Cat::GROUPINGMENU);
    ApplyMenuCaptions();
    InitGameMemory();
}

TPuz1::~TPuz1() {
    ValidTimer.stop();
    Memory.Tick.stop();
    DemoTimer.stop();
    // Closing saved already; a window that never closed (the program was
    // told to quit) saves now, with no window left to report to.
    if (Startup_ == TStartup::Ok && Cat::Store && !SavedAtClose_) {
        QString error;
        if (!SaveSettings(&error)) std::fprintf(stderr, "zelmorant: %s\n", qPrintable(error));
    }
    DiscardBoard();
    SetImageLists(nullptr, nullptr, nullptr);
    View::PuzzlePicture = QImage();
    Cat::Store.reset();
}

bool TPuz1::LoadArtwork() { return LoadShippedImageLists(ImageLists, &StartupError_); }

void TPuz1::CreateComponents() {
    ClientArea = new QWidget(this);
    ClientArea->setObjectName(QStringLiteral("ClientArea"));
    setCentralWidget(ClientArea);

    LLP = new QWidget(ClientArea);
    LLP->setObjectName(QStringLiteral("LLP"));
    MMP = new QWidget(ClientArea);
    MMP->setObjectName(QStringLiteral("MMP"));
    RRP = new QWidget(ClientArea);
    RRP->setObjectName(QStringLiteral("RRP"));

    STB = statusBar();
    STB->setObjectName(QStringLiteral("STB"));
    STB->setSizeGripEnabled(false);
    // The status font is made small when the window shows; doing it now too
    // lets the window fit its board with the status bar's real height.
    QFont small = STB->font();
    small.setPointSize(8);
    STB->setFont(small);
    StatusPanel0 = new QLabel(STB);
    StatusPanel0->setObjectName(QStringLiteral("StatusPanel0"));
    // The hint never widens the window. A long one wraps onto a second line
    // instead of being cut off on a small board; the bar always has room for
    // two, so the window keeps its height whatever the text.
    StatusPanel0->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    StatusPanel0->setMinimumWidth(1);
    StatusPanel0->setWordWrap(true);
    StatusPanel0->setFixedHeight(2 * QFontMetrics(small).lineSpacing());
    StatusPanel1 = new View::TValueLabel(QStringLiteral("0"), STB);  // named with the captions
    StatusPanel1->setObjectName(QStringLiteral("StatusPanel1"));
    StatusPanel1->setAlignment(Qt::AlignCenter);
    StatusPanel1->setFixedWidth(50);
    STB->addWidget(StatusPanel0, 1);
    STB->addPermanentWidget(StatusPanel1);

    ValidTimer.setInterval(100);
    ValidTimer.setSingleShot(true);
    connect(&ValidTimer, &QTimer::timeout, this, [this] { ValidTimerTimer(); });
    DemoTimer.setInterval(185);
    DemoTimer.setSingleShot(true);
    connect(&DemoTimer, &QTimer::timeout, this, [this] { DemoTimerTimer(); });
}

void TPuz1::CreateBoardPanels() {
    const THoverHandler frameHover = [this](QWidget* sender, bool entered) {
        SurroundHover(sender, entered);
    };
    const auto makeFrame = [&](const char* name) {
        auto* panel = new TCustPnl(MMP, frameHover);
        panel->setObjectName(QLatin1String(name));
        panel->setFrameShape(QFrame::NoFrame);
        return panel;
    };
    LeftFrame = makeFrame("LeftFrame");
    RightFrame = makeFrame("RightFrame");
    TopFrame = makeFrame("TopFrame");
    BottomFrame = makeFrame("BottomFrame");
    BoardPanel = new QWidget(MMP);
    BoardPanel->setObjectName(QStringLiteral("BoardPanel"));
    Aids.Path = new TTurnPath(BoardPanel);
}

void TPuz1::CreateMenu() {
    const auto item = [this](QMenu* menu, const char* name, const QString& caption,
                             const QKeySequence& shortcut, void (TPuz1::*handler)()) {
        auto* action = new QAction(caption, this);
        action->setObjectName(QLatin1String(name));
        if (!shortcut.isEmpty()) action->setShortcut(shortcut);
        if (handler)
            connect(action, &QAction::triggered, this,
                    [this, handler] { RunCommand([this, handler] { (this->*handler)(); }); });
        menu->addAction(action);
        return action;
    };
    const auto separator = [](QMenu* menu, const char* name) {
        QAction* action = menu->addSeparator();
        action->setObjectName(QLatin1String(name));
        return action;
    };

    GameItem = menuBar()->addMenu(QStringLiteral("&Game"));
    GameItem->setObjectName(QStringLiteral("GameItem"));
    connect(GameItem, &QMenu::aboutToShow, this, [this] { GameItemClick(); });
    NewGameItem = item(GameItem, "NewGameItem", {}, Qt::Key_F5, &TPuz1::NewGameItemClick);
    NewGameItem->setShortcuts(WithStandardKeys(Qt::Key_F5, QKeySequence::New));
    SelectGameMenu = GameItem->addMenu(QString());
    SelectGameMenu->setObjectName(QStringLiteral("SelectGameItem"));
    SelectGameItem = SelectGameMenu->menuAction();
    SelectGameItem->setObjectName(QStringLiteral("SelectGameItem"));
    // The key opens the list of puzzles where the Game menu would show it.
    SelectGameItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    connect(SelectGameItem, &QAction::triggered, this, [this] {
        if (!PictureEdition && SelectGameItem->isEnabled())
            SelectGameMenu->popup(mapToGlobal(QPoint(0, menuBar()->height())));
    });
    AddpictureItem = item(GameItem, "AddpictureItem", QStringLiteral("&Add picture.."), Qt::Key_F7,
                          &TPuz1::AddpictureItemClick);
    ShowDemoItem = item(GameItem, "ShowDemoItem", {}, Qt::Key_F8, &TPuz1::ShowDemoItemClick);
    N10 = separator(GameItem, "N10");
    UndoItem = item(GameItem, "UndoItem", {}, QKeySequence::Undo, &TPuz1::UndoItemClick);
    RedoItem = item(GameItem, "RedoItem", {}, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), &TPuz1::RedoItemClick);
    RedoItem->setShortcuts(WithStandardKeys(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence::Redo,
                                            QKeySequence(Qt::CTRL | Qt::Key_Y)));
    RestartItem = item(GameItem, "RestartItem", {}, QKeySequence(Qt::CTRL | Qt::Key_R), &TPuz1::RestartItemClick);
    HintItem = item(GameItem, "HintItem", {}, Qt::Key_H, &TPuz1::HintItemClick);
    SolveItem = item(GameItem, "SolveItem", {}, QKeySequence(Qt::SHIFT | Qt::Key_H), &TPuz1::SolveItemClick);
    N2 = separator(GameItem, "N2");
    CreatePuzzleItem = item(GameItem, "CreatePuzzleItem", {}, Qt::Key_F3, &TPuz1::CreatePuzzleItemClick);
    DeletePuzzleItem = item(GameItem, "DeletePuzzleItem", {}, Qt::Key_Delete, &TPuz1::DeletePuzzleItemClick);
    EditPuzzleItem = item(GameItem, "EditPuzzleItem", {}, Qt::Key_F4, &TPuz1::EditPuzzleItemClick);
    RenamePuzzleItem = item(GameItem, "RenamePuzzleItem", {}, Qt::Key_F6, &TPuz1::RenamePuzzleItemClick);
    DropPuzzleItem = item(GameItem, "DropPuzzleItem", {}, Qt::Key_Escape, &TPuz1::DropPuzzleItemClick);
    SavePuzzleItem = item(GameItem, "SavePuzzleItem", {}, Qt::Key_F2, &TPuz1::SavePuzzleItemClick);
    ExportPuzzleItem = item(GameItem, "ExportPuzzleItem", {}, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E),
                            &TPuz1::ExportPuzzleItemClick);
    ImportPuzzleItem = item(GameItem, "ImportPuzzleItem", {}, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_I),
                            &TPuz1::ImportPuzzleItemClick);
    N9 = separator(GameItem, "N9");
    OptionsItem = item(GameItem, "OptionsItem", {}, Qt::Key_F9, &TPuz1::OptionsItemClick);
    OptionsItem->setShortcuts(WithStandardKeys(Qt::Key_F9, QKeySequence::Preferences));
    N8 = separator(GameItem, "N8");
    ExitItem = item(GameItem, "ExitItem", {}, QKeySequence(Qt::ALT | Qt::Key_X), &TPuz1::ExitItemClick);
    // Ctrl+Q even where the desktop names no key for quitting (a bare window manager).
    ExitItem->setShortcuts(WithStandardKeys(QKeySequence(Qt::ALT | Qt::Key_X), QKeySequence::Quit,
                                            QKeySequence(Qt::CTRL | Qt::Key_Q)));

    WebItem = menuBar()->addMenu(QStringLiteral("&Web"));
    WebItem->setObjectName(QStringLiteral("WebItem"));
    HomePageItem = item(WebItem, "HomePageItem", QStringLiteral("&Home page.."),
                        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_H), &TPuz1::HomePageItemClick);
    OtherGamesItem = item(WebItem, "OtherGamesItem", QStringLiteral("&Other games.."),
                          QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O), &TPuz1::OtherGamesItemClick);
    N3 = separator(WebItem, "N3");
    EmailmeItem = item(WebItem, "EmailmeItem", QStringLiteral("&Email me.."),
                       QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_M), &TPuz1::EmailmeItemClick);

    HelpItem = menuBar()->addMenu(QStringLiteral("&Help"));
    HelpItem->setObjectName(QStringLiteral("HelpItem"));
    HelpContentsItem = item(HelpItem, "HelpContentsItem", {}, Qt::Key_F1, &TPuz1::HelpContentsItemClick);
    N1 = separator(HelpItem, "N1");
    AboutItem = item(HelpItem, "AboutItem", {}, QKeySequence(Qt::SHIFT | Qt::Key_F1), &TPuz1::AboutItemClick);

    HelpContentsItem->setShortcuts(WithStandardKeys(Qt::Key_F1, QKeySequence::HelpContents));

    // Keyboard play: keys of the window that no menu shows.
    const auto key = [this](const char* name, const QList<QKeySequence>& keys, auto handler) {
        auto* action = new QAction(this);
        action->setObjectName(QLatin1String(name));
        action->setShortcuts(keys);
        connect(action, &QAction::triggered, this, [this, handler] { RunCommand(handler); });
        addAction(action);
    };
    key("KeyUp", {Qt::Key_Up}, [this] { KeyMove(-1, 0); });
    key("KeyDown", {Qt::Key_Down}, [this] { KeyMove(1, 0); });
    key("KeyLeft", {Qt::Key_Left}, [this] { KeyMove(0, -1); });
    key("KeyRight", {Qt::Key_Right}, [this] { KeyMove(0, 1); });
    key("KeyTurnLeft", {Qt::Key_Z, Qt::Key_Space}, [this] { KeyTurn(Qt::LeftButton); });
    key("KeyTurnRight", {Qt::Key_X}, [this] { KeyTurn(Qt::RightButton); });
}

void TPuz1::SetMenuImages() {
    struct TImageOf {
        QAction* Item;
        int Image;
    };
    for (const TImageOf& entry : {TImageOf{NewGameItem, 0}, {SelectGameItem, 1}, {AddpictureItem, 2},
                                  {ShowDemoItem, 10}, {UndoItem, 6}, {CreatePuzzleItem, 2}, {DeletePuzzleItem, 3},
                                  {EditPuzzleItem, 4}, {RenamePuzzleItem, 5}, {DropPuzzleItem, 6},
                                  {SavePuzzleItem, 7}, {ExportPuzzleItem, 7}, {ImportPuzzleItem, 2},
                                  {OptionsItem, 8}, {ExitItem, 9},
                                  {HomePageItem, 14}, {OtherGamesItem, 17}, {EmailmeItem, 15},
                                  {HelpContentsItem, 12}, {AboutItem, 13}})
        entry.Item->setIcon(ImageLists.MenuImages.Icon(entry.Image));
}

void TPuz1::ApplyMenuCaptions() {
    StatusPanel1->setAccessibleName(Text(Cat::ACCMOVESTXT));
    GameItem->setTitle(Text(Cat::GAMEITM));
    NewGameItem->setText(Text(Cat::NEWGAMEITM));
    SelectGameItem->setText(Text(Cat::SELGAMEITM));
    ShowDemoItem->setText(Text(Cat::SHOWDEMOITM));
    UndoItem->setText(Text(Cat::UNDOITM));
    RedoItem->setText(Text(Cat::REDOITM));
    RestartItem->setText(Text(Cat::RESTARTITM));
    HintItem->setText(Text(Cat::HINTITM));
    SolveItem->setText(Text(Cat::SOLVEITM));
    CreatePuzzleItem->setText(Text(Cat::CREPZLITM));
    DeletePuzzleItem->setText(Text(Cat::DELPZLITM));
    EditPuzzleItem->setText(Text(Cat::EDITPZLITM));
    RenamePuzzleItem->setText(Text(Cat::RENPZLITM));
    DropPuzzleItem->setText(Text(Cat::DROPPZLITM));
    SavePuzzleItem->setText(Text(Cat::SAVEPZLITM));
    ExportPuzzleItem->setText(Text(Cat::EXPPZLITM));
    ImportPuzzleItem->setText(Text(Cat::IMPPZLITM));
    OptionsItem->setText(Text(Cat::OPTIONSITM));
    ExitItem->setText(Text(Cat::EXITITM));
    HelpItem->setTitle(Text(Cat::HLPITM));
    HelpContentsItem->setText(Text(Cat::HLPCNTITM));
    AboutItem->setText(Text(Cat::ABOUTITM));

    // The menu layout for picture games is decided once, here.
    AddpictureItem->setVisible(PictureEdition);
    if (PictureEdition) {
        // Select game opens the picture dialog instead of a list of puzzles.
        auto* plain = new QAction(Text(Cat::SELGAMEITM) + QStringLiteral(".."), this);
        plain->setObjectName(QStringLiteral("SelectGameItem"));
        plain->setShortcut(SelectGameItem->shortcut());
        SelectGameItem->setShortcut({});
        connect(plain, &QAction::triggered, this, [this] { RunCommand([this] { SelectGameItemClick(); }); });
        GameItem->insertAction(SelectGameItem, plain);
        SelectGameItem->setVisible(false);
        SelectGameItem = plain;
        for (QAction* editorItem : {CreatePuzzleItem, DeletePuzzleItem, EditPuzzleItem, DropPuzzleItem,
                                    RenamePuzzleItem, SavePuzzleItem, ExportPuzzleItem, ImportPuzzleItem,
                                    N9})
            editorItem->setVisible(false);
        UpdateMenuStates();
    }
}

void TPuz1::ClearGameMenu() {
    if (!SelectGameMenu) return;
    // Submenus are children of the menu, not only actions in it.
    qDeleteAll(SelectGameMenu->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly));
    const QList<QAction*> actions = SelectGameMenu->actions();
    SelectGameMenu->clear();
    for (QAction* action : actions)
        if (action->parent() == SelectGameMenu) delete action;
}

void TPuz1::BuildGameMenu(bool grouping) {
    if (PictureEdition || !SelectGameMenu) return;
    const std::vector<std::string> groups = Levels::GroupList();
    int previous = 0;
    bool firstOfAll = true;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        QMenu* target = SelectGameMenu;
        if (grouping) {
            target = new QMenu(Text(groups[i]), SelectGameMenu);
            target->setObjectName(QStringLiteral("RG_%1").arg(i + 1));
            target->menuAction()->setObjectName(target->objectName());
            target->menuAction()->setProperty("Tag", 1);
            SelectGameMenu->addMenu(target);
        }
        bool firstOfMenu = true;
        for (const auto& [puzzle, level] : Levels::LevelList(groups[i])) {
            if ((grouping && firstOfMenu) || (!grouping && firstOfAll)) previous = puzzle;
            firstOfMenu = false;
            firstOfAll = false;
            if (puzzle != previous) {
                QAction* separator = target->addSeparator();
                separator->setObjectName(QStringLiteral("SEP_%1").arg(previous));
                separator->setProperty("Tag", 1);
                previous = puzzle;
            }
            auto* item = new QAction(Text(Levels::DescribeLevel(puzzle, level).Title), target);
            item->setObjectName(QStringLiteral("PZ_%1_%2").arg(puzzle).arg(level));
            item->setProperty("Tag", 1);
            connect(item, &QAction::triggered, this,
                    [this, item] { RunCommand([this, item] { SelectPuzzleItem(item); }); });
            target->addAction(item);
        }
        if (grouping && target->actions().isEmpty()) delete target;
    }
}

void TPuz1::ReadSettings() {
    Settings.LEFT = Cat::SettingNumber("LEFT");
    Settings.TOP = Cat::SettingNumber("TOP");
    Settings.PositionStored = !Cat::Store->ReadString("LEFT").empty() && !Cat::Store->ReadString("TOP").empty();
    // A damaged file must not freeze the window for minutes on every turn.
    Settings.DELTAMOVE = Cat::Bounded("DELTAMOVE", Cat::SettingNumber("DELTAMOVE"));
    Settings.SMOOTH = Cat::Bounded("SMOOTH", Cat::SettingNumber("SMOOTH"));
    Settings.WINPOS = Cat::SettingNumber("WINPOS");
    Settings.LASTGAME = Cat::Store->ReadBool("LASTGAME");
    Memory.ShowTimer = Cat::Store->ReadBool("SHOWTIMER");
    // Boards set up from now on take the zoom; ApplySettings resizes the one on show.
    Settings.ZOOM = ValidZoom(Cat::Bounded("ZOOM", Cat::SettingNumber("ZOOM")));
}

void TPuz1::PlaceWindow() {
    const auto centre = [this] {
        const QScreen* where = screen() ? screen() : QGuiApplication::primaryScreen();
        if (!where) return;
        const QRect area = where->availableGeometry();
        const QSize size = frameGeometry().size();
        move(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2);
    };
    switch (Settings.WINPOS) {
    case 0:
        move(0, 0);
        break;
    case 1:
        centre();
        break;
    case 2: {
        // Nothing left yet to go back to: the corner would look like a
        // mistake, so the window opens centred until its first close.
        if (!Settings.PositionStored) {
            centre();
            break;
        }
        // A remembered place on a screen that is gone would hide the window.
        const QPoint place(Settings.LEFT, Settings.TOP);
        move(QGuiApplication::screenAt(place) ? place : QPoint(0, 0));
        break;
    }
    default:
        move(DesignedPosition);
        break;
    }
}

bool TPuz1::SaveSettings(QString* error) {
    if (!Cat::Store) return true;
    TEncriptor& store = *Cat::Store;
    if (Settings.WINPOS == 2) {
        store.WriteInteger("LEFT", pos().x());
        store.WriteInteger("TOP", pos().y());
    }
    if (Settings.LASTGAME &&
        UserPuzzles::PuzzleBoardExists(store, Levels::CurrentPuzzle, Levels::CurrentLevel)) {
        store.WriteInteger("LASTPUZZLE", Levels::CurrentPuzzle);
        store.WriteInteger("LASTLEVEL", Levels::CurrentLevel);
        // A picture edition showing symbols has no picture to remember: the
        // stored choice stays for when its file comes back.
        if (!PictureEdition || Levels::PictureMode) {
            store.WriteString("JIG", Cat::JIG);
            store.WriteString("JIGNAME", Cat::JIGNAME);
            store.WriteBool("JIGGRID", Cat::JIGGRID);
        }
    }
    DataFileGone = false;
    try {
        store.Flush(false);
    } catch (const std::exception& failure) {
        DataFileGone = dynamic_cast<const TStoreGoneError*>(&failure) != nullptr;
        if (error) *error = QString::fromLocal8Bit(failure.what());
        return false;
    }
    return true;
}

void TPuz1::SaveSettingsAndReport() {
    QString error;
    if (SaveSettings(&error)) return;
    if (!DataFileGone) {
        ShowMessageBox(DialogAnchor(), Msg::Error, Text(Cat::SAVEFAILMSG).arg(error), this);
    } else if (!DataFileGoneTold) {
        DataFileGoneTold = true;
        ShowMessageBox(DialogAnchor(), Msg::Error, Text(Cat::DATAGONEMSG), this);
    }
}

QPoint TPuz1::DialogAnchor() const {
    const QRect outer = frameGeometry();
    const int clientHeight = height() - (menuBar() ? menuBar()->height() : 0);
    return {outer.width() + outer.x() - width() + 6, outer.height() + outer.y() - clientHeight + 6};
}

void TPuz1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (Shown_) return;
    Shown_ = true;
    if (qEnvironmentVariableIsSet("ZELMORANT_TRACE_STARTUP"))
        std::fprintf(stderr, "zelmorant: shown at %lld ms since the epoch\n",
                     static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
    FormShow();
    // scripts/measure-startup.sh times real starts with these two.
    if (qEnvironmentVariableIsSet("ZELMORANT_QUIT_AFTER_SHOW"))
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}

void TPuz1::paintEvent(QPaintEvent* event) {
    QMainWindow::paintEvent(event);
    if (Painted_) return;
    Painted_ = true;
    // What the first look of the window does not need comes once it is on screen.
    QTimer::singleShot(0, this, [this] {
        // The double icon only for dense screens: on others, making it ready
        // for the window system would cost more memory than the game's board.
        const QIcon icon = LoadIconFile(Text(Cat::ICON), ScreenRatio() > 1);
        if (!icon.isNull()) QApplication::setWindowIcon(icon);
        SetMenuImages();
    });
}

void TPuz1::FormShow() {
    QFont small = STB->font();
    small.setPointSize(8);
    STB->setFont(small);
    StartValidTimer(AfterShowAction);
}

void TPuz1::closeEvent(QCloseEvent* event) {
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    event->accept();
    KeepGame();
    SaveSettingsAndReport();
    SavedAtClose_ = true;
}

bool TPuz1::FormCloseQuery() {
    // A turn still sliding is finished first; the window closes after it.
    if (Animating || Aids.Solving) {
        CloseRequested_ = true;
        return false;
    }
    CloseRequested_ = false;
    // A won game's message is shown before the window goes.
    RunPendingSuccess();
    // A game in play is kept for the next start instead of abandoned.
    if (Settings.LASTGAME && GameInPlay()) return true;
    return MayAbandonGame();
}

void TPuz1::ExitItemClick() { close(); }

void TPuz1::RunCommand(const std::function<void()>& command) {
    const std::vector<std::string> before = Cat::Store ? Cat::Store->Lines() : std::vector<std::string>{};
    try {
        command();
    } catch (const std::exception& failure) {
        if (Cat::Store) ReportStoreFailure(failure, before);
    }
}

void TPuz1::ReportStoreFailure(const std::exception& failure, const std::vector<std::string>& before) {
    // What the player sees (the builder still open, the board not deleted)
    // is then what a later write of the file keeps. A failed save has already
    // put the store back to what the file holds; only a failure before the
    // save leaves changes to undo.
    if (Cat::Store->Modified()) Cat::Store->ReplaceLines(before);
    ShowMessageBox(DialogAnchor(), Msg::Error, Filled(Cat::SAVEFAILMSG, QString::fromLocal8Bit(failure.what())), this);
}

void TPuz1::OptionsItemClick() {
    if (EditOptions(DialogAnchor())) ApplySettings();
}

void TPuz1::ApplySettings() {
    const int placement = Settings.WINPOS;
    ReadSettings();
    // The board takes a new zoom at once, a game in play included; the
    // builder and the demonstration keep theirs until the next board.
    const bool resizable = Builder.BuilderMode == 0 && !DemoActive;
    const bool resized = Settings.ZOOM != BoardZoom() && resizable;
    if (resized) ResizeBoard();
    UpdatePlayClock();
    // A centred window stays centred in its new size.
    if (Settings.WINPOS != placement || (resized && Settings.WINPOS == 1)) PlaceWindow();
}

