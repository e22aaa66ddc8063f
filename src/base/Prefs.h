#pragma once
#include "base/Appearance.h"
#include "base/Lang.h"
#include "base/PrefStore.h"
#include "base/CustomKey.h"
#include "base/MarkShape.h"
#include "base/PointKey.h"

#include <QList>
#include <QString>

#include <optional>

// Typed access to every user setting. Each getter reads the store (no caching but the custom key),
// never fails and falls back to the default when the key is absent, of the wrong type or an unknown
// value; the stored value is then left as it is until something sets it. Setters write through at once.
// Safe from any thread. To hear about changes, connect to `Prefs::store().changed(key)` with the keys
// named in `Prefs::Key`.
//
//   key                 stored as                               default
//   "lang"              string, a Lang raw value                 system   (DUZIVO_LANG overrides)
//   "privacyMaskOptIn"  bool                                     false
//   "pointKeys"         string, raw values joined by ","         {fn, leftOption}
//   "customKey"         string, CustomKey JSON text              none
//   "appearance"        string: "dark", "light", "system"        light
//   "keepDays"          integer days, 0 or less keeps for ever   7
//   "markShape"         string: "box", "freehand"                box
//   "autoPaste"         bool                                     true
//   "onboarded"         bool                                     false
//   "flowDone"          bool                                     false
//   "pointKeysV2"       bool: the trigger-key migration ran      false
//   "pointKey"          string, the one trigger of old versions  (read by the migration only)
//   "redactSecrets"     bool of old versions                     ignored: masking is "privacyMaskOptIn" alone
namespace Prefs {

namespace Key {
inline const QString lang = QStringLiteral("lang");
inline const QString privacyMaskOptIn = QStringLiteral("privacyMaskOptIn");
inline const QString pointKeys = QStringLiteral("pointKeys");
inline const QString customKey = QStringLiteral("customKey");
inline const QString appearance = QStringLiteral("appearance");
inline const QString keepDays = QStringLiteral("keepDays");
inline const QString markShape = QStringLiteral("markShape");
inline const QString autoPaste = QStringLiteral("autoPaste");
inline const QString onboarded = QStringLiteral("onboarded");
inline const QString flowDone = QStringLiteral("flowDone");
inline const QString pointKeysV2 = QStringLiteral("pointKeysV2");
inline const QString pointKey = QStringLiteral("pointKey");
}

// The store under the accessors (the file, the change signal).
PrefStore& store();

// Interface language: DUZIVO_LANG when it is a valid raw value (including "system"), else "lang",
// else system. Takes effect at the next launch (see Lang::current()).
Lang lang();
void setLang(Lang lang);

// Privacy-masking opt-in ("privacyMaskOptIn").
bool redactSecrets();
void setRedactSecrets(bool on);

// The built-in triggers switched on; the empty set is valid. Reading runs migrateKeys() first.
// Writing stores the canonical form: declaration order, no duplicates, "" for the empty set.
PointKeySet pointKeys();
void setPointKeys(const PointKeySet& keys);

// The recorded custom trigger. Decoded once per stored text; none removes the key.
std::optional<CustomKey> customKey();
void setCustomKey(const std::optional<CustomKey>& key);

Appearance appearance();
void setAppearance(Appearance appearance);

// Days screenshots are kept; 0 or less keeps them for ever. Not checked against keepChoices().
int keepDays();
void setKeepDays(int days);

MarkShape markShape();
void setMarkShape(MarkShape shape);

// Paste system screenshots into the focused input box.
bool autoPaste();
void setAutoPaste(bool on);

// First-run flags.
bool onboarded();
void setOnboarded(bool on);
bool flowDone();
void setFlowDone(bool on);

// Retention choices offered by the pickers, in display order: 1, 3, 7, 30, 0 (0 keeps for ever).
const QList<int>& keepChoices();

// The one-time migration of the trigger settings of older versions ("pointKey", old names in
// "pointKeys"). Runs at most once per store, marked by "pointKeysV2"; the app calls it at start and
// the pointKeys() reader calls it too.
void migrateKeys();
}
