/*
 * Lays out one history record as a row of widgets and paints the hover frame, the dot and the time
 * line itself. The constructor calls makeContent(), which calls makeMeta(); widgets that need a
 * colour are registered with tint(), and retint() applies the colours at the end and again on a
 * palette change. The pointer's coming and going sets hovering_, which steers both the row's
 * painting and the event filter that hides the copy button. Copying goes out through RecordPorts,
 * with the image read from its file at that moment.
 */
#include "history/RecordRow.h"

#include "base/FigureLabel.h"
#include "base/L.h"
#include "base/Lang.h"
#include "base/Palette.h"
#include "base/Toast.h"
#include "base/Typo.h"
#include "history/MarkedText.h"
#include "history/RecordImage.h"
#include "history/RecordPorts.h"
#include "history/RecordThumb.h"
#include "history/RecoverySheet.h"
#include "history/SearchHighlightedText.h"
#include "history/SearchMatch.h"
#include "platform/FileManager.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Shared by the layout and paintEvent(), so that the painted dot stays in the gap the layout
// leaves for it.
constexpr int timeWidth = 56, statusWidth = 24, dotSide = 7, dotTop = 6;
constexpr int padX = 10, padY = 16, radius = 16;

// What the copy actions deliver: the pasted text with a figure label line still in it, unlike the
// text on display.
QString deliveredText(const PointRecord& r) { return r.pasted.trimmed(); }

QPushButton* textButton(const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(Typo::small());
    button->setStyleSheet(QStringLiteral("QPushButton { border: none; padding: 0; text-align: left; }"));
    button->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return button;
}

}  // namespace

RecordRow::RecordRow(const PointRecord& record, bool last, const QString& query, QWidget* parent)
    : QWidget(parent), record_(record), last_(last) {
    setAttribute(Qt::WA_Hover);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(padX, padY, padX, padY);
    row->setSpacing(0);

    auto* time = new QLabel(clock(record.date), this);
    time->setFont(Typo::mono());
    time->setFixedWidth(timeWidth);
    time->setContentsMargins(0, 2, 0, 0);
    time->setAlignment(Qt::AlignLeading | Qt::AlignTop);
    tint(time, Palette::mode::ink3());
    row->addWidget(time, 0, Qt::AlignTop);
    row->addSpacing(statusWidth);  // the dot and the time line are painted by the row
    row->addWidget(makeContent(query), 1);
    if (record.image) row->addWidget(new RecordThumb(*record.image, record.figure, this), 0, Qt::AlignTop);
    // tint() only records the widgets, so this has to follow the creation of all of them.
    retint();
}

QWidget* RecordRow::makeContent(const QString& query) {
    auto* content = new QWidget(this);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 24, 10);
    column->setSpacing(10);
    // A query of blanks alone becomes empty here and counts as no search.
    const QString q = query.trimmed();

    if (record_.creditOperationID) {
        auto* recover = textButton(L("恢复结果"), content);
        tint(recover, Palette::mode::accentText());
        const auto operation = record_.creditOperationID;
        connect(recover, &QPushButton::clicked, this, [this, operation] { RecoverySheet::open(operation, this); });
        column->addWidget(recover, 0, Qt::AlignLeading);
    }

    const QString shown = record_.shown();
    if (!shown.isEmpty()) {
        column->addWidget(new MarkedText(shown, q.isEmpty() ? std::optional<int>(6) : std::nullopt, q, content));
    } else {
        // shown() already falls back to the raw words, so this is reached only when those are
        // empty too.
        auto* none = new QLabel(L("没听出话"), content);
        none->setFont(Typo::body());
        tint(none, Palette::mode::ink2());
        column->addWidget(none);
    }

    // A search that only the raw words match still shows why the record was found.
    if (!q.isEmpty() && SearchMatch::ranges(shown, q).isEmpty() && !SearchMatch::ranges(record_.raw, q).isEmpty()) {
        // When shown() has fallen back to the raw words, both tests above look at the same text
        // and cannot both hold, so the raw words do not appear twice.
        auto* raw = new QWidget(content);
        auto* rawColumn = new QVBoxLayout(raw);
        rawColumn->setContentsMargins(0, 0, 0, 0);
        rawColumn->setSpacing(6);
        auto* caption = new QLabel(L("原话中的匹配"), raw);
        caption->setFont(Typo::small());
        tint(caption, Palette::mode::ink2());
        rawColumn->addWidget(caption);
        rawColumn->addWidget(new MarkedText(record_.raw, std::nullopt, q, raw));
        column->addWidget(raw);
    }
    column->addWidget(makeMeta(q));
    column->addStretch(1);  // a thumbnail taller than the text leaves its space below the meta line
    return content;
}

