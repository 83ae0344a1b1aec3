#pragma once
// One seam for the game's own modal dialogs: when set, a dialog is handed to
// it instead of being shown, and its answer is the dialog's result. Tests
// press the dialog's real controls in it, so its own checks still run.

#include <QDialog>

#include <functional>

namespace Dialogs {

inline std::function<int(QDialog& dialog)> RunModal;

inline int ExecModal(QDialog& dialog) { return RunModal ? RunModal(dialog) : dialog.exec(); }

}  // namespace Dialogs
