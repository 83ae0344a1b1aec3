#pragma once
// What a screen reader learns of the board: each rotation button is a button
// named for the group it turns, each cell says its row, its column and what
// it holds, and the move counter has a name with the count as its value.

#include <QLabel>
#include <QString>

#include <functional>

class QWidget;

namespace View {

// Makes the board's controls known to assistive technology; once is enough.
void InstallBoardAccessibility();

// What a cell picture shows, as a screen reader says it ("symbol of row 3");
// it moves with the picture from cell to cell.
void SetCellContent(QWidget* picture, const QString& content);
QString CellContent(const QWidget* picture);

// The accessible name of a rotation button or a cell control: where it is
// and what it turns or holds.
QString BoardControlName(const QWidget* control);

// A label whose text is a value under its accessible name ("Moves": 12).
class TValueLabel : public QLabel {
public:
    TValueLabel(const QString& text, QWidget* parent);
};

// Tells assistive technology that the label's text (its name or, for a
// TValueLabel, its value) has changed, so the change is read out.
void AnnounceText(QLabel* label);
// When set, also sees each announcement: Qt passes events on only while a
// screen reader listens, so a test watches here.
inline std::function<void(QLabel* label, bool value)> AnnouncementSeen;

}  // namespace View
