// --account-test: registers a synthetic account at the stand-in, follows its login ticket into the
// callback, exchanges the code through the application's own exchange, then probes the service's code
// rules and the sign-in gate around it.
#include "checks/AccountTest.h"

#include "account/Account.h"
#include "account/License.h"
#include "account/WebLogin.h"
#include "net/CloudHosts.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QUuid>

#include <cstdio>

namespace AccountTest {

namespace {

void line(const QString& text) {
    std::printf("%s\n", text.toUtf8().constData());
    // Flushed at once so that progress shows even when the output is a pipe.
    std::fflush(stdout);
}

std::optional<QString> storedToken() {
    // The guard lives until the function returns, so the token file is read entirely under the
    // lock.
    std::lock_guard credentials(License::credentialLock());
    return License::read(License::tokenFile());
}

// Prepares one login attempt with its own state and verifier pair, or nothing when either cannot
// be generated. The first six characters of the device id serve as its name.
std::optional<WebSession> newSession(const QString& device) {
    const auto state = WebLogin::random(16);
    const auto pair = WebLogin::pkce();
    if (!state || !pair) return std::nullopt;
    return WebSession{device, device.left(6), *state, pair->verifier, pair->challenge};
}

QString reasonOf(const Reply& reply) { return reply.json.value("reason").toString(); }

// Rules 7 and 8 on one password login: a wrong verifier voids the code for the right one too.
void wrongVerifierRules(const QString& code, const QString& device, const WebSession& session) {
    // If no second pair can be made, the fixed "x" still serves as a verifier that does not belong
    // to this session.
    const auto other = WebLogin::pkce();
    const Reply wrong = exchange(code, device, other ? other->verifier : QStringLiteral("x"));
    check(wrong.code == 400 && wrong.json.value("reason") == QLatin1String("bad_verifier"),
          QStringLiteral("错的 code_verifier 回 400 bad_verifier"));
    // Must follow the wrong attempt: the same code with the right verifier now has to fail, which
    // shows that the first refusal used it up.
    check(exchange(code, device, session.verifier).code == 400, QStringLiteral("交错过的 code 用对的 verifier 也作废了"));
}

void summary() {
    QString text = QStringLiteral("== %1 项通过, %2 项没过").arg(passed).arg(failed.size());
    if (!failed.isEmpty()) text += QStringLiteral(": ") + failed.join(QStringLiteral("; "));
    line(text);
}

}  // namespace

// Runs the sign-in story in order, each step building on the one before: register, verify the
// address, finish the login, exchange the code, save the token, probe the code rules, sign out.
// Steps that later ones cannot do without end the run early when they fail.
int run() {
    // Synthetic accounts are made only at a local stand-in, never at a real service.
    if (!CloudHosts::isLoopbackHost(License::web().host())) return 2;
    // The run erases and rewrites stored credentials, so it goes on only with a test folder set.
    if (!License::testDir()) {
        line(QStringLiteral("先设 DADIDU_DADUZED_ODO=临时目录"));
        return 0;
    }
    const auto secret = WebLogin::random(18);
    if (!secret) return 2;
    // Shared with passwordLogin, which needs the same password for the later logins.
    password = *secret;
    {
        // forgetUnlocked is called with the credential lock already held. Clearing first gives the
        // signed-out check below a known start.
        std::lock_guard credentials(License::credentialLock());
        License::forgetUnlocked();
    }
    // The current second in the address keeps runs started at different times from registering the
    // same account.
    const QString email =
        QStringLiteral("vorn-check-%1@example.test").arg(QDateTime::currentSecsSinceEpoch());
    const QString device = License::deviceID();
    line(QStringLiteral("测试邮箱 ") + email);

    check(!Account::shared().signedIn(), QStringLiteral("没登录时不让用(截图不自动贴、圈来讲不启动)"));

    const Reply registered = post(QStringLiteral("register"), {{"email", email}, {"password", password}});
    // The confirmation code is read straight from the reply, so no mailbox is needed. A missing or
    // non-text value becomes an empty string and fails the length check.
    const QJsonValue testCode = registered.json.value("test_code");
    const QString emailCode = testCode.isString() ? testCode.toString() : QString();
    check(registered.code == 200 && emailCode.size() == 6, QStringLiteral("网页注册发验证码"));

    const auto s1 = newSession(device);
    if (!s1) return 0;
    const Reply verified = post(QStringLiteral("web/register/verify"), s1->body({{"email", email}, {"code", emailCode}}));
    if (!verified.json.value("ticket").isString()) {
        check(false, QStringLiteral("验证邮箱拿 ticket: ") +
                         QString::fromUtf8(QJsonDocument(verified.json).toJson(QJsonDocument::Compact)));
        return 0;
    }
    const Finished callback = finish(verified.json.value("ticket").toString());
    // The state has to come back exactly as this session sent it, which ties the callback to the
    // login that was started here.
    check(callback.code && callback.state == s1->state, QStringLiteral("登录好跳回 dovrin://auth、state 原样带回"));
    if (!callback.code) {
        check(false, QStringLiteral("code 换令牌"));
        return 0;
    }

    const auto token = wait<QString>([&] { return License::exchange(*callback.code, s1->verifier); });
    if (!token.value) {
        check(false, QStringLiteral("code 换令牌"));
        return 0;
    }
    // Checks only the start of the token: two lowercase letters and an underscore, as in "ab_".
    static const QRegularExpression sessionToken(QStringLiteral("^[a-z]{2}_"));
    check(sessionToken.match(*token.value).hasMatch(), QStringLiteral("code 换到令牌"));
    // The application's exchange has already spent this code, so a second use must be refused even
    // with the right device and verifier.
    const Reply replay = exchange(*callback.code, device, s1->verifier);
    check(replay.code == 400, QStringLiteral("同一个 code 第二次换回 400 ") + reasonOf(replay));

    License::save(*token.value);
    waitDone([] { return Account::shared().refresh(); });
    // Runs the event loop for 300 ms so that work still queued after the refresh can finish before
    // the account is examined.
    QEventLoop settle;
    QTimer::singleShot(300, &settle, &QEventLoop::quit);
    settle.exec();
    check(Account::shared().signedIn() && Account::shared().me().has_value(), QStringLiteral("存好令牌后已登录、有资料"));

    // The first code is spent, so the verifier rules need a fresh login, and the device rule below
    // needs yet another.
    const auto s2 = newSession(device);
    const auto code2 = s2 ? passwordLogin(email, *s2) : std::nullopt;
    if (!code2) {
        check(false, QStringLiteral("网页密码登录拿 code"));
        return 0;
    }
    wrongVerifierRules(*code2, device, *s2);

    const auto s3 = newSession(device);
    if (const auto code3 = s3 ? passwordLogin(email, *s3) : std::nullopt) {
        const QString stranger = QStringLiteral("test-x-") + QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
        // Code and verifier are right here, so the device id is the one thing that differs from
        // the login.
        const Reply moved = exchange(*code3, stranger, s3->verifier);
        check(moved.code == 400 && moved.json.value("reason") == QLatin1String("device_mismatch"),
              QStringLiteral("换了设备拿 code 回 400 device_mismatch"));
    } else {
        check(false, QStringLiteral("网页密码登录拿 code"));
    }

    waitDone([] { return Account::shared().refresh(); });
    waitDone([] { return Account::shared().signOut(); });
    // Looks at the stored token as well as the account object, since signing out has to clear
    // both.
    check(!storedToken() && !Account::shared().signedIn() && !Account::shared().allowed(),
          QStringLiteral("退出登录后又不让用"));
    summary();
    return 0;
}

}  // namespace AccountTest
