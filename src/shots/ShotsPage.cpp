/*
 * Builds the page once and afterwards only refreshes it: sync() reads everything it shows from the
 * store and the preferences, so any change signal can call it, in any order. Showing the page asks
 * the store to reload. The store is held by reference and must outlive the page.
 */
#include "shots/ShotsPage.h"

#include "base/L.h"
#include "base/Palette.h"
#include "base/Prefs.h"
#include "base/Typo.h"
#include "platform/FileManager.h"
#include "shots/ShotGrid.h"
#include "shots/ShotPanelView.h"
#include "shots/ShotStore.h"
#include "ui/Ink.h"
#include "ui/QuietButton.h"
#include "ui/ThinScrollBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {
QLabel* text(const QString& s, const QFont& font, const ModeColor& role, QWidget* parent) {
    auto* l = new QLabel(s, parent);
    // Otherwise QLabel guesses the format, and a string that looks like markup would be rendered
    // as such.
    l->setTextFormat(Qt::PlainText);
    l->setFont(font);
    Ink::set(l, role);
    return l;
}

QPushButton* quiet(const QString& label, QWidget* parent) {
    auto* b = new QuietButton(label, parent);
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumWidth(150);
    return b;
}

// No screenshots yet: a viewfinder, the title and what to do.
class EmptyState : public QWidget {
public:
    explicit EmptyState(QWidget* parent) : QWidget(parent) {
        auto* column = new QVBoxLayout(this);
        column->addStretch(1);
        auto* mark = new QWidget(this);
        mark->setFixedSize(48, 40);
        // The child draws nothing; it reserves 48 x 40 px in the layout, and paintEvent() draws
        // the viewfinder at whatever place the layout gave it.
        mark_ = mark;
        column->addWidget(mark, 0, Qt::AlignHCenter);
        QFont title = Typo::page();
        column->addWidget(text(L("还没有截图"), title, Palette::mode::ink(), this), 0, Qt::AlignHCenter);
        QLabel* note = text(L("先点输入框再截图，可自动贴入；否则点回输入框按 Ctrl+V。截图也会存在这里。"), Typo::body(),
                            Palette::mode::ink2(), this);
        note->setWordWrap(true);
        note->setAlignment(Qt::AlignHCenter);
        column->addWidget(note);
        column->addStretch(1);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        // A viewfinder: four corner brackets around a lens.
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Palette::ink3(), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // The 2 px inset leaves room for half the 2.5 px stroke and its round caps.
        const QRectF r = QRectF(mark_->geometry()).adjusted(2, 2, -2, -2);
        const double k = 10;
        for (const QPointF& c : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()}) {
            // Both strokes of a corner run inwards: from the bottom right one, 10 px left and 10
            // px up. Comparing doubles with == works here because the corners are taken from `r`
            // itself.
            const double dx = c.x() == r.left() ? k : -k, dy = c.y() == r.top() ? k : -k;
            p.drawLine(c, c + QPointF(dx, 0));
            p.drawLine(c, c + QPointF(0, dy));
        }
        p.drawEllipse(r.center(), 8, 8);
    }

private:
    QWidget* mark_;
};
}

ShotsPage::ShotsPage(ShotStore& store, QWidget* parent) : QWidget(parent), store_(store) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(32, 32, 32, 32);
    column->setSpacing(20);

    auto* header = new QHBoxLayout;
    header->setSpacing(10);
    QFont title = Typo::page();
    title.setLetterSpacing(QFont::AbsoluteSpacing, -0.4);
    header->addWidget(text(L("截图"), title, Palette::mode::ink(), this), 0, Qt::AlignBaseline);
    note_ = text(QString(), Typo::meta(), Palette::mode::ink2(), this);
    header->addWidget(note_, 0, Qt::AlignBaseline);
    header->addStretch(1);
    QPushButton* folder = quiet(L("打开文件夹"), this);
    connect(folder, &QPushButton::clicked, this, [this] { FileManager::shared().open(store_.folderPath()); });
    header->addWidget(folder);
    deselect_ = quiet(L("取消选中"), this);
    connect(deselect_, &QPushButton::clicked, this, [this] { store_.clearPicks(); });
    header->addWidget(deselect_);
    column->addLayout(header);

    status_ = text(QString(), Typo::meta(), Palette::mode::ink2(), this);
    column->addWidget(status_);

    // The order of the two pages matters: sync() picks the grid as index 0 and the empty state as
    // index 1.
    body_ = new QStackedLayout;
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(new ShotGrid(store_, scroll));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ThinScrollBar::install(scroll);
    body_->addWidget(scroll);
    body_->addWidget(new EmptyState(this));
    column->addLayout(body_, 1);

    // The list compiles only while these signals share one signature; one with other parameters
    // needs its own connect().
    for (auto signal : {&ShotStore::shotsChanged, &ShotStore::pickedChanged, &ShotStore::copyStateChanged})
        connect(&store_, signal, this, &ShotsPage::sync);
    // Of the preferences, the header line shows just the kept days, so changes of other keys are
    // ignored.
    connect(&Prefs::store(), &PrefStore::changed, this, [this](const QString& key) {
        if (key == Prefs::Key::keepDays) sync();
    });
    // The cache emptied while the page shows: raise the viewers' count so the cells load again.
    connect(&store_, &ShotStore::thumbsChanged, this, [this] {
        // Only the step from some thumbnails to none reloads. Without hadThumbs_, a store that has
        // none yet would be reloaded at each signal. A hidden page merely notes the state, since
        // showEvent() reloads anyway.
        const bool has = !store_.thumbs().isEmpty();
        if (isVisible() && hadThumbs_ && !has) store_.reload();
        hadThumbs_ = has;
    });
    // Fills the labels, created empty above, and picks the body's page; it uses all of these
    // widgets, so it comes last.
    sync();
}

void ShotsPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Noted before reload(), so that the next thumbsChanged is compared with what the store held
    // when the page appeared.
    hadThumbs_ = !store_.thumbs().isEmpty();
    store_.reload();
}

void ShotsPage::sync() {
    const int count = int(store_.shots().size());
    note_->setText(ShotPanelView::summary(count, store_.totalBytes(), Prefs::keepDays(), false));
    // Picks decide two things here: the status line's colour and whether there is anything to
    // deselect. The status text itself comes from the store either way.
    const bool picked = !store_.picked().isEmpty();
    status_->setText(store_.copyStatus());
    Ink::set(status_, picked ? Palette::mode::accentText() : Palette::mode::ink2());
    deselect_->setEnabled(picked);
    body_->setCurrentIndex(count > 0 ? 0 : 1);
}
