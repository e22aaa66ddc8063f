/*
 * Builds a list of cards from the journal's open operations and lets a finished result be copied
 * out. The first showing or the refresh button starts load(), which resumes the operations one
 * after another and puts the rows in place together; setRows() and setBusy() both redraw through
 * rebuild(). A copy runs through copyResult(): history write on a worker thread, journal mark,
 * then clipboard. Both coroutines compare the stored token with the view's own before they start
 * and again after a wait, and check that the view still exists before touching it.
 */
#include "delivery/CreditRecoveryView.h"

#include "base/Fmt.h"
#include "base/L.h"
#include "base/Palette.h"
#include "base/PointLog.h"
#include "base/Typo.h"
#include "delivery/CreditDeliveryRecovery.h"
#include "platform/WorkerPool.h"
#include "ui/BusyIndicator.h"
#include "ui/ThinScrollBar.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QThreadPool>
#include <QVBoxLayout>
#include <QtConcurrent>
#include <qcoro/qcorofuture.h>

#include <memory>

namespace {
QString accountChanged() { return L("账户已变更，请重新打开结果恢复。"); }
QString loadFailed() { return L("暂时无法恢复结果，请稍后重试。"); }
QString copyFailed() { return L("结果已保存，请从记录中恢复。"); }

// Plain text format, so a recovered result that holds HTML tags appears as written instead of
// being rendered.
QLabel* label(const QString& text, const QFont& font, const QColor& colour, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    l->setFont(font);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, colour);
    l->setPalette(p);
    return l;
}

QPushButton* button(const QString& text, bool primary, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setCursor(Qt::PointingHandCursor);
    const QColor back = primary ? Palette::accent() : Palette::well();
    const QColor ink = primary ? Palette::onAccent() : Palette::ink();
    b->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 6px; padding: 5px 14px; }")
                         .arg(back.name(QColor::HexArgb), ink.name(QColor::HexArgb)));
    return b;
}

// One thread, so history writes run one at a time in the order they were queued, even when several
// cards are copied quickly. Made on first use and not deleted here.
QThreadPool& historyPool() {
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool;
        p->setMaxThreadCount(1);
        return WorkerPool::track(p);
    }();
    return *pool;
}

// Counted in UTF-16 units, not words.
constexpr int firstWords = 24;

// When the capture last wrote its journal entry, read before the sheet resumes it (a resume may write
// the entry again): the entry is replaced whole at each step of the capture, so this is its last step.
QDateTime lastStep(const QString& folder, const QUuid& id) {
    // A missing file gives an invalid time, which title() leaves out and shownTime() skips, so the
    // next load reads the file again.
    return QFileInfo(folder + QLatin1Char('/') + lowerUuid(id) + QStringLiteral(".json")).lastModified();
}

bool pasteBegun(CreditDeliveryJournal& journal, const QUuid& id) {
    try {
        const std::optional<CreditDeliveryJournal::Entry> e = journal.entry(id);
        // An absent entry counts as not begun, and so does any paste state other than started.
        return e && e->paste == CreditDeliveryJournal::PasteState::started;
    } catch (const std::exception&) {
        return false;  // the resume that follows meets the same trouble and says so
    }
}

// One resume, its failure caught here so the other rows still load.
QCoro::Task<CreditRecoveryView::Row> resumeRow(std::shared_ptr<CreditDeliveryRecovery> recovery, QUuid id) {
    CreditRecoveryView::Row row;
    row.id = id;
    try {
        const CreditDeliveryRecovery::Resume r = co_await recovery->resume(id);
        row.result = r.result;
        // A row with neither a result nor this flag is shown as still in progress.
        row.failed = r.outcome == CreditDeliveryRecovery::Outcome::failed;
    } catch (const std::exception& e) {
        PointLog::write(QStringLiteral("恢复结果: %1 没取到 (%2)").arg(lowerUuid(id), QString::fromUtf8(e.what())));
        // The row is still returned, without a result; load() lifts this text to the line under
        // the list.
        row.problem = loadFailed();
    }
    co_return row;
}
}

