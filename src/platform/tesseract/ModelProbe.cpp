#include "platform/tesseract/ModelProbe.h"

#include "platform/PrivateFile.h"
#include "platform/TextRecognizer.h"
#include "platform/tesseract/RecognitionModule.h"

#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <sys/stat.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>

namespace {
// A sound model loads and reads in well under a second; a busy machine may take many times that.
constexpr int trialMs = 60000;
constexpr qint64 verdictFileLimit = 64 * 1024;

std::mutex lock;
QString verdictFile;
bool verdictsRead = false;
QHash<QString, bool> verdicts;  // by identity: sound or not
int started = 0;

// The folder the library takes models from (TESSDATA_PREFIX or its built-in one), found by asking it
// for a model that does not exist: it settles the folder and loads nothing. That costs milliseconds,
// so it is asked again only when TESSDATA_PREFIX changes.
QString modelFolder() {
    static std::optional<QByteArray> askedWith;
    static QString folder;
    const char* prefix = std::getenv("TESSDATA_PREFIX");
    const std::optional<QByteArray> now = prefix ? std::optional<QByteArray>(prefix) : std::nullopt;
    if (folder.isEmpty() || now != askedWith) {
        const RecognitionModule::Engines* module = RecognitionModule::engines();
        if (!module) return QString();
        folder = module->modelFolder();
        askedWith = now;
    }
    return folder;
}

// Path, size, modification time and inode: a copy, an edit or a new package gives another. Empty when
// the file is missing.
QString identity(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode)) return QString();
    return QStringLiteral("%1|%2|%3.%4|%5:%6")
        .arg(path)
        .arg(qint64(st.st_size))
        .arg(qint64(st.st_mtim.tv_sec))
        .arg(qint64(st.st_mtim.tv_nsec))
        .arg(quint64(st.st_dev))
        .arg(quint64(st.st_ino));
}

QString probeProgram() {
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).absolutePath() +
           QStringLiteral("/vorntide-model-probe");
}

void readVerdicts() {
    if (verdictsRead || verdictFile.isEmpty()) return;
    verdictsRead = true;
    const auto bytes = PrivateFile::readOwn(verdictFile, verdictFileLimit);
    if (!bytes) return;
    const QJsonObject kept = QJsonDocument::fromJson(*bytes).object();
    for (auto it = kept.begin(); it != kept.end(); ++it)
        if (it.value().isBool()) verdicts.insert(it.key(), it.value().toBool());
}

// Only verdicts still true of their file are written back, so the file does not grow with every update.
void writeVerdicts() {
    if (verdictFile.isEmpty()) return;
    QJsonObject kept;
    for (auto it = verdicts.begin(); it != verdicts.end(); ++it)
        if (identity(it.key().section('|', 0, 0)) == it.key()) kept.insert(it.key(), it.value());
    const QString folder = QFileInfo(verdictFile).absolutePath();
    if (PrivateFile::ensureDir(folder)) (void)PrivateFile::replace(verdictFile, QJsonDocument(kept).toJson(QJsonDocument::Compact));
}

struct Trial {
    QString model, key;
    std::unique_ptr<QProcess> process;
};

// Sound, damaged, or nothing when the trial itself could not run to its end (no program, too slow):
// that counts as failing this time and is tried again next time.
std::optional<bool> verdict(Trial& trial) {
    QProcess& p = *trial.process;
    if (!p.waitForFinished(trialMs)) {
        p.kill();
        p.waitForFinished(1000);
        return std::nullopt;
    }
    if (p.error() == QProcess::FailedToStart) return std::nullopt;
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 && p.readAllStandardOutput() == "ok\n";
}
}  // namespace

namespace ModelProbe {
void keepVerdictsIn(const QString& file) {
    std::lock_guard hold(lock);
    verdictFile = file;
    verdictsRead = false;
    verdicts.clear();
}

int trialsStarted() {
    std::lock_guard hold(lock);
    return started;
}

QStringList failing(const QStringList& models) {
    std::lock_guard hold(lock);
    readVerdicts();
    const QString folder = modelFolder();
    // Without the module there is no folder, and no model can load.
    if (folder.isEmpty()) return models;
    QStringList out;
    std::vector<Trial> trials;
    for (const QString& model : models) {
        const QString key = identity(folder + model + QStringLiteral(".traineddata"));
        if (key.isEmpty()) out.append(model);
        else if (auto known = verdicts.constFind(key); known != verdicts.cend()) {
            if (!*known) out.append(model);
        } else {
            // Every trial at once: they take as long as the slowest.
            auto process = std::make_unique<QProcess>();
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("OMP_THREAD_LIMIT"), QStringLiteral("1"));
            process->setProcessEnvironment(env);
            process->setProcessChannelMode(QProcess::SeparateChannels);
            process->setStandardErrorFile(QProcess::nullDevice());
            process->start(probeProgram(), {model});
            ++started;
            trials.push_back({model, key, std::move(process)});
        }
    }
    bool learned = false;
    for (Trial& trial : trials) {
        const std::optional<bool> sound = verdict(trial);
        if (sound) {
            verdicts.insert(trial.key, *sound);
            learned = true;
        }
        if (!sound.value_or(false)) out.append(trial.model);
    }
    if (learned) writeVerdicts();
    // In the order asked.
    QStringList ordered;
    for (const QString& model : models)
        if (out.contains(model)) ordered.append(model);
    return ordered;
}
}  // namespace ModelProbe

void TextRecognizer::keepModelVerdictsIn(const QString& file) { ModelProbe::keepVerdictsIn(file); }
