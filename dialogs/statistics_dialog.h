#pragma once
// The player's records in a table that sorts by any column, with a Reset
// that forgets them all after a question.

#include <QDialog>

class QPushButton;
class QTableWidget;

class TStatisticsDlg : public QDialog {
    Q_OBJECT
public:
    explicit TStatisticsDlg(QWidget* parent = nullptr);

    QTableWidget* Table;
    QPushButton* ResetButton;
    QPushButton* CloseButton;

    // Fills the table from the data store's records.
    void Fill();
    // Asks, then forgets every record and saves the data file.
    void ResetClick();
};

// Shows the statistics modally at the screen point.
void ShowStatistics(QPoint at, QWidget* owner);
