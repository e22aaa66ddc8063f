/*
 * Decides from arguments, environment variables and the file system whether a check mode may run,
 * and passes on the value worked out on the way. Folder paths go through resolve() before they are
 * compared, so two spellings of one folder count as equal. The first condition that fails gives an
 * empty result, and a missing argument arrives as an empty string that the later tests refuse.
 */
#include "app/ModePreconditions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QUrl>

#include <dirent.h>

namespace ModePreconditions {
namespace {

QString env(const char* name) { return qEnvironmentVariable(name); }

// The names in a folder, or nothing when it cannot be listed.
std::optional<QStringList> list(const QString& path) {
    // Hidden names are listed too, so a folder holding just a dot file does not count as empty.
    DIR* dir = opendir(QFile::encodeName(path).constData());
    if (!dir) return std::nullopt;
    QStringList names;
    while (dirent* entry = readdir(dir)) {
        const QString name = QFile::decodeName(entry->d_name);
        if (name != QLatin1String(".") && name != QLatin1String("..")) names << name;
    }
    closedir(dir);
    return names;
}

// A folder that is missing or cannot be listed is not empty here: the check needs proof, not
// absence.
bool isEmptyFolder(const QString& path) {
    const auto names = list(path);
    return names && names->isEmpty();
}

QString parentOf(const QString& resolved) { return QFileInfo(resolved).path(); }
QString nameOf(const QString& resolved) { return QFileInfo(resolved).fileName(); }

// Only direct children pass: /tmp/a does, /tmp/a/b does not. On macOS /tmp is a link to
// /private/tmp, hence the second spelling after resolving.
bool inSharedTmp(const QString& resolved) {
    const QString parent = parentOf(resolved);
    return parent == QLatin1String("/tmp") || parent == QLatin1String("/private/tmp");
}

}  // namespace

QString resolve(const QString& path) {
    // Without this an empty path would turn into the current folder.
    if (path.isEmpty()) return {};
    QString full = QDir::cleanPath(QDir(QDir::currentPath()).absoluteFilePath(path));
    // Resolve the longest part that exists; keep the rest as written.
    QStringList tail;
    QString head = full;
    // If only /tmp exists, /tmp/a/b leaves head at /tmp and tail as a, b. A link whose target is
    // missing does not exist for QFileInfo, so it lands in the tail unresolved.
    while (!QFileInfo::exists(head) && head != QLatin1String("/")) {
        tail.prepend(QFileInfo(head).fileName());
        head = QFileInfo(head).path();
    }
    QString base = QFileInfo(head).canonicalFilePath();
    if (base.isEmpty()) base = head;
    // The root already ends in a slash, so joining it like other folders would give a double one.
    for (const QString& part : tail) base = base == QLatin1String("/") ? "/" + part : base + "/" + part;
    return QDir::cleanPath(base);
}

std::optional<qint64> integer(const QString& text) {
    // toLongLong() alone would skip spaces around the number; the pattern refuses " 80" first. The
    // ok flag then catches values too big for 64 bits.
    static const QRegularExpression digits(QStringLiteral("^[+-]?[0-9]+$"));
    if (!digits.match(text).hasMatch()) return std::nullopt;
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (!ok) return std::nullopt;
    return value;
}

std::optional<int> port(const QString& text) {
    const auto value = integer(text);
    if (!value || *value < 1 || *value > 65535) return std::nullopt;
    return int(*value);
}

// For /tmp/vorn-output-check-1 the two variables must resolve to its children home and account.
// None of the folders has to exist, since resolve() keeps missing parts as written.
std::optional<std::any> outputLanguageFolder(const Mode::Call& call) {
    const QString folder = resolve(call.params.value(0));
    if (!nameOf(folder).startsWith(QLatin1String("vorn-output-check-")) || !inSharedTmp(folder)) return std::nullopt;
    if (!env("DUZIVO_STREAM_URL").startsWith(QLatin1String("ws://127.0.0.1:"))) return std::nullopt;
    if (!qEnvironmentVariableIsSet("CFFIXED_USER_HOME") || resolve(env("CFFIXED_USER_HOME")) != folder + "/home")
        return std::nullopt;
    if (!qEnvironmentVariableIsSet("DADIDU_DADUZED_ODO") || resolve(env("DADIDU_DADUZED_ODO")) != folder + "/account")
        return std::nullopt;
    return std::any(folder);
}

std::optional<std::any> privacyHome(const Mode::Call&) {
    if (!qEnvironmentVariableIsSet("CFFIXED_USER_HOME")) return std::nullopt;
    const QString home = resolve(env("CFFIXED_USER_HOME"));
    if (!inSharedTmp(home) || !nameOf(home).startsWith(QLatin1String("vorn-privacy-check-"))) return std::nullopt;
    // The home must already exist, because a missing folder fails this test as well.
    if (!isEmptyFolder(home)) return std::nullopt;
    return std::any(home);
}

std::optional<std::any> livePathPort(const Mode::Call& call) {
    const auto p = port(call.params.value(0));
    // The variable refuses the run even when it is set to an empty value.
    if (!p || qEnvironmentVariableIsSet("DADIDU_DADUZED_ODO")) return std::nullopt;
    return std::any(*p);
}

std::optional<std::any> serviceProbeUrl(const Mode::Call& call) {
    const auto p = port(call.params.value(0));
    if (!p) return std::nullopt;
    // The address is built from the parsed number, so "+8080" is written as 8080.
    const QUrl url(QStringLiteral("http://127.0.0.1:%1/health").arg(*p), QUrl::StrictMode);
    if (!url.isValid()) return std::nullopt;
    return std::any(url);
}

std::optional<std::any> offlineAccountKind(const Mode::Call& call) {
    const QString kind = call.params.value(0);
    if (kind != QLatin1String("guest") && kind != QLatin1String("member")) return std::nullopt;
    const QString account = env("DADIDU_DADUZED_ODO");
    // An absolute path is demanded so that the result does not hang on the current folder; an
    // unset variable fails here too.
    if (!account.startsWith('/')) return std::nullopt;
    const QString folder = resolve(account);
    if (parentOf(folder) != resolve(QDir::tempPath())) return std::nullopt;
    if (!nameOf(folder).startsWith(QLatin1String("vorn-offline-account.")) || !isEmptyFolder(folder))
        return std::nullopt;
    return std::any(kind);
}

std::optional<std::any> syntheticPasteFolder(const Mode::Call&) {
    const QString given = env("DUZIVO_PASTE_TEST_DIR");
    if (!given.startsWith('/')) return std::nullopt;
    const QString folder = resolve(given);
    QString temp = resolve(QDir::tempPath());
    // The slash makes the prefix end at a folder boundary: with /tmp as the temporary folder,
    // /tmpx/a is refused, and so is /tmp itself. Deeper folders pass.
    if (!temp.endsWith('/')) temp += '/';
    if (!folder.startsWith(temp)) return std::nullopt;
    const QString image = folder + "/synthetic.png";
    // An image that is a link to another folder resolves to a different parent and is refused.
    if (parentOf(resolve(image)) != folder) return std::nullopt;
    if (list(folder) != QStringList{QStringLiteral("synthetic.png")}) return std::nullopt;
    QFile file(image);
    if (!file.open(QIODevice::ReadOnly) || file.size() > 1'000'000) return std::nullopt;
    // Reading one byte past the limit shows a file that grew after its size was tested. The bytes
    // decoded here are the ones handed over.
    const QByteArray bytes = file.read(1'000'001);
    if (bytes.size() > 1'000'000 || QImage::fromData(bytes).isNull()) return std::nullopt;
    return std::any(SyntheticPaste{folder, bytes});
}

}  // namespace ModePreconditions
