// No text the player reads is cut off: every status text, measured in its
// panel's font, fits the panel's room at every level and zoom of each
// edition, and so does every label and button of every dialog.

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>
#include <QtTest>

#include "dialogs/about_box.h"
#include "dialogs/add_picture_dialog.h"
#include "dialogs/bldmnu_dialog.h"
#include "dialogs/help_form.h"
#include "dialogs/jigs_dialog.h"
#include "dialogs/message_dialog.h"
#include "dialogs/options_form.h"
#include "dialogs/puzprefs_dialog.h"
#include "game_fixture.h"

namespace {

// The room a label's text needs, laid out as the label lays it out: its
// widest line, and its lines one line spacing apart.
QSize Needed(const QLabel& label, const QString& text) {
    // A word-wrapped label is measured wrapping at its content width, and any other label as one
    // line, so a long unwrapped text shows up as too wide. The 100000 height leaves room for every
    // wrapped line.
    const int flags = Qt::AlignLeft | (label.wordWrap() ? Qt::TextWordWrap : Qt::TextSingleLine);
    const QFontMetrics metrics = label.fontMetrics();
    const QSize size = metrics.boundingRect(QRect(0, 0, label.contentsRect().width(), 100000), flags, text).size();
    // The bounding height is turned into a count of lines by dividing by the line spacing and
    // rounding, with at least one line: a height of 45 at a spacing of 15 gives 3 lines.
    const int lines = std::max(1, qRound(double(size.height()) / metrics.lineSpacing()));
    // The last line counts only the font height, not a full spacing: 3 lines at spacing 15 and
    // height 13 need 2 * 15 + 13 = 43 pixels.
    return {size.width(), (lines - 1) * metrics.lineSpacing() + metrics.height()};
}

// Room is the contents rectangle, so frame and margins are excluded. A need exactly equal to the
// room still fits.
bool Fits(const QLabel& label, const QString& text) {
    const QSize needed = Needed(label, text);
    const QSize room = label.contentsRect().size();
    return needed.width() <= room.width() && needed.height() <= room.height();
}

// What cuts a shown label's or button's text off in dialog, one line each.
QStringList ClippedTexts(QWidget& dialog) {
    QStringList clipped;
    // Every report line starts with the dialog's class name, so one failure listing several
    // dialogs shows which dialog each text came from.
    const QString where = QString::fromLatin1(dialog.metaObject()->className()) + QStringLiteral(": \"");
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        // Labels hidden within the dialog, and labels with no text, are skipped because they show
        // nothing that could be cut off.
        if (!label->isVisibleTo(&dialog) || label->text().isEmpty()) continue;
        if (!Fits(*label, label->text()))
            clipped << where + label->text() + QStringLiteral("\" needs %1 x %2 in %3 x %4")
                                                   .arg(Needed(*label, label->text()).width())
                                                   .arg(Needed(*label, label->text()).height())
                                                   .arg(label->contentsRect().width())
                                                   .arg(label->contentsRect().height());
    }
    // Buttons are judged in three ways: push buttons by their frame and margins, tool buttons by
    // their frame, and every other kind by the style's size hint.
    for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
        if (!button->isVisibleTo(&dialog) || button->text().isEmpty()) continue;
        // Ampersands are stripped because they mark mnemonics and are not drawn, so "&Ok" is
        // measured as "Ok".
        const QString text = QString(button->text()).remove(u'&');
        bool fits = true;
        if (qobject_cast<QPushButton*>(button)) {
            // The text stands inside the button's frame and margins.
            const QStyle* style = button->style();
            // The margin is taken once and the frame twice, for both sides: a margin of 6 and a
            // frame of 2 leave the text 10 pixels less than the button's width.
            const int inset = style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) +
                              2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
            // An icon takes its width plus 4 pixels of gap from the room left for the text.
            const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
            // The height test compares one font line with the button's whole height.
            fits = button->fontMetrics().horizontalAdvance(text) + icon <= button->width() - inset &&
                   button->fontMetrics().height() <= button->height();
        } else if (qobject_cast<QToolButton*>(button)) {
            // Inside the frame, beside the picture.
            const int frame = button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
            // The same icon allowance as for push buttons.
            const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
            fits = button->fontMetrics().horizontalAdvance(text) + icon <= button->width() - 2 * frame &&
                   button->fontMetrics().height() <= button->height();
        } else {
            // Check boxes and radio buttons ask the style.
            fits = button->sizeHint().width() <= button->width() &&
                   button->fontMetrics().height() <= button->height();
        }
        // The report gives the size hint as the need, whichever branch judged the button.
        if (!fits)
            clipped << where + text + QStringLiteral("\" needs %1 x %2 in %3 x %4")
                                          .arg(button->sizeHint().width())
                                          .arg(button->fontMetrics().height())
                                          .arg(button->width())
                                          .arg(button->height());
    }
    // An empty list means that nothing in the dialog was cut off.
    return clipped;
}

// A picture of each board size, for the picture editions.
const char* const LevelPictures[] = {"harbour.bmp", "still_life.bmp", "mountain_lake.bmp"};

}  // namespace

// Two data-driven tests: one for the game window's status panels, one for the dialogs.
class TextRoomTest : public QObject {
    Q_OBJECT

private slots:
    void statusTextsFit_data();
    void statusTextsFit();
    void dialogTextsFit_data();
    void dialogTextsFit();
};

// Nine rows, one for each of the three editions at each of three zooms, named like "Swaps.dat at
// 150%".
void TextRoomTest::statusTextsFit_data() {
    QTest::addColumn<QString>("edition");
    QTest::addColumn<int>("zoom");
    for (const char* edition : {"Verra.dat", "Pictures.dat", "Swaps.dat"})
        for (int zoom : {100, 150, 200})
            QTest::addRow("%s at %d%%", edition, zoom) << QString::fromLatin1(edition) << zoom;
}