QWidget* RecordRow::makeMeta(const QString& query) {
    auto* meta = new QWidget(this);
    auto* line = new QHBoxLayout(meta);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(6);
    if (record_.app) {
        // Without an icon the name still appears, just with nothing before it.
        if (const auto icon = RecordPorts::shared().appIcon(*record_.app)) {
            auto* face = new QLabel(meta);
            face->setFixedSize(14, 14);
            // The device pixel ratio asks for enough pixels to keep the icon sharp on a scaled
            // screen.
            face->setPixmap(icon->pixmap(QSize(14, 14), devicePixelRatioF()));
            face->setScaledContents(true);
            face->setAccessibleName(QString());
            line->addWidget(face);
        }
        auto* app = new SearchHighlightedText(*record_.app, query, meta);
        app->setFont(Typo::small());
        tint(app, Palette::mode::ink2());
        line->addWidget(app);
    }
    if (record_.figure) {
        auto* figure = new SearchHighlightedText(FigureLabel::text(*record_.figure), query, meta);
        figure->setFont(Typo::small());
        tint(figure, Palette::mode::ink3());
        line->addWidget(figure);
    }
    // A missing, zero or negative time shows no latency at all.
    if (record_.textSeconds && *record_.textSeconds > 0) {
        auto* seconds = new QLabel(latency(*record_.textSeconds), meta);
        seconds->setFont(Typo::mono());
        const QString tip = QStringLiteral("%.1f 秒出字");
        seconds->setToolTip(TextFormat::localized(Lang::current().templateFor(tip), tip, {*record_.textSeconds}, QLocale::c()));
        tint(seconds, Palette::mode::ink3());
        line->addWidget(seconds);
    }
    line->addStretch(1);
    line->addSpacing(8);

    // setHovering() and eventFilter() rely on this pointer, which is set once while the row is
    // being constructed.
    copy_ = new QPushButton(L("复制"), meta);
    copy_->setFont(Typo::small());
    copy_->setToolTip(record_.image ? L("复制图和字，到输入框按 Ctrl+V 先图后字一起贴") : L("复制这段字"));
    connect(copy_, &QPushButton::clicked, this, &RecordRow::copyBoth);
    // Invisible away from the pointer, yet laid out and on the accessibility bus: only its painting stops.
    copy_->installEventFilter(this);
    line->addWidget(copy_);
    return meta;
}

void RecordRow::setJoinedAbove(bool on) {
    joinedAbove_ = on;
    update();
}

QString RecordRow::clock(const QDateTime& at) { return QLocale::system().toString(at.time(), QStringLiteral("HH:mm")); }

// QString::asprintf() does not follow the system locale, which is what keeps the decimal point.
// 2.34 gives "2.3s".
QString RecordRow::latency(double seconds) { return QString::asprintf("%.1fs", seconds); }

// An image that is gone or does not decode leaves png empty; the text is then copied alone, and
// the toast goes by png, not by the record, so it does not promise a picture. Without an active
// window the clipboard is still filled and only the toast is dropped.
void RecordRow::copyBoth() {
    const auto png = record_.image ? RecordImage::png(*record_.image) : std::nullopt;
    RecordPorts::shared().hold(png, deliveredText(record_));
    QWidget* key = QApplication::activeWindow();
    if (!key || !key->screen()) return;
    Toast::shared().show(png ? L("已复制，到输入框按 Ctrl+V，图和字一起贴") : L("已复制"), key->screen());
}

