/*
 * Builds the settings form section by section and ties each control to its stored preference. A
 * control is first set from Prefs and writes back when the user changes it; the store's change
 * signal leads the other way, so a value changed elsewhere reaches the trigger keys, appearance,
 * mark shape and retention controls. The trigger keys also have a copy in keys_, which must be
 * updated before the check boxes are, because their toggled signals compare against it. Matters
 * outside the form, such as quitting or relaunching, go through WindowPorts.
 */
#include "window/SettingsPage.h"

#include "base/L.h"
#include "base/Palette.h"
#include "base/Prefs.h"
#include "base/Typo.h"
#include "capture/CustomKeyRow.h"
#include "capture/KeyRecorder.h"
#include "capture/ShapeSwitch.h"
#include "history/PointHistory.h"
#include "shots/ShotStore.h"
#include "updates/AppUpdates.h"
#include "updates/SettingsVersionRow.h"
#include "ui/QuietButton.h"
#include "window/PageParts.h"
#include "window/SettingsSection.h"
#include "window/WindowPorts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
QComboBox* picker(QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setFont(Typo::body());
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return box;
}

// Picks the item whose data, not its title, equals `value`. A value that is not on offer leaves
// the selection as it was. Setting the index from code does not emit activated, so the handlers
// that store a choice run only for the user's own picks.
void selectData(QComboBox* box, const QVariant& value) {
    const int at = box->findData(value);
    if (at >= 0) box->setCurrentIndex(at);
}

QPushButton* wideQuiet(const QString& text, QWidget* parent) {
    QPushButton* b = PageParts::quietButton(text, parent);
    b->setMinimumWidth(150);
    return b;
}
}  // namespace

SettingsPage::SettingsPage(QWidget* parent) : QWidget(parent) {
    // Read before the sections are built: keysSection() ends in showKeys(), which sets the check
    // boxes from this copy.
    keys_ = Prefs::pointKeys();
    QVBoxLayout* column = PageParts::scrolling(this, QMargins(32, 32, 32, 32), 22);
    QWidget* content = column->parentWidget();
    PageParts::header(column, L("设置"), QString(), content);
    // The sections start as children of the page; adding them to the column moves them under
    // `content`. The braces also fix the order in which they are built, left to right.
    for (QWidget* section : {keysSection(), shapeSection(), shotsSection()}) column->addWidget(section);
    // The ports that add a section or a row are looked at once, while the page is built; one set
    // later would not appear on this page.
    if (WindowPorts::shared().agentSection) column->addWidget(WindowPorts::shared().agentSection(content));
    column->addWidget(recordsSection());
    column->addWidget(generalSection());
    column->addStretch(1);

    // Connected last, since the handler uses controls that the sections create. Following a change
    // does not go round in circles: selectData() emits no activated, and a radio button that is
    // already checked emits no toggled.
    connect(&Prefs::store(), &PrefStore::changed, this, [this](const QString& key) {
        if (key == Prefs::Key::pointKeys || key == Prefs::Key::customKey) followStoredKeys();
        if (key == Prefs::Key::appearance) selectData(appearance_, Appearances::rawValue(Prefs::appearance()));
        if (key == Prefs::Key::markShape) (Prefs::markShape() == MarkShape::box ? box_ : freehand_)->setChecked(true);
        if (key == Prefs::Key::keepDays) selectData(keep_, Prefs::keepDays());
    });
}

QWidget* SettingsPage::keysSection() {
    auto* section = new SettingsSection(L("圈来讲 · 触发键"), this);
    for (PointKey key : {PointKey::fn, PointKey::leftOption}) {
        auto* toggle = new QCheckBox(PointKeys::title(key, std::nullopt));
        toggle->setFont(Typo::body());
        // Toggled, not clicked: assistive tools toggle a switch without clicking it.
        connect(toggle, &QCheckBox::toggled, this, [this, key](bool on) {
            // Works on a copy, so that setKeys() can still compare the new set with the old one.
            PointKeySet next = keys_;
            if (on) next.insert(key);
            else next.erase(key);
            setKeys(next);
        });
        toggles_[key] = toggle;
        section->addWide(toggle);
        // The fn note stays away: no desktop here gives fn an action of its own (fnBusy is false).
    }
    auto* custom = new CustomKeyRow(TriggerSettings::live(), KeyRecorder::shared());
    // Listed with the other two so that showKeys() checks and unchecks it from keys_ as well.
    toggles_[PointKey::custom] = custom->toggle();
    section->addWide(custom);
    keysFooter_ = section->footer();
    // Needs the footer and all three toggles in place. The check boxes it sets emit toggled, but
    // the set they arrive at equals keys_, so setKeys() returns without storing anything.
    showKeys();
    return section;
}

