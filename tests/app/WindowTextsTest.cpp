// Every window a user meets, wired as the application wires it, in every language: each text readable
// against its ground in light and in dark (also after the appearance is switched while the window is
// open), none cut short at any window size, every control named for what it sets on the accessibility
// bus, and none naming another platform's keys or programs. The interface language is settled once per
// process, so each language runs in a child process of this program.
#include "FakeDelegateHooks.h"
#include "account/Account.h"
#include "account/AccountView.h"
#include "account/WelcomeView.h"
#include "app/AppDelegate.h"
#include "base/Appearance.h"
#include "base/L.h"
#include "base/Offscreen.h"
#include "base/Palette.h"
#include "capture/HintModel.h"
#include "capture/PointHUD.h"
#include "capture/PointSession.h"
#include "history/HistoryFixture.h"
#include "history/HistoryStore.h"
#include "history/RecordPorts.h"
#include "onboarding/HelpView.h"
#include "onboarding/OnboardingModel.h"
#include "onboarding/OnboardingView.h"
#include "onboarding/OnboardingWindow.h"
#include "onboarding/Setup.h"
#include "onboarding/SetupBanner.h"
#include "onboarding/SignInState.h"
#include "shots/ShotPanelView.h"
#include "window/IsolatedHome.h"
#include "window/MainModel.h"
#include "window/MainView.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace {

const char* childLanguage = "VORNTIDE_WINDOW_TEXTS";

// A window as the user meets it, the sizes it is tried at (the first is the one drawn) and the colour
// behind it.
struct Screen {
    QString name;
    std::function<QWidget*()> make;
    QList<QSize> sizes;
    std::function<QColor()> ground = [] { return Palette::paper(); };
};

// The WCAG relative luminance of an sRGB colour.
double luminance(QColor c) {
    auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// A text's ink and ground, from the pixels of its box: the ground is the commonest colour, the ink the
// colour whose luminance lies furthest from it. A box of one colour draws nothing now (a control shown
// under the pointer only) and has no ink.
struct Colours {
    QColor ink, ground;
    double contrast() const {
        const double a = luminance(ink), b = luminance(ground);
        return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
    }
};

std::optional<Colours> colours(const QImage& image, const QRect& box) {
    QHash<QRgb, int> counts;
    const QRect area = box.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) ++counts[image.pixel(x, y) | 0xff000000u];
    if (counts.size() < 2) return std::nullopt;
    QRgb ground = counts.begin().key();
    for (auto it = counts.begin(); it != counts.end(); ++it)
        if (it.value() > counts.value(ground)) ground = it.key();
    const double back = luminance(QColor(ground));
    QRgb ink = ground;
    for (auto it = counts.begin(); it != counts.end(); ++it)
        if (std::abs(luminance(QColor(it.key())) - back) > std::abs(luminance(QColor(ink)) - back)) ink = it.key();
    return Colours{QColor(ink), QColor(ground)};
}

