/*
 * Keeps the wrong/right pairs taken from the user's edits, and applies those seen often enough to
 * new text. The list lives in memory under a lock and is mirrored to a JSON file, which is read at
 * construction and rewritten after each record or removal. A file that could not be fully read is
 * set aside before anything replaces it; if copying it fails during loading, a flag leaves that
 * duty to the next save.
 */
#include "delivery/Corrections.h"

#include "base/FileTrouble.h"
#include "base/JsonNumber.h"
#include "base/Notifications.h"
#include "base/Paths.h"
#include "base/PointLog.h"
#include "base/SetAside.h"
#include "base/StoredFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTimeZone>

#include <algorithm>
#include <atomic>

namespace {
// Dates are stored as seconds from this moment, fractions included: 1500 ms after it is written as
// 1.5.
const QDateTime epoch2001 = QDateTime(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC);

double toSeconds(const QDateTime& t) { return double(epoch2001.msecsTo(t)) / 1000.0; }
QDateTime fromSeconds(double s) { return epoch2001.addMSecs(qint64(s * 1000.0)); }

// One ASCII letter anywhere is enough, so mixed Chinese and Latin text counts, while "é" alone
// does not.
bool latinLetter(const QString& s) {
    return std::any_of(s.begin(), s.end(), [](QChar c) { return c.unicode() < 128 && c.isLetter(); });
}
}

namespace {
std::atomic<Corrections*> installed{nullptr};  // read from the edit watch's worker too
}

Corrections& Corrections::shared() {
    if (Corrections* store = installed.load()) return *store;
    static Corrections* instance = new Corrections(defaultFile());
    return *instance;
}

// Only the pointer is kept, so the caller still owns the store and must keep it alive while
// installed. Null brings back the default store.
void Corrections::install(Corrections* store) { installed = store; }

QString Corrections::defaultFile() { return Paths::support() + "/corrections.json"; }

Corrections::Corrections(QString file) : path(std::move(file)) { load(); }

QByteArray Corrections::encode(const QList<Item>& items) {
    QJsonArray array;
    for (const Item& i : items)
        array.append(QJsonObject{{"wrong", i.wrong}, {"right", i.right}, {"count", i.count},
                                 {"last", toSeconds(i.last)}, {"removed", i.removed}});
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

// A missing or wrongly typed field rejects the whole item; nothing is filled in with a default.
std::optional<Corrections::Item> Corrections::decodeItem(const QJsonValue& v) {
    const QJsonObject o = v.toObject();
    const std::optional<qint64> count = JsonNumber::whole(o.value("count"));
    // A date within ±3,000 years of 2001: anything further is damage, and could not be converted.
    const std::optional<double> last = JsonNumber::within(o.value("last"), 1e11);
    if (!v.isObject() || !o.value("wrong").isString() || !o.value("right").isString() || !count || !last ||
        !o.value("removed").isBool())
        return std::nullopt;
    return Item{o.value("wrong").toString(), o.value("right").toString(), *count, fromSeconds(*last),
                o.value("removed").toBool()};
}

// Damage to the whole (bad JSON, not an array) gives nothing, while a bad entry is only counted.
// Three entries, one without "removed", give two items and dropped = 1, which makes load() keep a
// copy.
std::optional<Corrections::Decoded> Corrections::decode(const QByteArray& data) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError || !doc.isArray()) return std::nullopt;
    Decoded out;
    for (const QJsonValue& v : doc.array()) {
        if (auto item = decodeItem(v)) out.items.append(*item);
        else ++out.dropped;
    }
    return out;
}

void Corrections::load() {
    QFile f(path);
    // No file yet is a normal start with an empty list. A file that exists but cannot be opened is
    // treated as damaged.
    if (!f.exists()) return;
    const std::optional<Decoded> decoded = f.open(QIODevice::ReadOnly) ? decode(f.readAll()) : std::nullopt;
    if (decoded) all = decoded->items;
    if (decoded && decoded->dropped == 0) return;
    // Part or all of it could not be read: a copy keeps every byte, and the file keeps what could be read,
    // so the next launch finds nothing to copy again.
    const std::optional<QString> copy = SetAside::copy(path);
    if (!copy) {
        // The damaged file stays as it is for now, and the next save must move it away before
        // writing.
        keepAside = true;
        return;
    }
    FileTrouble::keptAside(path, *copy);
    writeFile(all, false);
}

// One sighting may be a chance edit, so a pair needs a count of 2 before it is used.
bool Corrections::learned(const Item& item) {
    return item.count >= 2 && !item.removed && EditDiff::plausible(item.wrong, item.right);
}

