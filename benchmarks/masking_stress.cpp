// Random whole screens for the masking stress run (benchmarks/masking_stress.sh): windows that look like
// terminals, editors, pages and dialogs at random places, partly off every edge, from tiny to screen-sized;
// one-pixel lines, solid bands, gradients, photo-like blobs and noise; empty black and white screens; text
// of 7-28 px in several fonts, light, dark and low contrast, at scale 1, 1.25, 1.5 and 2; pictures from
// 1x1 to 5120x2880, with and without secrets. Picture i of seed s is always the same picture.
//   bench_masking_stress OUT_DIR COUNT [SEED]
// writes OUT_DIR/NNNN.png and OUT_DIR/pictures.tsv (file, width, height, scale, what it holds).
#include "base/BrandFonts.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <random>

namespace {

class Dice {
public:
    explicit Dice(quint64 seed) : rng_(seed) {}
    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, std::max(lo, hi))(rng_); }
    double real(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }
    bool chance(double p) { return real(0, 1) < p; }
    template <typename T>
    const T& pick(const QList<T>& from) { return from[between(0, int(from.size()) - 1)]; }
    QString chars(const QString& alphabet, int n) {
        QString out;
        for (int i = 0; i < n; ++i) out += alphabet[between(0, int(alphabet.size()) - 1)];
        return out;
    }

private:
    std::mt19937_64 rng_;
};

const QString alnum = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
const QString hex = QStringLiteral("0123456789abcdef");

QString secret(Dice& d) {
    switch (d.between(0, 11)) {
    case 0: return QStringLiteral("sk-proj-") + d.chars(alnum + "_-", 40);
    case 1: return QStringLiteral("ghp_") + d.chars(alnum, 36);
    case 2: return QStringLiteral("AKIA") + d.chars(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ234567"), 16);
    case 3: return QStringLiteral("xoxb-%1-%2-%3").arg(d.chars(QStringLiteral("0123456789"), 12), d.chars(QStringLiteral("0123456789"), 13), d.chars(alnum, 24));
    case 4: return QStringLiteral("eyJhbGciOiJIUzI1NiJ9.%1.%2").arg(d.chars(alnum + "_-", 40), d.chars(alnum + "_-", 43));
    case 5: return QStringLiteral("%1.%2@example.test").arg(d.pick<QString>({"ada", "wen", "olga", "kenji"}), d.pick<QString>({"lovelace", "hopper", "moreau"}));
    case 6: return QStringLiteral("+86 1%1%2").arg(d.between(3, 9)).arg(d.chars(QStringLiteral("0123456789"), 9));
    case 7: return QStringLiteral("password: ") + d.chars(alnum + "!#%&", 14);
    case 8: return QStringLiteral("密码：") + d.chars(alnum, 12);
    case 9: return QStringLiteral("API_TOKEN=") + d.chars(alnum, 32);
    case 10: return QStringLiteral("-----BEGIN OPENSSH PRIVATE KEY-----");
    default: return QStringLiteral("glpat-") + d.chars(alnum + "-", 20);
    }
}

QString harmless(Dice& d) {
    switch (d.between(0, 9)) {
    case 0: return QStringLiteral("commit ") + d.chars(hex, 40);
    case 1: return QStringLiteral("%1-%2-4%3-a%4-%5").arg(d.chars(hex, 8), d.chars(hex, 4), d.chars(hex, 3), d.chars(hex, 3), d.chars(hex, 12));
    case 2: return QStringLiteral("def render_page(path, retries=%1):").arg(d.between(1, 9));
    case 3: return QStringLiteral("https://docs.example.org/guide/%1.html").arg(d.chars(QStringLiteral("abcdefghij"), 6));
    case 4: return QStringLiteral("the release checklist and the review of last week's build queue");
    case 5: return QStringLiteral("构建队列已经清空，发布说明在文档里");
    case 6: return QStringLiteral("v%1.%2.%3  2026-%4-%5").arg(d.between(0, 9)).arg(d.between(0, 30)).arg(d.between(0, 99)).arg(d.between(10, 12)).arg(d.between(10, 28));
    case 7: return QStringLiteral("$ ls -la ~/src/infra/%1").arg(d.chars(QStringLiteral("abcdefgh"), 5));
    case 8: return QStringLiteral("token: <your token here>");
    default: return QStringLiteral("    return keys  # done");
    }
}

const QStringList monoFonts = {"DejaVu Sans Mono", "Liberation Mono", "Noto Sans Mono", "Noto Mono", "Geist Mono", "Nimbus Mono PS"};
const QStringList textFonts = {"DejaVu Sans", "Liberation Sans", "Liberation Serif", "Noto Sans CJK SC", "Geist", "Nimbus Sans", "P052"};

struct Scheme {
    QColor ground, ink;
};

// Light, dark and low-contrast pairs.
Scheme scheme(Dice& d) {
    switch (d.between(0, 5)) {
    case 0: return {Qt::white, QColor(20, 20, 20)};
    case 1: return {QColor(30, 30, 30), QColor(220, 220, 220)};
    case 2: return {QColor(0, 43, 54), QColor(42, 161, 152)};  // teal on navy
    case 3: return {QColor(253, 246, 227), QColor(101, 123, 131)};
    case 4: return {QColor(255, 255, 221), QColor(40, 40, 40)};
    default: {
        const int g = d.between(60, 200);
        const int delta = d.between(40, 90) * (d.chance(0.5) ? 1 : -1);
        return {QColor(g, g, g), QColor(std::clamp(g + delta, 0, 255), std::clamp(g + delta, 0, 255), std::clamp(g + delta, 0, 255))};
    }
    }
}

void background(QImage& image, Dice& d) {
    const QRect screen = image.rect();
    const int kind = d.between(0, 5);
    if (kind == 4) {  // noise, written before any painter opens the picture
        for (int y = 0; y < image.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const int v = d.between(0, 255);
                row[x] = qRgb(v, (v * 7) & 255, (v * 13) & 255);
            }
        }
        return;
    }
    QPainter p(&image);
    switch (kind) {
    case 0: p.fillRect(screen, Qt::black); break;
    case 1: p.fillRect(screen, Qt::white); break;
    case 2: {
        QLinearGradient g(screen.topLeft(), screen.bottomRight());
        g.setColorAt(0, QColor::fromHsv(d.between(0, 359), 120, 200));
        g.setColorAt(1, QColor::fromHsv(d.between(0, 359), 200, 60));
        p.fillRect(screen, g);
        break;
    }
    case 3: {  // a photo: soft blobs of colour
        p.fillRect(screen, QColor::fromHsv(d.between(0, 359), 80, 120));
        for (int i = 0; i < 12; ++i) {
            const QPointF c(d.real(0, screen.width()), d.real(0, screen.height()));
            const double r = d.real(10, std::max(20, screen.width()) / 2.0);
            QRadialGradient g(c, r);
            g.setColorAt(0, QColor::fromHsv(d.between(0, 359), d.between(50, 255), d.between(50, 255), 200));
            g.setColorAt(1, Qt::transparent);
            p.fillRect(screen, g);
        }
        break;
    }
    default: p.fillRect(screen, QColor(45, 52, 64));
    }
}

