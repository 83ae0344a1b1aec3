#include "dialogs/help_form.h"

#include "dialogs/dialog_support.h"

THelpForm::THelpForm(QWidget* parent) : QDialog(parent, Dialogs::DialogFlags) {}

QSize THelpForm::WindowSize(QSize) { return {}; }
void THelpForm::URLSWClick() {}
void THelpForm::HomeClick() {}
void THelpForm::MailClick() {}
void THelpForm::OpenDocumentClick() {}
void THelpForm::showEvent(QShowEvent* event) { QDialog::showEvent(event); }
void THelpForm::resizeEvent(QResizeEvent* event) { QDialog::resizeEvent(event); }
void THelpForm::keyReleaseEvent(QKeyEvent* event) { QDialog::keyReleaseEvent(event); }
bool THelpForm::eventFilter(QObject* watched, QEvent* event) { return QDialog::eventFilter(watched, event); }
void THelpForm::ShowAddresses() {}
void THelpForm::PlaceSwitch() {}
void THelpForm::PlaceParts() {}
void THelpForm::ReportBadAddress() {}

void ShowHelp() {
    if (Dialogs::HelpShown) {
        Dialogs::HelpShown();
        return;
    }
}
