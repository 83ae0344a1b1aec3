// The add-picture dialog: its checks in order, the bad files it refuses, and
// a picture added as entry and copy, never over another picture.

#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include "dialogs/add_picture_dialog.h"
#include "game/platform.h"
#include "view/picture_file.h"
#include "picture_store_fixture.h"

namespace {

// The one message for any picture of the wrong depth or size, including the huge and 4-bit cases
// below.
const QString WrongKind = QStringLiteral(
    "Picture must be a Windows 256-colors bitmap file.~Having resolution 352x264 or 352x352 or 440x352.");

void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
}

QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// A BMP header whose little-endian 32-bit field at offset says value.
QByteArray WithField(QByteArray bmp, int offset, quint32 value) {
    // Byte i gets bits 8i to 8i+7, lowest first; for example, 264 is written as 08 01 00 00.
    for (int i = 0; i < 4; ++i) bmp[offset + i] = char((value >> (8 * i)) & 0xff);
    return bmp;
}

std::vector<std::string> Entries(int count) {
    std::vector<std::string> entries;
    for (int slot = 1; slot <= count; ++slot)
        entries.push_back("PIC" + std::to_string(slot) + "=Picture " + std::to_string(slot) + "~1~p.bmp");
    return entries;
}

}  // namespace

class AddPictureDialogTest : public QObject {
    Q_OBJECT

private slots:
    void refusals_data();
    void refusals();
    void fullLibraryRefused();
    void addsEntryAndCopy();
    void addsATopDownBitmap();
    void neverOverwritesAnotherPicture();
    void copiesNeverGoThroughALink();
    void readOnlyPlayKeepsNothing();
    void failedSaveLeavesNothingBehind();
    void browseStartsAtHomeAndShowsPreview();
    void normalisedNames_data();
    void normalisedNames();
};

void AddPictureDialogTest::refusals_data() {
    QTest::addColumn<QString>("file");  // what to write as the chosen file
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("no file name") << "" << "Tower" << "Enter a file name.";
    QTest::newRow("no such file") << "none" << "Tower" << "File does not exists.";
    // good is a valid picture, so rows that use it fail on the name alone.
    QTest::newRow("no name") << "good" << "   " << "Enter a picture name.";
    QTest::newRow("tilde in the name") << "good" << "Tow~er" << "tilde";
    // Sea is filed already, and the check trims the name and ignores case.
    QTest::newRow("name taken, other case and spaces") << "good" << "  sEA " << "Picture with such name already exists.";
    QTest::newRow("24-bit 352x352") << "24bit" << "Tower" << WrongKind;
    QTest::newRow("8-bit 352x300") << "wrongsize" << "Tower" << WrongKind;
    QTest::newRow("name pasted with its line break") << "good" << "Tower\n" << "line break";
    QTest::newRow("a PNG renamed .bmp") << "png" << "Tower" << "not a bmp";
    QTest::newRow("text renamed .bmp") << "text" << "Tower" << "not a bmp";
    QTest::newRow("truncated") << "truncated" << "Tower" << "bad file";
    QTest::newRow("header claims a huge picture") << "huge" << "Tower" << WrongKind;
    QTest::newRow("palette of the wrong size") << "palette" << "Tower" << "bad file";
    QTest::newRow("4-bit 352x352") << "4bit" << "Tower" << WrongKind;
}

