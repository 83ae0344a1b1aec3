/*
 * Gives the board's controls their screen-reader form through a factory that Qt asks whenever it
 * needs an accessible interface for an object. The factory picks a wrapper for each control.
 * Rotation buttons become pressable buttons. Numbered cell frames become cells and content-tagged
 * pictures become graphics. Value labels become static text that reports its text as a value.
 * Names come from BoardControlName, which reads a control's row and column from its object name,
 * or from where a picture stands. Cell content travels as a dynamic property on the picture, set
 * by SetCellContent and read back wherever a name is built.
 */
#include "view/board_access.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QVariant>

#include "data/catalogue.h"
#include "view/board_view.h"
#include "view/custom_controls.h"
#include "view/qt_text.h"

namespace View {

namespace {

// Name of the dynamic property holding a picture's spoken content; a picture without it is not
// treated as a cell picture.
constexpr const char* ContentProperty = "cellContent";

// Pictures move from cell to cell while their names stay, so a picture's cell
// is read from where it stands.
bool CellOfPicture(const QWidget* picture, int& row, int& col) {
    // Guards the division below. With CellSize 40 and a centre at (130, 100), the cell is row 3,
    // column 4, since cells start at 0 and count from 1.
    if (CellSize <= 0) return false;
    const QPoint centre = picture->geometry().center();
    row = centre.y() / CellSize + 1;
    col = centre.x() / CellSize + 1;
    return true;
}

// Finds the picture that stands in this frame now by testing which content-tagged sibling has its
// centre inside the frame, so the answer follows moves.
const TCustImg* PictureInFrame(const TCustBvl* frame) {
    if (!frame->parentWidget()) return nullptr;
    for (const TCustImg* picture : frame->parentWidget()->findChildren<TCustImg*>(Qt::FindDirectChildrenOnly))
        if (picture->property(ContentProperty).isValid() && frame->geometry().contains(picture->geometry().center()))
            return picture;
    return nullptr;
}

// A picked frame reports the picked text instead of its picture's content; a frame with no picture
// over it reports empty content.
QString FrameContent(const TCustBvl* frame) {
    if (frame->Selected) return Text(Cat::ACCPICKEDTXT);
    const TCustImg* picture = PictureInFrame(frame);
    return picture ? CellContent(picture) : QString();
}

// Wraps a rotation button so a screen reader can name, query and press it.
class TButtonAccessible : public QAccessibleWidget {
public:
    explicit TButtonAccessible(TCustBtn* button) : QAccessibleWidget(button, QAccessible::Button) {}

    QString text(QAccessible::Text kind) const override {
        // An explicit accessible name wins; otherwise the position-based name is built.
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty()) return BoardControlName(widget());
        return QAccessibleWidget::text(kind);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        // A locked button (an idle game, a group being composed) does nothing.
        if (Button()->Locked) state.disabled = true;
        return state;
    }
    QStringList actionNames() const override { return {QAccessibleActionInterface::pressAction()}; }
    // Pressing through assistive technology calls the same turn handler a left click would. It
    // does nothing while locked or when no handler is set.
    void doAction(const QString& action) override {
        TCustBtn* button = Button();
        if (action == QAccessibleActionInterface::pressAction() && !button->Locked && button->OnTurn)
            button->OnTurn(button, Qt::LeftButton);
    }

private:
    TCustBtn* Button() const { return static_cast<TCustBtn*>(widget()); }
};

class TCellAccessible : public QAccessibleWidget {
public:
    TCellAccessible(QWidget* control, QAccessible::Role role) : QAccessibleWidget(control, role) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty()) return BoardControlName(widget());
        return QAccessibleWidget::text(kind);
    }
};

