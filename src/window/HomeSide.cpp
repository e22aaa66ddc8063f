/*
 * Fills the home page's side column: a sign-in card while nobody is signed in, then two cards of
 * usage figures. group() creates the rows and records each value label in values_ under its
 * untranslated title; refresh() goes through that list and writes the texts. Changes to the
 * history or the screenshots lead straight to refresh(), while the count of personal terms is
 * cached in personalTerms_ and renewed by recountTerms(), which ends in refresh(). Account changes
 * go to followAccount() alone.
 */
#include "window/HomeSide.h"

#include "account/Account.h"
#include "base/L.h"
#include "base/Notifications.h"
#include "base/Offscreen.h"
#include "base/Palette.h"
#include "base/Typo.h"
#include "delivery/Corrections.h"
#include "history/HistoryStats.h"
#include "history/HistoryStore.h"
#include "shots/ShotStore.h"
#include "speech/Vocab.h"
#include "window/PageParts.h"
#include "window/WindowPorts.h"
#include "ui/PrimaryButton.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSet>
#include <QVBoxLayout>

namespace {
// A group's well-filled rounded card.
class GroupCard : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override { PageParts::paintCard(this, Palette::well(), 8); }
};

// The hairline under a row, invisible to the accessibility bus.
class Rule : public QWidget {
public:
    explicit Rule(QWidget* parent) : QWidget(parent) { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Palette::line()); }
};

// These are source strings, translated only when shown, and they double as the keys that tie a row
// to its figure. A new statistic needs a constant here, a row in the constructor and a branch in
// refresh(); without the branch its value stays blank.
const QString successTitle = L_NOOP("累计成功使用");
const QString speechTitle = L_NOOP("与 AI 说话");
const QString charsTitle = L_NOOP("说给 AI");
const QString translateTitle = L_NOOP("翻译次数");
const QString marksTitle = L_NOOP("圈选问题");
const QString bothTitle = L_NOOP("图文一起发送");
const QString shotsTitle = L_NOOP("截图");
const QString termsTitle = L_NOOP("个人专属名词");

const QString appName = QStringLiteral("Vorn Tide");
}  // namespace

// A null history is allowed and gives figures over no records; a null account means the shared
// one. An account passed in must outlive this widget, which goes on using it.
HomeSide::HomeSide(HistoryStore* history, QWidget* parent, Account* account)
    : QWidget(parent), history_(history), account_(account ? *account : Account::shared()) {
    setFixedWidth(340);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(8);
    signIn_ = signInCard();
    column->addWidget(signIn_);
    column->addWidget(group(L("表达与沟通"), {{successTitle, L("在这台电脑上成功把说的话变成文字的累计次数，失败和空白的结果不算。")},
                                              {speechTitle, {}},
                                              {charsTitle, {}},
                                              {translateTitle, L("切换到其他输出语言并成功生成结果的累计次数；旧记录不推算。")}}));
    column->addWidget(group(L("截图与积累"),
                            {{marksTitle, {}},
                             {bothTitle, L("仅统计已记录的图文贴入操作或 AI 终端交付；不表示对方已读取。旧记录没有投递状态时不补算。")},
                             {shotsTitle, L("所有日期中仍保留在截图文件夹的图片数量。")},
                             {termsTitle, {}}}));
    column->addStretch(1);
    if (history_) connect(history_, &HistoryStore::recordsChanged, this, &HomeSide::refresh);
    // Connected only if the store is registered in WindowPorts by now, so it has to be set up
    // before this widget is made.
    if (ShotStore* store = WindowPorts::shared().shots) connect(store, &ShotStore::shotsChanged, this, &HomeSide::refresh);
    connect(&Notifications::shared(), &Notifications::posted, this, [this](const QString& name) {
        // The notification channel is shared, so other names are ignored.
        if (name == Corrections::changed) recountTerms();
    });
    // Counts again when the user comes back to the application, which picks up words changed in
    // the meantime.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive) recountTerms();
    });
    connect(&account_, &Account::changed, this, &HomeSide::followAccount);
    // Both calls need the widgets made above: followAccount() uses the sign-in card and its
    // button, refresh() the labels in values_. The terms are not counted here but on the first
    // show.
    followAccount();
    refresh();
}

// The account window's own prompt, in the column's width: why to sign in, the button, where it happens.
QWidget* HomeSide::signInCard() {
    auto* card = new GroupCard(this);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(10);
    QFont titleFont = Typo::body();
    titleFont.setWeight(QFont::Medium);
    column->addWidget(PageParts::wrapping(L("登录后就能用%@", appName), titleFont, Palette::mode::ink(), card));
    signInButton_ = new PrimaryButton(L("登录或注册"), card);
    signInButton_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The click only starts the sign-in; the card changes when the account reports back through
    // followAccount().
    connect(signInButton_, &QPushButton::clicked, this, [this] { account_.signIn(); });
    column->addWidget(signInButton_);
    column->addWidget(PageParts::wrapping(L("登录在你的默认浏览器里完成，%@ 拿不到你的密码。", appName), Typo::small(),
                                          Palette::mode::ink2(), card));
    return card;
}