void AddPictureDialogTest::refusals() {
    QFETCH(QString, file);
    QFETCH(QString, name);
    QFETCH(QString, message);
    // One picture is filed, so a new one would take slot PIC2 and the file pic2.bmp.
    TPictureStore store({"PIC1=Sea~1~sea.bmp"});
    const QString good = store.WritePicture(QStringLiteral("good.bmp"));
    // The valid file's bytes are the base for the truncated, huge and palette variants.
    const QByteArray bmp = ReadBytes(good);
    // The rows none and good need no writing: none.bmp never exists, and good.bmp was just
    // written.
    QString path = store.Path(file + QStringLiteral(".bmp"));
    // An empty file column becomes a path of two spaces, which must count as no file name.
    if (file.isEmpty()) path = QStringLiteral("  ");
    if (file == QLatin1String("24bit"))
        TPictureStore::Picture({352, 352}).convertToFormat(QImage::Format_RGB888).save(path, "BMP");
    if (file == QLatin1String("wrongsize")) store.WritePicture(QStringLiteral("wrongsize.bmp"), {352, 300});
    if (file == QLatin1String("png")) TPictureStore::Picture({352, 352}).save(path, "PNG");
    if (file == QLatin1String("text")) WriteBytes(path, "just some words, not a picture\n");
    // A third of the file keeps the header but cuts the pixel rows short.
    if (file == QLatin1String("truncated")) WriteBytes(path, bmp.left(bmp.size() / 3));
    // Width and height at offsets 18 and 22, colours used at 46.
    if (file == QLatin1String("huge")) WriteBytes(path, WithField(WithField(bmp, 18, 30000), 22, 30000));
    // The colours-used field claims far more palette entries than the file holds.
    if (file == QLatin1String("palette")) WriteBytes(path, WithField(bmp, 46, 100000));
    if (file == QLatin1String("4bit")) {
        QImage few = TPictureStore::Picture({352, 352});
        few.setColorCount(16);  // Qt writes 16 colours as a 4-bit file
        few.save(path, "BMP");
    }

    TAddJigDlg dialog;
    dialog.Edit1->setText(path);
    dialog.Edit2->setText(name);
    dialog.BitBtn1Click();
    // Exactly one error is shown for each bad input, and the dialog is rejected.
    QCOMPARE(store.Messages.size(), std::size_t(1));
    QCOMPARE(store.Messages[0].Kind, int(Msg::Error));
    QCOMPARE(store.Messages[0].Text, message);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // Entries stay as typed and nothing is written.
    QCOMPARE(dialog.Edit2->text(), name);
    // Neither the PIC2 entry nor its pic2.bmp file exists after the refusal.
    QCOMPARE(store.Stored("PIC2"), std::string());
    QVERIFY(!QFile::exists(store.Path(QStringLiteral("pic2.bmp"))));
}

void AddPictureDialogTest::fullLibraryRefused() {
    // 128 entries fill the library, so a 129th picture is refused. The pattern pic[0-9]* skips
    // good.bmp and catches any copy made anyway.
    TPictureStore store(Entries(128));
    TAddJigDlg dialog;
    dialog.Edit1->setText(store.WritePicture(QStringLiteral("good.bmp")));
    dialog.Edit2->setText(QStringLiteral("One more"));
    dialog.BitBtn1Click();
    QCOMPARE(store.Messages.size(), std::size_t(1));
    QCOMPARE(store.Messages[0].Text, QStringLiteral("full"));
    QVERIFY(QDir(store.Dir.path()).entryList({QStringLiteral("pic[0-9]*")}).isEmpty());
}

void AddPictureDialogTest::addsEntryAndCopy() {
    TPictureStore store(Entries(4));
    TAddJigDlg dialog;
    const QString source = store.WritePicture(QStringLiteral("my tower.bmp"));
    dialog.Edit1->setText(source);
    dialog.Edit2->setText(QStringLiteral("  tOWER "));
    dialog.BitBtn1Click();
    QVERIFY(store.Messages.empty());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // The name is trimmed and recased before filing, and the field shows the result.
    QCOMPARE(dialog.Edit2->text(), QStringLiteral("Tower"));
    // Saved at once, copy first.
    QCOMPARE(store.Stored("PIC5"), std::string("Tower~2~pic5.bmp"));
    const QImage copy(store.Path(QStringLiteral("pic5.bmp")));
    QCOMPARE(copy.format(), QImage::Format_Indexed8);
    QCOMPARE(copy, QImage(source));
    // The copy matches the source byte for byte, not only as an image.
    QCOMPARE(ReadBytes(store.Path(QStringLiteral("pic5.bmp"))), ReadBytes(source));
    // No temporary or side files are left next to the copy.
    QVERIFY(QDir(store.Dir.path()).entryList({QStringLiteral("*.tmp"), QStringLiteral("pic5.bmp.*")}).isEmpty());
}

