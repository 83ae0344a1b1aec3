/*
 * Runs the dialog that adds a player's bitmap to the picture library. Choosing or typing a file
 * shows a preview. OK checks the file name, the picture name and the picture in turn, and refuses
 * a name already in the library or a full library. It then copies the file into the working folder
 * under a free copy name and files an entry for it in the store. The entry is flushed at once; if
 * that throws, the entry and the copy are removed. Each refusal shows a message box and keeps the
 * dialog open.
 */
#include "dialogs/add_picture_dialog.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

#include "data/catalogue.h"
#include "data/output_file.h"
#include "data/picture_library.h"
#include "dialogs/dialog_support.h"
#include "dialogs/help_form.h"
#include "dialogs/message_dialog.h"
#include "engine/words.h"
#include "game/platform.h"
#include "view/image_lists.h"
#include "view/picture_file.h"
#include "view/qt_text.h"

namespace {

constexpr int InputLeft = 160;  // design left of the input column
constexpr int InputWidth = 225;
constexpr int IconSize = 32;
constexpr QSize PreviewSize{176, 132};  // half the widest picture

const QString WrongKindText = QStringLiteral(
    "Picture must be a Windows 256-colors bitmap file.~Having resolution 352x264 or 352x352 or 440x352.");

template <typename T>
T* Named(T* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Trimming removes the space character only, as everywhere in the game.
QString TrimSpaces(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == u' ') ++first;
    while (last > first && text[last - 1] == u' ') --last;
    return text.mid(first, last - first);
}

}  // namespace

// Example: "  sunSET " becomes "Sunset". Only the first character is raised, so "big TREE" becomes
// "Big tree".
QString TAddJigDlg::NormalisedName(const QString& text) {
    QString name = TrimSpaces(text.toLower());
    if (!name.isEmpty()) name[0] = name[0].toUpper();
    return name;
}

TAddJigDlg::TAddJigDlg(QWidget* parent) : QDialog(Dialogs::DialogOwner(parent), Dialogs::DialogFlags) {
    setObjectName(QStringLiteral("TAddJigDlg"));
    setWindowTitle(QStringLiteral("Add picture"));
    Image1 = Named(new QLabel(this), "Image1");
    Label1 = Named(new QLabel(QStringLiteral("Picture file :"), this), "Label1");
    Edit1 = Named(new QLineEdit(this), "Edit1");
    FB = Named(new QToolButton(this), "FB");
    FB->setText(QStringLiteral("..."));
    Label2 = Named(new QLabel(QStringLiteral("Picture name :"), this), "Label2");
    Edit2 = Named(new QLineEdit(this), "Edit2");
    Preview = Named(new QLabel(this), "Preview");
    Dialogs::TieLabel(Label1, Edit1);
    Dialogs::TieLabel(Label2, Edit2);
    FB->setAccessibleName(Text(Cat::ACCBROWSETXT));
    Preview->setAlignment(Qt::AlignCenter);
    Preview->setFrameShape(QFrame::StyledPanel);
    const Dialogs::TOkCancelHelp buttons = Dialogs::AddOkCancelHelp(this, [this] { BitBtn1Click(); });
    BP = buttons.Panel;
    BitBtn1 = buttons.Ok;
    BitBtn2 = buttons.Cancel;
    BitBtn3 = buttons.Help;
    connect(FB, &QToolButton::clicked, this, [this] { FBClick(); });
    connect(Edit1, &QLineEdit::textChanged, this, [this] { ShowPreview(); });

    QPixmap icon;
    GetPictureIcon(icon, QStringLiteral("49"));
    Image1->setPixmap(icon);
    PlaceParts();
}

