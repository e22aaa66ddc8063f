// A small editor for the end-to-end scenarios: one text box that records every paste it receives
// (which formats came, the image's size, the text) and its content after every change, one line
// each, in the log file named on the command line. With --clipboard it prints the formats the
// clipboard offers now and exits; with --copy TEXT it copies the text like any other program, says
// "copied" and keeps serving it for a second.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QTextEdit>
#include <QTextStream>
#include <QTimer>
#include <QUrl>

namespace {
QFile logFile;

void logLine(const QString& line) {
    QTextStream(&logFile) << line << '\n';
    logFile.flush();
}

class Target : public QTextEdit {
public:
    Target() {
        setAcceptRichText(false);
        connect(this, &QTextEdit::textChanged, this, [this] {
            QString plain = toPlainText();
            plain.replace(QChar(0xFFFC), QStringLiteral("[image]"));
            logLine("content: " + plain.replace('\n', ' '));
        });
    }

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override {
        return source->hasFormat("image/png") || source->hasText();
    }
    void insertFromMimeData(const QMimeData* source) override {
        QString line = "paste formats=" + source->formats().join(',');
        QTextCursor cursor = textCursor();
        cursor.beginEditBlock();
        if (source->hasFormat("image/png")) {
            const QImage image = QImage::fromData(source->data("image/png"), "PNG");
            line += QStringLiteral(" image=%1x%2").arg(image.width()).arg(image.height());
            if (!image.isNull()) {
                const QUrl name(QStringLiteral("pasted:%1").arg(++images));
                document()->addResource(QTextDocument::ImageResource, name, image);
                cursor.insertImage(name.toString());
            }
        }
        if (source->hasText()) {
            line += " text=" + source->text();
            cursor.insertText(source->text());
        }
        cursor.endEditBlock();
        logLine(line);
    }

private:
    int images = 0;
};
}

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.contains("--clipboard")) {
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        QTextStream(stdout) << "formats=" << (data ? data->formats().join(',') : QString()) << '\n';
        return 0;
    }
    if (const qsizetype at = args.indexOf("--copy"); at > 0) {
        QGuiApplication::clipboard()->setText(args.value(at + 1));
        QTextStream(stdout) << "copied" << Qt::endl;  // the clipboard is ours from here on
        QTimer::singleShot(1000, &app, &QCoreApplication::quit);
        return app.exec();
    }
    logFile.setFileName(args.value(1));
    if (!logFile.open(QIODevice::WriteOnly | QIODevice::Append)) return 1;
    Target editor;
    editor.setWindowTitle("Paste Target");
    editor.resize(720, 480);
    editor.show();
    editor.activateWindow();
    return app.exec();
}
