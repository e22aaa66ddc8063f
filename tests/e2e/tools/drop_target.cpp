// A window that takes dropped files, for the end-to-end scenarios: each drop writes one line
// "drop <path>|<path>…" (the files in the order they came) to the log file named on the command line.
// A drag of files over it writes "over" at its second position: the source sends the next position only
// once it has read our acceptance of the first, so a scenario that lets go after "over" is dropped on.
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTextStream>
#include <QUrl>
#include <QWidget>

namespace {
class Target : public QWidget {
public:
    explicit Target(const QString& log) : log_(log) {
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
        for (const QUrl& u : event->mimeData()->urls()) files << u.toLocalFile();
        write("drop " + files.join('|'));
        event->acceptProposedAction();
        positions_ = 0;
    }

private:
    void write(const QString& line) {
        QFile f(log_);
        if (f.open(QIODevice::Append)) QTextStream(&f) << line << '\n';
    }

    QString log_;
    int positions_ = 0;
};
}

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) return 2;
    Target target(QString::fromLocal8Bit(argv[1]));
    target.show();
    return app.exec();
}
