// Masking where reading is hardest: an address across the edge of the first 1280 px, and Chinese text
// mixed with an address and a mobile number. One line per fixture.
#include "base/Typo.h"
#include "checks/reliability/ReliabilityRun.h"
#include "shots/Redactor.h"

#include <QPainter>

namespace {
const QString address = QStringLiteral("check@example.test");

struct Line {
    QString text;
    QPointF at;  // from the bottom-left corner
};

QImage drawn(QSize size, int px, const QList<Line>& lines) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    painter.setFont(Typo::font(QString(), px, QFont::Normal));
    // Qt draws from the baseline with y growing downward, so a height of 1000 and an offset of 300
    // put the baseline at y = 700.
    for (const Line& line : lines) painter.drawText(QPointF(line.at.x(), size.height() - line.at.y()), line.text);
    return image;
}

// Reports exactly one check per fixture. A first pass that yields nothing fails under `unchecked`;
// too few finds fail under `name`. The masked picture then goes through the engine again, and only
// a second count of 0 passes, which shows that the finds were really covered and not just counted.
void fixture(ReliabilityRun& run, const QImage& image, int least, const QString& unchecked, const QString& name) {
    const std::optional<Redactor::Masked> first = image.isNull() ? std::nullopt : Redactor::checked(image);
    if (!first) return run.check(false, unchecked);
    if (first->count < least) return run.check(false, name);
    const std::optional<Redactor::Masked> second = Redactor::checked(first->image);
    run.check(second && second->count == 0, name);
}

void tileEdge(ReliabilityRun& run) {
    // The text starts at x = 1100, 180 px before the 1280 px edge, so 18 characters at 46 px run
    // across it.
    const QList<Line> edge = {{address, QPointF(1100, 300)}};
    fixture(run, drawn(QSize(2400, 1000), 46, edge), 1, "tile boundary fixture can be safely checked",
            "email across tile boundary is redacted");
}

void mixedChinese(ReliabilityRun& run) {
    const QList<Line> mixed = {{QStringLiteral("合成测试邮箱：") + address, QPointF(60, 300)},
                               {QStringLiteral("合成测试电话：13800000000"), QPointF(60, 140)}};
    // At least 2 finds are required, one for each line, so masking only the address or only the
    // number fails.
    fixture(run, drawn(QSize(1800, 520), 60, mixed), 2, "Chinese mixed-text fixture can be safely checked",
            "Chinese mixed text redacts synthetic email and phone");
}
}  // namespace

namespace ReliabilityFamilies {
QCoro::Task<> tileBoundary(ReliabilityRun& run) {
    tileEdge(run);
    mixedChinese(run);
    co_return;
}
}  // namespace ReliabilityFamilies
