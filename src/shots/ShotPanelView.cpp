/*
 * Lays out the panel's content: a header with a summary, a hint, the grid and a row of buttons.
 * The constructor builds the widgets once, and sync() then refills texts, enabled states and grid
 * height from the store and the preferences. Store signals and a change of the keep-days
 * preference lead to sync(), so a button handler just calls the store or a callback and leaves the
 * display alone. The grid listens to the store by itself.
 */
#include "shots/ShotPanelView.h"

#include "base/ByteSize.h"
#include "base/BrandScissors.h"
#include "base/L.h"
#include "base/Palette.h"
#include "base/Prefs.h"
#include "base/Typo.h"
#include "platform/FileManager.h"
#include "shots/ShotGrid.h"
#include "shots/ShotStore.h"
#include "ui/Ink.h"
#include "ui/ThinScrollBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
QLabel* text(const QFont& font, const ModeColor& role, QWidget* parent) {
    auto* l = new QLabel(parent);
    // Plain text, so that characters such as < in a label are shown and not read as markup.
    l->setTextFormat(Qt::PlainText);
    l->setFont(font);
    Ink::set(l, role);
    return l;
}

QPushButton* flat(const QString& label, QWidget* parent, const ModeColor& role = Palette::mode::accentText()) {
    auto* b = new QPushButton(label, parent);
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setFont(Typo::meta());
    // Roles are the Palette's static colours: the pointer outlives the button.
    Ink::style(b, [role = &role] {
        // HexArgb keeps the colour's alpha, which the default name() would drop.
        return QStringLiteral("QPushButton { border: none; padding: 2px 6px; color: %1; }"
                              "QPushButton:disabled { color: %2; }")
            .arg(role->resolve().name(QColor::HexArgb), Palette::ink3().name(QColor::HexArgb));
    });
    return b;
}
}

// A keepDays of 0 or less picks the wording for pictures kept for good; 7 puts the number into the
// text. `panel` chooses the longer wording, and sync() always asks for that one.
QString ShotPanelView::summary(int count, qint64 bytes, int keepDays, bool panel) {
    const QString size = ByteSize::text(bytes);
    QString kept;
    if (panel)
        kept = keepDays < 1 ? L("图片一直保存") : L("图片保存 %ld 天", qint64(keepDays));
    else
        kept = keepDays < 1 ? L("一直保存") : L("保存 %ld 天", qint64(keepDays));
    return L("共 %ld 张 · %@ · ", qint64(count), size) + kept;
}