QString lineOf(Dice& d, bool secrets) {
    if (secrets && d.chance(0.25)) return d.pick<QString>({"", "  ", "key = ", "export ", "\"token\": \""}) + secret(d);
    return harmless(d);
}

// A window of one of four kinds at `frame` (which may run off the screen).
void window(QPainter& p, QRect frame, double scale, Dice& d, bool secrets) {
    const Scheme s = scheme(d);
    const int kind = d.between(0, 3);  // terminal, editor, page, dialog
    const int bar = int(24 * scale);
    p.fillRect(frame, s.ground);
    p.setPen(QColor(128, 128, 128));
    p.drawRect(frame.adjusted(0, 0, -1, -1));
    if (frame.height() > bar * 2) {
        p.fillRect(QRect(frame.topLeft(), QSize(frame.width(), bar)), kind == 0 ? QColor(60, 60, 60) : QColor(225, 225, 225));
        p.setPen(kind == 0 ? Qt::white : Qt::black);
        QFont title(QStringLiteral("DejaVu Sans"));
        title.setPixelSize(std::max(1, int(12 * scale)));
        p.setFont(title);
        p.drawText(frame.adjusted(int(8 * scale), 0, 0, 0).topLeft() + QPoint(0, int(17 * scale)), QStringLiteral("~/src/infra — window"));
        frame.setTop(frame.top() + bar);
    }
    const bool mono = kind <= 1 || d.chance(0.3);
    QFont font(mono ? d.pick(monoFonts) : d.pick(textFonts));
    const int px = std::max(1, int(d.between(7, 28) * scale));
    font.setPixelSize(px);
    p.setFont(font);
    const int pitch = int(px * d.real(1.15, 1.6)) + 1;
    const int gutter = kind == 1 ? 5 * px : int(8 * scale);
    int y = frame.top() + pitch;
    for (int row = 1; y < frame.bottom(); ++row, y += pitch) {
        if (kind == 1) {
            p.setPen(QColor(140, 140, 140));
            p.drawText(QPoint(frame.left() + int(4 * scale), y), QString::number(row));
        }
        if (kind == 2 && d.chance(0.1)) {  // a row on a highlight of its own
            p.fillRect(QRect(frame.left(), y - px, frame.width(), pitch), d.chance(0.5) ? QColor(230, 255, 237) : QColor(255, 235, 233));
        }
        p.setPen(kind == 1 && d.chance(0.3) ? QColor::fromHsv(d.between(0, 359), 180, 160) : s.ink);
        QString text = lineOf(d, secrets);
        if (kind == 3) text = d.pick<QString>({"Name", "API key", "Region", "Password", "Owner", "密钥"}) + QStringLiteral("        ") + text;
        p.drawText(QPoint(frame.left() + gutter, y), text);
        if (d.chance(0.05)) p.fillRect(QRect(frame.left(), y + 2, frame.width(), 1), QColor(160, 160, 160));  // a rule
    }
    if (kind == 3 && frame.height() > 3 * bar) {  // buttons
        p.fillRect(QRect(frame.right() - int(180 * scale), frame.bottom() - int(36 * scale), int(80 * scale), int(26 * scale)), QColor(53, 132, 228));
    }
}