void TextRoomTest::statusTextsFit() {
    QFETCH(QString, edition);
    QFETCH(int, zoom);
    TGameFixture f;
    f.DataName = edition;
    // The zoom is set before Start, so the window is built at that zoom.
    f.Set({{"ZOOM", std::to_string(zoom)}});
    TPuz1& w = f.Start();
    // After Start, a non-empty JIG marks a picture edition.
    const bool pictures = !Cat::JIG.empty();
    const std::vector<const std::string*> texts = {
        &Cat::NEWGAMHINT,  &Cat::DEMOMODTXT,   &Cat::RANDTXT,     &Cat::DEFAHINT,    &Cat::TURNTEXT,
        &Cat::ASSTEXT,     &Cat::BLDHINT,      &Cat::EDITHINT,    &Cat::COMPHINT,    &Cat::CREHINT,
        &Cat::SELHINT,     &Cat::HINTLEFTTXT,  &Cat::HINTRIGHTTXT, &Cat::HINTSWAPTXT, &Cat::HINTWAITTXT,
        &Cat::SOLVINGTXT,  &Cat::KEYSWAPTXT,   &Cat::KEYNOSWAPTXT, &Cat::BADADDRTXT,  &Cat::HINTNONETXT,
        &Cat::FIRSTSTEPTXT, &Cat::FIRSTSWAPTXT, &Cat::RESUMEDTXT,  &Cat::KEPTDROPTXT};
    for (int level = 1; level <= 3; ++level) {
        // A picture edition gets the picture for the level's board size before each set-up: level
        // 1 uses the first entry of LevelPictures, level 3 the last.
        if (pictures) Cat::JIG = LevelPictures[level - 1];
        w.SetUpGame(1, level, false, false, false, false);
        // Checks that the board really is in picture mode exactly when the edition has pictures,
        // so the panels are measured in the right layout.
        QCOMPARE(Levels::PictureMode, pictures);
        // Pending layout events are handled here, so the panels' contents rectangles are current
        // before they are read.
        QCoreApplication::processEvents();
        for (const std::string* text : texts) {
            const QString shown = QString::fromStdString(*text);
            QVERIFY2(Fits(*w.StatusPanel0, shown),
                     qPrintable(QStringLiteral("level %1: \"%2\" needs %3 x %4 in %5 x %6")
                                    .arg(level)
                                    .arg(shown)
                                    .arg(Needed(*w.StatusPanel0, shown).width())
                                    .arg(Needed(*w.StatusPanel0, shown).height())
                                    .arg(w.StatusPanel0->contentsRect().width())
                                    .arg(w.StatusPanel0->contentsRect().height())));
        }
        // The counter's panel: the builder's marks and a long game's count.
        for (const QString& mark : {QStringLiteral("New"), QStringLiteral("Edt"), QStringLiteral("99999")})
            QVERIFY2(Fits(*w.StatusPanel1, mark), qPrintable(mark));
    }
}

// One row for each edition, since each edition's catalogue supplies different texts.
void TextRoomTest::dialogTextsFit_data() {
    QTest::addColumn<QString>("edition");
    for (const char* edition : {"Verra.dat", "Pictures.dat", "Swaps.dat"})
        QTest::newRow(edition) << QString::fromLatin1(edition);
}

// The catalogue is opened without a game window. Every clipped text of every dialog is gathered,
// and the test fails once at the end listing them all.
void TextRoomTest::dialogTextsFit() {
    QFETCH(QString, edition);
    TGameFolder folder;
    folder.DataName = edition;
    folder.OpenCatalogue();
    QStringList clipped;
    // Each dialog is shown, and the lambda waits until it is exposed so that layout has given the
    // widgets their real sizes, then hides it again.
    const auto check = [&clipped](QDialog& dialog) {
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        clipped << ClippedTexts(dialog);
        dialog.hide();
    };
    {
        TAboutBox about;
        check(about);
        // The box is hidden again when ClippedTexts runs, but isVisibleTo is judged against the
        // dialog, so the labels that click revealed are still checked.
        about.URLSW->click();  // the other addresses and captions
        clipped << ClippedTexts(about);
    }
    { TOptForm options; check(options); }
    { TJigsDlg select; check(select); }
    { TAddJigDlg add; check(add); }
    { TPuzprefsDlg prefs; check(prefs); }
    { THelpForm help; check(help); }
    // The palette is built once for each mode, since each mode has its own dialog.
    for (int mode : {Palette::CreateMode, Palette::CompleteMode, Palette::DeleteMode}) {
        TBldMnuDlg palette(mode);
        check(palette);
    }
    // Each message kind is paired with a catalogue text to be shown in a TMsgDlg.
    const std::pair<int, const std::string*> messages[] = {
        {Msg::Information, &Cat::SUCCESSTXT}, {Msg::Idea, &Cat::HINTTTL},
        {Msg::Confirmation, &Cat::NEWGAMETXT}, {Msg::Confirmation, &Cat::DROPBUILDER},
        {Msg::Information, &Cat::NOMIXMSG},   {Msg::Error, &Cat::BADADDRTXT}};
    for (const auto& [kind, text] : messages) {
        TMsgDlg message;
        message.Prepare(QPoint(10, 10), kind, QString::fromStdString(*text));
        check(message);
    }
    // All clipped texts are joined one per line, so a single run reports every one of them.
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(u'\n')));
    // Releases the store that OpenCatalogue opened, before the copied folder goes away at the end
    // of the scope.
    Cat::Store.reset();
}

QTEST_MAIN(TextRoomTest)
#include "text_room_test.moc"
