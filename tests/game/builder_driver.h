#pragma once
// Answers the builder's own dialogs in a test: the palette chooses the
// commands queued here, the preferences dialog gets the entries queued here
// typed into its real boxes and its OK pressed, so its checks run.

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <deque>
#include <functional>
#include <vector>

#include "dialogs/bldmnu_dialog.h"
#include "dialogs/puzprefs_dialog.h"
#include "dialogs/run_modal.h"
#include "view/custom_controls.h"

struct TPrefsEntry {
    QString Category;
    QString Name;
    int SizeIndex = 0;  // 0 "4x6", 1 "6x6", 2 "6x8"
};

class TBuilderDriver {
public:
    TBuilderDriver() {
        Dialogs::RunModal = [this](QDialog& dialog) {
            if (auto* palette = qobject_cast<TBldMnuDlg*>(&dialog)) return AnswerPalette(*palette);
            if (auto* prefs = qobject_cast<TPuzprefsDlg*>(&dialog)) return AnswerPrefs(*prefs);
            return int(QDialog::Rejected);
        };
    }
    ~TBuilderDriver() { Dialogs::RunModal = nullptr; }
    TBuilderDriver(const TBuilderDriver&) = delete;
    TBuilderDriver& operator=(const TBuilderDriver&) = delete;

    std::deque<int> Commands;         // Palette::TCommand to choose, in order; None presses Esc
    std::vector<int> PaletteModes;    // the mode of every palette opened
    std::deque<TPrefsEntry> Entries;  // typed into the preferences dialog; none left cancels
    std::vector<QString> PrefsTitles;
    std::function<void(TBldMnuDlg&)> BeforeChoice;  // runs with the palette open

private:
    int AnswerPalette(TBldMnuDlg& palette) {
        PaletteModes.push_back(palette.Mode());
        const int command = Commands.empty() ? Palette::None : Commands.front();
        if (!Commands.empty()) Commands.pop_front();
        palette.show();
        if (BeforeChoice) BeforeChoice(palette);
        if (command == Palette::None) {
            QTest::keyClick(&palette, Qt::Key_Escape);
        } else {
            for (const TBldMnuDlg::TEntry& entry : palette.Entries)
                if (entry.Label->Tag == command - 1) QTest::mouseClick(entry.Label, Qt::LeftButton);
        }
        palette.hide();
        return palette.result();
    }

    int AnswerPrefs(TPuzprefsDlg& prefs) {
        PrefsTitles.push_back(prefs.windowTitle());
        if (Entries.empty()) return QDialog::Rejected;
        const TPrefsEntry entry = Entries.front();
        Entries.pop_front();
        prefs.CatBox->setEditText(entry.Category);
        prefs.NameEdit->setEditText(entry.Name);
        if (prefs.BoardBox->isEnabled()) prefs.BoardBox->setCurrentIndex(entry.SizeIndex);
        QTest::mouseClick(prefs.BitBtn1, Qt::LeftButton);
        // Refused entries leave the dialog open; the player then cancels.
        if (prefs.result() != QDialog::Accepted) QTest::mouseClick(prefs.BitBtn2, Qt::LeftButton);
        return prefs.result();
    }
};