QWidget* SettingsPage::shapeSection() {
    auto* section = new SettingsSection(L("圈来讲 · 怎么圈"), this);
    auto* segments = new QWidget;
    auto* row = new QHBoxLayout(segments);
    row->setContentsMargins(0, 0, 0, 0);
    // The group makes the two buttons exclusive, so one choice toggles both: one goes off, the
    // other on. The handlers below act only on the one going on, which leaves a single write per
    // choice.
    auto* group = new QButtonGroup(segments);
    box_ = new QRadioButton(ShapeSwitch::label(MarkShape::box), segments);
    freehand_ = new QRadioButton(ShapeSwitch::label(MarkShape::freehand), segments);
    for (QRadioButton* b : {box_, freehand_}) {
        b->setFont(Typo::body());
        group->addButton(b);
        row->addWidget(b);
    }
    (Prefs::markShape() == MarkShape::box ? box_ : freehand_)->setChecked(true);
    connect(box_, &QRadioButton::toggled, this, [](bool on) {
        if (on) Prefs::setMarkShape(MarkShape::box);
    });
    connect(freehand_, &QRadioButton::toggled, this, [](bool on) {
        if (on) Prefs::setMarkShape(MarkShape::freehand);
    });
    section->addRow(L("拖动时"), segments);
    return section;
}

QWidget* SettingsPage::shotsSection() {
    auto* section = new SettingsSection(L("截图"), this);
    auto* autoPaste = new QCheckBox(L("输入框有焦点时自动粘贴截图"));
    autoPaste->setFont(Typo::body());
    // Set before the connection below, so that showing the stored value does not write it back.
    // The masking switch follows the same order.
    autoPaste->setChecked(Prefs::autoPaste());
    autoPaste->setToolTip(autoPasteTip());
    connect(autoPaste, &QCheckBox::toggled, this, [](bool on) { Prefs::setAutoPaste(on); });
    section->addWide(autoPaste);

    auto* mask = new QCheckBox(L("尝试遮挡截图中的敏感文字"));
    mask->setFont(Typo::body());
    mask->setChecked(Prefs::redactSecrets());
    connect(mask, &QCheckBox::toggled, this, [](bool on) {
        Prefs::setRedactSecrets(on);
        WindowPorts::shared().maskingWarmUp(on);
    });
    section->addWide(mask);

    keep_ = picker(nullptr);
    // The day count travels as item data; the handler below and selectData() go by that number and
    // not by the translated title.
    for (int days : Prefs::keepChoices()) keep_->addItem(keepTitle(days), days);
    selectData(keep_, Prefs::keepDays());
    connect(keep_, &QComboBox::activated, this, [this] {
        // The new day count is stored before the sweep starts, so the sweep can already go by it.
        // Without a shot store the choice is still kept.
        Prefs::setKeepDays(keep_->currentData().toInt());
        if (ShotStore* shots = WindowPorts::shared().shots) shots->sweep();
    });
    section->addRow(L("图片保存"), keep_);
    return section;
}

QWidget* SettingsPage::recordsSection() {
    auto* section = new SettingsSection(L("记录"), this);
    // Left empty here; showEvent() fills it in.
    summary_ = PageParts::label(QString(), Typo::body(), Palette::mode::ink2(), nullptr);
    section->addRow(L("圈来讲记录"), summary_);

    auto* buttons = new QWidget;
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    QPushButton* open = wideQuiet(L("打开记录文件夹"), buttons);
    // The outlined destructive style: the error colour on the raised face of a plain button reads
    // too faintly in dark.
    auto* clear = new QuietButton(L("清空记录…"), buttons);
    clear->setDestructive(true);
    clear->setMinimumWidth(150);
    clear_ = clear;
    row->addWidget(open);
    row->addWidget(clear_);
    connect(open, &QPushButton::clicked, this, [] { openHistory(); });
    connect(clear_, &QPushButton::clicked, this, &SettingsPage::askClear);
    section->addRow(L("记录"), buttons);
    section->footer()->setText(L("原话、录音和贴出去的字只存在这台电脑上。"));
    return section;
}