CreditRecoveryView::CreditRecoveryView(CreditRuntimeContext context, std::optional<QUuid> operation, Ports ports, QWidget* parent)
    : QWidget(parent), context_(std::move(context)), operation_(operation), ports_(std::move(ports)) {
    resize(960, 600);
    setMinimumSize(960, 600);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Palette::canvas());
    setPalette(pal);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(32, 32, 32, 32);
    column->setSpacing(10);

    auto* title = new QHBoxLayout;
    title->addWidget(label(L("恢复结果"), Typo::page(), Palette::ink(), this));
    title->addStretch(1);
    auto* done = button(L("完成"), false, this);
    connect(done, &QPushButton::clicked, this, [this] { window()->close(); });
    title->addWidget(done);
    column->addLayout(title);
    column->addWidget(label(L("恢复原有结果，不会重新识别。"), Typo::small(), Palette::ink2(), this));

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    ThinScrollBar::install(scroll);
    auto* inner = new QWidget(scroll);
    inner->setAutoFillBackground(false);
    list_ = new QVBoxLayout(inner);
    list_->setContentsMargins(0, 0, 0, 0);
    list_->setSpacing(10);
    // The trailing stretch keeps the cards at the top and must stay the last item: rebuild()
    // counts on it.
    list_->addStretch(1);
    scroll->setWidget(inner);
    scroll->viewport()->setAutoFillBackground(false);
    column->addWidget(scroll, 1);

    problemLine_ = label(QString(), Typo::small(), Palette::bad(), this);
    problemLine_->hide();
    column->addWidget(problemLine_);

    auto* bottom = new QHBoxLayout;
    spinner_ = new BusyIndicator(this);
    spinner_->hide();
    bottom->addWidget(spinner_);
    bottom->addStretch(1);
    refresh_ = new QPushButton(L("刷新"), this);
    connect(refresh_, &QPushButton::clicked, this, [this] { load(); });
    bottom->addWidget(refresh_);
    column->addLayout(bottom);
    // Needs list_ in place. busy_ is still false, so the sheet holds the empty note until the
    // first load.
    rebuild();
}

void CreditRecoveryView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Showing the sheet again after a hide does not reload it; the refresh button does.
    if (loadedOnce_) return;
    loadedOnce_ = true;
    load();
}

// No stored token counts as a mismatch too. While this is false, load() and copyResult() refuse to
// start.
bool CreditRecoveryView::tokenMatches() const {
    const std::optional<QString> token = ports_.storedToken();
    return token && *token == context_.token;
}

// The outer optional of email_ means "nothing reported yet", the inner one "no address". The first
// report is only the baseline, even an empty one: after none, none, then an address, the second
// call returns early and the third clears the rows.
void CreditRecoveryView::profileChanged(const std::optional<QString>& email) {
    if (!email_) {
        email_ = email;
        return;
    }
    if (*email_ == email) return;
    email_ = email;
    setRows({});
    setProblem(accountChanged());
}

void CreditRecoveryView::setBusy(bool on) {
    busy_ = on;
    spinner_->setVisible(on);
    spinner_->setRunning(on);
    refresh_->setEnabled(!on);
    // The empty note depends on busy_: it goes away while a load runs and may come back after it.
    rebuild();
}

void CreditRecoveryView::setProblem(std::optional<QString> problem) {
    problem_ = std::move(problem);
    problemLine_->setText(problem_.value_or(QString()));
    problemLine_->setVisible(problem_.has_value());
}

void CreditRecoveryView::setRows(QList<Row> rows) {
    rows_ = std::move(rows);
    rebuild();
}

void CreditRecoveryView::rebuild() {
    // Stops at one item, the stretch. Widgets go through deleteLater(), so one whose signal is
    // still being handled outlives the handler; the layout item belongs to the caller after
    // takeAt().
    while (list_->count() > 1) {
        QLayoutItem* item = list_->takeAt(0);
        if (item->widget()) item->widget()->deleteLater();
        delete item;
    }
    int at = 0;
    // Cards go in before the stretch: two rows land at 0 and 1, and the stretch moves to 2.
    for (const Row& row : rows_) list_->insertWidget(at++, card(row));
    if (rows_.isEmpty() && !busy_)
        list_->insertWidget(at, label(L("暂无待恢复结果"), Typo::body(), Palette::ink2(), list_->parentWidget()));
}

QString CreditRecoveryView::pasteBegunNote() { return L("这条结果可能已经贴进输入框了：复制前先看一眼，免得贴两遍。"); }

QString CreditRecoveryView::title(const Row& row) {
    QStringList parts;
    if (row.when.isValid()) parts << Fmt::stamp(row.when);
    if (row.result) {
        const QString text = row.result->text.simplified();
        // A text of 30 units keeps its first 24 and gets an ellipsis; one of exactly 24 stays
        // whole. simplified() has already folded line breaks into spaces, so the heading is a
        // single line.
        parts << (text.size() > firstWords ? text.left(firstWords).trimmed() + QStringLiteral("…") : text);
    }
    // An empty text would leave a separator with nothing behind it. If no part remains, the first
    // 8 characters of the id name the card.
    parts.removeAll(QString());
    return parts.isEmpty() ? lowerUuid(row.id).left(8) : parts.join(QStringLiteral(" · "));
}

// The capture's name and, for a result, the copy button on one line; the text or the state below.
QWidget* CreditRecoveryView::card(const Row& row) {
    auto* card = new QFrame(list_->parentWidget());
    card->setObjectName(QStringLiteral("card"));
    card->setStyleSheet(QStringLiteral("QFrame#card { background: %1; border: 1px solid %2; border-radius: 10px; }")
                            .arg(Palette::surface().name(QColor::HexArgb), Palette::line().name(QColor::HexArgb)));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(8);
    auto* top = new QHBoxLayout;
    top->setSpacing(12);
    QFont heading = Typo::meta();
    heading.setWeight(QFont::DemiBold);
    QLabel* name = label(title(row), heading, Palette::ink(), card);
    name->setWordWrap(false);
    // The ignored width keeps a long heading from widening the card and pushing the copy button
    // out of sight.
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    top->addWidget(name, 1);
    if (row.result) {
        auto* copyButton = button(L("复制"), true, card);
        // The row is captured by value, since rows_ may be replaced while the card still exists.
        connect(copyButton, &QPushButton::clicked, this, [this, row] { copy(row); });
        top->addWidget(copyButton);
    }
    column->addLayout(top);
    if (!row.result) {
        column->addWidget(label(row.failed ? L("本次处理未成功。") : L("结果仍在处理中，可稍后刷新。"), Typo::body(),
                                Palette::ink2(), card));
        return card;
    }
    if (row.pasteBegun) column->addWidget(label(pasteBegunNote(), Typo::small(), Palette::warn(), card));
    QLabel* text = label(row.result->text, Typo::body(), Palette::ink(), card);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(text);
    return card;
}

