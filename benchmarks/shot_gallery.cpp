// The screenshot folder at size: listing 2,000 screenshots, and the tray panel over 500 of them from
// the click to its first full paint (the store's rescan, the panel's layout and the visible cells).
// Thumbnails load off the GUI thread, so the painted panel shows cards first.
//
// BM_PanelOver2000: the panel over 2,000 screenshots of 2560 x 1440 as a person uses it: open it
// (cold, and once more as the application opens it, with the newest warmed at start), wait for the
// thumbnails of the first screen, then scroll one screen at a time (and once fifteen
// wheel steps in a burst) and wait for the thumbnails each time. Its counters: the first thumbnail
// and the whole first screen after the panel opens, the p50 and p95 of the screen-by-screen scrolls
// (straight on, and with a person's look of half a second between them), the burst, and the process's
// resident memory with the panel open at the end. 16 distinct pictures stand behind the 2,000 names
// (hard links): each name is decoded on its own, but all sit in the page cache, so disk reads are not
// part of the figures.
#include "platform/HeapPolicy.h"
#include "shots/ShotGrid.h"
#include "shots/ShotPanelView.h"
#include "shots/ShotStore.h"
#include "shots/ShotThumb.h"
#include "shots/ShotThumbFiles.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <unistd.h>

namespace {
// A folder of `count` small PNG screenshots (one encoded picture written under every name).
QString folderOf(int count) {
    static QTemporaryDir root;
    const QString dir = root.path() + QStringLiteral("/%1").arg(count);
    if (QDir(dir).exists()) return dir;
    QDir().mkpath(dir);
    QImage image(64, 40, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    image.save(dir + "/first.png");
    for (int i = 0; i < count; ++i) QFile::copy(dir + "/first.png", dir + QStringLiteral("/Screenshot %1.png").arg(i));
    QFile::remove(dir + "/first.png");
    return dir;
}

void BM_Scan(benchmark::State& state) {
    const QString dir = folderOf(int(state.range(0)));
    for (auto _ : state) {
        ShotStore store(dir, nullptr);
        store.scan();
        benchmark::DoNotOptimize(store.shots().size());
    }
}

void BM_PanelPainted(benchmark::State& state) {
    const QString dir = folderOf(int(state.range(0)));
    ShotStore store(dir, nullptr);
    store.scan();
    for (auto _ : state) {
        store.scan();
        ShotPanelView view(store, ShotPanelView::Actions{}, 600, true);
        view.resize(view.sizeHint());
        view.show();
        view.grid()->layOut();
        QImage frame(view.size(), QImage::Format_ARGB32_Premultiplied);
        view.render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
        state.counters["cells"] = double(view.grid()->cells().size());
    }
}

constexpr int bigCount = 2000;
constexpr int distinct = 16;

// Window chrome, lines of text and a photo-like corner: about as large and as slow to decode as a
// desktop screenshot.
QImage screenLike(int seed) {
    QRandomGenerator random(quint32(seed + 1));
    QImage image(2560, 1440, QImage::Format_RGB32);
    image.fill(QColor::fromHsv(random.bounded(360), 30, 235));
    QPainter p(&image);
    for (int w = 0; w < 4; ++w) {
        const QRect window(random.bounded(1600), random.bounded(700), 700 + random.bounded(600), 500 + random.bounded(300));
        p.fillRect(window, Qt::white);
        p.fillRect(window.adjusted(0, 0, 0, -window.height() + 36), QColor::fromHsv(random.bounded(360), 60, 200));
        QFont font;
        font.setPixelSize(15);
        p.setFont(font);
        p.setPen(Qt::black);
        for (int line = 0; line < (window.height() - 60) / 22; ++line)
            p.drawText(window.left() + 16, window.top() + 60 + line * 22,
                       QStringLiteral("Line %1 of window %2: the quick brown fox %3").arg(line).arg(w).arg(random.generate()));
    }
    p.end();
    for (int y = 900; y < 1440; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < 700; ++x) row[x] = qRgb((x + seed * 9) & 255, (y * 3) & 255, int(random.bounded(256)));
    }
    return image;
}

QString bigFolder() {
    static QTemporaryDir root;
    const QString dir = root.path() + QStringLiteral("/shots");
    if (QDir(dir).exists()) return dir;
    QDir().mkpath(dir);
    for (int i = 0; i < distinct; ++i) screenLike(i).save(root.path() + QStringLiteral("/%1.png").arg(i));
    for (int i = 0; i < bigCount; ++i) {
        const QString from = root.path() + QStringLiteral("/%1.png").arg(i % distinct);
        const QString to = dir + QStringLiteral("/Screenshot %1.png").arg(i, 4, 10, QChar('0'));
        if (::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0) QFile::copy(from, to);
    }
    return dir;
}

double residentMiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

struct Panel {
    ShotStore& store;
    ShotPanelView view;
    QScrollArea* scroll;

    explicit Panel(ShotStore& s) : store(s), view(s, ShotPanelView::Actions{}, 600, true), scroll(view.findChild<QScrollArea*>()) {}

