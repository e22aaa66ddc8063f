/*
 * Holds the sign-in state the interface observes and keeps it in step with what License stores.
 * signIn() runs the browser login and hands the token to adopt(), which saves it and then awaits
 * refresh() to load the profile; signOut() and denied() clear the profile and ask for a login.
 * Requests suspend while the main thread goes on, so epoch_ counts account changes and a profile
 * reply that arrives under a newer epoch is discarded.
 */
#include "account/Account.h"

#include "base/L.h"
#include "account/AccountWindow.h"
#include "platform/MainThread.h"
#include "base/Offscreen.h"
#include "base/Lang.h"

#include <QJsonArray>

Account::Account() {
    signedIn_ = License::storedToken().has_value();
    denial_ = License::denied();
}

Account& Account::shared() {
    static Account* account = new Account;
    return *account;
}

QCoro::Task<> Account::refresh() {
    assertMainThread();
    if (Offscreen::active) co_return;
    if (!License::storedToken()) {
        set(signedIn_, false);
        set(me_, std::optional<License::Me>());
        co_return;
    }
    set(loading_, !me_.has_value());
    // Taken before the await: denied(), adopt() and signOut() raise epoch_, so a reply to a
    // request sent before them no longer matches and cannot bring back the old profile.
    const quint64 epoch = epoch_;
    QPointer<Account> self(this);
    std::exception_ptr error;
    std::optional<License::Me> profile;
    try {
        profile = co_await License::me();
    } catch (...) {
        // Kept rather than handled here, so the lifetime and epoch checks below cover a failure as
        // well as a success.
        error = std::current_exception();
    }
    if (!self) co_return;
    if (epoch_ == epoch) {
        if (profile) {
            set(me_, profile);
            set(signedIn_, true);
            set(problem_, std::optional<QString>());
            // While a denial is stored, CloudToken::read() yields no token, so an accepted profile
            // has to clear it before cloud requests can resume.
            License::setDenied(std::nullopt);
            set(denial_, std::optional<License::Denial>());
        } else {
            try {
                std::rethrow_exception(error);
            } catch (const License::Problem& p) {
                if (p.code == 401) License::deny(401, p.reason, std::nullopt);
                else set(problem_, std::optional(message(error)));
            } catch (...) {
                set(problem_, std::optional(message(error)));
            }
        }
    }
    set(loading_, false);
}

void Account::denied(const License::Denial& denial) {
    assertMainThread();
    set(denial_, std::optional(denial));
    ++epoch_;
    set(signedIn_, false);
    set(me_, std::optional<License::Me>());
    requireLogin();
}

void Account::show(Screen screen) {
    if (!signedIn_) {
        requireLogin();
        return;
    }
    set(screen_, screen);
    AccountWindow::shared().show();
}

void Account::gate() {
    assertMainThread();
    if (signedIn_ || offlineConfirmed()) return;
    const Clock::time_point at = now();
    // Asks for a login at most once in 60 seconds and shows a toast in between: calls at 0 s, 30 s
    // and 60 s give login, toast, login. A toast leaves lastGate_ alone, so it does not extend the
    // wait. As signedIn_ is false here, show() ends in requireLogin().
    if (!lastGate_ || at - *lastGate_ >= std::chrono::seconds(60)) {
        lastGate_ = at;
        show(Screen::login);
        return;
    }
    toast(L("登录后就能用%@", QStringLiteral("Vorn Tide")));
}

void Account::signIn() {
    assertMainThread();
    if (signingIn_) return;
    // Checked before the browser opens, because save() refuses a token when the device identity
    // cannot be stored.
    if (!License::prepareDeviceStorage()) {
        set(loginError_, std::optional(L("无法保存登录状态，请检查磁盘空间和目录权限后重新登录。")));
        return;
    }
    set(signingIn_, true);
    set(loginError_, std::optional<QString>());
    QWidget* anchor = loginAnchor ? loginAnchor.data() : AccountWindow::shared().window();
    // The lambda captures nothing on purpose: its closure is gone at the end of this statement,
    // while parameters live on in the coroutine frame.
    [](QPointer<Account> self, QWidget* anchor) -> QCoro::Task<> {
        const WebLogin::Outcome outcome = co_await self->web.start(anchor);
        if (!self) co_return;
        if (outcome.kind == WebLogin::Outcome::Kind::success) co_await self->adopt(outcome.value);
        else if (outcome.kind == WebLogin::Outcome::Kind::failed) self->set(self->loginError_, std::optional(outcome.value));
        if (self) self->set(self->signingIn_, false);
    }(QPointer<Account>(this), anchor);
}

