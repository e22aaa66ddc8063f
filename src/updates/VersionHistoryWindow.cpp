/*
 * Builds the release history window on first use and brings the same one up afterwards. show()
 * makes the frame and fills it with makeView(), which lays out a heading, the running version and
 * one block from release() for each note, all inside a scroll area. The shared object holds only a
 * guarded pointer to the window, and the texts are read when the view is built, not on later
 * openings.
 */
#include "updates/VersionHistoryWindow.h"

#include "base/L.h"
#include "base/Palette.h"
#include "base/Typo.h"
#include "updates/BundleInfo.h"
#include "updates/ReleaseNote.h"
#include "ui/CloseKeys.h"
#include "ui/ScreenFit.h"
#include "ui/ThinScrollBar.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
// Heading parts pass wrap = false so that they keep their width on one line; note lines wrap to
// the column.
QLabel* text(const QString& s, QFont font, const QColor& color, bool wrap = true) {
    auto* label = new QLabel(s);
    label->setFont(font);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(wrap);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, color);
    label->setPalette(p);
    return label;
}

QWidget* release(const ReleaseNote& note, const QString& running) {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto* heading = new QHBoxLayout;
    heading->setSpacing(8);
    QFont semibold = Typo::body();
    semibold.setWeight(QFont::DemiBold);
    heading->addWidget(text(note.version, semibold, Palette::ink(), false), 0, Qt::AlignBaseline);
    heading->addWidget(text(note.date, Typo::small(), Palette::ink2(), false), 0, Qt::AlignBaseline);
    // The match is on the exact string, unlike the feed's numeric comparison: a note for "1.2" is
    // not marked when "1.2.0" is running.
    if (note.version == running) heading->addWidget(text(L("当前"), Typo::small(), Palette::accentText(), false), 0, Qt::AlignBaseline);
    heading->addStretch();
    column->addLayout(heading);
    for (const QString& line : note.lines()) {
        auto* row = new QHBoxLayout;
        row->setSpacing(6);
        QLabel* bullet = text(QStringLiteral("•"), Typo::body(), Palette::ink2(), false);
        bullet->setAccessibleName(QString());
        row->addWidget(bullet, 0, Qt::AlignTop);
        row->addWidget(text(line, Typo::body(), Palette::ink()), 1);
        column->addLayout(row);
    }
    return box;
}

// The line is a one-pixel widget filled with its Window colour, so the palette decides its look
// and not the style's frame drawing.
QFrame* divider() {
    auto* line = new QFrame;
    line->setFixedHeight(1);
    line->setAutoFillBackground(true);
    QPalette p = line->palette();
    p.setColor(QPalette::Window, Palette::line());
    line->setPalette(p);
    return line;
}
}  // namespace

// Constructed on the first call, and no widget is made until show().
VersionHistoryWindow& VersionHistoryWindow::shared() {
    static VersionHistoryWindow w;
    return w;
}

// Returns a scroll area without a parent: the caller must take ownership, as show() does by adding
// it to a layout. The content belongs to the scroll area from setWidget() on.
QWidget* VersionHistoryWindow::makeView() {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(32, 32, 32, 32);
    column->setSpacing(20);
    const BundleInfo& info = BundleInfo::main();
    column->addWidget(text(L("版本记录"), Typo::page(), Palette::ink()));
    // Version 1.4 with build 212 reads "1.4 (212)".
    column->addWidget(text(L("当前版本 %@", info.version + " (" + info.build + ")"), Typo::meta(), Palette::ink2()));
    for (const ReleaseNote& note : ReleaseNote::all()) {
        column->addWidget(release(note, info.version));
        column->addWidget(divider());
    }
    // Takes up spare height, so a short history stays at the top with its rows unstretched.
    column->addStretch();

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ThinScrollBar::install(scroll);
    scroll->setWidget(content);
    QPalette p = scroll->palette();
    p.setColor(QPalette::Window, Palette::sheet());
    scroll->setPalette(p);
    // The viewport and the content each get the sheet colour too, so the background is the same
    // beside, below and behind the notes.
    scroll->viewport()->setPalette(p);
    content->setPalette(p);
    content->setAutoFillBackground(true);
    return scroll;
}

void VersionHistoryWindow::show() {
    // The pointer clears itself if the window is ever destroyed, and the next call then builds a
    // new one.
    if (!window_) {
        window_ = new QWidget;
        window_->setWindowTitle(L("版本记录"));
        window_->resize(520, 560);
        window_->setMinimumSize(440, 480);
        CloseKeys::install(window_);
        QPalette p = window_->palette();
        p.setColor(QPalette::Window, Palette::sheet());
        window_->setPalette(p);
        auto* layout = new QVBoxLayout(window_);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(makeView());
    }
    ScreenFit::bringUp(window_);
}