    QList<ShotThumb*> visible() const {
        QList<ShotThumb*> out;
        const QRect port(QPoint(0, scroll->verticalScrollBar()->value()), scroll->viewport()->size());
        for (ShotThumb* c : view.grid()->cells())
            if (c->geometry().intersects(port)) out << c;
        return out;
    }
    // Milliseconds until every cell in view shows its thumbnail (and, for `first`, until the first one).
    double waitShown(const QElapsedTimer& since, double* first = nullptr) {
        bool any = false;
        while (since.elapsed() < 60000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
            const QList<ShotThumb*> cells = visible();
            int shown = 0;
            for (ShotThumb* c : cells) shown += store.thumbs().contains(c->shot().path) ? 1 : 0;
            if (first && !any && shown > 0) {
                any = true;
                *first = double(since.nsecsElapsed()) / 1e6;
            }
            if (!cells.isEmpty() && shown == cells.size()) return double(since.nsecsElapsed()) / 1e6;
            usleep(500);
        }
        return 60000;
    }
    void scrollBy(int pixels) {
        QScrollBar* bar = scroll->verticalScrollBar();
        bar->setValue(bar->value() + pixels);
    }
};

double percentile(QList<double> values, double q) {
    std::sort(values.begin(), values.end());
    return values.value(qMin(int(values.size()) - 1, int(q * (values.size() - 1) + 0.5)));
}

// One thumbnail made on this thread, in milliseconds: what the machine gives one decode now (the
// figures above scale with it on a busy machine).
double oneDecode(const QString& dir) {
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < distinct; ++i) ShotStore::makeThumb(dir + QStringLiteral("/Screenshot %1.png").arg(i, 4, 10, QChar('0')), ShotStore::thumbPixels);
    return double(t.nsecsElapsed()) / 1e6 / distinct;
}

// Opens the panel over the store, scrolls it as above and sets the counters, each name led by `as`.
void openAndScroll(benchmark::State& state, ShotStore& store, const std::string& as) {
    QElapsedTimer opened;
    opened.start();
    Panel panel(store);
    store.attach();
    panel.view.show();
    double first = 0;
    const double screen = panel.waitShown(opened, &first);
    QList<double> straight, looked;
    const int page = panel.scroll->viewport()->height();
    for (int i = 0; i < 40; ++i) {
        if (i % 2) {
            QElapsedTimer look;  // every other scroll, the person looks at the screen first
            look.start();
            while (look.elapsed() < 500) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        QElapsedTimer t;
        t.start();
        panel.scrollBy(page);
        (i % 2 ? looked : straight) << panel.waitShown(t);
    }
    // Fifteen wheel steps (three rows each) within a quarter second, then the wait.
    QElapsedTimer burst;
    burst.start();
    for (int i = 0; i < 15; ++i) {
        panel.scrollBy(3 * (ShotThumb::cellHeight + ShotGrid::gap));
        QElapsedTimer step;
        step.start();
        while (step.elapsed() < 16) QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
    }
    const double afterBurst = panel.waitShown(burst);
    state.counters[as + "first_thumb_ms"] = first;
    state.counters[as + "first_screen_ms"] = screen;
    state.counters[as + "scroll_p50_ms"] = percentile(straight, 0.5);
    state.counters[as + "scroll_p95_ms"] = percentile(straight, 0.95);
    state.counters[as + "looked_p50_ms"] = percentile(looked, 0.5);
    state.counters[as + "looked_p95_ms"] = percentile(looked, 0.95);
    state.counters[as + "burst_ms"] = afterBurst;
    state.counters[as + "rss_mib"] = residentMiB();
    state.counters["cells"] = double(panel.view.grid()->cells().size());
    store.detach();
}

// Thumbnail files for every name, as the application leaves them for screenshots it has met: made
// once per distinct picture here, which the application does once per name.
void keepThumbFiles(const QString& dir, const QString& files) {
    QList<QImage> made;
    for (int i = 0; i < distinct; ++i)
        made << *ShotStore::makeThumb(dir + QStringLiteral("/Screenshot %1.png").arg(i, 4, 10, QChar('0')), ShotStore::thumbPixels);
    for (int i = 0; i < bigCount; ++i) {
        const QString path = dir + QStringLiteral("/Screenshot %1.png").arg(i, 4, 10, QChar('0'));
        ShotThumbFiles::write(ShotThumbFiles::fileFor(files, path), made[i % distinct]);
    }
}

void BM_PanelOver2000(benchmark::State& state) {
    const QString dir = bigFolder();
    for (auto _ : state) {
        state.counters["decode_ms"] = oneDecode(dir);
        QTemporaryDir files;
        // Screenshots the application has never met: each thumbnail is a full decode.
        {
            ShotStore store(dir, nullptr);
            store.setThumbFiles(files.path());
            store.scan();
            openAndScroll(state, store, "");
            state.counters["cached"] = double(store.thumbs().size());
        }
        // As the application opens it: the newest warmed at start, before the first click.
        {
            ShotStore warmed(dir, nullptr);
            warmed.scan();
            warmed.warm();
            QElapsedTimer warming;
            warming.start();
            while (warmed.thumbs().size() < ShotStore::warmCount && warming.elapsed() < 60000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QElapsedTimer reopened;
            reopened.start();
            Panel again(warmed);
            warmed.attach();
            again.view.show();
            state.counters["warm_screen_ms"] = again.waitShown(reopened);
            warmed.detach();
        }
        // Screenshots it has met before (a new one gets its thumbnail file when it is warmed on arrival).
        keepThumbFiles(dir, files.path());
        {
            ShotStore store(dir, nullptr);
            store.setThumbFiles(files.path());
            store.scan();
            openAndScroll(state, store, "met_");
        }
    }
}
}

BENCHMARK(BM_Scan)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PanelPainted)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PanelOver2000)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    HeapPolicy::apply();  // as the application does
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
