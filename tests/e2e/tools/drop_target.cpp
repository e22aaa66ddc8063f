// A window that takes dropped files, for the end-to-end scenarios: each drop writes one line
// "drop <path>|<path>…" (the files in the order they came) to the log file named on the command line.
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
        if (event->mimeData()->hasUrls()) event->acceptProposedAction();
    }
    void dropEvent(QDropEvent* event) override {
        QStringList files;
        for (const QUrl& u : event->mimeData()->urls()) files << u.toLocalFile();
        QFile f(log_);
        if (f.open(QIODevice::Append)) QTextStream(&f) << "drop " << files.join('|') << '\n';
        event->acceptProposedAction();
    }

private:
    QString log_;
};
}

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) return 2;
    Target target(QString::fromLocal8Bit(argv[1]));
    target.show();
    return app.exec();
}
