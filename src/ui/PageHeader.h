#pragma once
#include <QWidget>

class QLabel;

// A page's title row: the title, a note beside it on the same first baseline, and an optional view
// at the trailing end.
//
//   new PageHeader(L("记录"), L("共 %ld 条", n), false, searchField, this);
class PageHeader : public QWidget {
    Q_OBJECT
public:
    PageHeader(const QString& title, const QString& note, bool mono = false, QWidget* trailing = nullptr,
               QWidget* parent = nullptr);
    void setNote(const QString& note);
    QLabel* titleLabel() const { return title_; }
    QLabel* noteLabel() const { return note_; }

private:
    QLabel* title_;
    QLabel* note_;
};