void TAddJigDlg::PlaceParts() {
    const QFontMetrics metrics(font());
    const int editHeight = Edit2->sizeHint().height();
    // The width fits the second label's text, the input column, the icon and 24 pixels of margins.
    // The inputs then end 2 pixels from the right edge.
    const int clientWidth = metrics.horizontalAdvance(Label2->text()) + InputWidth + IconSize + 24;
    Image1->setGeometry(8, 8, IconSize, IconSize);
    const int left = clientWidth - InputWidth - 2;
    FB->setGeometry(left + InputWidth - editHeight, 4, editHeight, editHeight);
    // The first input leaves room for the square browse button, which is as wide as an input is
    // high, plus a 2-pixel gap.
    Edit1->setGeometry(left, 4, InputWidth - editHeight - 2, editHeight);
    Edit2->setGeometry(left, Edit1->y() + editHeight + 4, InputWidth, editHeight);
    for (auto [label, edit] : {std::pair{Label1, Edit1}, std::pair{Label2, Edit2}}) {
        const int labelHeight = label->sizeHint().height();
        const int labelWidth = metrics.horizontalAdvance(label->text());
        // Each label ends 18 pixels before the input column, or before the design left when the
        // inputs lie further right. It never starts left of 44, which is 4 pixels past the icon.
        const int labelLeft = std::max(IconSize + 12, std::min(InputLeft, left) - labelWidth - 18);
        label->setGeometry(labelLeft, edit->y() + (editHeight - labelHeight) / 2, labelWidth + 4, labelHeight);
    }
    Preview->setGeometry(left + (InputWidth - PreviewSize.width()) / 2, Edit2->y() + editHeight + 8,
                         PreviewSize.width(), PreviewSize.height());
    const Dialogs::TButtonRow row = Dialogs::ButtonRow();
    // The height is the preview's bottom, plus 8 pixels, plus the button row, which is placed
    // along the bottom.
    const int clientHeight = Preview->y() + Preview->height() + row.Height + 8;
    BP->setGeometry(0, clientHeight - row.Height, clientWidth, row.Height);
    setFixedSize(clientWidth, clientHeight);
}

void TAddJigDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The layout is repeated when shown, so it follows the fonts and size hints in effect then and
    // not only those at construction.
    PlaceParts();
}

void TAddJigDlg::FBClick() {
    // The chooser starts in the player's home folder and leaves the game's
    // working folder where it is.
    const QString file = Platform::ChooseOpenFile(this, windowTitle(), QDir::homePath(),
                                                  QStringLiteral("Bitmaps (*.bmp)"));
    if (!file.isEmpty()) Edit1->setText(file);
}

