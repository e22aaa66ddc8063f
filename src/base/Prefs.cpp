#include "base/Prefs.h"

#include <QMutex>

#include <climits>

#include <cmath>

namespace Prefs {
namespace {

bool readBool(const QString& key, bool fallback) {
    const QJsonValue v = store().value(key);
    return v.isBool() ? v.toBool() : fallback;
}

// A whole JSON number in int range; a string, a fraction or anything else is the fallback.
int readInt(const QString& key, int fallback) {
    const QJsonValue v = store().value(key);
    if (!v.isDouble()) return fallback;
    const double d = v.toDouble();
    if (!std::isfinite(d) || std::floor(d) != d || d < INT_MIN || d > INT_MAX) return fallback;
    return static_cast<int>(d);
}

std::optional<QString> readString(const QString& key) {
    const QJsonValue v = store().value(key);
    if (!v.isString()) return std::nullopt;
    return v.toString();
}

QStringList pieces(const QString& joined) { return joined.split(',', Qt::SkipEmptyParts); }

PointKeySet keysOf(const QStringList& names) {
    PointKeySet set;
    for (const QString& n : names)
        if (auto k = PointKeys::fromRaw(n)) set.insert(*k);
    return set;
}

// The custom key decoded from the stored text it came from: a new text (written here or by another
// process) is decoded once, every other read is served from here.
struct CustomCache {
    QMutex lock;
    bool loaded = false;
    std::optional<QString> text;
    std::optional<CustomKey> key;
};
CustomCache& customCache() {
    static CustomCache cache;
    return cache;
}

QMutex& migrationLock() {
    static QMutex lock;
    return lock;
}

}  // namespace

PrefStore& store() { return PrefStore::shared(); }

Lang lang() {
    if (auto env = Lang::fromRaw(qEnvironmentVariable("DUZIVO_LANG"))) return *env;
    if (auto stored = readString(Key::lang))
        if (auto l = Lang::fromRaw(*stored)) return *l;
    return Lang::system;
}
void setLang(Lang lang) { store().setValue(Key::lang, lang.rawValue()); }

bool redactSecrets() { return readBool(Key::privacyMaskOptIn, false); }
void setRedactSecrets(bool on) { store().setValue(Key::privacyMaskOptIn, on); }

PointKeySet pointKeys() {
    migrateKeys();
    const auto stored = readString(Key::pointKeys);
    return stored ? keysOf(pieces(*stored)) : PointKeySet{PointKey::fn, PointKey::leftOption};
}

void setPointKeys(const PointKeySet& keys) {
    QStringList names;
    for (PointKey k : PointKeys::allCases)
        if (keys.count(k)) names << PointKeys::rawValue(k);
    store().setValue(Key::pointKeys, names.join(','));
}

std::optional<CustomKey> customKey() {
    const auto text = readString(Key::customKey);
    CustomCache& cache = customCache();
    QMutexLocker hold(&cache.lock);
    if (!cache.loaded || cache.text != text) {
        cache.key = text ? CustomKey::fromJson(*text) : std::nullopt;
        cache.text = text;
        cache.loaded = true;
    }
    return cache.key;
}

void setCustomKey(const std::optional<CustomKey>& key) {
    CustomCache& cache = customCache();
    {
        QMutexLocker hold(&cache.lock);
        cache.loaded = true;
        cache.key = key;
        cache.text = key ? std::optional<QString>(key->toJson()) : std::nullopt;
    }
    if (key) store().setValue(Key::customKey, key->toJson());
    else store().remove(Key::customKey);
}

Appearance appearance() {
    const auto stored = readString(Key::appearance);
    return stored ? Appearances::fromRaw(*stored).value_or(Appearance::light) : Appearance::light;
}
void setAppearance(Appearance appearance) { store().setValue(Key::appearance, Appearances::rawValue(appearance)); }

int keepDays() { return readInt(Key::keepDays, 7); }
void setKeepDays(int days) { store().setValue(Key::keepDays, days); }

MarkShape markShape() {
    const auto stored = readString(Key::markShape);
    return stored ? MarkShapes::fromRaw(*stored).value_or(MarkShape::box) : MarkShape::box;
}
void setMarkShape(MarkShape shape) { store().setValue(Key::markShape, MarkShapes::rawValue(shape)); }

bool autoPaste() { return readBool(Key::autoPaste, true); }
void setAutoPaste(bool on) { store().setValue(Key::autoPaste, on); }

bool onboarded() { return readBool(Key::onboarded, false); }
void setOnboarded(bool on) { store().setValue(Key::onboarded, on); }
bool flowDone() { return readBool(Key::flowDone, false); }
void setFlowDone(bool on) { store().setValue(Key::flowDone, on); }

const QList<int>& keepChoices() {
    static const QList<int> choices{1, 3, 7, 30, 0};
    return choices;
}

void migrateKeys() {
    if (readBool(Key::pointKeysV2, false)) return;
    QMutexLocker hold(&migrationLock());
    if (readBool(Key::pointKeysV2, false)) return;
    // Marked first, so an interrupted migration is never tried again.
    store().setValue(Key::pointKeysV2, true);

    QStringList names;
    if (auto joined = readString(Key::pointKeys)) {
        names = pieces(*joined);
    } else {
        const auto single = readString(Key::pointKey);
        if (!single) return;  // nothing of old versions: the defaults apply
        if (*single != QLatin1String("off")) names = QStringList{*single, QStringLiteral("leftOption")};
    }
    PointKeySet keys = keysOf(names);
    // At most one old custom-trigger name is converted, the first of this list that occurs.
    for (const char* old : {"mouseTop", "f18", "mouseBack", "mouseForward", "mouseMiddle", "rightOption"}) {
        if (!names.contains(QLatin1String(old))) continue;
        if (auto custom = CustomKey::legacy(QLatin1String(old))) {
            setCustomKey(custom);
            keys.insert(PointKey::custom);
        }
        break;
    }
    setPointKeys(keys);
}
}
