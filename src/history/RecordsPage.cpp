#include "history/RecordsPage.h"

#include "base/L.h"
#include "base/Palette.h"
#include "base/Prefs.h"
#include "base/Typo.h"
#include "history/DaySection.h"
#include "history/HistoryStats.h"
#include "history/LazyColumn.h"
#include "history/RecordPorts.h"
#include "history/RecoverySheet.h"
#include "history/SearchField.h"
#include "ui/Ink.h"
#include "ui/ThinScrollBar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

constexpr int sectionGap = 24;

QLabel* label(const QString& text, const QFont& font, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setFont(font);
    l->setTextFormat(Qt::PlainText);
    return l;
}

// The large symbol above an empty or no-results text.
class Emblem : public QWidget {
public:
    enum Kind { waveform, glass };
    Emblem(Kind kind, QWidget* parent) : QWidget(parent), kind_(kind) { setFixedSize(44, 44); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Palette::ink3(), 3.2, Qt::SolidLine, Qt::RoundCap));
        if (kind_ == glass) {
            p.drawEllipse(QRectF(6, 6, 24, 24));
            p.drawLine(QPointF(27, 27), QPointF(38, 38));
            return;
        }
        const double heights[] = {10, 22, 34, 18, 28, 12, 6};
        for (int i = 0; i < 7; ++i) {
            const double x = 5 + i * 5.7, h = heights[i];
            p.drawLine(QPointF(x, 22 - h / 2), QPointF(x, 22 + h / 2));
        }
    }

private:
    Kind kind_;
};

QWidget* unavailable(Emblem::Kind kind, QLabel* title, QLabel* text, QPushButton* action, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 32, 0, 0);
    column->setSpacing(8);
    column->addWidget(new Emblem(kind, box), 0, Qt::AlignHCenter);
    column->addSpacing(4);
    for (QLabel* l : {title, text}) {
        l->setParent(box);
        l->setAlignment(Qt::AlignHCenter);
        l->setWordWrap(true);
        l->setMaximumWidth(520);
        // Centred by stretches, not by alignment: an aligned wrapped label keeps its one-line height.
        auto* row = new QHBoxLayout;
        row->addStretch(1);
        row->addWidget(l, 100);
        row->addStretch(1);
        column->addLayout(row);
    }
    if (action) {
        action->setParent(box);
        column->addSpacing(6);
        column->addWidget(action, 0, Qt::AlignHCenter);
    }
    return box;
}

}  // namespace

RecordsPage::RecordsPage(HistoryStore* history, std::function<void()> openSettings, QWidget* parent)
    : QWidget(parent), history_(history), openSettings_(std::move(openSettings)) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    scroller_ = new QScrollArea(this);
    scroller_->setWidgetResizable(true);
    scroller_->setFrameShape(QFrame::NoFrame);
    scroller_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ThinScrollBar::install(scroller_);
    outer->addWidget(scroller_);

    auto* content = new QWidget;
    content->setAutoFillBackground(false);
    auto* stack = new QVBoxLayout(content);
    stack->setContentsMargins(32, 24, 32, 24);
    stack->setSpacing(20);
    stack->addWidget(makeHeader());

    auto* recover = new QPushButton(L("恢复未完成结果"), content);
    recover->setFlat(true);
    recover->setCursor(Qt::PointingHandCursor);
    recover->setFont(Typo::small());
    recover->setStyleSheet(QStringLiteral("QPushButton { border: none; padding: 0; text-align: left; }"));
    Ink::set(recover, Palette::mode::accentText());
    connect(recover, &QPushButton::clicked, this, [this] { RecoverySheet::open(std::nullopt, this); });
    stack->addWidget(recover, 0, Qt::AlignLeading);

    auto* progress = new QProgressBar(content);
    progress->setRange(0, 0);
    progress->setTextVisible(false);
    progress->setMaximumWidth(160);
    loading_ = new QWidget(content);
    auto* loadingRow = new QHBoxLayout(loading_);
    loadingRow->setContentsMargins(0, 0, 0, 0);
    loadingRow->addWidget(progress);
    progress->setAccessibleName(L("正在读取记录"));
    stack->addWidget(loading_);
    stack->addWidget(empty_ = makeEmpty());
    stack->addWidget(noResults_ = makeNoResults());
    column_ = new LazyColumn(content);
    stack->addWidget(column_);
    stack->addStretch(1);
    scroller_->setWidget(content);

    connect(scroller_->verticalScrollBar(), &QScrollBar::valueChanged, this, &RecordsPage::followScroll);
    scroller_->viewport()->installEventFilter(this);
    column_->installEventFilter(this);
    connect(search_, &SearchField::textChanged, this, [this](const QString& text) {
        query_ = text;
        refresh();
    });
    if (history_) {
        connect(history_, &HistoryStore::recordsChanged, this, &RecordsPage::refresh);
        connect(history_, &HistoryStore::loadedChanged, this, &RecordsPage::refresh);
    }
    // The empty state follows the chosen trigger keys.
    connect(&Prefs::store(), &PrefStore::changed, this, [this](const QString& key) {
        if (key == Prefs::Key::pointKeys || key == Prefs::Key::customKey) fillEmpty();
    });
    refresh();
}

