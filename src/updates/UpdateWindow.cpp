/*
 * Shows one offered release and reports the user's choice by signal; it downloads nothing and does
 * not close itself. The constructor builds the whole layout, present() brings it up, and whoever
 * listens to installChosen() feeds showProgress() as bytes arrive. A click and the Return key both
 * end in chooseInstall(), which locks the buttons so that the choice is made once.
 */
#include "updates/UpdateWindow.h"

#include "base/L.h"
#include "base/Palette.h"
#include "base/Typo.h"
#include "ui/ScreenFit.h"
#include "ui/ThinScrollBar.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
QLabel* text(const QString& s, const QFont& font, const QColor& color) {
    auto* label = new QLabel(s);
    label->setFont(font);
    // Release notes come from the feed, and a label's default format would render text that looks
    // like HTML as markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, color);
    label->setPalette(p);
    return label;
}

QWidget* notesList(const QStringList& lines) {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    for (const QString& line : lines) {
        auto* row = new QHBoxLayout;
        row->setSpacing(6);
        row->addWidget(text(QStringLiteral("•"), Typo::body(), Palette::ink2()), 0, Qt::AlignTop);
        row->addWidget(text(line, Typo::body(), Palette::ink()), 1);
        column->addLayout(row);
    }
    column->addStretch();
    return box;
}
}  // namespace

UpdateWindow::UpdateWindow(const FeedRelease& release, const QString& running, QWidget* parent) : QWidget(parent) {
    setWindowTitle(L("软件更新"));
    // Closing destroys the window, so a plain pointer kept elsewhere dangles afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(440, 320);
    resize(480, 380);
    QPalette p = palette();
    p.setColor(QPalette::Window, Palette::sheet());
    setPalette(p);
    setAutoFillBackground(true);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 20);
    column->setSpacing(10);
    column->addWidget(text(QStringLiteral("Vorn Tide ") + release.version, Typo::page(), Palette::ink()));
    column->addWidget(text(L("当前版本 %@", running), Typo::meta(), Palette::ink2()));

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    ThinScrollBar::install(scroll);
    scroll->setWidget(notesList(ReleaseNote::pick(release.notes, Lang::current())));
    // This has to follow setWidget(), which turns the widget's background filling on. With both
    // off, the window's sheet colour shows through behind the notes.
    scroll->viewport()->setAutoFillBackground(false);
    scroll->widget()->setAutoFillBackground(false);
    column->addWidget(scroll, 1);

    progress_ = new QProgressBar;
    progress_->setTextVisible(false);
    progress_->setMaximumHeight(6);
    progress_->hide();
    column->addWidget(progress_);

    history_ = new QPushButton(L("版本记录…"));
    later_ = new QPushButton(L("稍后"));
    // A push button with auto-default on clicks itself on Return, which would keep the key from
    // keyPressEvent() below.
    history_->setAutoDefault(false);
    later_->setAutoDefault(false);
    install_ = new QPushButton(L("安装并重启"));
    install_->setDefault(true);
    install_->setAutoDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(history_);
    buttons->addStretch();
    buttons->addWidget(later_);
    buttons->addWidget(install_);
    column->addLayout(buttons);

    connect(history_, &QPushButton::clicked, this, &UpdateWindow::historyChosen);
    connect(later_, &QPushButton::clicked, this, &UpdateWindow::laterChosen);
    connect(install_, &QPushButton::clicked, this, &UpdateWindow::chooseInstall);
}

void UpdateWindow::present() {
    ScreenFit::centre(this);
    show();
    raise();
    activateWindow();
    install_->setFocus();
}

// Scales the bytes to thousandths, so the bar's int range holds however large the archive is: 3
// MiB of 12 MiB gives 250. More bytes than announced stop at 1000, and an unknown total (0 or
// less) shows an empty bar.
void UpdateWindow::showProgress(qint64 received, qint64 total) {
    progress_->show();
    progress_->setRange(0, 1000);
    progress_->setValue(total > 0 ? int(std::min<qint64>(1000, received * 1000 / total)) : 0);
}

void UpdateWindow::keyPressEvent(QKeyEvent* event) {
    // Return chooses the default even when focus sits on another button.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && install_->isEnabled()) {
        chooseInstall();
        return;
    }
    // Once an install has begun, both buttons are disabled, so Return and Escape drop through to
    // the base class.
    if (event->key() == Qt::Key_Escape && later_->isEnabled()) {
        emit laterChosen();
        return;
    }
    QWidget::keyPressEvent(event);
}

// The buttons are disabled before the signal goes out, so neither a second click nor Return can
// emit it again. The history button stays usable during the download.
void UpdateWindow::chooseInstall() {
    install_->setEnabled(false);
    later_->setEnabled(false);
    showProgress(0, 1);
    emit installChosen();
}
