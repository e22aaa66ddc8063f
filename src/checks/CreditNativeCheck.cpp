/*
 * Runs one mode of the check, from the first refusal to the written result file. checked passes
 * its gates in order (test folder, duration, session file, the server's health answer) before
 * prepare builds the Setup that the modes share. A mode returns an array of cases, which finish
 * folds into one verdict and saves under the mode's file name; run turns an exception into a
 * failure line and status 1. The restart and inspection modes read stream-result.json, so a stream
 * run into the same output folder has to come first.
 */
#include "checks/CreditNativeCheck.h"

#include "checks/CreditCheckError.h"
#include "checks/CreditLiveRun.h"
#include "checks/CreditNativeInputs.h"

#include "account/License.h"
#include "base/Offscreen.h"
#include "base/Prefs.h"
#include "delivery/CreditDeliveryClient.h"
#include "delivery/CreditDeliveryJournal.h"
#include "delivery/CreditDeliveryRecovery.h"
#include "platform/PrivateFile.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QPointer>
#include <QRegularExpression>
#include <qcoro/qcoronetworkreply.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace CreditNativeCheck {
namespace {
using Kind = Problem::Kind;

// Being noreturn lets callers dereference an optional or use a value right after the guard.
[[noreturn]] void refuse(Kind kind = Kind::invalidTest) { throw Problem(kind); }

// The contents of session.json once session() has accepted them; the token serves the client, the
// live connections and, in adapter runs, the saved license.
struct Session {
    QUrl base;
    QString token;
    QDateTime expires;
    QString account;
};

// An unreadable file keeps its errno (EACCES if it exists, otherwise ENOENT), and broken JSON
// keeps the parser's code. Valid JSON whose top level is not an object is refused as invalidTest.
QJsonObject readObject(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) throw Failure(QStringLiteral("POSIX"), f.exists() ? EACCES : ENOENT);
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &error);
    if (error.error != QJsonParseError::NoError) throw Failure(QStringLiteral("VornTide.JSONParseError"), int(error.error));
    if (!doc.isObject()) refuse();
    return doc.object();
}

// Absent and non-string values both end as DecodingError 0, so no default slips in for a required
// key.
QString need(const QJsonObject& o, const char* key) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (!v.isString()) throw Failure(QStringLiteral("VornTide.DecodingError"), 0);
    return v.toString();
}

// A value that is absent or not a string reaches creditUuid as an empty string; no UUID from it
// means invalidTest.
QUuid uuid(const QJsonObject& o, const char* key) {
    const auto id = creditUuid(o.value(QLatin1String(key)).toString());
    if (!id) refuse();
    return *id;
}

// The file's mode is checked before its contents are read, and the address before the expiry.
Session session(const QString& directory, const CreditNativeOptions& o) {
    const QString path = directory + "/session.json";
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) throw Failure(QStringLiteral("POSIX"), errno);
    // The mask also covers the setuid, setgid and sticky bits, so the mode must be exactly 0600;
    // even the stricter 0400 is refused.
    if ((st.st_mode & 07777) != 0600) refuse();
    const QJsonObject json = readObject(path);
    Session s;
    s.base = QUrl(need(json, "base_url"));
    s.token = need(json, "token");
    const QString expires = need(json, "expires_at");
    // Without this test a number here would quietly turn into the fallback account, because
    // toString returns its default for any non-string.
    if (json.contains("account_id") && !json.value("account_id").isString()) throw Failure(QStringLiteral("VornTide.DecodingError"), 0);
    s.account = json.value("account_id").toString(QStringLiteral("isolated-real-model"));
    // The comparison is literal: "localhost" and https are refused too. The port is left free.
    if (s.base.scheme() != QLatin1String("http") || s.base.host() != QLatin1String("127.0.0.1")) refuse();
    // The pattern demands a fraction and a zone. Qt would read a time without a zone as local time
    // and shift the expiry by the machine's offset.
    static const QRegularExpression withFraction(
        QStringLiteral("^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}\\.\\d+(Z|[+-]\\d{2}:\\d{2})$"));
    if (!withFraction.match(expires).hasMatch()) refuse();
    s.expires = QDateTime::fromString(expires, Qt::ISODateWithMs);
    if (!s.expires.isValid()) refuse();
    const qint64 left = QDateTime::currentDateTimeUtc().secsTo(s.expires);
    // A stream needs its own length plus 120 s: more than 420 s left for a 300 s run, more than
    // 300 s for a 180 s one. The other modes need more than 60 s.
    if (left <= (o.stream ? o.durationSeconds + 120 : 60)) refuse();
    return s;
}