QCoro::Task<> CreditRecoveryView::load() {
    if (busy_ || !tokenMatches()) {
        setRows({});
        setProblem(accountChanged());
        co_return;
    }
    setBusy(true);
    setProblem(std::nullopt);
    // The view can be destroyed during a wait below; from then on only locals may be used.
    QPointer<CreditRecoveryView> self(this);
    const CreditRuntimeContext context = context_;
    std::optional<QString> problem;
    QList<Row> rows;
    bool ended = false;
    try {
        auto journal = std::make_shared<CreditDeliveryJournal>(context.journalRoot, context.accountID);
        QList<QUuid> ids;
        // With a single operation set, one absent from the journal gives an empty list, not an
        // error.
        if (!operation_) ids = journal->recoverableOperations();
        else if (journal->contains(*operation_)) ids << *operation_;
        auto recovery = std::make_shared<CreditDeliveryRecovery>(CreditDeliveryClient(context.baseURL, context.token), journal);
        for (const QUuid& id : ids) {
            const QDateTime when = shownTime(id).value_or(lastStep(journal->folder(), id));
            // Read before the resume, like the time: afterwards the entry may no longer hold the
            // state it was left in.
            const bool begun = pasteBegun(*journal, id);
            Row row = co_await resumeRow(recovery, id);
            if (!self) co_return;
            if (!tokenMatches()) {
                // The rows gathered so far are dropped, as setRows() is skipped below.
                ended = true;
                break;
            }
            // One line serves all rows, so the last failure is the one shown; its row is still
            // listed.
            if (!row.problem.isEmpty()) problem = row.problem;
            row.when = when;
            row.pasteBegun = begun;
            rows << row;
        }
    } catch (const std::exception& e) {
        PointLog::write(QStringLiteral("恢复结果: 日志打不开 (%1)").arg(QString::fromUtf8(e.what())));
        ended = true;
    }
    if (!self) co_return;
    // A load that broke off leaves the earlier rows in place and only sets the message.
    if (ended) problem = loadFailed();
    else setRows(rows);
    setProblem(problem);
    // After setRows(), so the redraw sees the final rows, and before loaded(), so a listener finds
    // busy() false.
    setBusy(false);
    emit loaded();
}

// A row keeps the time it was first shown with: a load's resume may write its entry again.
std::optional<QDateTime> CreditRecoveryView::shownTime(const QUuid& id) const {
    for (const Row& row : rows_)
        if (row.id == id && row.when.isValid()) return row.when;
    return std::nullopt;
}

void CreditRecoveryView::copy(const Row& row) { copyResult(row); }

// Takes the row by value because the caller's may be gone once the coroutine is suspended.
QCoro::Task<> CreditRecoveryView::copyResult(Row row) {
    if (!tokenMatches() || !row.result) {
        setProblem(accountChanged());
        co_return;
    }
    QPointer<CreditRecoveryView> self(this);
    const CreditRuntimeContext context = context_;
    std::shared_ptr<CreditDeliveryJournal> journal;
    try {
        // Opened before anything is written, so a journal that cannot be opened stops the copy
        // with the history untouched.
        journal = std::make_shared<CreditDeliveryJournal>(context.journalRoot, context.accountID);
    } catch (...) {
        setProblem(copyFailed());
        co_return;
    }
    // Copies for the worker thread, which may still be running after the view is gone.
    const auto write = ports_.writeHistory;
    const CreditDeliveryResult result = *row.result;
    // The future first: GCC 12 destroys a capturing lambda handed to QtConcurrent::run inside a
    // co_await expression twice, and these captures own heap data.
    QFuture<bool> writing = QtConcurrent::run(&historyPool(), [write, result] { return write(result); });
    const bool written = co_await writing;
    if (!self) co_return;
    // The account may have changed during the write; then the journal entry stays unmarked and the
    // clipboard is left alone.
    bool delivered = written && tokenMatches();
    if (delivered) {
        try {
            // If this throws, the history already has the result, but the clipboard stays
            // untouched and another copy starts again from the history write.
            journal->completeManualDelivery(row.id);
        } catch (...) {
            delivered = false;
        }
    }
    if (!delivered) {
        setProblem(copyFailed());
        co_return;
    }
    ports_.copyText(result.text);
    emit copied();
}
