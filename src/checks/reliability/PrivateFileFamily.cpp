// The first families of the fixture block: the private-file writer (a second write replaces the file
// whole and keeps it 0600; a replacement that cannot happen says so, keeps the destination and leaves
// no temporary file), then the masking engine finding an address in one rendered line, whose picture
// the export families use.
#include "account/CredentialStorage.h"
#include "base/PngBytes.h"
#include "base/Typo.h"
#include "checks/reliability/ReliabilityRun.h"
#include "shots/Redactor.h"
#include "shots/ShotExport.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QtConcurrent>
#include <qcoro/qcorofuture.h>

#include <sys/stat.h>

namespace {

std::optional<QString> readText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return QString::fromUtf8(file.readAll());
}

QString unreadable(const QString& path) { return QStringLiteral("The file “%1” couldn’t be opened.").arg(QFileInfo(path).fileName()); }
QString unwritable(const QString& path) { return QStringLiteral("The file “%1” couldn’t be saved.").arg(QFileInfo(path).fileName()); }

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size() && file.flush();
}

// Returns false when the block must end (the reason is in the block).
bool sessionFile(ReliabilityRun& run, FixtureBlock& block) {
    const QString session = block.file("synthetic-session");
    run.check(CredentialStorage::write("synthetic-first", session), "session storage reports a completed write");
    run.check(CredentialStorage::write("synthetic-second", session), "session storage replaces the existing file");
    const auto text = readText(session);
    if (!text) return block.fail(unreadable(session));
    run.check(*text == "synthetic-second", "session replacement contains complete new data");
    struct stat st {};
    if (::stat(QFile::encodeName(session).constData(), &st) != 0) return block.fail(unreadable(session));
    run.check((st.st_mode & 07777) == 0600, "session file permissions remain private after replacement");
    return true;
}

bool blockedReplacement(ReliabilityRun& run, FixtureBlock& block) {
    const QString blocked = block.file("blocked");
    const QString keep = blocked + "/keep.txt";
    if (!QDir().mkdir(blocked) || !writeFile(keep, "synthetic-kept")) return block.fail(unwritable(keep));
    // A folder with something in it cannot be replaced by a file.
    run.check(!CredentialStorage::write("synthetic-failed", blocked), "session storage reports replacement failure");
    const auto kept = readText(keep);
    if (!kept) return block.fail(unreadable(keep));
    run.check(*kept == "synthetic-kept", "failed replacement preserves existing destination");
    const QStringList names = QDir(block.folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    bool clean = true;
    for (const QString& name : names) clean = clean && !name.endsWith(".tmp");
    run.check(clean, "failed session write removes its private temporary file");
    return true;
}

// One line of black text on white, 1200 x 240, in the system font at 42 px, with an address at a
// domain reserved for examples.
QImage contactLine() {
    QImage image(1200, 240, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    painter.setFont(Typo::font(QString(), 42, QFont::Normal));
    painter.drawText(QPointF(24, 240 - 100), QStringLiteral("Synthetic contact: synthetic.person@example.com"));
    return image;
}

std::optional<Redactor::Masked> checkedCopy(QImage image) { return Redactor::checked(image); }

FixtureBlock::Fixture fixtureOf(const QString& file, const QByteArray& png, const QImage& image) {
    FixtureBlock::Fixture f;
    f.file = file;
    f.png = png;
    f.image = image;
    return f;
}

}  // namespace

namespace ReliabilityFamilies {

QCoro::Task<> privateFile(ReliabilityRun& run) {
    FixtureBlock& block = *run.block;
    if (sessionFile(run, block)) blockedReplacement(run, block);
    co_return;
}

QCoro::Task<> syntheticContact(ReliabilityRun& run) {
    FixtureBlock& block = *run.block;
    const QByteArray png = pngBytes(contactLine()).value_or(QByteArray());
    const QString file = block.file("fixture.png");
    if (png.isEmpty() || !writeFile(file, png)) {
        block.fail(unwritable(file));
        co_return;
    }
    const QImage image = QImage::fromData(png);
    block.fixture = fixtureOf(file, png, image);
    // The engine reads on the scan thread, as every masking scan does. Named, not a temporary inside
    // co_await: the compiler destroys those twice.
    QFuture<std::optional<Redactor::Masked>> scan = QtConcurrent::run(&ShotExport::scanPool(), checkedCopy, image);
    const std::optional<Redactor::Masked> masked = co_await scan;
    run.check(masked && masked->count >= 1, "synthetic contact is detected");
}

}