// This runs on every change to the file text, so partial paths are normal. Any failed load just
// clears the preview, and its error text is dropped.
void TAddJigDlg::ShowPreview() {
    QString error;
    const QImage picture = LoadPicture(Edit1->text(), error);
    if (picture.isNull()) {
        Preview->clear();
        return;
    }
    // The picture is scaled into the preview less 4 pixels each way, keeping its shape; for
    // example, a 352x352 picture becomes 128x128.
    Preview->setPixmap(QPixmap::fromImage(
        picture.scaled(PreviewSize - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

QImage TAddJigDlg::LoadPicture(const QString& file, QString& error) const {
    PictureFile::TProblem problem = PictureFile::TProblem::None;
    QImage picture = PictureFile::Load(file, problem);
    // WrongKind keeps its fixed English text, and every other failure except None takes a
    // catalogue text. None leaves error as it was.
    if (problem == PictureFile::TProblem::WrongKind)
        error = WrongKindText;
    else if (problem == PictureFile::TProblem::NotBmp)
        error = Text(Cat::PICNOTBMP);
    else if (problem != PictureFile::TProblem::None)
        error = Text(Cat::PICBADFILE);
    return picture;
}

void TAddJigDlg::Complain(const QString& text) {
    const QRect outer = frameGeometry();
    // The message box's corner is measured from the frame's top-left and sits 6 pixels past the
    // frame's extra width and height.
    const QPoint at(outer.x() + outer.width() - width() + 6, outer.y() + outer.height() - height() + 6);
    ShowMessageBox(at, Msg::Error, text, this);
}

void TAddJigDlg::BitBtn1Click() {
    const QString file = Edit1->text();
    // The checks run in this order and stop at the first failure. The existence test uses the file
    // text untrimmed.
    if (TrimSpaces(file).isEmpty()) return Complain(QStringLiteral("Enter a file name."));
    if (!QFileInfo::exists(file)) return Complain(QStringLiteral("File does not exists."));
    const QString name = TrimSpaces(Edit2->text());
    if (name.isEmpty()) return Complain(QStringLiteral("Enter a picture name."));
    // "~" separates the fields of an entry: it would shift them and hide
    // every picture listed after this one.
    if (name.contains(u'~')) return Complain(Text(Cat::PICTILDE));
    // A line break (a name pasted with its newline) would split the entry.
    if (Words::HoldsLineBreak(name.toStdString())) return Complain(Text(Cat::LINEBREAKMSG));

    QString error;
    const QImage picture = LoadPicture(file, error);
    if (picture.isNull()) return Complain(error);
    // Without a store nothing is added and no message is shown; the dialog stays open.
    if (!Cat::Store) return;

    const PictureLibrary::TLibrary library = PictureLibrary::ReadLibrary(*Cat::Store);
    const QString wanted = name.toUpper();
    // Names are trimmed and upper-cased on both sides before comparing, so "Sunset " clashes with
    // a stored "SUNSET".
    for (const PictureLibrary::TEntry& entry : library.Entries)
        if (TrimSpaces(Text(entry.Name).toUpper()) == wanted)
            return Complain(QStringLiteral("Picture with such name already exists."));
    // A free slot of 0 means every slot is taken.
    if (library.FreeSlot == 0) return Complain(Text(Cat::PICSFULL));

    // AddToLibrary has already shown its own message when it fails, so the dialog simply stays
    // open.
    if (!AddToLibrary(file, PictureLibrary::SizeCodeOf(picture.width(), picture.height()))) return;
    accept();
}

bool TAddJigDlg::AddToLibrary(const QString& source, int sizeCode) {
    // Playing from the installed files: a copy there would outlive the
    // entry, which is never saved.
    if (Cat::Store->ReadOnly()) {
        Complain(Text(Cat::KEEPNONEMSG));
        return false;
    }
    // The free slot is read again here, so the entry below is written under the same slot the copy
    // name is made from.
    const int slot = PictureLibrary::ReadLibrary(*Cat::Store).FreeSlot;
    const QString copyName = Text(PictureLibrary::FreeCopyName(QDir::currentPath().toStdString(), slot));
    const QString normalised = NormalisedName(Edit2->text());

    // The copy is the player's file byte for byte, so it keeps its own format,
    // and it is whole or absent: written beside its name, renamed at the end,
    // never through a link standing under that name.
    QFile in(source);
    // At most one byte past LargestFile is read, which is enough to detect an oversized file
    // without reading all of it. An unreadable file gives no bytes and is refused.
    const QByteArray bytes = in.open(QIODevice::ReadOnly) ? in.read(PictureFile::LargestFile + 1) : QByteArray();
    std::string problem;
    if (bytes.isEmpty() || bytes.size() > PictureFile::LargestFile ||
        !OutputFile::Replace(QFile::encodeName(QDir::current().filePath(copyName)).toStdString(),
                             bytes.toStdString(), problem)) {
        Complain(Text(Cat::PICCOPYFAIL));
        return false;
    }
    const std::string key = PictureLibrary::SlotKey(slot);
    try {
        Cat::Store->WriteString(key, PictureLibrary::EntryValue(normalised.toStdString(), sizeCode,
                                                                copyName.toStdString()));
        Cat::Store->Flush(true);
    } catch (const std::exception&) {
        // Not on disk: the entry and its copy go again, so nothing half-added remains.
        Cat::Store->DeleteKey(key);
        QFile::remove(QDir::current().filePath(copyName));
        Complain(Text(Cat::PICCOPYFAIL));
        return false;
    }
    // The field then shows the name as it was stored, with its case normalised.
    Edit2->setText(normalised);
    return true;
}

bool AddPicture(QPoint at, QWidget* owner) {
    TAddJigDlg dialog(owner);
    Dialogs::PlaceOnScreen(&dialog, at);
    // True only when the dialog was accepted, which OK does only after the picture has been added.
    return dialog.exec() == QDialog::Accepted;
}
