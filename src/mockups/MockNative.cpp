/*
 * Lays the captures out like a desktop list application: a fixed sidebar, and to its right a
 * toolbar over one scrolling list. The constructor builds all of it in one pass; listRow() makes a
 * row per record, and insetRule() follows each one with a divider. The widgets are created without
 * a parent and adopted by the layout or scroll area they are added to, so nothing is deleted by
 * hand. SideRow paints its own selection.
 */
#include "mockups/MockNative.h"

#include "app/AppIcons.h"
#include "base/Lang.h"
#include "base/Palette.h"
#include "base/Typo.h"
#include "history/MarkedText.h"
#include "mockups/MockPaint.h"
#include "mockups/MockParts.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

using namespace MockParts;

// A source-list row: symbol and title, on the accent when selected.
class SideRow : public QWidget {
public:
    // The ink is chosen here, for symbol and title alike, while the accent behind them is drawn in
    // paintEvent(). Both follow `selected`, so a row that could change its selection would also
    // need its children coloured again.
    SideRow(const QString& title, const QString& symbolName, bool selected) : selected_(selected) {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(8, 6, 8, 6);
        row->setSpacing(6);
        const QColor ink = selected ? Palette::pillInk() : Palette::ink();
        row->addWidget(symbol(symbolName, 16, ink));
        row->addWidget(text(title, Typo::body(), ink));
        row->addStretch(1);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        // An unselected row draws nothing, and the sidebar's gray shows through.
        if (!selected_) return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        MockPaint::fill(p, MockPaint::rounded(QRectF(rect()), 8), Palette::accent());
    }

private:
    bool selected_;
};

QWidget* sidebar() {
    auto* side = new QWidget;
    fillBehind(side, Palette::sidebarGray());
    side->setFixedWidth(200);
    auto* column = new QVBoxLayout(side);
    column->setContentsMargins(8, 40, 8, 8);
    column->setSpacing(2);
    QFont bold = Typo::small();
    bold.setWeight(QFont::Bold);
    auto* name = text(QStringLiteral("Vorn Tide"), bold, Palette::ink2());
    // The 8-point side margins line the name up with the symbols of the rows below, which have the
    // same inset.
    name->setContentsMargins(8, 0, 8, 4);
    column->addWidget(name);
    column->addWidget(new SideRow(QStringLiteral("记录"), QStringLiteral("text.bubble"), true));
    column->addWidget(new SideRow(QStringLiteral("截图"), QStringLiteral("photo.on.rectangle"), false));
    column->addWidget(new SideRow(QStringLiteral("词本"), QStringLiteral("character.book.closed"), false));
    // The stretch takes the spare height, which sets the settings row apart at the bottom.
    column->addStretch(1);
    column->addWidget(new SideRow(QStringLiteral("设置"), QStringLiteral("gearshape"), false));
    return side;
}

QWidget* toolbar(qsizetype count) {
    auto* bar = new QWidget;
    bar->setFixedHeight(60);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(20, 8, 20, 0);
    row->setSpacing(12);
    row->addWidget(text(QStringLiteral("记录"), title2(), Palette::ink()));
    row->addWidget(text(QString::number(count) + QStringLiteral(" 次"), Typo::meta(), Palette::ink2()));
    row->addStretch(1);
    row->addWidget(segmented({QStringLiteral("全部"), QStringLiteral("带图"), QStringLiteral("只有话")}, 0, 240));
    row->addWidget(search(QStringLiteral("搜索")), 0, Qt::AlignVCenter);
    return bar;
}

QWidget* listRow(const PointRecord& r) {
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(20, 16, 20, 16);
    row->setSpacing(20);
    // With a picture the text starts at 20 + 200 + 20 = 240 points; without one no space is
    // reserved, so it starts at 20 and has more width.
    if (r.image) row->addWidget(image(r.image, QSizeF(200, 125), 8), 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->setSpacing(8);
    auto* meta = new QHBoxLayout;
    meta->setSpacing(6);
    const QString app = r.app.value_or(QString());
    // A missing app and an app without an icon both leave out the icon view; the name label is
    // added in either case, empty when there is no app.
    if (r.app) {
        if (auto icon = AppIcons::icon(app)) {
            auto* view = new QLabel;
            view->setPixmap(icon->pixmap(14, 14));
            view->setFixedSize(14, 14);
            meta->addWidget(view);
        }
    }
    QFont bold = Typo::meta();
    bold.setWeight(QFont::Bold);
    meta->addWidget(text(app, bold, Palette::ink()));
    meta->addWidget(text(clock(r.date, Lang::current().locale()), Typo::meta(), Palette::ink2()));
    meta->addStretch(1);
    meta->addWidget(symbol(QStringLiteral("doc.on.doc"), 14, Palette::ink2()));
    column->addLayout(meta);
    column->addWidget(new MarkedText(r.shown()));
    row->addLayout(column, 1);
    return box;
}

// Indented by 20 like the row contents, but running on to the right edge.
QWidget* insetRule() {
    auto* holder = new QWidget;
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(20, 0, 0, 0);
    row->addWidget(rule(Qt::Horizontal));
    return holder;
}

}  // namespace

MockNative::MockNative(const QList<PointRecord>& records, QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(sidebar());
    row->addWidget(rule(Qt::Vertical));

    auto* main = new QWidget;
    fillBehind(main, Palette::sheet());
    auto* column = new QVBoxLayout(main);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(toolbar(records.size()));
    column->addWidget(rule(Qt::Horizontal));

    auto* scroll = scrollArea();
    fillBehind(scroll->viewport(), Palette::sheet());
    auto* content = new QWidget;
    fillBehind(content, Palette::sheet());
    auto* list = new QVBoxLayout(content);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(0);
    QFont heading = Typo::label();
    heading.setWeight(QFont::Bold);
    auto* today = text(QStringLiteral("今天"), heading, Palette::ink2());
    today->setContentsMargins(20, 16, 20, 6);
    list->addWidget(today);
    for (const PointRecord& r : records) {
        list->addWidget(listRow(r));
        // A divider follows the last record too; an empty list leaves just the heading.
        list->addWidget(insetRule());
    }
    // Takes up the height a short list leaves over, so its rows stay together at the top and do
    // not spread.
    list->addStretch(1);
    // The layout of content has to be in place before setWidget(); from here on the scroll area
    // owns it.
    scroll->setWidget(content);
    column->addWidget(scroll, 1);
    row->addWidget(main, 1);
}