QList<Corrections::Item> Corrections::items() const {
    std::lock_guard hold(lock);
    QList<Item> out;
    for (const Item& i : all)
        if (!i.removed) out.append(i);
    return out;
}

QStringList Corrections::learnedWords() const {
    std::lock_guard hold(lock);
    QStringList out;
    for (const Item& i : all)
        if (learned(i) && latinLetter(i.right)) out.append(i.right);
    return out;
}

void Corrections::record(const QList<EditDiff::Fix>& fixes) {
    if (fixes.isEmpty()) return;
    {
        std::lock_guard hold(lock);
        const QDateTime now = QDateTime::currentDateTimeUtc();
        for (const auto& f : fixes) {
            auto it = std::find_if(all.begin(), all.end(),
                                   [&](const Item& i) { return i.wrong == f.wrong && i.right == f.right; });
            if (it != all.end()) {
                // A removed pair is counted here too but stays removed, so repeating the edit does
                // not bring it back.
                ++it->count;
                it->last = now;
            } else {
                all.append(Item{f.wrong, f.right, 1, now, false});
            }
        }
    }
    // save() takes the same lock, so it must come after the block above has released it.
    save();
    QStringList pairs;
    for (const auto& f : fixes) pairs.append(f.wrong + " → " + f.right);
    PointLog::write("从修改里学: " + pairs.join("; "));
}

void Corrections::remove(const QString& id) {
    {
        std::lock_guard hold(lock);
        auto it = std::find_if(all.begin(), all.end(), [&](const Item& i) { return i.id() == id; });
        // The entry is marked, not erased: record() would otherwise add the pair afresh and learn
        // it again.
        if (it != all.end()) it->removed = true;
    }
    save();
}

void Corrections::save() {
    QList<Item> copy;
    bool aside = false;
    {
        std::lock_guard hold(lock);
        copy = all;
        // Taking the flag and clearing it in one step under the lock leaves the move to a single
        // save. A failed write sets it again below, so the next save retries.
        aside = std::exchange(keepAside, false);
    }
    if (!writeFile(copy, aside) && aside) {
        std::lock_guard hold(lock);
        keepAside = true;
    }
    // Saving may happen on a worker thread, so the notification is queued to the application
    // object's thread. Without an application object none is posted.
    if (auto* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, [] { Notifications::shared().post(changed); }, Qt::QueuedConnection);
}

// What the user learned before is never replaced by less: a file that could not be copied moves aside
// first, and when even that fails nothing is written over it.
bool Corrections::writeFile(const QList<Item>& items, bool moveAsideFirst) const {
    Paths::ensurePrivateDir(QFileInfo(path).absolutePath());
    if (moveAsideFirst) {
        const std::optional<QString> moved = SetAside::move(path);
        // A failed move is harmless when nothing is at the path. The link test is needed because
        // exists() is false for a link whose target is missing.
        if (moved) FileTrouble::keptAside(path, *moved);
        else if (QFileInfo::exists(path) || QFileInfo(path).isSymLink()) return false;
    }
    return StoredFile::replace(path, encode(items));
}

QString Corrections::apply(const QString& text) const {
    QList<Item> pairs;
    {
        std::lock_guard hold(lock);
        for (const Item& i : all)
            if (learned(i)) pairs.append(i);
    }
    // Longer wrong sides go first, so a short pair cannot break up a longer one that contains it.
    // Each replacement works on the result of the one before.
    std::stable_sort(pairs.begin(), pairs.end(), [](const Item& x, const Item& y) {
        return EditDiff::characters(x.wrong).size() > EditDiff::characters(y.wrong).size();
    });
    QString out = text;
    for (const Item& i : pairs) out = replace(out, i.wrong, i.right);
    return out;
}

QString Corrections::replace(const QString& text, const QString& wrong, const QString& right) {
    // An empty search text would match between all characters and insert `right` everywhere.
    if (wrong.isEmpty()) return text;
    QString out = text;
    if (!EditDiff::word(wrong)) return out.replace(wrong, right);
    // Only ASCII letters and digits block a match. With "cat" to "dog", "cat concat" becomes "dog
    // concat", while a "cat" directly beside a Chinese character is still replaced.
    const QRegularExpression re("(?<![A-Za-z0-9])" + QRegularExpression::escape(wrong) + "(?![A-Za-z0-9])");
    // The right side goes in as written: no back references, "$" and "\" stay themselves.
    QString result;
    // End of the last match in `text`; what lies between matches is copied from there unchanged.
    qsizetype at = 0;
    for (auto it = re.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        result += text.mid(at, m.capturedStart() - at) + right;
        at = m.capturedEnd();
    }
    return result + text.mid(at);
}
