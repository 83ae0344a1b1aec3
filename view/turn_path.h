#pragma once
// Arrows along a button's group that show where a left-button turn moves
// each piece: from every cell to the cell before it in the ring, and from the
// first to the last. Not every group is a plain circle (the Twisters walk a
// Z), so the arrows say what "one way round" means for this group. Drawn over
// the board's pictures; the pointer passes through.

#include <QPointF>
#include <QWidget>

#include <vector>

class TBtn;

class TTurnPath : public QWidget {
    Q_OBJECT
public:
    explicit TTurnPath(QWidget* panel);

    // Shows the arrows of btn's group over the whole panel.
    void ShowFor(const TBtn& btn);
    // Centres of the cells, in ring order, while shown.
    const std::vector<QPointF>& Ring() const { return Ring_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<QPointF> Ring_;
};
