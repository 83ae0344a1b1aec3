#pragma once
// The builder palette: a small tool window opened at a clicked button
// position, offering one or two builder commands as a picture and a text.
// It knows nothing of what the commands do; it returns the one chosen.

#include <QDialog>
#include <QPoint>

#include <vector>

class TCustImg;
class TCustLbl;
class TImageList;

// Palette modes.
namespace Palette {
enum TMode : int { CreateMode = 0, CompleteMode = 1, DeleteMode = 2 };
// What ChooseBuilderCommand returns.
enum TCommand : int { None = 0, Create = 1, Complete = 2, Delete = 3 };
inline constexpr const char* ImagesFile = ":/artwork/builder_palette.png";
inline constexpr int ImagesCount = 3;
}  // namespace Palette

class TBldMnuDlg : public QDialog {
    Q_OBJECT
public:
    TBldMnuDlg(int mode, QWidget* parent = nullptr);

    // The tag of the entry clicked, -1 while none was.
    int ChosenTag() const { return ChosenTag_; }
    int Mode() const { return Mode_; }
    // Client size of the palette for its mode.
    QSize ClientSize() const { return ClientSize_; }

    QWidget* Panel1;
    struct TEntry {
        TCustImg* Image;
        TCustLbl* Label;
    };
    std::vector<TEntry> Entries;

    // A click on the image or the label of the entry with this tag.
    void EntryClick(int tag);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AddEntry(int x, int y, int image, const std::string& text, int tag);
    void EntryHover(QWidget* sender, bool entered);
    void LightEntries();

    int ChosenTag_ = -1;
    int HoveredTag_ = -1;  // the entry under the pointer, -1 for none
    int Mode_ = 0;
    QSize ClientSize_;
};

// Shows the palette at the screen point in the mode; the command chosen, or
// Palette::None when it was closed (Esc, close box) without a choice.
int ChooseBuilderCommand(QPoint at, int mode);
