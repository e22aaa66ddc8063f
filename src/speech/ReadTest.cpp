#include "speech/ReadTest.h"

#include "base/Paths.h"
#include "base/PointLog.h"
#include "base/StoredFile.h"
#include "platform/MainThread.h"
#include "speech/LiveSpeech.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QLockFile>
#include <QPointer>
#include <QUuid>

#include <cerrno>
#include <cstdio>

namespace {

qint64 nowMs() { return QDateTime::currentMSecsSinceEpoch(); }

// Moves `from` over `to` so that `to` is either the old file or the new one, never missing: one
// rename, after a copy into the destination folder when the two lie on different file systems.
bool replaceWith(const QString& from, const QString& to) {
    const QByteArray source = QFile::encodeName(from), target = QFile::encodeName(to);
    if (std::rename(source.constData(), target.constData()) == 0) return true;
    if (errno != EXDEV) return false;
    const QString staged = QFileInfo(to).path() + "/." + QUuid::createUuid().toString(QUuid::WithoutBraces) + ".wav";
    if (!QFile::copy(from, staged)) return false;
    QFile(staged).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    if (std::rename(QFile::encodeName(staged).constData(), target.constData()) != 0) {
        QFile::remove(staged);
        return false;
    }
    QFile::remove(from);
    return true;
}

// Sets one sentence's entry in the results file, keeping what other runs stored there. The lock keeps
// two recorders from losing each other's entries; the file is replaced atomically.
bool record(const QString& folder, const QString& name, const QString& text, qint64 ms) {
    QLockFile lock(folder + "/mac_real.json.lock");
    if (!lock.tryLock(5000)) return false;
    const QString path = folder + "/mac_real.json";
    QJsonObject all;
    QFile current(path);
    if (current.open(QIODevice::ReadOnly)) all = QJsonDocument::fromJson(current.readAll()).object();
    current.close();
    QJsonObject entry;
    entry.insert("text", text);
    entry.insert("ms", ms);
    all.insert(name, entry);
    return StoredFile::replace(path, QJsonDocument(all).toJson(QJsonDocument::Indented), StoredFile::Mode::userFile);
}

}  // namespace

ReadTest& ReadTest::shared() {
    static ReadTest* test = new ReadTest;  // lives as long as the process
    return *test;
}

QString ReadTest::defaultFolder() { return Paths::home() + "/revar_oz/asr_eval/real"; }

ReadTest::ReadTest(QString folder, Recorder::MakeInput input) : folder_(std::move(folder)), recorder_(std::move(input)) {}

void ReadTest::begin() {
    assertMainThread();
    if (phase_ == Phase::recording || phase_ == Phase::hearing) return;
    if (phase_ == Phase::done) phase_ = Phase::ready;
    const QString wav = Paths::privateTemp() + "/devedo-dive-" + QUuid::createUuid().toString(QUuid::WithoutBraces) + ".wav";
    // Microphone access counts as granted here: only a recorder that does not start stops the take.
    if (!Paths::privateTemp().isEmpty() && recorder_.start(true, [](auto&&...) {}, [](float) {}, wav)) {
        tempWav_ = wav;
        note_.reset();
        phase_ = Phase::recording;
    } else {
        note_ = QStringLiteral("麦克风没开：接上麦克风，或在系统声音设置里打开输入设备");
    }
    emit changed();
}

void ReadTest::end() {
    assertMainThread();
    if (phase_ != Phase::recording) return;
    const qint64 releasedAt = nowMs();
    std::optional<Recorder::Take> take = recorder_.stop();
    const std::optional<QString> wav = tempWav_;
    tempWav_.reset();
    if (!take || !wav) {
        if (wav) QFile::remove(*wav);  // the microphone never came up: the copy is empty
        phase_ = Phase::ready;
        return emit changed();
    }
    if (take->seconds < 0.5) {
        if (take->live) take->live->cancel();
        QFile::remove(take->url);
        QFile::remove(*wav);
        note_ = QStringLiteral("太短了，按住读完整句再松开");
        phase_ = Phase::ready;
        return emit changed();
    }
    phase_ = Phase::hearing;
    emit changed();
    hear(std::move(*take), releasedAt, *wav, index_);
}

QCoro::Task<> ReadTest::hear(Recorder::Take take, qint64 releasedAt, QString wav, int index) {
    QPointer<ReadTest> self(this);
    QString text;
    if (take.live)
        if (const auto pieces = co_await take.live->finish())
            for (const LocalSpeech::Piece& piece : *pieces) text += piece.text;
    const qint64 ms = nowMs() - releasedAt;
    QFile::remove(take.url);
    if (self) self->save(index, wav, text, ms);
}

void ReadTest::cancel() {
    assertMainThread();
    if (phase_ != Phase::recording) return;
    recorder_.discard();
    if (tempWav_) QFile::remove(*tempWav_);
    tempWav_.reset();
    phase_ = Phase::ready;
    emit changed();
}

bool ReadTest::store(const QString& name, const QString& wav, const QString& text, qint64 ms) {
    if (!Paths::ensurePrivateDir(folder_)) return false;
    return replaceWith(wav, folder_ + "/" + name + ".wav") && record(folder_, name, text, ms);
}

void ReadTest::save(int index, const QString& wav, const QString& text, qint64 ms) {
    assertMainThread();
    const QString name = QString::asprintf("%02d", index + 1);
    const QString said = QStringLiteral("转写测试 第 %1 句 %2ms").arg(name).arg(ms);
    if (!store(name, wav, text, ms)) {
        // Nothing is claimed that was not kept: the sentence stays open for another take.
        QFile::remove(wav);
        note_ = QStringLiteral("第 %1 句没存上").arg(index + 1);
        PointLog::write(said + QStringLiteral(" 没存上"));
        phase_ = Phase::ready;
        return emit changed();
    }
    recorded_.insert(index);
    note_ = QStringLiteral("第 %1 句已存").arg(index + 1);
    PointLog::write(said);
    advance(index);
    emit changed();
}

void ReadTest::advance(int saved) {
    if (recorded_.size() >= sentences) {
        QFile done(folder_ + "/done");
        if (done.open(QIODevice::WriteOnly)) done.close();
        phase_ = Phase::done;
        return;
    }
    for (int step = 1; step <= sentences; ++step) {
        const int candidate = (saved + step) % sentences;
        if (!recorded_.contains(candidate)) {
            index_ = candidate;
            break;
        }
    }
    phase_ = Phase::ready;
}
