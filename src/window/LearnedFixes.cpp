/*
 * Shows the corrections store as a list of rows under a title and an explanation. arrange() turns
 * the store's items into ordered rows with notes and touches no widget; reload() rebuilds the rows
 * from it, first in the constructor and then on each change notification. Deleting goes to the
 * store, not to the list.
 */
#include "window/LearnedFixes.h"

#include "base/L.h"
#include "base/Notifications.h"
#include "base/Palette.h"
#include "base/Typo.h"
#include "window/FixRow.h"
#include "window/PageParts.h"

#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Used for the wording and for choosing a note; whether a fix counts as learned is decided by
// Corrections::learned().
constexpr qint64 threshold = 2;  // sightings before a fix is learned
}

LearnedFixes::LearnedFixes(QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    QFont title = Typo::label();
    title.setBold(true);
    column->addWidget(PageParts::label(L("从你的修改里学到的"), title, Palette::mode::ink(), this));
    column->addWidget(PageParts::wrapping(
        L("贴完后你在输入框里改的字，同一处改了 %ld 次就学进来：以后贴出去之前先替你改好，英文词也会交给云端识别和整理参考。只记改的那几个字。",
          threshold),
        Typo::small(), Palette::mode::ink2(), this));
    empty_ = PageParts::wrapping(L("还没有。用圈来讲贴出去以后，在输入框里改错字再发出去，就会记在这里。"), Typo::meta(),
                                 Palette::mode::ink3(), this);
    column->addWidget(empty_);
    rows_ = new QVBoxLayout;
    rows_->setSpacing(8);
    column->addLayout(rows_);
    // The hub carries notifications by name, so others have to be filtered out.
    connect(&Notifications::shared(), &Notifications::posted, this, [this](const QString& name) {
        if (name == Corrections::changed) reload();
    });
    reload();
}

// Removed items are skipped. With a threshold of 2, an unlearned item seen once reads "seen 1, 1
// more to learn"; the remainder is at least 1, because counts of 2 and up take the branch before
// it.
QList<LearnedFixes::Shown> LearnedFixes::arrange(const QList<Corrections::Item>& items) {
    QList<Shown> learned, seen;
    for (const Corrections::Item& item : items) {
        if (item.removed) continue;
        if (Corrections::learned(item)) {
            learned.append({item, L("改过 %ld 次，已学会", item.count), true});
        } else if (item.count >= threshold) {
            // Seen often enough but not a plausible mishearing: it will never be learned.
            seen.append({item, L("见过 %ld 次", item.count), false});
        } else {
            seen.append({item, L("见过 %ld 次，再改 %ld 次就学会", item.count, threshold - item.count), false});
        }
    }
    // Compares the time of the last sighting; the stable sort leaves items with equal times in the
    // store's order.
    const auto newest = [](const Shown& a, const Shown& b) { return a.item.last > b.item.last; };
    std::stable_sort(learned.begin(), learned.end(), newest);
    std::stable_sort(seen.begin(), seen.end(), newest);
    return learned + seen;
}

// deleteLater() matters here: if a row's own delete button sets off the reload, that row must
// survive until its click handler returns.
void LearnedFixes::reload() {
    while (QLayoutItem* item = rows_->takeAt(0)) {
        if (QWidget* w = item->widget()) w->deleteLater();
        delete item;
    }
    shown_ = arrange(Corrections::shared().items());
    for (const Shown& s : shown_) {
        // The callback captures a copy of the id, since shown_ is replaced on the next reload.
        const QString id = s.item.id();
        rows_->addWidget(new FixRow(s.item, s.note, !s.learned, [id] { Corrections::shared().remove(id); }, this));
    }
    empty_->setVisible(shown_.isEmpty());
}