void AddPictureDialogTest::addsATopDownBitmap() {
    // Rows stored from the top, as a negative height says: the reader shows
    // such a picture upright, so the game takes it like any other.
    TPictureStore store(Entries(1));
    const QString upright = store.WritePicture(QStringLiteral("upright.bmp"), {352, 264});
    QByteArray bmp = ReadBytes(upright);
    // Bytes 10 and 11 are the low half of the 32-bit offset where the pixel rows begin.
    const int offset = quint8(bmp[10]) | quint8(bmp[11]) << 8;
    const int row = 352;  // 8 bits a pixel, already a multiple of four
    // The header is kept, with the 32-bit height field at offset 22 set to -264.
    QByteArray topDown = WithField(bmp.left(offset), 22, quint32(-264));
    // A bottom-up file stores the bottom row first, so appending its rows from the last back to
    // the first puts the top row first.
    for (int y = 263; y >= 0; --y) topDown += bmp.mid(offset + y * row, row);
    const QString source = store.Path(QStringLiteral("top-down.bmp"));
    WriteBytes(source, topDown);
    // Qt reads both files as the same picture, so they differ only in row order on disk.
    QCOMPARE(QImage(source), QImage(upright));

    TAddJigDlg dialog;
    dialog.Edit1->setText(source);
    dialog.Edit2->setText(QStringLiteral("Harbour at dusk"));
    dialog.BitBtn1Click();
    QVERIFY(store.Messages.empty());
    QCOMPARE(store.Stored("PIC2"), std::string("Harbour at dusk~1~pic2.bmp"));
    // The board is cut from it as well.
    QVERIFY(PictureFile::PlaysLevel(store.Path(QStringLiteral("pic2.bmp")), 1));
}

void AddPictureDialogTest::neverOverwritesAnotherPicture() {
    // pic5.bmp belongs to another edition's data file in the same folder.
    TPictureStore store(Entries(4));
    // A plain file already named pic5.bmp takes that name away.
    QFile other(store.Path(QStringLiteral("pic5.bmp")));
    QVERIFY(other.open(QIODevice::WriteOnly));
    other.write("another edition's picture");
    other.close();
    TAddJigDlg dialog;
    dialog.Edit1->setText(store.WritePicture(QStringLiteral("tower.bmp"), {440, 352}));
    dialog.Edit2->setText(QStringLiteral("Tower"));
    dialog.BitBtn1Click();
    // The copy goes to pic5-2.bmp and the entry names that file; 440x352 gives 3 in the middle
    // field.
    QCOMPARE(store.Stored("PIC5"), std::string("Tower~3~pic5-2.bmp"));
    QCOMPARE(ReadBytes(store.Path(QStringLiteral("pic5.bmp"))), QByteArray("another edition's picture"));
    QCOMPARE(QImage(store.Path(QStringLiteral("pic5-2.bmp"))).size(), QSize(440, 352));
}

void AddPictureDialogTest::copiesNeverGoThroughALink() {
    // pic5.bmp is a link leading out of the folder to nothing yet.
    TPictureStore store(Entries(4));
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath(QStringLiteral("planted.bmp"));
    // A dangling link, so writing through it would create target outside the folder.
    QVERIFY(QFile::link(target, store.Path(QStringLiteral("pic5.bmp"))));
    TAddJigDlg dialog;
    dialog.Edit1->setText(store.WritePicture(QStringLiteral("tower.bmp")));
    dialog.Edit2->setText(QStringLiteral("Tower"));
    dialog.BitBtn1Click();
    QVERIFY(store.Messages.empty());
    // The target is never created and the link stays a link. The copy goes to pic5-2.bmp, as it
    // does when an ordinary file is in the way.
    QVERIFY(!QFile::exists(target));
    QVERIFY(QFileInfo(store.Path(QStringLiteral("pic5.bmp"))).isSymLink());
    QCOMPARE(store.Stored("PIC5"), std::string("Tower~2~pic5-2.bmp"));
    QCOMPARE(QImage(store.Path(QStringLiteral("pic5-2.bmp"))).size(), QSize(352, 352));
}

