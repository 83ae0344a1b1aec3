/*
 * Shows the stored game records in a read-only table, one row per record, which sorts by any
 * column header. Fill rebuilds the whole table from Records::All. ResetClick clears the records,
 * flushes the store and calls Fill again, so the table and the Reset button match the emptied
 * store. Counts are kept as numbers and times compare by seconds, so sorting follows size rather
 * than text. ShowStatistics runs the dialog through ExecModal.
 */
#include "dialogs/statistics_dialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "data/catalogue.h"
#include "data/game_records.h"
#include "dialogs/dialog_support.h"
#include "dialogs/message_dialog.h"
#include "dialogs/run_modal.h"
#include "engine/puzzle_catalogue.h"
#include "engine/words.h"
#include "view/qt_text.h"

namespace {

// Strips the '&' mnemonic marker, so an accessible name reads as plain words.
QString Plain(const std::string& caption) { return Text(caption).remove(QLatin1Char('&')); }

// Numbers sort as numbers, not as text.
QTableWidgetItem* NumberItem(int value) {
    auto* item = new QTableWidgetItem;
    // The value is kept as an int under DisplayRole, so 9 sorts before 10 rather than after it.
    item->setData(Qt::DisplayRole, value);
    return item;
}

QTableWidgetItem* TextItem(const QString& text) { return new QTableWidgetItem(text); }

// A time shows as "m:ss" but sorts by its seconds.
class TTimeItem : public QTableWidgetItem {
public:
    explicit TTimeItem(int seconds) : QTableWidgetItem(Text(Records::ClockText(seconds))), Seconds_(seconds) {}
    bool operator<(const QTableWidgetItem& other) const override {
        const auto* time = dynamic_cast<const TTimeItem*>(&other);
        // Against any other kind of item, such as the empty cell of a row with no win, the base
        // text comparison is used.
        return time ? Seconds_ < time->Seconds_ : QTableWidgetItem::operator<(other);
    }

private:
    int Seconds_;
};

}  // namespace

TStatisticsDlg::TStatisticsDlg(QWidget* parent) : QDialog(parent, Dialogs::DialogFlags) {
    setObjectName(QStringLiteral("StatisticsDlg"));
    setWindowTitle(Text(Cat::STATSCAPTION));
    Table = new QTableWidget(this);
    Table->setObjectName(QStringLiteral("StatisticsTable"));
    Table->setAccessibleName(Text(Cat::STATSCAPTION));
    Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table->setSelectionBehavior(QAbstractItemView::SelectRows);
    Table->verticalHeader()->hide();
    ResetButton = new QPushButton(Text(Cat::STATSRESETBTN), this);
    ResetButton->setObjectName(QStringLiteral("StatisticsReset"));
    ResetButton->setAccessibleName(Plain(Cat::STATSRESETBTN));
    CloseButton = new QPushButton(Text(Cat::OKTTL), this);
    CloseButton->setObjectName(QStringLiteral("StatisticsClose"));
    CloseButton->setAccessibleName(Plain(Cat::OKTTL));
    CloseButton->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ResetButton);
    buttons->addStretch(1);
    buttons->addWidget(CloseButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Table);
    layout->addLayout(buttons);
    connect(ResetButton, &QPushButton::clicked, this, [this] { ResetClick(); });
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);
    Fill();
    resize(640, 320);
}

void TStatisticsDlg::Fill() {
    // Sorting stays off while filling; otherwise each setItem could reorder rows while later cells
    // still go to the same row index.
    Table->setSortingEnabled(false);
    // clear() deletes the old items and header labels, and the counts are set afresh below.
    Table->clear();
    QStringList columns;
    for (const std::string& column : Words::Split(Cat::STATSCOLS, ',')) columns << Text(column);
    Table->setColumnCount(static_cast<int>(columns.size()));
    Table->setHorizontalHeaderLabels(columns);
    const std::vector<Records::TEntry> entries = Records::All(*Cat::Store);
    Table->setRowCount(static_cast<int>(entries.size()));
    int row = 0;
    for (const Records::TEntry& entry : entries) {
        const Records::TRecord& r = entry.Record;
        const TLevel level = Levels::DescribeLevel(entry.Game.Puzzle, entry.Game.Level);
        // A record for a puzzle that is no longer known shows its number instead of a name.
        const QString name = level.Exists ? Text(level.Name) : QString::number(entry.Game.Puzzle);
        // The ten cells follow the column order of STATSCOLS. Best moves and best time are empty
        // text cells when the record has no win.
        QTableWidgetItem* cells[] = {
            TextItem(name),
            TextItem(Text(Levels::SizeName(entry.Game.Level))),
            TextItem(Text(entry.Game.Picture)),
            NumberItem(r.Started),
            NumberItem(r.Won),
            NumberItem(r.Hints),
            r.HasWin() ? NumberItem(r.BestMoves) : TextItem({}),
            TextItem(Text(r.BestMovesDate)),
            r.HasWin() ? new TTimeItem(r.BestSeconds) : TextItem({}),
            TextItem(Text(r.BestSecondsDate)),
        };
        // When the captions name fewer than ten columns, the extra items are deleted, because the
        // table never took ownership of them.
        for (int column = 0; column < static_cast<int>(std::size(cells)); ++column) {
            if (column < Table->columnCount())
                Table->setItem(row, column, cells[column]);
            else
                delete cells[column];
        }
        ++row;
    }
    Table->resizeColumnsToContents();
    Table->setSortingEnabled(true);
    // Reset is offered only when there is something to reset.
    ResetButton->setEnabled(!entries.empty());
}

void TStatisticsDlg::ResetClick() {
    // A declined confirmation leaves the records and the table untouched.
    if (!ShowMessageBox(pos(), Msg::Confirmation, Text(Cat::STATSRESETMSG), this)) return;
    Records::ResetAll(*Cat::Store);
    try {
        // Even if the save fails, the records are already cleared in the store, and the table is
        // refilled from the store either way.
        Cat::Store->Flush(false);
    } catch (const std::exception& failure) {
        ShowMessageBox(pos(), Msg::Error, Text(Cat::SAVEFAILMSG).arg(QString::fromLocal8Bit(failure.what())), this);
    }
    Fill();
}

void ShowStatistics(QPoint at, QWidget* owner) {
    TStatisticsDlg dialog(Dialogs::DialogOwner(owner));
    Dialogs::PlaceOnScreen(&dialog, at);
    Dialogs::ExecModal(dialog);
}