QSize sizeFor(Dice& d) {
    static const QList<QSize> common = {{1920, 1080}, {2560, 1440}, {1366, 768}, {1280, 800}, {3840, 2160}, {5120, 2880}};
    static const QList<QSize> odd = {{1, 1}, {2, 900}, {900, 2}, {5, 5}, {64, 16}, {3000, 40}, {17, 2000}, {300, 200}};
    const double roll = d.real(0, 1);
    if (roll < 0.55) return d.pick(common);
    if (roll < 0.65) return d.pick(odd);
    return {d.between(1, 5120), d.between(1, 2880)};
}

QImage picture(quint64 seed, QString* what) {
    Dice d(seed);
    const QSize size = sizeFor(d);
    const double scale = d.pick<double>({1.0, 1.25, 1.5, 2.0});
    const bool secrets = d.chance(0.7);
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    background(image, d);
    QPainter p(&image);
    const int windows = d.chance(0.1) ? 0 : d.between(1, 8);
    for (int i = 0; i < windows; ++i) {
        const int w = d.between(std::max(1, size.width() / 40), size.width() + size.width() / 4);
        const int h = d.between(std::max(1, size.height() / 40), size.height() + size.height() / 4);
        const QRect frame(d.between(-w / 3, size.width() - w * 2 / 3), d.between(-h / 3, size.height() - h * 2 / 3), w, h);
        window(p, frame, scale, d, secrets);
    }
    // One-pixel lines and solid bands across whatever lies below.
    for (int i = d.between(0, 6); i > 0; --i) {
        const bool across = d.chance(0.5);
        const QColor c = QColor::fromHsv(d.between(0, 359), d.between(0, 255), d.between(0, 255));
        const int thick = d.chance(0.6) ? 1 : d.between(2, 40);
        if (across) p.fillRect(QRect(0, d.between(0, size.height()), size.width(), thick), c);
        else p.fillRect(QRect(d.between(0, size.width()), 0, thick, size.height()), c);
    }
    p.end();
    *what = QStringLiteral("scale=%1 windows=%2 secrets=%3").arg(scale).arg(windows).arg(secrets ? 1 : 0);
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUT_DIR COUNT [SEED]\n", argv[0]);
        return 2;
    }
    BrandFonts::registerAll();
    const QString out = QString::fromLocal8Bit(argv[1]);
    const int count = QString::fromLatin1(argv[2]).toInt();
    const quint64 seed = argc > 3 ? QString::fromLatin1(argv[3]).toULongLong() : 1;
    if (!QDir().mkpath(out)) {
        std::fprintf(stderr, "cannot make %s\n", argv[1]);
        return 1;
    }
    QFile list(out + "/pictures.tsv");
    if (!list.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 1;
    QTextStream rows(&list);
    for (int i = 0; i < count; ++i) {
        QString what;
        const QImage image = picture(seed * 1000003 + quint64(i), &what);
        const QString name = QStringLiteral("%1.png").arg(i, 4, 10, QLatin1Char('0'));
        if (!image.save(out + "/" + name)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(name));
            return 1;
        }
        rows << name << '\t' << image.width() << '\t' << image.height() << '\t' << what << '\n';
    }
    return 0;
}
