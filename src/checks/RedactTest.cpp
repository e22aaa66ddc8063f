#include "checks/RedactTest.h"

#include "platform/PrivateFile.h"
#include "shots/Redactor.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

namespace RedactTest {
int run(const QString& in, const QString& out) {
    QTextStream print(stdout);
    return run(in, out, print);
}

int run(const QString& in, const QString& out, QTextStream& print) {
    QElapsedTimer clock;
    clock.start();
    const auto nothing = [&] {
        print << "没有要遮的(或读不出图), 用时 " << clock.elapsed() << "ms" << Qt::endl;
        return 0;
    };
    QFile file(in);
    // A file that is missing or cannot be masked is a failure, never "nothing to mask": a mistyped path
    // would pass as a clean picture.
    QString failure = file.exists() ? QStringLiteral("cannot be read") : QStringLiteral("no such file");
    std::optional<Redactor::Redacted> masked;
    if (file.open(QIODevice::ReadOnly)) masked = Redactor::redact(file.readAll(), &failure);
    if (!masked) {
        QTextStream(stderr) << "cannot mask " << in << ": " << failure << Qt::endl;
        return 1;
    }
    if (masked->count < 1) return nothing();
    const QString ms = QString::number(clock.elapsed());
    if (!PrivateFile::replace(out, masked->png, PrivateFile::Mode::userFile).inPlace()) {
        QTextStream(stderr) << "cannot write " << out << Qt::endl;
        return 1;
    }
    print << "遮住 " << masked->count << " 处, 用时 " << ms << "ms" << Qt::endl;
    return 0;
}
}
