/*
 * Keeps each operation's progress in a JSON file and moves it forward by read, check, change and
 * replace, all inside locked(). An entry usually gains its language first, then a delivery, which
 * freezes the language, then the claim reply, and last the acknowledged flag and the paste state.
 * Methods refuse steps whose precondition is not on disk, so a restarted process can carry on from
 * the file alone. read() and write() take no lock themselves and rely on locked() around them.
 */
#include "delivery/CreditDeliveryJournal.h"

#include "base/KillPoint.h"
#include "base/PointLog.h"
#include "base/StoredFile.h"
#include "platform/PrivateFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
using Kind = CreditJournalProblem::Kind;

[[noreturn]] void fail(Kind kind) { throw CreditJournalProblem(kind); }

QString fileName(const QUuid& operation) { return lowerUuid(operation) + ".json"; }
QString upper(const QUuid& id) { return id.toString(QUuid::WithoutBraces).toUpper(); }

// These names are the file format: decode() accepts only these three, so renaming one makes
// entries already on disk unreadable.
const char* pasteName(CreditDeliveryJournal::PasteState s) {
    switch (s) {
    case CreditDeliveryJournal::PasteState::notStarted: return "notStarted";
    case CreditDeliveryJournal::PasteState::started: return "started";
    case CreditDeliveryJournal::PasteState::completed: return "completed";
    }
    return "notStarted";
}

// Never returns empty; it throws instead. The optional only fits the type of Entry::delivery.
std::optional<QUuid> uuidValue(const QJsonValue& v) {
    if (!v.isString()) throw CreditDecodeError("not a UUID string");
    const auto id = creditUuid(v.toString());
    if (!id) throw CreditDecodeError("not a UUID string");
    return id;
}
}

CreditDeliveryJournal::CreditDeliveryJournal(const QString& root, const QString& accountScope) {
    // Without this, all callers lacking an account would share one folder.
    if (accountScope.isEmpty()) fail(Kind::identityConflict);
    folder_ = accountFolder(root, accountScope);
    // Root comes first, then the folder in it, and only then the lock file, which needs that
    // folder to exist.
    if (!PrivateFile::ensureDir(root) || !PrivateFile::ensureDir(folder_))
        throw FileError("cannot make the journal folder");
    lockFile_ = std::make_unique<DurableFile::Lock>(folder_ + "/.lock");
    if (!lockFile_->isOpen()) fail(Kind::storageFailed);
}

// Hashing turns any scope, even one with slashes, into a single 64-character folder name, the same
// one on every run.
QString CreditDeliveryJournal::accountFolder(const QString& root, const QString& accountScope) {
    return root + "/" + QString::fromLatin1(QCryptographicHash::hash(accountScope.toUtf8(), QCryptographicHash::Sha256).toHex());
}

// Runs work with both locks held. The mutex is not recursive, so work must use read() and write()
// and not call another public method of this journal, which would deadlock.
template <typename F>
auto CreditDeliveryJournal::locked(F work) -> decltype(work()) {
    // Taken before the file lock, so threads sharing this journal use its one lock object in turn.
    QMutexLocker local(&localLock_);
    if (!lockFile_->acquire()) fail(Kind::storageFailed);
    // Declared after the mutex locker and so destroyed before it: the file lock is let go first,
    // also when work throws.
    struct Release {
        DurableFile::Lock& lock;
        ~Release() { lock.release(); }
    } release{*lockFile_};
    return work();
}