// One manager, built on the first call and kept for the whole process, serves the health request
// and the delivery client. It has no cookie jar or cache, so no answer depends on an earlier one,
// and NoProxy keeps loopback requests away from a system proxy.
QNetworkAccessManager* network() {
    static QNetworkAccessManager* manager = [] {
        auto* m = new QNetworkAccessManager;
        m->setCookieJar(nullptr);
        m->setCache(nullptr);
        m->setProxy(QNetworkProxy::NoProxy);
        return m;
    }();
    return manager;
}

// The server must say it is a test server that charges nothing and runs its real models.
void requireIsolatedBody(const QByteArray& body) {
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError) throw Failure(QStringLiteral("VornTide.JSONParseError"), int(error.error));
    if (!doc.isObject()) refuse();
    const QJsonObject health = doc.object();
    // The comparison is strict about type and presence: an absent "real_charge" is undefined,
    // which differs from false, and so is the string "false". Each key has to be stated outright.
    const std::pair<const char*, bool> wanted[] = {
        {"test_mode", true}, {"real_charge", false}, {"real_models", true}, {"production_enabled", false}};
    for (const auto& [key, value] : wanted)
        if (health.value(QLatin1String(key)) != QJsonValue(value)) refuse();
}

// Asks the health address below the base path, adding a slash only where needed: "/api" and
// "/api/" both lead to "/api/health".
QCoro::Task<> requireIsolated(QUrl base) {
    QUrl url = base;
    QString path = url.path();
    if (!path.endsWith('/')) path += '/';
    url.setPath(path + QStringLiteral("health"));
    QNetworkRequest request(url);
    request.setTransferTimeout(15000);
    // A redirect is not followed, so the body judged comes from the loopback address itself.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // The reply may be destroyed during the wait; QPointer then turns null and the case is
    // reported as a cancelled request.
    QPointer<QNetworkReply> reply = network()->get(request);
    co_await qCoro(reply.get()).waitForFinished();
    if (!reply) throw Network(int(QNetworkReply::OperationCanceledError));
    reply->deleteLater();
    // No status attribute means that no HTTP answer arrived, so the reply's own error code is
    // reported in place of a body error.
    if (!reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()) throw Network(int(reply->error()));
    requireIsolatedBody(reply->readAll());
}

// What the modes share. They take it by reference across their suspensions, so it lives in
// checked's frame until the chosen mode has finished. The client is held by value, journal and
// recovery by shared pointer because the live runs hold them too.
struct Setup {
    CreditNativeOptions options;
    Session session;
    std::shared_ptr<CreditDeliveryJournal> journal;
    std::shared_ptr<CreditDeliveryRecovery> recovery;
    CreditDeliveryClient client;
};

QJsonArray streamCases(const QString& output) {
    const QJsonValue cases = readObject(output + "/stream-result.json").value("cases");
    if (!cases.isArray()) refuse();
    return cases.toArray();
}

// Narrows a resume to the one outcome the caller accepts. Pending, failed, or restored without a
// result all become failedResult, with no second try.
QCoro::Task<CreditDeliveryResult> restored(std::shared_ptr<CreditDeliveryRecovery> recovery, QUuid op) {
    const CreditDeliveryRecovery::Resume r = co_await recovery->resume(op);
    if (r.outcome != CreditDeliveryRecovery::Outcome::restored || !r.result) refuse(Kind::failedResult);
    co_return *r.result;
}

