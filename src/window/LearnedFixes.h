#pragma once
#include "delivery/Corrections.h"

#include <QWidget>

class QLabel;
class QVBoxLayout;

// The word fixes learned from the user's edits: the learned ones, then the ones seen too few times,
// each newest first with a delete button. Follows every change of the corrections store.
class LearnedFixes : public QWidget {
    Q_OBJECT
public:
    explicit LearnedFixes(QWidget* parent = nullptr);

    struct Shown {
        Corrections::Item item;
        QString note;
        bool learned = false;
    };
    // The rows in display order with their notes.
    static QList<Shown> arrange(const QList<Corrections::Item>& items);
    QList<Shown> shown() const { return shown_; }
    QLabel* emptyNote() const { return empty_; }

private:
    void reload();

    QVBoxLayout* rows_;
    QLabel* empty_;
    QList<Shown> shown_;
};