void RecordRow::copyText() { RecordPorts::shared().hold(std::nullopt, deliveredText(record_)); }

void RecordRow::reveal() {
    if (!record_.image) return;
    // The menu entry depends only on the record having a path; whether the file is still in place
    // is decided here, and if not, nothing happens.
    if (const auto path = RecordImage::inside(*record_.image)) FileManager::shared().reveal(*path);
}

QMenu* RecordRow::makeMenu(QWidget* parent) {
    auto* menu = new QMenu(parent);
    QAction* both = menu->addAction(L("复制图和字"), this, &RecordRow::copyBoth);
    // Without an image this entry stays but is disabled, while the one that reveals the file is
    // left out.
    both->setEnabled(record_.image.has_value());
    menu->addAction(L("只复制字"), this, &RecordRow::copyText);
    if (record_.image) menu->addAction(L("在文件管理器中显示图"), this, &RecordRow::reveal);
    return menu;
}

void RecordRow::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = makeMenu(this);
    // popup() returns at once, so the menu cannot be deleted here and has to delete itself when it
    // closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void RecordRow::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    setHovering(true);
}

void RecordRow::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    setHovering(false);
}

void RecordRow::setHovering(bool on) {
    if (hovering_ == on) return;
    hovering_ = on;
    // The button's paint events are filtered by hovering_, so it needs a repaint of its own to
    // appear or vanish with the change.
    copy_->update();
    update();
}

void RecordRow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (hovering_) {
        QPainterPath shape;
        // Insetting by half a pixel centres the 1-pixel outline on the pixel grid and keeps it
        // inside the widget.
        shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
        p.fillPath(shape, Palette::well());
        p.strokePath(shape, QPen(Palette::line(), 1));
    }
    // The centre is 10 + 56 + 24 / 2 = 78 and the dot's top is 16 + 6 = 22, so the dot covers 74.5
    // to 81.5 across and 22 to 29 down. The line below starts at 22 + 7 + 4 = 33 and runs to the
    // bottom edge; the line above runs from 0 to 22.
    const qreal centre = padX + timeWidth + statusWidth / 2.0;
    const qreal dotY = padY + dotTop;
    p.setPen(Qt::NoPen);
    // An accent-coloured dot marks a record that has an image.
    p.setBrush(record_.image ? Palette::accent() : Palette::ink3());
    p.drawEllipse(QRectF(centre - dotSide / 2.0, dotY, dotSide, dotSide));
    // The time line runs from under this dot to the next row's dot.
    const QRectF below(centre - 0.5, dotY + dotSide + 4, 1, height() - (dotY + dotSide + 4));
    const QRectF above(centre - 0.5, 0, 1, dotY);
    p.setBrush(Palette::line());
    if (!last_) p.drawRect(below);
    if (joinedAbove_) p.drawRect(above);
}

bool RecordRow::eventFilter(QObject* watched, QEvent* event) {
    // Returning true swallows the paint event. Other events pass, so the unseen button still takes
    // clicks and keyboard focus.
    if (watched == copy_ && event->type() == QEvent::Paint && !hovering_) return true;
    return QWidget::eventFilter(watched, event);
}

// Stores the address of role, not a copy, so the colour must outlive the row. The widget is held
// in a QPointer, which turns null if it is deleted first.
void RecordRow::tint(QWidget* widget, const ModeColor& role) { tints_.emplace_back(widget, &role); }

void RecordRow::retint() {
    for (auto& [widget, role] : tints_) {
        if (!widget) continue;
        QPalette p = widget->palette();
        // Labels draw their text with WindowText and buttons with ButtonText; setting both lets
        // one list serve the two kinds.
        p.setColor(QPalette::WindowText, role->resolve());
        p.setColor(QPalette::ButtonText, role->resolve());
        widget->setPalette(p);
    }
}

void RecordRow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // retint() sets palettes on child widgets only, not on the row, so it does not set off this
    // event again.
    if (event->type() == QEvent::PaletteChange) retint();
}