// Claims an earlier operation and ends the process before the result is saved.
QCoro::Task<> claimCrash(Setup& s) {
    const QJsonObject file = readObject(s.options.directory + "/zh-synthetic-result.json");
    const QUuid op = uuid(file, "operation_id");
    const QString target = need(file, "target");
    // The operation is entered in the journal before the first request, so a later process with
    // the same journal folder can find it after the exit.
    s.journal->prepareOperation(op, target);
    const QJsonObject status = QJsonDocument::fromJson(co_await s.client.request(op)).object();
    const QUuid delivery = uuid(status.value("delivery").toObject(), "delivery_id");
    // The claim names the delivery ID from the status answer, and validate then ties the result to
    // that operation, delivery and target.
    const CreditDeliveryResult claimed = CreditDeliveryResult::decode(co_await s.client.request(op, QStringLiteral("claim"), delivery));
    claimed.validate(op, delivery, target);
    // With a result already saved, ending here would no longer test a loss between claim and save.
    if (s.journal->saved(op)) refuse();
    std::printf("TEST intentional native exit after claim before local result save\n");
    // _exit skips the stdio buffers and destructors, so an unflushed line could be lost.
    std::fflush(stdout);
    ::_exit(87);
}

// Recovers one earlier result for each language and compares its text with the one stored beside
// the session file. One mismatch ends the whole run, so these cases carry no "passed" field.
QCoro::Task<QJsonArray> recoveryRun(Setup& s) {
    QJsonArray cases;
    static const char* const targets[] = {"zh", "en"};
    for (const char* target : targets) {
        const QJsonObject file = readObject(s.options.directory + "/" + target + "-synthetic-result.json");
        const QUuid op = uuid(file, "operation_id");
        s.journal->prepareOperation(op, std::nullopt);
        const CreditDeliveryResult result = co_await restored(s.recovery, op);
        // A file without "text" gives an undefined value, which equals no string and so fails as
        // well.
        if (file.value("text") != QJsonValue(result.text)) refuse(Kind::failedResult);
        QJsonObject c;
        c.insert("source", QString::fromLatin1(target));
        c.insert("prior_model_result_native_recovery", true);
        c.insert("samples", result.audioSamples);
        cases.append(c);
    }
    co_return cases;
}

// Meant for a new process over the output folder of a stream run: it restores each operation, then
// checks its language and that its paste gate stays shut.
QCoro::Task<QJsonArray> restartRun(Setup& s) {
    QJsonArray cases;
    for (const QJsonValue& value : streamCases(s.options.output)) {
        const QJsonObject earlier = value.toObject();
        // Cases that failed in the stream run are skipped, as they may hold no operation ID at
        // all.
        if (earlier.value("passed") == QJsonValue(false)) continue;
        const QUuid op = uuid(earlier, "operation_id");
        const CreditDeliveryResult result = co_await restored(s.recovery, op);
        const QJsonValue target = earlier.value("target");
        // A target that is not a string becomes nullopt, which matches only a result that has no
        // output language either.
        const std::optional<QString> wanted = target.isString() ? std::optional(target.toString()) : std::nullopt;
        if (result.outputLang != wanted) refuse(Kind::failedResult);
        // beginPaste has to answer false here. A gate that opens after the restart would allow a
        // second paste of the same result.
        if (s.journal->beginPaste(op)) refuse(Kind::failedResult);
        QJsonObject c;
        if (s.options.adapter) c.insert("local_image_text_pairing", verifySyntheticPair(result.text, result.outputLang));
        c.insert("operation_id", lowerUuid(op));
        c.insert("restarted_saved_result", true);
        c.insert("duplicate_paste_blocked", true);
        cases.append(c);
    }
    // Reached with nothing when the stream run had no case to restore; an empty list must not
    // count as success.
    if (cases.isEmpty()) refuse();
    co_return cases;
}