// Both callbacks in `actions` must be set, as the buttons call them without a check. With
// `scrolls` off, the grid sits directly in the column at its full height and gridMax has no
// effect.
ShotPanelView::ShotPanelView(ShotStore& store, Actions actions, int gridMax, bool scrolls, QWidget* parent)
    : QWidget(parent), store_(store), actions_(std::move(actions)), gridMax_(gridMax), scrolls_(scrolls) {
    // The 16 px margins on both sides leave 748 px for the grid, less the scroll bar where it
    // takes up room.
    setFixedWidth(780);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(10);

    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    auto* icon = new QLabel(this);
    QPixmap scissors = QPixmap::fromImage(BrandScissors::image(2.0, Palette::ink()));
    // Marked as double density, an image 40 px wide takes up 20 logical px and stays sharp on a
    // dense screen.
    scissors.setDevicePixelRatio(2.0);
    icon->setPixmap(scissors);
    header->addWidget(icon);
    QFont headline = Typo::body();
    headline.setWeight(QFont::DemiBold);
    QLabel* product = text(headline, Palette::mode::ink(), this);
    product->setText(QStringLiteral("Vorn Tide"));
    header->addWidget(product);
    summary_ = text(Typo::meta(), Palette::mode::ink2(), this);
    header->addWidget(summary_);
    header->addStretch(1);
    QPushButton* openMain = flat(L("打开%@", QStringLiteral("Vorn Tide")), this);
    connect(openMain, &QPushButton::clicked, this, [this] { actions_.openMain(); });
    header->addWidget(openMain);
    QPushButton* folder = flat(L("打开文件夹"), this);
    connect(folder, &QPushButton::clicked, this, [this] { FileManager::shared().open(store_.folderPath()); });
    header->addWidget(folder);
    menuSlot_ = new QWidget(this);
    // The slot starts empty but has its layout ready, so a widget added later lands at the right
    // end of the header.
    menuSlot_->setLayout(new QHBoxLayout);
    menuSlot_->layout()->setContentsMargins(0, 0, 0, 0);
    header->addWidget(menuSlot_);
    column->addLayout(header);

    bannerSlot_ = new QWidget(this);
    bannerSlot_->setLayout(new QVBoxLayout);
    bannerSlot_->layout()->setContentsMargins(0, 0, 0, 0);
    column->addWidget(bannerSlot_);

    hint_ = text(Typo::meta(), Palette::mode::ink2(), this);
    hint_->setWordWrap(true);
    column->addWidget(hint_);

    grid_ = new ShotGrid(store_, this);
    if (scrolls_) {
        scroll_ = new QScrollArea(this);
        scroll_->setWidget(grid_);
        // The grid follows the width of the viewport but keeps the fixed height it sets itself;
        // whatever exceeds the area's height is scrolled.
        scroll_->setWidgetResizable(true);
        scroll_->setFrameShape(QFrame::NoFrame);
        scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        ThinScrollBar::install(scroll_);
        scroll_->viewport()->setAutoFillBackground(false);
        // setWidget() switches the grid's background fill on, so this has to come after it;
        // otherwise the fill would cover the panel's own background.
        grid_->setAutoFillBackground(false);
        column->addWidget(scroll_);
    } else {
        column->addWidget(grid_);
    }

    auto* bottom = new QHBoxLayout;
    status_ = text(Typo::meta(), Palette::mode::ink2(), this);
    bottom->addWidget(status_);
    bottom->addStretch(1);
    preview_ = flat(L("放大看（空格）"), this);
    connect(preview_, &QPushButton::clicked, this, [this] { actions_.preview(); });
    deselect_ = flat(L("取消选中"), this);
    connect(deselect_, &QPushButton::clicked, this, [this] { store_.clearPicks(); });
    clear_ = flat(L("清空"), this, Palette::mode::bad());
    clear_->setToolTip(L("把全部截图挪进废纸篓"));
    connect(clear_, &QPushButton::clicked, this, [this] { store_.trashAll(); });
    for (QPushButton* b : {preview_, deselect_, clear_}) bottom->addWidget(b);
    column->addLayout(bottom);

    // One list can hold these signals only while they share the same signature.
    for (auto signal : {&ShotStore::shotsChanged, &ShotStore::pickedChanged, &ShotStore::copyStateChanged})
        connect(&store_, signal, this, &ShotPanelView::sync);
    connect(&Prefs::store(), &PrefStore::changed, this, [this](const QString& key) {
        // Other preferences do not appear in this view, so their changes are ignored.
        if (key == Prefs::Key::keepDays) sync();
    });
    // Fills the labels and sets the grid height before the first signal arrives.
    sync();
}

// Reads everything afresh instead of tracking what changed, so it can be called at any time and in
// any order with the signals.
void ShotPanelView::sync() {
    const int count = int(store_.shots().size());
    summary_->setText(summary(count, store_.totalBytes(), Prefs::keepDays(), true));
    hint_->setText(count == 0 ? L("先点目标输入框，再按 Print 键截图（Shift+Print 框选一块）。支持自动粘贴且焦点仍在时可直接贴入；否则点回输入框按 Ctrl+V。截图已复制，无需找文件或拖拽。")
                              : L("点图就复制，可多选，按点的顺序贴 · 空格放大看最后选的那张 · 拖走一张或选中的全部"));
    const bool picked = !store_.picked().isEmpty();
    // The store's copy status is shown only while something is picked; without picks a fixed text
    // takes its place.
    status_->setText(picked ? store_.copyStatus() : L("还没选"));
    Ink::set(status_, picked ? Palette::mode::ok() : Palette::mode::ink2());
    preview_->setEnabled(count > 0);
    deselect_->setEnabled(picked);
    clear_->setEnabled(count > 0);
    // With a limit of 444, 5 shots take 250 px and nothing scrolls; 20 shots need 5 rows, 640 px,
    // so the area stops at 444.
    if (scroll_) scroll_->setFixedHeight(ShotGrid::areaHeight(count, gridMax_));
    // An empty scrolling panel hides both the grid and its area, leaving the hint in their place.
    // Without scrolling the grid stays visible and is simply 0 px high.
    grid_->setVisible(count > 0 || !scrolls_);
    if (scroll_) scroll_->setVisible(count > 0);
}
