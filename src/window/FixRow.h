#pragma once
#include "delivery/Corrections.h"

#include <QWidget>

#include <functional>

class QToolButton;

// One learned word fix: the wrong side struck through, an arrow, the right side in bold, the note and
// a delete button. The row reads on the bus as "<wrong> 改成 <right>，<note>".
class FixRow : public QWidget {
    Q_OBJECT
public:
    FixRow(const Corrections::Item& item, const QString& note, bool dimmed, std::function<void()> remove,
           QWidget* parent = nullptr);

    const Corrections::Item& item() const { return item_; }
    QToolButton* removeButton() const { return remove_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Corrections::Item item_;
    QToolButton* remove_;
};