// Unset optionals are left out rather than written as null, so decode() can tell "never set" from
// false or an empty string.
QByteArray CreditDeliveryJournal::encode(const Entry& e) {
    QJsonObject o{{"operation", upper(e.operation)}, {"acknowledged", e.acknowledged}, {"paste", pasteName(e.paste)}};
    if (e.delivery) o["delivery"] = upper(*e.delivery);
    if (e.outputLanguage) o["outputLanguage"] = *e.outputLanguage;
    if (e.outputLanguageFrozen) o["outputLanguageFrozen"] = *e.outputLanguageFrozen;
    // Base64 carries the reply's exact bytes through a JSON string, at 4 characters for every 3
    // bytes.
    if (e.payload) o["payload"] = QString::fromLatin1(e.payload->toBase64());
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// Strict on purpose of the callers' checks: operation, acknowledged and paste must be present, the
// other fields may be absent but not of a wrong type.
CreditDeliveryJournal::Entry CreditDeliveryJournal::decode(const QByteArray& json) {
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) throw CreditDecodeError("entry is not a JSON object");
    const QJsonObject o = doc.object();
    Entry e;
    e.operation = *uuidValue(o.value("operation"));
    if (o.contains("delivery")) e.delivery = uuidValue(o.value("delivery"));
    if (o.contains("outputLanguage")) {
        if (!o.value("outputLanguage").isString()) throw CreditDecodeError("outputLanguage");
        e.outputLanguage = o.value("outputLanguage").toString();
    }
    if (o.contains("outputLanguageFrozen")) {
        if (!o.value("outputLanguageFrozen").isBool()) throw CreditDecodeError("outputLanguageFrozen");
        e.outputLanguageFrozen = o.value("outputLanguageFrozen").toBool();
    }
    if (o.contains("payload")) {
        const auto bytes = QByteArray::fromBase64Encoding(o.value("payload").toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        // The isString() test is needed as well: a payload of 5 turns into an empty string, which
        // decodes without error to zero bytes.
        if (!o.value("payload").isString() || !bytes) throw CreditDecodeError("payload");
        e.payload = *bytes;
    }
    if (!o.value("acknowledged").isBool()) throw CreditDecodeError("acknowledged");
    e.acknowledged = o.value("acknowledged").toBool();
    // A missing or non-string paste becomes an empty string here and ends in the throw below.
    const QString paste = o.value("paste").toString();
    if (paste == QLatin1String("notStarted")) e.paste = PasteState::notStarted;
    else if (paste == QLatin1String("started")) e.paste = PasteState::started;
    else if (paste == QLatin1String("completed")) e.paste = PasteState::completed;
    else throw CreditDecodeError("paste");
    return e;
}

// Empty means there is no file. An entry that cannot be read or decoded throws instead, so a
// caller does not take it for a new operation and overwrite it.
std::optional<CreditDeliveryJournal::Entry> CreditDeliveryJournal::read(const QUuid& operation) const {
    QFile f(folder_ + "/" + fileName(operation));
    if (!f.exists()) return std::nullopt;
    if (!f.open(QIODevice::ReadOnly)) throw FileError("cannot read a journal entry");
    const Entry e = decode(f.readAll());
    // Catches a file stored under another operation's name.
    if (e.operation != operation) fail(Kind::identityConflict);
    return e;
}

void CreditDeliveryJournal::write(const Entry& entry, const char* step) const {
    const QString path = folder_ + "/" + fileName(entry.operation);
    const PrivateFile::Replaced written = PrivateFile::replace(path, encode(entry));
    // Reported before the check, so a failed replace is passed on too.
    StoredFile::report(path, written);
    if (!written.ok()) fail(Kind::storageFailed);
    // Reached only after the replace succeeded, with the locks still held.
    if (step) KillPoint::at(step);
}

// Validates the stored reply again on each use, against the delivery and language now in the
// entry. A payload without a delivery is refused.
std::optional<CreditDeliveryResult> CreditDeliveryJournal::decodedSaved(const Entry& e) const {
    if (!e.payload) return std::nullopt;
    if (!e.delivery) fail(Kind::invalidResult);
    CreditDeliveryResult r = CreditDeliveryResult::decode(*e.payload);
    r.validate(e.operation, *e.delivery, e.outputLanguage);
    return r;
}

// Creates the entry if there is none. On an existing one, no language means no change, and a
// language may fill an empty field but not replace another: "en" then "de" is an identityConflict.
void CreditDeliveryJournal::prepareOperation(const QUuid& operation, const std::optional<QString>& language) {
    locked([&] {
        std::optional<Entry> e = read(operation);
        if (!e) {
            Entry fresh;
            fresh.operation = operation;
            fresh.outputLanguage = language;
            return write(fresh);
        }
        if (!language) return;
        if (e->outputLanguage && *e->outputLanguage != *language) fail(Kind::identityConflict);
        // A result saved before the language was known must match it too; otherwise every later
        // saved() would fail on the new entry.
        if (e->payload) {
            CreditDeliveryResult r = CreditDeliveryResult::decode(*e->payload);
            r.validate(operation, r.delivery.deliveryID, language);
        }
        e->outputLanguage = language;
        write(*e);
    });
}

// Unlike prepareOperation(), this may change "en" to "de", but only on an existing entry that has
// no delivery, no payload and no freeze. An unset frozen flag counts as not frozen.
void CreditDeliveryJournal::selectOutputLanguage(const QString& code, const QUuid& operation) {
    locked([&] {
        std::optional<Entry> e = read(operation);
        if (!e || e->payload || e->delivery || e->outputLanguageFrozen == true) fail(Kind::identityConflict);
        if (e->outputLanguage == code) return;  // already on disk: the end of a recording often names it again
        e->outputLanguage = code;
        write(*e);
    });
}

void CreditDeliveryJournal::freezeOutputLanguage(const QUuid& operation) {
    locked([&] {
        std::optional<Entry> e = read(operation);
        if (!e) fail(Kind::invalidResult);
        e->outputLanguageFrozen = true;
        write(*e, "freezeOutputLanguage");
    });
}

// Binds the operation to one delivery before the claim goes out. Repeating it with the same
// delivery changes nothing; another delivery is refused.
void CreditDeliveryJournal::prepare(const QUuid& operation, const QUuid& delivery) {
    locked([&] {
        std::optional<Entry> e = read(operation);
        if (!e) {
            Entry fresh;
            fresh.operation = operation;
            fresh.delivery = delivery;
            fresh.outputLanguageFrozen = true;
            return write(fresh, "prepare");
        }
        if (e->delivery && *e->delivery != delivery) fail(Kind::identityConflict);
        if (!e->delivery) {
            e->delivery = delivery;
            write(*e);
        }
        // A separate write from the one above. If the process stops between them,
        // selectOutputLanguage() already refuses because of the delivery, and the next prepare()
        // sets the flag.
        if (e->outputLanguageFrozen != true) {
            e->outputLanguageFrozen = true;
            write(*e);
        }
        // The path for a fresh entry passes this point inside write(); this call covers an
        // existing entry, even when nothing had to be written.
        KillPoint::at("prepare");
    });
}

std::optional<CreditDeliveryResult> CreditDeliveryJournal::saved(const QUuid& operation) {
    return locked([&]() -> std::optional<CreditDeliveryResult> {
        const std::optional<Entry> e = read(operation);
        return e ? decodedSaved(*e) : std::nullopt;
    });
}

// Needs prepare() with the same delivery first. The reply is decoded and validated before it is
// written, so a bad one leaves the entry as it was.
CreditDeliveryResult CreditDeliveryJournal::save(const QByteArray& reply, const QUuid& operation, const QUuid& delivery) {
    return locked([&] {
        std::optional<Entry> e = read(operation);
        if (!e || !e->delivery || *e->delivery != delivery) fail(Kind::identityConflict);
        CreditDeliveryResult fresh = CreditDeliveryResult::decode(reply);
        fresh.validate(operation, delivery, e->outputLanguage);
        // The first stored reply wins: a repeat with the same content returns it without a write,
        // and one with different content is an error.
        if (const auto stored = decodedSaved(*e)) {
            if (!fresh.sameContent(*stored)) fail(Kind::invalidResult);
            return *stored;
        }
        e->payload = reply;
        write(*e, "save");
        return fresh;
    });
}

void CreditDeliveryJournal::markAcknowledged(const QUuid& operation) {
    locked([&] {
        std::optional<Entry> e = read(operation);
        // No acknowledgement can be recorded for a result that is not on disk.
        if (!e || !e->payload) fail(Kind::invalidResult);
        e->acknowledged = true;
        write(*e, "markAcknowledged");
    });
}

// The first call returns true, a second one before completePaste() throws pasteNeedsReview, and
// one after it returns false.
bool CreditDeliveryJournal::beginPaste(const QUuid& operation) {
    return locked([&] {
        std::optional<Entry> e = read(operation);
        if (!e || !e->payload) fail(Kind::invalidResult);
        if (e->paste == PasteState::started) fail(Kind::pasteNeedsReview);
        if (e->paste == PasteState::completed) return false;
        // Written before the caller pastes. After a crash in between, the entry says started, and
        // nobody can know if the text arrived, so it is not pasted again automatically.
        e->paste = PasteState::started;
        write(*e, "beginPaste");
        return true;
    });
}

// Accepts only a started paste, so a second call fails with invalidResult.
void CreditDeliveryJournal::completePaste(const QUuid& operation) {
    locked([&] {
        std::optional<Entry> e = read(operation);
        if (!e || e->paste != PasteState::started) fail(Kind::invalidResult);
        e->paste = PasteState::completed;
        write(*e, "completePaste");
    });
}

// Works from any paste state, which makes it the way out for an entry stuck in started.
void CreditDeliveryJournal::completeManualDelivery(const QUuid& operation) {
    locked([&] {
        std::optional<Entry> e = read(operation);
        if (!e || !e->payload) fail(Kind::invalidResult);
        e->paste = PasteState::completed;
        write(*e);
    });
}

bool CreditDeliveryJournal::contains(const QUuid& operation) {
    // An unreadable entry throws rather than counting as absent.
    return locked([&] { return read(operation).has_value(); });
}

std::optional<CreditDeliveryJournal::Entry> CreditDeliveryJournal::entry(const QUuid& operation) {
    return locked([&] { return read(operation); });
}

QList<QUuid> CreditDeliveryJournal::recoverableOperations() {
    return locked([&] {
        const QDir dir(folder_);
        if (!dir.exists()) throw FileError("cannot list the journal folder");
        QList<QUuid> out;
        for (const QFileInfo& info : dir.entryInfoList({QStringLiteral("*.json")}, QDir::Files | QDir::Hidden, QDir::Name)) {
            if (info.fileName().startsWith('.')) continue;
            const auto id = creditUuid(info.completeBaseName());
            if (!id) {
                PointLog::write(QStringLiteral("结果日志: 跳过不是操作的文件 %1").arg(info.fileName()));
                continue;
            }
            try {
                const std::optional<Entry> e = read(*id);
                // creditUuid() also takes upper-case names, but read() opens the lower-case one,
                // so on a case-sensitive disk such a file may yield no entry.
                if (!e) continue;
                // Both are required: a pasted result whose acknowledgement failed stays listed.
                if (e->paste == PasteState::completed && e->acknowledged) continue;
                out << *id;
            } catch (const std::exception& error) {
                PointLog::write(QStringLiteral("结果日志: 跳过读不出的 %1 (%2)").arg(info.fileName(), QString::fromUtf8(error.what())));
            }
        }
        return out;
    });
}