QWidget* RecordsPage::makeHeader() {
    auto* header = new QWidget(this);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    title_ = label(L("记录"), Typo::page(), header);
    QFont titleFont = title_->font();
    titleFont.setLetterSpacing(QFont::AbsoluteSpacing, -0.4);
    title_->setFont(titleFont);
    note_ = label(QString(), Typo::mono(), header);
    row->addWidget(title_, 0, Qt::AlignBaseline);
    row->addWidget(note_, 0, Qt::AlignBaseline);
    row->addStretch(1);
    search_ = new SearchField(L("搜索说过的话"), header);
    row->addWidget(search_, 0, Qt::AlignVCenter);
    return header;
}

QWidget* RecordsPage::makeEmpty() {
    emptyText_ = label(QString(), Typo::body(), nullptr);
    emptyAction_ = new QPushButton(L("打开设置"));
    connect(emptyAction_, &QPushButton::clicked, this, [this] {
        if (openSettings_) openSettings_();
    });
    auto* title = label(L("还没有记录"), Typo::page(), nullptr);
    title->setObjectName(QStringLiteral("title"));
    return unavailable(Emblem::waveform, title, emptyText_, emptyAction_, this);
}

QWidget* RecordsPage::makeNoResults() {
    noResultsTitle_ = label(QString(), Typo::page(), nullptr);
    noResultsTitle_->setObjectName(QStringLiteral("title"));
    auto* hint = label(L("换个词再搜一次。"), Typo::body(), nullptr);
    return unavailable(Emblem::glass, noResultsTitle_, hint, nullptr, this);
}

QString RecordsPage::stats(const QList<PointRecord>& records) {
    const HistoryStats s(records);
    QStringList parts{L("%ld 条记录", s.total)};
    if (s.medianTextSeconds) parts << L("中位 %.1f 秒", *s.medianTextSeconds);
    parts << L("%ld 字", s.characters);
    return parts.join(QStringLiteral("  ·  "));
}

QString RecordsPage::note() const { return note_->text(); }

void RecordsPage::refresh() {
    const bool loaded = history_ && history_->loaded();
    note_->setText(loaded ? stats(history_->records()) : QString());
    const auto days = loaded ? history_->days(query_) : QList<HistoryStore::Day>();
    if (!loaded) state_ = State::loading;
    else if (history_->records().isEmpty()) state_ = State::empty;
    else if (days.isEmpty()) state_ = State::noResults;
    else state_ = State::list;

    loading_->setVisible(state_ == State::loading);
    empty_->setVisible(state_ == State::empty);
    noResults_->setVisible(state_ == State::noResults);
    column_->setVisible(state_ == State::list);
    if (state_ == State::empty) fillEmpty();
    if (state_ == State::noResults) noResultsTitle_->setText(L("没有找到“%@”", query_.trimmed()));
    showList(state_ == State::list ? days : QList<HistoryStore::Day>());
    for (QWidget* w : {static_cast<QWidget*>(title_), static_cast<QWidget*>(noResultsTitle_)}) Ink::set(w, Palette::mode::ink());
    Ink::set(note_, Palette::mode::ink2());
    Ink::set(emptyText_, Palette::mode::ink2());
}

void RecordsPage::showList(const QList<HistoryStore::Day>& days) {
    QList<LazyColumn::Item> items;
    for (const HistoryStore::Day& day : days)
        items << DaySection(day.day, day.records, query_).items(items.isEmpty() ? 0 : sectionGap);
    column_->setItems(std::move(items));
    followScroll();
}

void RecordsPage::fillEmpty() {
    const QString keys = RecordPorts::shared().triggerKeys();
    emptyText_->setText(keys.isEmpty()
                            ? L("「圈来讲」现在关着，到设置里选一个触发键就能用。")
                            : L("按住 %@，一边圈出要改的地方，一边说怎么改。松手生成带编号的截图和整理好的文字；若未自动贴入，点回支持图文的 AI 输入框，按 Ctrl+V 一起贴入，确认后再发送。",
                                keys));
    emptyAction_->setVisible(keys.isEmpty());
}

void RecordsPage::followScroll() {
    QWidget* viewport = scroller_->viewport();
    const QPoint topLeft = column_->mapFrom(viewport, QPoint(0, 0));
    column_->setVisibleRect(QRect(topLeft, viewport->size()));
}

void RecordsPage::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Colours are resolved when the rows are made: make them again for the other appearance.
    if (event->type() == QEvent::PaletteChange) refresh();
}

bool RecordsPage::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    if ((watched == scroller_->viewport() && type == QEvent::Resize) || (watched == column_ && type == QEvent::Move))
        followScroll();
    return QWidget::eventFilter(watched, event);
}