// Looks at earlier operations without judging the model's text. Pending is refused, while an
// operation that ended as failed still gets a case, only without the retrieval fields.
QCoro::Task<QJsonArray> inspectionRun(Setup& s) {
    QJsonArray cases;
    for (const QJsonValue& value : streamCases(s.options.output)) {
        const QUuid op = uuid(value.toObject(), "operation_id");
        const CreditDeliveryRecovery::Resume r = co_await s.recovery->resume(op);
        QJsonObject c;
        c.insert("operation_id", lowerUuid(op));
        if (r.outcome == CreditDeliveryRecovery::Outcome::pending || (r.outcome == CreditDeliveryRecovery::Outcome::restored && !r.result))
            refuse(Kind::failedResult);
        if (r.outcome == CreditDeliveryRecovery::Outcome::restored) {
            // Claiming the same delivery again must return the same content as the restored
            // result, which shows that a repeated claim is harmless to the receipt.
            const QByteArray again = co_await s.client.request(op, QStringLiteral("claim"), r.result->delivery.deliveryID);
            if (!CreditDeliveryResult::decode(again).sameContent(*r.result)) refuse(Kind::failedResult);
            c.insert("original_result_retrieved", true);
            c.insert("same_receipt_on_repeat_claim", true);
            c.insert("local_image_text_pairing", verifySyntheticPair(r.result->text, r.result->outputLang));
        }
        c.insert("automatic_paste", false);
        c.insert("model_quality_accepted", false);
        cases.append(c);
    }
    co_return cases;
}

// Binds the shared setup to one language pair. Both directions use the same journal folder, and
// their operation IDs keep them apart.
LiveInputs direction(const Setup& s, const char* target, const char* source) {
    return LiveInputs{s.options.directory, QString::fromLatin1(target), QString::fromLatin1(source), s.client, s.session.token,
                      s.journal, s.recovery, s.session.account, s.options.output + "/journal", s.options.durationSeconds};
}

// Both directions at once; their cases, first then second.
QCoro::Task<QJsonArray> streamRun(Setup& s) {
    const LiveInputs first = direction(s, "en", "zh-Hans");
    const LiveInputs second = direction(s, "zh-Hans", "en");
    // QCoro tasks start when they are called, so both directions are under way before the first
    // co_await. Calling the second one only after awaiting the first would run them one after the
    // other.
    QCoro::Task<QJsonObject> a = s.options.adapter ? liveAdapter(first) : live(first);
    QCoro::Task<QJsonObject> b = s.options.adapter ? liveAdapter(second) : live(second);
    QJsonArray cases;
    cases.append(co_await std::move(a));
    cases.append(co_await std::move(b));
    co_return cases;
}

// inspectExisting is tested before adapter, so an inspection with both options set is described as
// an inspection.
QString scope(const CreditNativeOptions& o) {
    if (o.inspectExisting)
        return QStringLiteral("recovery and local image/text pairing only; original model-quality failure remains rejected, no fresh inference");
    if (o.adapter)
        return QStringLiteral("actual PointSession credit adapter, private journal, isolated key/editor and local synthetic image pairing; no real capture or external paste");
    return QStringLiteral("native connection/progress/recovery and isolated key/editor components; not production PointSession wiring or a real destination paste");
}

// The order of the tests matches the choice of mode in checked; a different order would save one
// mode's cases under another's name.
QString fileName(const CreditNativeOptions& o) {
    if (o.stream) return QStringLiteral("stream-result.json");
    if (o.inspectExisting) return QStringLiteral("inspection-result.json");
    if (o.resumeCompleted) return QStringLiteral("restart-result.json");
    return QStringLiteral("recovery-result.json");
}