// Exposes the label's text both as the Value text and through the value interface, so readers that
// ask either way get the count.
class TValueAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit TValueAccessible(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    // Qt reaches the value interface only through this cast; other interface kinds go to the
    // widget's own.
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ValueInterface ? static_cast<QAccessibleValueInterface*>(this)
                                                   : QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value) return Label()->text();
        return QAccessibleWidget::text(kind);
    }
    QVariant currentValue() const override { return Label()->text(); }
    // The value is read-only: set requests are ignored, and no bounds or step are reported.
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return {}; }
    QVariant minimumValue() const override { return {}; }
    QVariant minimumStepSize() const override { return {}; }

private:
    QLabel* Label() const { return static_cast<QLabel*>(widget()); }
};

// Tests run in order: buttons, then frames whose names start with P and carry a parsable position,
// then content-tagged pictures, then value labels. Anything else returns null and is left to Qt's
// other factories.
QAccessibleInterface* BoardFactory(const QString&, QObject* object) {
    if (auto* button = qobject_cast<TCustBtn*>(object)) return new TButtonAccessible(button);
    int row = 0;
    int col = 0;
    if (auto* frame = qobject_cast<TCustBvl*>(object); frame && frame->objectName().startsWith(u'P') &&
                                                       PositionOfControl(frame, row, col))
        return new TCellAccessible(frame, QAccessible::Cell);
    if (auto* picture = qobject_cast<TCustImg*>(object); picture && picture->property(ContentProperty).isValid())
        return new TCellAccessible(picture, QAccessible::Graphic);
    if (auto* label = dynamic_cast<TValueLabel*>(object)) return new TValueAccessible(label);
    return nullptr;
}

}  // namespace

void InstallBoardAccessibility() {
    // The function-local static runs its initialiser once, so the factory is installed only once
    // however many callers run this.
    static const bool installed = [] {
        QAccessible::installFactory(BoardFactory);
        return true;
    }();
    (void)installed;
}

void SetCellContent(QWidget* picture, const QString& content) { picture->setProperty(ContentProperty, content); }

QString CellContent(const QWidget* picture) { return picture->property(ContentProperty).toString(); }

QString BoardControlName(const QWidget* control) {
    int row = 0;
    int col = 0;
    if (const auto* button = qobject_cast<const TCustBtn*>(control)) {
        if (!PositionOfControl(button, row, col)) return {};
        return Filled(button->LeftOnly ? Cat::ACCBLDBTNTXT : Cat::ACCBTNTXT, QString::number(row),
                      QString::number(col));
    }
    QString content;
    if (const auto* frame = qobject_cast<const TCustBvl*>(control)) {
        if (!PositionOfControl(frame, row, col)) return {};
        content = FrameContent(frame);
    } else if (const auto* picture = qobject_cast<const TCustImg*>(control)) {
        if (!CellOfPicture(picture, row, col)) return {};
        content = picture->Frame && picture->Frame->Selected ? Text(Cat::ACCPICKEDTXT) : CellContent(picture);
    } else {
        return {};
    }
    return Filled(Cat::ACCCELLTXT, QString::number(row), QString::number(col), content);
}

TValueLabel::TValueLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    // Installing first means the query below goes through the board factory.
    InstallBoardAccessibility();
    // QLabel's construction may already have made a plain label's interface,
    // which would be kept for good; the next query makes the value's.
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(this);
    // Deleting by id drops the cached interface, so the next query builds a TValueAccessible; one
    // that is already right is kept.
    if (made && !dynamic_cast<TValueAccessible*>(made)) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

void AnnounceText(QLabel* label) {
    // Value labels announce a value change carrying the new text; other labels announce a name
    // change.
    const bool value = dynamic_cast<TValueLabel*>(label) != nullptr;
    // The hook is called before Qt's events, whether or not a screen reader is listening.
    if (AnnouncementSeen) AnnouncementSeen(label, value);
    if (value) {
        QAccessibleValueChangeEvent event(label, label->text());
        QAccessible::updateAccessibility(&event);
    } else {
        QAccessibleEvent event(label, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

}  // namespace View