void AddPictureDialogTest::readOnlyPlayKeepsNothing() {
    // Playing from the installed files, which here happen to be writable.
    TPictureStore store(Entries(1));
    // With the store read-only the picture is refused with KEEPNONEMSG, even though the folder
    // could take the copy.
    Cat::Store->SetReadOnly(true);
    TAddJigDlg dialog;
    dialog.Edit1->setText(store.WritePicture(QStringLiteral("tower.bmp")));
    dialog.Edit2->setText(QStringLiteral("Tower"));
    dialog.BitBtn1Click();
    QCOMPARE(store.Messages.size(), std::size_t(1));
    QCOMPARE(store.Messages[0].Text, QString::fromStdString(Cat::KEEPNONEMSG));
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(QDir(store.Dir.path()).entryList({QStringLiteral("pic[0-9]*")}).isEmpty());
    QVERIFY(!Cat::Store->HasKey("PIC2"));
}

void AddPictureDialogTest::failedSaveLeavesNothingBehind() {
    TPictureStore store(Entries(1));
    // Only the step named write fails; the dialog must report it and keep neither a pic2.bmp file
    // nor a PIC2 entry.
    StoreFaults::FailStep = [](const char* step) { return std::string(step) == "write"; };
    TAddJigDlg dialog;
    dialog.Edit1->setText(store.WritePicture(QStringLiteral("tower.bmp")));
    dialog.Edit2->setText(QStringLiteral("Tower"));
    dialog.BitBtn1Click();
    // Cleared before the checks, since a failing QCOMPARE returns at once and would leave the hook
    // set for later tests.
    StoreFaults::FailStep = nullptr;
    QCOMPARE(store.Messages.size(), std::size_t(1));
    QCOMPARE(store.Messages[0].Text, QStringLiteral("copy failed"));
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(!QFile::exists(store.Path(QStringLiteral("pic2.bmp"))));
    QVERIFY(!Cat::Store->HasKey("PIC2"));
    QCOMPARE(store.Stored("PIC2"), std::string());
}

void AddPictureDialogTest::browseStartsAtHomeAndShowsPreview() {
    TPictureStore store({});
    const QString chosen = store.WritePicture(QStringLiteral("tower.bmp"));
    QString folder, filter;
    // The file chooser is replaced, so it records the folder and filter it is given and returns
    // chosen without opening a window.
    Platform::ChooseOpenFile = [&](QWidget*, const QString&, const QString& from, const QString& pattern) {
        folder = from;
        filter = pattern;
        return chosen;
    };
    const QString workingFolder = QDir::currentPath();
    TAddJigDlg dialog;
    dialog.FBClick();
    // Restored before any QCOMPARE can return early and leave the stub in place.
    Platform::ChooseOpenFile = Platform::DefaultChooseOpenFile;
    QCOMPARE(folder, QDir::homePath());
    QCOMPARE(filter, QStringLiteral("Bitmaps (*.bmp)"));
    QCOMPARE(dialog.Edit1->text(), chosen);
    // Browsing must leave the working folder as it was.
    QCOMPARE(QDir::currentPath(), workingFolder);
    QVERIFY(!dialog.Preview->pixmap().isNull());
    // The preview follows the text of the file field, and a path to no file clears it.
    dialog.Edit1->setText(store.Path(QStringLiteral("nothing.bmp")));
    QVERIFY(dialog.Preview->pixmap().isNull());
}

void AddPictureDialogTest::normalisedNames_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    // Only the first letter is raised and the rest lowered; inner spaces stay, and letters beyond
    // ASCII change case too.
    QTest::newRow("spaces and case") << "  tOWER " << "Tower";
    QTest::newRow("inner spaces stay") << "old  MILL" << "Old  mill";
    QTest::newRow("letters beyond ASCII") << "ÉCOLE d'ÉTÉ" << "École d'été";
}

void AddPictureDialogTest::normalisedNames() {
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QCOMPARE(TAddJigDlg::NormalisedName(typed), stored);
}

QTEST_MAIN(AddPictureDialogTest)
#include "add_picture_dialog_test.moc"