QString shownText(const QWidget* w) {
    if (const auto* l = qobject_cast<const QLabel*>(w)) return l->pixmap().isNull() ? l->text() : QString();
    if (const auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
    if (const auto* c = qobject_cast<const QComboBox*>(w)) return c->currentText();
    if (const auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
    return {};
}

// Every text a user or a screen reader can meet on a widget.
QStringList allTexts(const QWidget* w) {
    QStringList texts{shownText(w), w->toolTip(), w->accessibleName(), w->accessibleDescription(), w->windowTitle()};
    if (const auto* c = qobject_cast<const QComboBox*>(w))
        for (int i = 0; i < c->count(); ++i) texts << c->itemText(i);
    if (const auto* e = qobject_cast<const QLineEdit*>(w)) texts << e->placeholderText();
    if (const auto* e = qobject_cast<const QPlainTextEdit*>(w)) texts << e->placeholderText();
    return texts;
}

bool isControl(const QWidget* w) {
    return (qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QComboBox*>(w) || qobject_cast<const QLineEdit*>(w) ||
            qobject_cast<const QPlainTextEdit*>(w)) &&
           !qobject_cast<const QComboBox*>(w->parentWidget());  // a combo box's own line edit
}

// What a screen reader says a control is: its name, or the label it is labelled by. A drop-down is
// named by its value on this desktop's bus, so it needs the label.
QString spokenName(QWidget* w) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    if (!a) return {};
    for (const auto& relation : a->relations(QAccessible::Label)) {
        const QString label = relation.first->text(QAccessible::Name).trimmed();
        if (!label.isEmpty()) return label;
    }
    if (qobject_cast<QComboBox*>(w)) return {};
    return a->text(QAccessible::Name).trimmed();
}

const QRegularExpression& foreign() {
    static const QRegularExpression words(QStringLiteral(R"(⌘|⌥|⇧|⌃|🌐|访达|\bFinder\b|\bMac\b|系统设置|System Settings)"));
    return words;
}

QList<QWidget*> shown(QWidget* root) {
    QList<QWidget*> out{root};
    for (QWidget* w : root->findChildren<QWidget*>())
        if (w->isVisibleTo(root) && !w->isWindow()) out << w;
    return out;
}

void settle() {
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
}

class Inspector {
public:
    explicit Inspector(QStringList& faults) : faults_(faults) {}

    // Readable texts in the appearance now in effect, each scroll area walked page by page.
    void readable(QWidget* root, const QString& where, const QColor& ground) {
        QSet<QWidget*> seen;
        auto look = [&] {
            QImage image(root->size() * 2, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(2);
            image.fill(ground);
            root->render(&image, {}, {}, QWidget::DrawChildren);
            for (QWidget* w : shown(root)) {
                const QString text = shownText(w).trimmed();
                const QRect visible = w->visibleRegion().boundingRect();
                if (text.isEmpty() || seen.contains(w) || visible.height() < w->height() / 2 || visible.width() < 4) continue;
                seen.insert(w);
                QRect box(w->mapTo(root, visible.topLeft()) * 2, visible.size() * 2);
                // A push button's rounded corners show what lies around it: its text sits inside them.
                if (qobject_cast<QPushButton*>(w)) box.adjust(20, 4, -20, -4);
                const auto found = colours(image, box);
                const double floor = w->isEnabled() ? 3.0 : 1.6;
                if (found && found->contrast() < floor)
                    fault(where, w, QStringLiteral("contrast %1 (%2 on %3)")
                                        .arg(found->contrast(), 0, 'f', 2)
                                        .arg(found->ink.name(), found->ground.name()));
            }
        };
        look();
        for (QScrollArea* area : root->findChildren<QScrollArea*>()) {
            QScrollBar* bar = area->verticalScrollBar();
            if (!area->isVisibleTo(root) || bar->maximum() == 0) continue;
            for (int at = bar->pageStep(); at < bar->maximum() + bar->pageStep(); at += bar->pageStep()) {
                bar->setValue(at);
                settle();
                look();
            }
            bar->setValue(0);
        }
    }

    // Texts wrapped into the height they need, controls named, no other platform's words.
    void laidOut(QWidget* root, const QString& where) {
        for (QWidget* w : shown(root)) {
            for (const QString& text : allTexts(w))
                if (foreign().match(text).hasMatch()) fault(where, w, QStringLiteral("names another platform: ") + text);
            if (auto* label = qobject_cast<QLabel*>(w); label && !shownText(label).trimmed().isEmpty()) {
                const int needed = label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height();
                if (label->height() + 1 < needed)
                    fault(where, w, QStringLiteral("cut: %1 px high, needs %2").arg(label->height()).arg(needed));
                if (!label->wordWrap() && label->width() + 1 < label->sizeHint().width())
                    fault(where, w, QStringLiteral("cut: %1 px wide, needs %2").arg(label->width()).arg(label->sizeHint().width()));
            }
            if (isControl(w) && w->isEnabled() && spokenName(w).isEmpty())
                fault(where, w, QStringLiteral("a control a screen reader cannot name"));
        }
    }

private:
    void fault(const QString& where, QWidget* w, const QString& what) {
        const QString line = QStringLiteral("%1: %2 \"%3\": %4")
                                 .arg(where, QString::fromLatin1(w->metaObject()->className()), shownText(w).left(60), what);
        if (!faults_.contains(line)) faults_ << line;
    }
    QStringList& faults_;
};

// The main window on a page, over the history fixture.
QWidget* mainWindow(MainPage page, HistoryStore& history) {
    auto* root = new QWidget;
    auto* model = new MainModel(root);
    model->setPage(page);
    auto* layout = new QVBoxLayout(root);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new MainView(model, &history));
    return root;
}

// The first-run window on a stage, with the application's launch-at-login control, over a desktop
// that grants `granted` of the four setup flags.
QWidget* firstRun(bool setupStage, Setup::Flags granted, bool tried) {
    auto* root = new QWidget;
    auto* model = new OnboardingModel(root);
    model->setStage(setupStage ? OnboardingModel::Stage::setup : OnboardingModel::Stage::welcome);
    model->setTried(tried);
    SetupPane::Ports ports;
    ports.loginItem = OnboardingWindow::shared().loginItem;
    auto* view = new OnboardingView(*model, SignInState::shared(), ports, std::make_unique<Setup>(Setup::Probes::granted()),
                                    ProductDemoView::Look{Lang::current().rawValue(), Appearances::dark(), true, "Alt"});
    view->setup().publish(granted);
    auto* layout = new QVBoxLayout(root);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    return root;
}

QWidget* hud() {
    auto* model = new HintModel;
    model->setHeard(L("这个按钮点了没反应，看一下点击事件有没有绑上。"));
    model->setListening(true);
    model->setCaption(PointSession::hint([](const QString& s) { return L(s); }, true, MarkShape::box));
    auto* view = new PointHUD(model, nullptr);
    model->setParent(view);
    return view;
}

QWidget* shotPanel(AppDelegate& delegate) {
    auto* view = new ShotPanelView(delegate.shots(), {}, 400, true);
    auto* denied = new Setup(Setup::Probes::granted(), view);
    denied->publish({false, false, true, false});
    view->bannerSlot()->layout()->addWidget(new SetupBanner(*denied));
    return view;
}

QList<Screen> screens(HistoryStore& history, AppDelegate& delegate) {
    const QList<QSize> mainSizes{{1120, 760}, {960, MainView::minContentHeight()}, {1600, 1000}};
    QList<Screen> out;
    for (MainPage page : MainPages::allCases)
        out.append({"main/" + MainPages::rawValue(page), [page, &history] { return mainWindow(page, history); }, mainSizes});
    out.append({"help", [] { return new HelpView(HelpView::Model{QStringLiteral(R"({"app": "Vorn Tide"})"), std::nullopt}); },
                {{620, 700}, {440, 480}}, [] { return Palette::sheet(); }});
    const QList<QSize> firstRunSize{OnboardingView::size};
    out.append({"first-run/welcome", [] { return firstRun(false, {}, false); }, firstRunSize});
    out.append({"first-run/first step", [] { return firstRun(true, {false, false, true, false}, false); }, firstRunSize});
    out.append({"first-run/desktop step", [] { return firstRun(true, {true, false, true, true}, false); }, firstRunSize});
    out.append({"first-run/try step", [] { return firstRun(true, {true, true, true, true}, false); }, firstRunSize});
    out.append({"first-run/all done", [] { return firstRun(true, {true, true, true, true}, true); }, firstRunSize});
    out.append({"account/welcome", [] { return new WelcomeView(Account::shared()); }, {{520, 640}}, [] { return Palette::sheet(); }});
    out.append({"account/signed in", [] { return new AccountView(nullptr, &Account::shared()); }, {{520, 640}},
                [] { return Palette::sheet(); }});
    out.append({"hud", [] { return hud(); }, {{960, 400}}, [] { return Palette::canvas(); }});
    out.append({"screenshot panel", [&delegate] { return shotPanel(delegate); }, {{420, 560}}, [] { return Palette::sheet(); }});
    return out;
}

void checkOneLanguage(const QString& language) {
    IsolatedHome home;
    HistoryFixture fx;
    const RecordPorts saved = RecordPorts::shared();
    Offscreen::active = true;  // sample vocabulary, no personal words read
    FakeDelegateHooks hooks;
    AppDelegate delegate(&hooks);
    RecordPorts::shared().shots = fx.shots;
    HistoryStore history(HistoryStore::Sources{fx.file, fx.shots}, nullptr);
    history.reload();
    ASSERT_TRUE(QTest::qWaitFor([&] { return history.loaded(); }, 10000));
    const License::Me me{std::nullopt, QStringLiteral("me@example.test"), {}, {}, {}};

    QStringList faults;
    Inspector inspect(faults);
    for (const Screen& screen : screens(history, delegate)) {
        const bool account = screen.name == QLatin1String("account/signed in");
        Account::shared().stage(account || screen.name.startsWith("main/") ? std::optional(me) : std::nullopt, std::nullopt, std::nullopt);
        // Opened in one appearance, then switched to the other while open, as the top bar's switch does.
        for (bool openedDark : {false, true}) {
            Appearances::apply(openedDark ? Appearance::dark : Appearance::light);
            std::unique_ptr<QWidget> root(screen.make());
            root->resize(screen.sizes.first());
            root->show();
            settle();
            const QString where = language + " " + screen.name;
            inspect.readable(root.get(), where + (openedDark ? " dark" : " light"), screen.ground());
            Appearances::apply(openedDark ? Appearance::light : Appearance::dark);
            settle();
            inspect.readable(root.get(), where + (openedDark ? " switched to light" : " switched to dark"), screen.ground());
            if (openedDark) continue;
            for (const QSize& size : screen.sizes) {
                root->resize(size);
                settle();
                inspect.laidOut(root.get(), QStringLiteral("%1 at %2x%3").arg(where).arg(size.width()).arg(size.height()));
            }
        }
    }
    Appearances::apply(Appearance::light);
    Account::shared().stage(std::nullopt, std::nullopt, std::nullopt);
    Offscreen::active = false;
    RecordPorts::shared() = saved;
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << faults.join('\n').toStdString();
}

}  // namespace