// Writes the result file and prints the summary line; the file's "passed".
bool finish(const CreditNativeOptions& o, const QJsonArray& cases) {
    if (cases.isEmpty()) refuse();
    bool passed = true;
    // Only an explicit false fails the verdict. Recovery, restart and inspection cases have no
    // "passed" and count as passed, since their failures throw before finish is reached.
    for (const QJsonValue& c : cases)
        if (c.toObject().value("passed") == QJsonValue(false)) passed = false;
    QJsonObject result;
    result.insert("passed", passed);
    result.insert("streamed_new_300s_audio", o.stream && o.durationSeconds == 300);
    result.insert("streamed_new_180s_audio", o.stream && o.durationSeconds == 180);
    result.insert("duration_seconds", o.durationSeconds);
    result.insert("cases", cases);
    result.insert("recovery_inspection_only", o.inspectExisting);
    result.insert("real_mic", false);
    result.insert("system_clipboard_changed", false);
    result.insert("production_changed", false);
    result.insert("scope", scope(o));
    // The file is written before the summary is printed, so a failed write ends in a failure line
    // and no PASS appears.
    const PrivateFile::Replaced written = PrivateFile::replace(o.output + "/" + fileName(o), QJsonDocument(result).toJson(QJsonDocument::Indented),
                                                               PrivateFile::Mode::userFile);
    if (!written.inPlace()) throw Failure(QStringLiteral("POSIX"), written.error);
    const QString what = o.stream ? QStringLiteral("%1s streams").arg(o.durationSeconds) : QStringLiteral("prior real-model recovery");
    std::printf("%s native isolated credit %s\n", passed ? "PASS" : "FAIL", qPrintable(what));
    std::fflush(stdout);
    return passed;
}

// The client, journal and recovery every run uses; the isolated key press is left Alt.
Setup prepare(const CreditNativeOptions& o, const Session& s) {
    // Only the adapter run needs the token as the saved license. checked has already insisted on a
    // test folder by this point.
    if (o.adapter && !License::save(s.token)) refuse();
    auto journal = std::make_shared<CreditDeliveryJournal>(o.output + "/journal", s.account);
    const CreditDeliveryClient client(s.base, s.token, network());
    // The trigger has to be set before a live run builds its IsolatedKey, which reads the live
    // settings in its constructor. The recorder must likewise be in place before the first press.
    Prefs::setPointKeys(PointKeySet{PointKey::leftOption});
    isolateKeystrokes();
    return Setup{o, s, journal, std::make_shared<CreditDeliveryRecovery>(client, journal), client};
}

QCoro::Task<bool> checked(CreditNativeOptions o) {
    Offscreen::active = true;
    if (!License::testDir()) refuse();
    // 300 s is accepted in any mode, 180 s only together with adapter; any other length is refused
    // before the session file is opened.
    if (o.durationSeconds != 300 && !(o.durationSeconds == 180 && o.adapter)) refuse();
    const Session s = session(o.directory, o);
    co_await requireIsolated(s.base);
    Setup setup = prepare(o, s);
    if (o.crashAfterClaim) {
        // Ends the process with status 87 or throws, so the co_return below is not reached in
        // practice.
        co_await claimCrash(setup);
        co_return false;
    }
    QJsonArray cases;
    // With several mode options set, the first match wins; plain recovery is what remains when
    // none is set.
    if (o.stream) cases = co_await streamRun(setup);
    else if (o.inspectExisting) cases = co_await inspectionRun(setup);
    else if (o.resumeCompleted) cases = co_await restartRun(setup);
    else cases = co_await recoveryRun(setup);
    co_return finish(o, cases);
}
}

// The return after the switch covers a kind outside the three enumerators.
const char* Problem::what() const noexcept {
    switch (kind) {
    case Kind::invalidTest: return "invalidTest";
    case Kind::deadline: return "deadline";
    case Kind::failedResult: return "failedResult";
    }
    return "invalidTest";
}

QCoro::Task<int> run(CreditNativeOptions options) {
    std::exception_ptr error;
    bool passed = false;
    try {
        passed = co_await checked(options);
    } catch (...) {
        error = std::current_exception();
    }
    // The reason carries a domain and code or a status, never the payload. A run whose cases
    // failed has no exception: finish has printed its FAIL line, and the status is still 1.
    if (error) {
        std::printf("FAIL native isolated credit check: %s (no private payload logged)\n", qPrintable(reason(error)));
        std::fflush(stdout);
    }
    co_return !error && passed ? 0 : 1;
}
}  // namespace CreditNativeCheck
