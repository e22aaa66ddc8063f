// A window that takes dropped files, for the end-to-end scenarios: each drop writes one line
// "drop <path>|<path>…" (the files in the order they came) to the log file named on the command line.
// A drag of files over it writes "over" at its second position: the source sends the next position only
// once it has read our acceptance of the first, so a scenario that lets go after "over" is dropped on.
// With "--into <folder>" it is a folder window of a file manager: each dropped file is copied there
// under its own name, its modification time kept and set after the copy is closed (as GIO copies),
// before the "drop" line is written.
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTextStream>
#include <QFileInfo>
#include <QUrl>
#include <QWidget>

#include <fcntl.h>
#include <sys/stat.h>

namespace {
class Target : public QWidget {
public:
    Target(const QString& log, const QString& into) : log_(log), into_(into) {
        setWindowTitle(QStringLiteral("Drop Target"));
        setAcceptDrops(true);
        resize(400, 300);
    }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override {
        if (event->mimeData()->hasUrls()) event->acceptProposedAction();
    }
    void dragMoveEvent(QDragMoveEvent* event) override {
        if (!event->mimeData()->hasUrls()) return;
        event->acceptProposedAction();
        if (++positions_ == 2) write(QStringLiteral("over"));
    }
    void dragLeaveEvent(QDragLeaveEvent*) override { positions_ = 0; }
    void dropEvent(QDropEvent* event) override {
        QStringList files;
        for (const QUrl& u : event->mimeData()->urls()) {
            files << u.toLocalFile();
            if (!into_.isEmpty()) copyIn(u.toLocalFile());
        }
        write("drop " + files.join('|'));
        event->acceptProposedAction();
        positions_ = 0;
    }

private:
    void copyIn(const QString& from) {
        const QString to = into_ + '/' + QFileInfo(from).fileName();
        if (!QFile::copy(from, to)) return;
        struct stat source {};
        if (::stat(QFile::encodeName(from).constData(), &source) != 0) return;
        const timespec times[2]{source.st_atim, source.st_mtim};
        ::utimensat(AT_FDCWD, QFile::encodeName(to).constData(), times, 0);
    }
    void write(const QString& line) {
        QFile f(log_);
        if (f.open(QIODevice::Append)) QTextStream(&f) << line << '\n';
    }

    QString log_;
    QString into_;
    int positions_ = 0;
};
}

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) return 2;
    const QString into = argc >= 4 && QByteArray(argv[2]) == "--into" ? QString::fromLocal8Bit(argv[3]) : QString();
    Target target(QString::fromLocal8Bit(argv[1]), into);
    target.show();
    return app.exec();
}