QCoro::Task<> Account::adopt(QString token) {
    // Raised before the save, so a refresh() still waiting on the previous token is ignored; the
    // refresh() below starts from the new value.
    ++epoch_;
    if (!License::save(token)) {
        set(loginError_, std::optional(L("无法保存登录状态，请检查磁盘空间和目录权限后重新登录。")));
        co_return;
    }
    set(signedIn_, true);
    set(denial_, std::optional<License::Denial>());
    set(loginError_, std::optional<QString>());
    QPointer<Account> self(this);
    co_await refresh();
    if (!self) co_return;
    AccountWindow::shared().close();
    if (onboardingVisible()) onboardingLoggedIn();
    else if (!License::testDir()) toast(L("已登录"));
}

QCoro::Task<> Account::signOut() {
    assertMainThread();
    ++epoch_;
    bool forgotten = false;
    {
        // The scope ends before the fields change: the mutex is not recursive, and a slot on
        // changed() that called storedToken() would block on it.
        std::lock_guard credential(License::credentialLock());
        forgotten = License::forgetUnlocked();
    }
    if (!forgotten) {
        set(problem_, std::optional(L("退出未完成，无法清除本机登录信息。请检查目录权限后重试。")));
        co_return;
    }
    License::setDenied(std::nullopt);
    set(signedIn_, false);
    set(me_, std::optional<License::Me>());
    set(denial_, std::optional<License::Denial>());
    set(problem_, std::optional<QString>());
    set(loginError_, std::optional<QString>());
    requireLogin();
}

void Account::stage(std::optional<License::Me> me, std::optional<License::Denial> denial,
                    std::optional<QString> loginError) {
    set(signedIn_, me.has_value());
    set(me_, std::move(me));
    set(denial_, std::move(denial));
    set(loginError_, std::move(loginError));
}

QString Account::message(std::exception_ptr error) {
    try {
        // Problem derives from std::exception, so it has to be caught first; otherwise the user
        // would see only its fixed what() text.
        std::rethrow_exception(error);
    } catch (const License::Problem& p) {
        if (p.code == 429) return L("试得太频繁了，请过一会儿再试");
        if (p.code == 0 && p.reason == QLatin1String("network")) return L("连不上服务器，请检查网络后再试");
        return p.message.value_or(p.reason);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

std::optional<CreditRuntimeContext> Account::creditContext(bool) const {
    if (!signedIn_ || !me_ || !me_->capabilities) return std::nullopt;
    const QJsonObject& caps = *me_->capabilities;
    // value() gives an undefined value for a missing key, which equals neither true nor the
    // string, so an absent capability counts as not offered.
    if (caps.value("durable_delivery_v1") != QJsonValue(true) ||
        caps.value("result_protocol") != QJsonValue(QStringLiteral("claim_then_ack_v1")) ||
        caps.value("output_language_v1") != QJsonValue(true) || !caps.value("output_languages").isArray() ||
        caps.value("output_languages").toArray().isEmpty())
        return std::nullopt;
    const QString account = me_->accountID.value_or(QString());
    if (account.isEmpty() || account.size() > 200) return std::nullopt;
    const std::optional<QString> token = License::storedToken();
    const std::optional<QString> root = journalRoot();
    if (!token || !root) return std::nullopt;
    QStringList offered;
    for (const QJsonValue& v : caps.value("output_languages").toArray())
        if (v.isString()) offered << v.toString();
    QStringList languages;
    // Keeps the order of Lang::allCases(), not the service's, and drops codes the application does
    // not know.
    for (const Lang& lang : Lang::allCases())
        if (lang.rawValue() != QLatin1String("system") && offered.contains(lang.rawValue())) languages << lang.rawValue();
    if (!languages.contains(Lang::current().rawValue())) return std::nullopt;
    CreditRuntimeContext c;
    c.baseURL = License::web();
    c.token = *token;
    c.accountID = account;
    c.journalRoot = *root;
    c.maxSamples = CreditRuntimeContext::kMaxSamples;
    c.languages = languages;
    return c;
}