// The card stays visible until sign-in has succeeded. While one is under way the button is busy
// and disabled, so a second can't be started from here.
void HomeSide::followAccount() {
    signIn_->setVisible(!account_.signedIn());
    signInButton_->setEnabled(!account_.signingIn());
    signInButton_->setBusy(account_.signingIn());
}

// Each pair is a title and its tooltip. The title must arrive untranslated, as it becomes the key
// in values_, whereas the tooltip must arrive translated, as it is shown unchanged.
QWidget* HomeSide::group(const QString& title, const QList<QPair<QString, QString>>& rows) {
    auto* card = new GroupCard(this);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(6);
    QFont titleFont = Typo::small();
    titleFont.setWeight(QFont::Medium);
    column->addWidget(PageParts::label(title, titleFont, Palette::mode::accentText(), card));
    auto* list = new QVBoxLayout;
    list->setSpacing(0);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const auto& [source, help] = rows[i];
        auto* row = new QWidget(card);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 4, 0, 4);
        line->setSpacing(16);
        QLabel* name = PageParts::label(L(source), Typo::small(), Palette::mode::ink2(), row);
        // The label has to be a direct child of the row widget, because refresh() sets the row's
        // accessible name through parentWidget().
        QLabel* value = PageParts::label(QString(), Typo::homeStatValue(), Palette::mode::ink(), row);
        // The figure keeps its natural width, and the name beside it takes the rest of the line.
        value->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        line->addWidget(name, 1, Qt::AlignBaseline);
        line->addSpacing(8);
        line->addWidget(value, 0, Qt::AlignBaseline);
        if (!help.isEmpty()) row->setToolTip(help);
        values_.append({source, value});
        list->addWidget(row);
        // Hairlines go between rows only: four rows get three.
        if (i + 1 < rows.size()) list->addWidget(new Rule(card));
    }
    column->addLayout(list);
    return card;
}

// Finds a row by its untranslated or its translated title; an unknown title gives a null string.
QString HomeSide::value(const QString& title) const {
    for (const auto& [source, label] : values_)
        if (source == title || L(source) == title) return label->text();
    return {};
}

void HomeSide::refresh() {
    // The statistics are computed anew from the full record list on each refresh, not adjusted
    // step by step.
    const HistoryStats s(history_ ? history_->records() : QList<PointRecord>());
    const ShotStore* store = WindowPorts::shared().shots;
    const qint64 shots = store ? store->shots().size() : 0;
    for (const auto& [source, label] : values_) {
        QString text;
        if (source == successTitle) text = L("%ld 次", s.successfulUses);
        else if (source == speechTitle) text = s.speechTime();
        else if (source == charsTitle) text = L("%ld 字", s.characters);
        else if (source == translateTitle) text = L("%ld 次", s.translated);
        else if (source == marksTitle) text = L("%ld 个", s.marks);
        else if (source == bothTitle) text = L("%ld 次", s.imageAndText);
        else if (source == shotsTitle) text = L("%ld 张", shots);
        else if (source == termsTitle) text = L("%ld 个", personalTerms_);
        // An unchanged figure is left alone, which spares the label a needless update.
        if (label->text() != text) label->setText(text);
        // The row reads as one element: its title and its value.
        label->parentWidget()->setAccessibleName(L(source) + QLatin1Char(' ') + text);
    }
}

// Counts distinct words over both lists, so {a, b} and {b, c} give 3. Normalizing to NFC makes an
// accented letter equal whether it is stored as one code point or as letter plus combining mark.
// Case still counts: "Qt" and "QT" are two.
qint64 HomeSide::countTerms(const QStringList& vocab, const QStringList& learned) {
    QSet<QString> seen;
    for (const QString& word : vocab + learned) seen.insert(word.normalized(QString::NormalizationForm_C));
    return seen.size();
}

void HomeSide::recountTerms() {
    if (Offscreen::active) return;  // renders show 0: no user file is read
    personalTerms_ = countTerms(Vocab::user(), Corrections::shared().learnedWords());
    // refresh() must not call back into this method, or the two would recurse without end.
    refresh();
}

void HomeSide::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Every show recounts, so the figure is renewed even if no notification came while the column
    // was hidden.
    recountTerms();
}

void HomeSide::paintEvent(QPaintEvent*) { PageParts::paintCard(this, Palette::surface(), 12); }