TEST(WindowTexts, EveryWindowInEveryLanguage) {
    if (const QString language = qEnvironmentVariable(childLanguage); !language.isEmpty()) return checkOneLanguage(language);
    const QStringList languages{"zh-Hans", "zh-Hant", "en", "fr", "es", "de", "ja", "ko", "pt", "it"};
    // Three children at a time: the machine is shared.
    for (qsizetype first = 0; first < languages.size(); first += 3) {
        std::vector<std::unique_ptr<QProcess>> children;
        for (const QString& language : languages.mid(first, 3)) {
            auto child = std::make_unique<QProcess>();
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(childLanguage, language);
            env.insert("DUZIVO_LANG", language);
            env.remove("VORNTIDE_TEST_SKIPPED_CODE");
            child->setProcessEnvironment(env);
            child->setProcessChannelMode(QProcess::MergedChannels);
            child->start(QCoreApplication::applicationFilePath(), {"--gtest_filter=WindowTexts.EveryWindowInEveryLanguage"});
            children.push_back(std::move(child));
        }
        for (qsizetype i = 0; i < qsizetype(children.size()); ++i) {
            QProcess& child = *children[std::size_t(i)];
            const bool ended = child.waitForFinished(600000);
            const QString output = QString::fromUtf8(child.readAll());
            EXPECT_TRUE(ended && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0)
                << languages[first + i].toStdString() << ":\n" << output.toStdString();
        }
    }
}
