#pragma once
// The add-picture dialog: the player names an 8-bit bitmap of one of the three
// picture sizes and a name for it; the picture is copied into the game's
// folder and listed in the data file's picture library.

#include <QDialog>
#include <QImage>
#include <QPoint>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

class TAddJigDlg : public QDialog {
    Q_OBJECT
public:
    explicit TAddJigDlg(QWidget* parent = nullptr);

    void FBClick();       // browse
    void BitBtn1Click();  // OK: checks, copies, lists

    // The name as the library stores it: lower case, trimmed of spaces, the
    // first character upper case.
    static QString NormalisedName(const QString& text);

    // The parts of the window, named as in the form (object names too).
    QLabel* Image1;
    QLabel* Label1;
    QLineEdit* Edit1;  // picture file
    QToolButton* FB;
    QLabel* Label2;
    QLineEdit* Edit2;  // picture name
    QLabel* Preview;
    QWidget* BP;
    QPushButton* BitBtn1;  // OK
    QPushButton* BitBtn2;  // Cancel
    QPushButton* BitBtn3;  // Help

protected:
    void showEvent(QShowEvent* event) override;

private:
    void PlaceParts();
    void ShowPreview();
    void Complain(const QString& text);
    // The picture in file when it is an 8-bit bitmap of a picture size; a null
    // image otherwise, with the message to show in error.
    QImage LoadPicture(const QString& file, QString& error) const;
    bool AddToLibrary(const QString& source, int sizeCode);
};

// Shows the dialog modally at the screen point at; true when a picture was added.
bool AddPicture(QPoint at, QWidget* owner = nullptr);
