#include "mockups/AccountDemo.h"

#include "account/Account.h"
#include "account/AccountView.h"
#include "account/AccountWindow.h"
#include "base/L.h"
#include "base/Offscreen.h"
#include "base/Palette.h"
#include "base/Paths.h"
#include "base/ToastPanel.h"
#include "mockups/OffscreenFrame.h"
#include "platform/SingleInstance.h"
#include "platform/WebAuth.h"
#include "history/HistoryStore.h"
#include "window/HomeSide.h"
#include "window/SettingsSection.h"
#include "updates/AppUpdates.h"
#include "updates/SettingsVersionRow.h"
#include "updates/VersionHistoryWindow.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLocalSocket>
#include <QStringList>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>

namespace AccountDemo {
namespace {

const QString revoked = QStringLiteral("device_revoked");

// A toast's capsule as a capture shows it, on the canvas, 560 wide.
QWidget* toast(const QString& text) {
    auto* frame = new QWidget;
    frame->setFixedWidth(560);
    auto* row = new QHBoxLayout(frame);
    row->setContentsMargins(32, 32, 32, 32);
    auto* panel = new ToastPanel;
    panel->setParent(frame, Qt::Widget);
    panel->setText(text);
    row->addWidget(panel, 0, Qt::AlignCenter);
    return frame;
}

QWidget* versionRow() {
    const int width = RenderSwitch::on("DOVR_ROW_NARROW") ? 520 : 780;
    // The grouped form: the section with the form's margins around it.
    auto* form = new QWidget;
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(20, 20, 20, 20);
    auto* section = new SettingsSection(L("通用"));
    section->addWide(new SettingsVersionRow(QStringLiteral("1.0.8 (306)"), AppUpdates::shared()));
    column->addWidget(section);
    form->setFixedWidth(width);
    return form;
}

QWidget* versionHistory() {
    auto* view = VersionHistoryWindow::makeView();
    view->setFixedSize(520, 560);
    return view;
}

QWidget* accountPane(std::optional<License::Denial> denial) {
    Account::shared().stage(std::nullopt, std::move(denial), std::nullopt);
    return new AccountView(nullptr, &Account::shared());
}

// The home side column a signed-out user sees, on the canvas with 32 points around it.
QWidget* homeOut() {
    Account::shared().stage(std::nullopt, std::nullopt, std::nullopt);
    auto* frame = new QWidget;
    auto* history = new HistoryStore(QList<PointRecord>{}, frame);
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(32, 32, 32, 32);
    auto* side = new HomeSide(history);
    side->setFixedWidth(340);
    column->addWidget(side);
    frame->setFixedWidth(340 + 64);
    return frame;
}

struct State {
    QString name;
    std::function<QWidget*()> root;
    std::function<QColor()> background;
};

const QList<State>& table() {
    static const QList<State> rows = {
        {QStringLiteral("settings-version"), versionRow, Palette::paper},
        {QStringLiteral("version-history"), versionHistory, Palette::sheet},
        {QStringLiteral("welcome"), [] { return accountPane(std::nullopt); }, Palette::sheet},
        {QStringLiteral("revoked"), [] { return accountPane(License::Denial{revoked}); }, Palette::sheet},
        {QStringLiteral("toast-offline"), [] { return toast(L("没联网，这次没贴文字。联网后再按住说一次")); }, Palette::canvas},
        {QStringLiteral("toast-cloud"), [] { return toast(L("云端没连上，这次没贴文字。再按住说一次")); }, Palette::canvas},
        {QStringLiteral("toast-empty"), [] { return toast(L("这段没转出文字。再按住说一次")); }, Palette::canvas},
        {QStringLiteral("home-out"), homeOut, Palette::canvas},
    };
    return rows;
}

// Who signed in, in one line; never the token.
QString summary(const Account& account) {
    const auto& me = account.me();
    if (!me) return L("资料未取到");
    const QString who = me->name && !me->name->trimmed().isEmpty() ? *me->name : me->email;
    return me->accountID ? who + " (" + *me->accountID + ")" : who;
}

// The browser hands the sign-in callback to a new launch of the program, which passes it to whoever
// listens on the single-instance socket: this mode, unless the application already runs.
class CallbackListener {
public:
    CallbackListener() : instance_(Paths::privateTemp(), SingleInstance::nameFor(Paths::support())) {
        QLocalSocket probe;
        probe.connectToServer(instance_.socketPath());
        if (probe.waitForConnected(300)) return;  // the running application takes the callback
        if (instance_.claim({}) != SingleInstance::Role::primary) return;
        QObject::connect(&instance_, &SingleInstance::received, [](const QStringList& args) {
            for (const QString& arg : args)
                if (arg.startsWith(QLatin1String("dovrin://"))) WebAuth::handleCallback(QUrl(arg));
        });
    }

private:
    SingleInstance instance_;
};

}  // namespace

const QStringList& states() {
    static const QStringList names = [] {
        QStringList list;
        for (const State& s : table()) list << s.name;
        return list;
    }();
    return names;
}

int run(const QString& output, const QString& state) {
    const State* found = nullptr;
    for (const State& s : table())
        if (s.name == state) found = &s;
    if (!found) {
        std::fprintf(stderr, "unknown state %s: one of %s\n", qPrintable(state), qPrintable(states().join(", ")));
        return 2;
    }
    // Before the account object exists: no refresh, no analytics, no updater.
    Offscreen::active = true;
    const RenderLook look(RenderLook::darkFromEnvironment());
    OffscreenFrame frame;
    frame.size.reset();
    frame.settleMs = 1000;
    frame.background = found->background();
    return frame.render(found->root(), output);
}

int live() {
    if (!License::testDir()) {
        std::printf("先设 DADIDU_DADUZED_ODO=临时目录\n");
        std::fflush(stdout);
        return 1;
    }
    Account& account = Account::shared();
    CallbackListener callbacks;
    account.refresh();  // the profile of a folder that is already signed in
    AccountWindow::shared().show();
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&account] {
        if (account.signedIn()) {
            if (account.loading()) return;  // the profile is on its way
            std::printf("已登录: %s\n", qPrintable(summary(account)));
            std::fflush(stdout);
            QCoreApplication::exit(0);
            return;
        }
        QWidget* window = AccountWindow::shared().window();
        if ((window && window->isVisible()) || account.signingIn()) return;
        QCoreApplication::exit(0);
    });
    tick.start(1000);
    return QCoreApplication::exec();
}

}  // namespace AccountDemo
