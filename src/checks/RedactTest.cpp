#include "checks/RedactTest.h"

#include "shots/Redactor.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>

namespace RedactTest {
int run(const QString& in, const QString& out) {
    QTextStream print(stdout);
    return run(in, out, print);
}

int run(const QString& in, const QString& out, QTextStream& print) {
    QElapsedTimer clock;
    clock.start();
    QFile file(in);
    std::optional<Redactor::Redacted> masked;
    if (file.open(QIODevice::ReadOnly)) masked = Redactor::redact(file.readAll());
    const QString ms = QString::number(clock.elapsed());
    if (!masked) {
        print << "没有要遮的(或读不出图), 用时 " << ms << "ms" << Qt::endl;
        return 0;
    }
    QSaveFile target(out);
    if (!target.open(QIODevice::WriteOnly) || target.write(masked->png) != masked->png.size() || !target.commit()) {
        QTextStream(stderr) << "cannot write " << out << Qt::endl;
        return 1;
    }
    print << "遮住 " << masked->count << " 处, 用时 " << ms << "ms" << Qt::endl;
    return 0;
}
}