QWidget* SettingsPage::generalSection() {
    WindowPorts& ports = WindowPorts::shared();
    auto* section = new SettingsSection(L("通用"), this);
    appearance_ = picker(nullptr);
    for (Appearance a : Appearances::allCases) appearance_->addItem(Appearances::title(a), Appearances::rawValue(a));
    selectData(appearance_, Appearances::rawValue(Prefs::appearance()));
    connect(appearance_, &QComboBox::activated, this, [this] {
        // Item data holds the raw value as text. One that maps to no appearance is dropped before
        // anything is stored or applied.
        const auto a = Appearances::fromRaw(appearance_->currentData().toString());
        if (!a) return;
        Prefs::setAppearance(*a);
        Appearances::apply(*a);
    });
    section->addRow(L("外观"), appearance_);

    lang_ = picker(nullptr);
    for (Lang lang : Lang::allCases()) lang_->addItem(lang.title(), lang.rawValue());
    selectData(lang_, Prefs::lang().rawValue());
    connect(lang_, &QComboBox::activated, this, [this] {
        if (const auto lang = Lang::fromRaw(lang_->currentData().toString())) pickLang(*lang);
    });
    section->addRow(L("界面语言"), lang_);
    QPushButton* restart = PageParts::quietButton(L("立即重启"), nullptr);
    connect(restart, &QPushButton::clicked, this, [] { WindowPorts::shared().relaunch(); });
    restartRow_ = section->addRow(L("重启后生效"), restart);
    // Stays hidden until pickLang() finds a language other than the one in use since launch.
    restartRow_->setVisible(false);

    if (ports.loginItemRow) section->addWide(ports.loginItemRow(nullptr));
    const QString version = ports.version();
    // A version row from the ports takes the place of the plain version text.
    if (ports.versionRow) section->addWide(ports.versionRow(nullptr));
    else section->addWide(PageParts::label(L("版本 %@", version), Typo::body(), Palette::mode::ink(), nullptr));
    if (ports.openHelp) {
        QPushButton* help = PageParts::quietButton(L("打开帮助…"), nullptr);
        connect(help, &QPushButton::clicked, this, [] { WindowPorts::shared().openHelp(); });
        section->addRow(L("帮助与反馈"), help);
    }
    auto* quitRow = new QWidget;
    auto* row = new QHBoxLayout(quitRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    quit_ = wideQuiet(L("退出%@", QStringLiteral("Vorn Tide")), quitRow);
    connect(quit_, &QPushButton::clicked, this, [] { WindowPorts::shared().quit(); });
    row->addWidget(quit_);
    section->addWide(quitRow);
    return section;
}

// Takes a set chosen on this page. keys_ changes before the store does: if the store reports the
// change during the call, followStoredKeys() finds the sets equal and does not refresh the setup a
// second time. The early return also ends the calls that come back from showKeys().
void SettingsPage::setKeys(const PointKeySet& keys) {
    if (keys == keys_) return;
    keys_ = keys;
    Prefs::setPointKeys(keys);
    showKeys();
    WindowPorts::shared().refreshSetup();
}

// Takes over a set stored from elsewhere. It refreshes the setup like setKeys() but does not
// write, as the value came from the store.
void SettingsPage::followStoredKeys() {
    const PointKeySet stored = Prefs::pointKeys();
    if (stored == keys_) {
        showKeys();  // the custom key's label may have changed
        return;
    }
    keys_ = stored;
    showKeys();
    WindowPorts::shared().refreshSetup();
}

// Call it only once keys_ holds the new set. With fn stored and left Option shown, checking fn
// asks for {fn} plus fn and unchecking left Option asks for {fn} without it; both equal keys_, so
// setKeys() does nothing. Against an old keys_ the same signals would be taken for the user's
// changes.
void SettingsPage::showKeys() {
    for (auto& [key, toggle] : toggles_) toggle->setChecked(keys_.count(key) > 0);
    keysFooter_->setText(keys_.empty() ? L("一个都不勾就是关掉圈来讲。")
                                       : L("勾了几个，哪个先按下就用哪个，松开同一个才贴出。"));
}

void SettingsPage::askClear() {
    // open() returns at once, so the page can be asked again while the question is up. The dialog
    // deletes itself on closing, which resets the QPointer and lets the next request through.
    if (confirm_) return;
    confirm_ = new QMessageBox(QMessageBox::Warning, L("清空全部圈来讲记录？"), L("清空全部圈来讲记录？"),
                               QMessageBox::Cancel, this);
    confirm_->setInformativeText(L("原话、录音都会挪进废纸篓，截图不动。"));
    QPushButton* go = confirm_->addButton(L("清空(挪进废纸篓)"), QMessageBox::DestructiveRole);
    confirm_->setAttribute(Qt::WA_DeleteOnClose);
    // Only this button leads to clearing; Cancel or closing the dialog leaves the records alone.
    connect(go, &QPushButton::clicked, this, &SettingsPage::clearHistory);
    confirm_->open();
}

void SettingsPage::clearHistory() {
    PointHistory::clear();
    summary_->setText(PointHistory::summary());
}

void SettingsPage::openHistory() { PointHistory::open(); }

// The choice is stored at once but needs a restart to show. Going from the launch language to
// another reveals the restart row, and going back hides it, since nothing is left to apply.
void SettingsPage::pickLang(Lang lang) {
    Prefs::setLang(lang);
    restartRow_->setVisible(lang != Lang::chosenAtLaunch());
}

void SettingsPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Records can be added while the page is hidden, so the summary is read again on each show.
    summary_->setText(PointHistory::summary());
    WindowPorts::shared().maskingWarmUp(Prefs::redactSecrets());
}

// Any count below 1, not just 0, gets the text for keeping without limit.
QString SettingsPage::keepTitle(int days) { return days >= 1 ? L("%ld 天", days) : L("一直保存"); }

QString SettingsPage::autoPasteTip() {
    return L("先点目标输入框，再按 Print 键截图（Shift+Print 框选一块）。支持自动粘贴且焦点仍在时可直接贴入；否则点回输入框按 Ctrl+V。截图已复制，无需找文件或拖拽。");
}
