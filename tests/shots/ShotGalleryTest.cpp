/*
 * Exercises the screenshot gallery from picking a shot to the clipboard, and from scrolling a
 * panel to decoding thumbnails, using temporary folders. The export tests go from a toggle through
 * the replaceable ShotStore::exportCopies() function to an in-memory pasteboard, whose change
 * count tells a write from no write. That function is shared between stores, so the fixture saves
 * it and puts it back after each test. The grid tests look up the thumbnail pool by its name and
 * hold or drain its threads, to tell requests that were merely queued from images that were
 * decoded. The last tests check plain geometry, export keys and path validation without a store.
 */
#include "base/L.h"
#include "base/Prefs.h"
#include "checks/ExportInteractionCheck.h"
#include "shots/PrivacyScanCancellation.h"
#include "shots/ShotGrid.h"
#include "shots/ShotPanelView.h"
#include "shots/ShotStore.h"
#include "shots/ShotThumb.h"
#include "platform/memory/MemoryPasteboard.h"
#include "platform/Platform.h"
#include "platform/WorkerPool.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <qcoro/qcorotimer.h>

#include <chrono>
#include <future>

namespace {
// Platform is handed a pointer to the board member, so TearDown has to drop it before the fixture
// is destroyed. The home member comes first and is therefore destroyed last, after the members
// declared below it.
class ShotGalleryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        Prefs::store().open(home.path() + "/prefs.json");
        Prefs::setRedactSecrets(false);
        Platform::use(&board);
        folder = home.path() + "/shots";
        QDir().mkpath(folder);
        for (const char* name : {"a.png", "b.png", "c.png"}) {
            QImage image(8, 8, QImage::Format_RGB32);
            image.fill(Qt::green);
            ASSERT_TRUE(image.save(folder + "/" + name));
            // Spaces out the file times so that newest first is c, b, a. The default preview
            // target and previewPick(2) both depend on that order.
            QTest::qWait(15);
        }
        saved = ShotStore::exportCopies();
    }
    void TearDown() override {
        ShotStore::exportCopies() = saved;
        Platform::drop<Pasteboard>();
    }
    QString file(const char* name) const { return folder + "/" + name; }

    QTemporaryDir home;
    QString folder;
    MemoryPasteboard board;
    ShotStore::ExportCopies saved;
};

using Tokens = QList<std::shared_ptr<PrivacyScanCancellation>>;

// Checked copies that take `ms` milliseconds each call, named after the originals; the callers' tokens
// go to `tokens` when given.
void slowCopies(QList<int> delays, std::shared_ptr<Tokens> tokens = nullptr) {
    // Held by shared pointer so that copies of the lambda draw from one list, and so that the
    // lambda can shorten it without being mutable. With {300, 20} the first export sleeps 300 ms
    // and the second 20 ms.
    auto left = std::make_shared<QList<int>>(std::move(delays));
    ShotStore::exportCopies() = [left, tokens](QStringList paths,
                                               std::shared_ptr<PrivacyScanCancellation> abandon) -> QCoro::Task<std::optional<QStringList>> {
        // Runs before the first suspension, so a test can inspect the token as soon as toggle()
        // returns.
        if (tokens) tokens->append(abandon);
        // Calls beyond the end of the list get no delay. The captures are used only before the
        // co_await below: they live in the lambda object and not in the coroutine frame, while
        // paths is a by-value parameter and survives the sleep.
        const int ms = left->isEmpty() ? 0 : left->takeFirst();
        co_await QCoro::sleepFor(std::chrono::milliseconds(ms));
        QStringList out;
        for (const QString& p : paths) out << p + ".checked.png";
        co_return out;
    };
}

TEST_F(ShotGalleryTest, PicksCopyInClickOrderAndTheStatusFollows) {
    ShotStore store(folder, nullptr);
    store.scan();
    EXPECT_EQ(store.copyStatus(), L("点图就复制，可多选，按点的顺序贴；拖走一张或选中的全部"));
    store.toggle(file("b.png"));
    store.toggle(file("a.png"));
    // Read with no event loop turn after the toggles: with masking off, the write has to be
    // finished when toggle() returns.
    EXPECT_EQ(board.read().files, (QStringList{file("b.png"), file("a.png")}));
    EXPECT_EQ(store.copyStatus(), L("已复制 %ld 张，到输入框按 Ctrl+V", qint64(2)));
    // Dragging a picked shot takes along the whole selection in click order; dragging an unpicked
    // one, as on the next line, takes that shot alone.
    EXPECT_EQ(store.dragSet(file("a.png")), (QStringList{file("b.png"), file("a.png")}));
    EXPECT_EQ(store.dragSet(file("c.png")), QStringList{file("c.png")});
    // The oldest file, but the last one clicked: a pick outranks the newest shot as the preview.
    EXPECT_EQ(store.previewTarget(), file("a.png"));

    const qint64 written = board.changeCount();
    store.clearPicks();  // the clipboard keeps what was copied
    EXPECT_TRUE(store.picked().isEmpty());
    EXPECT_EQ(board.changeCount(), written);
    EXPECT_EQ(store.previewTarget(), file("c.png"));  // nothing picked or hovered: the newest
    store.setHovered(file("b.png"));
    EXPECT_EQ(store.previewTarget(), file("b.png"));
}

TEST_F(ShotGalleryTest, AnotherProgramsCopyClearsThePicksAtTheNextSync) {
    ShotStore store(folder, nullptr);
    store.scan();
    store.toggle(file("a.png"));
    // The store's own write must not look like another program's, so this sync keeps the pick.
    store.syncWithClipboard();
    EXPECT_EQ(store.picked().size(), 1);
    board.write(PasteItem{std::nullopt, QStringLiteral("elsewhere")});
    store.syncWithClipboard();
    EXPECT_TRUE(store.picked().isEmpty());
    store.previewPick(2);  // a render's picks, never written: never cleared by a sync
    store.syncWithClipboard();
    // previewPick(2) takes the first two shots in listing order, newest first.
    EXPECT_EQ(store.picked(), (QStringList{file("c.png"), file("b.png")}));
}

TEST_F(ShotGalleryTest, ASupersededCopyWritesNothing) {
    // Masking on sends the copy through exportCopies(), where slowCopies() sets its duration.
    Prefs::setRedactSecrets(true);
    auto tokens = std::make_shared<Tokens>();
    slowCopies({300, 20}, tokens);
    ShotStore store(folder, nullptr);
    store.scan();
    store.toggle(file("a.png"));  // slow copy
    store.toggle(file("b.png"));  // fast copy, the latest
    // The slow one is told at once, so its check need not run on.
    ASSERT_EQ(tokens->size(), 2);
    EXPECT_TRUE(tokens->at(0)->isCancelled());
    EXPECT_FALSE(tokens->at(1)->isCancelled());
    EXPECT_TRUE(store.exporting());
    EXPECT_EQ(store.copyStatus(), L("正在准备复制图片…"));
    // qWaitFor also runs the event loop, which the sleeping coroutines need in order to resume.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !board.read().files.isEmpty(); }, 10000));
    // The slow copy is still asleep here, so exporting() follows the latest export and not every
    // one in flight.
    EXPECT_FALSE(store.exporting());
    QTest::qWait(400);  // the slow one ends too: stale, it writes nothing
    // The second export carries both picks, so dropping the first loses no image.
    EXPECT_EQ(board.read().files, (QStringList{file("a.png") + ".checked.png", file("b.png") + ".checked.png"}));
    EXPECT_EQ(board.changeCount(), 1);
}

TEST_F(ShotGalleryTest, MaskingSwitchedOrClipboardTakenMidCopyWritesNothing) {
    Prefs::setRedactSecrets(true);
    slowCopies({150, 150});
    ShotStore store(folder, nullptr);
    store.scan();
    store.toggle(file("a.png"));
    Prefs::setRedactSecrets(false);  // switched off while the copy is checked
    ASSERT_TRUE(QTest::qWaitFor([&] { return !store.exporting(); }, 10000));
    EXPECT_EQ(board.changeCount(), 0);
    // Dropping the export leaves the pick itself in place; only the write is given up.
    EXPECT_EQ(store.picked(), QStringList{file("a.png")});

    Prefs::setRedactSecrets(true);
    store.toggle(file("b.png"));
    // Written while the second export sleeps its 150 ms, so the clipboard has a newer owner by the
    // time the copy is ready. The store then gives up both the write and the picks.
    board.write(PasteItem{std::nullopt, QStringLiteral("copied meanwhile")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !store.exporting(); }, 10000));
    EXPECT_EQ(board.read().text, "copied meanwhile");
    EXPECT_TRUE(store.picked().isEmpty());
}

TEST_F(ShotGalleryTest, AFailedCheckExportsNothingAndSaysSo) {
    Prefs::setRedactSecrets(true);
    ShotStore::exportCopies() = [](QStringList, std::shared_ptr<PrivacyScanCancellation>) -> QCoro::Task<std::optional<QStringList>> {
        co_return std::nullopt;
    };
    ShotStore store(folder, nullptr);
    store.scan();
    store.toggle(file("a.png"));
    // A nullopt from the check has to surface as a failure state and never as a fallback to the
    // original files.
    ASSERT_TRUE(QTest::qWaitFor([&] { return store.exportFailed(); }, 10000));
    EXPECT_EQ(board.changeCount(), 0);
    EXPECT_EQ(store.copyStatus(), L("无法完成图片安全检查，未导出原图。请稍后重试。"));
}

// A folder of `count` small screenshots for the grid tests, the newest named first.
QString manyShots(const QTemporaryDir& home, int count) {
    const QString folder = home.path() + "/many";
    QDir().mkpath(folder);
    QImage image(32, 18, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    image.save(folder + "/0.png");
    // Encodes one image and copies its bytes, which keeps hundreds of files cheap. The count
    // includes 0.png, so 400 gives 0.png to 399.png.
    for (int i = 1; i < count; ++i) QFile::copy(folder + "/0.png", folder + QStringLiteral("/%1.png").arg(i));
    return folder;
}

// Returns null until something has created the pool, so callers load a thumbnail first.
QThreadPool* thumbPool() {
    for (QThreadPool* pool : WorkerPool::all())
        if (pool->objectName() == "shot-thumbs") return pool;
    return nullptr;
}

TEST(ShotGrid, RowsScrolledPastAreNeverDecoded) {
    QTemporaryDir home;
    ShotStore store(manyShots(home, 400), nullptr);
    store.scan();
    ShotStore warmUp(home.path(), nullptr);  // makes the thumbnail pool
    // Loaded through a second store so that the pool exists while the thumbnails of the store
    // under test stay empty.
    QCoro::waitFor(warmUp.loadThumb(home.path() + "/many/0.png"));
    QThreadPool* pool = thumbPool();
    ASSERT_NE(pool, nullptr);
    // Every decoding thread held while the panel opens and scrolls fifteen steps of three rows.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    // One blocker per thread leaves no thread free, so decode requests can only queue up. If an
    // assertion returns early, destroying the promise also makes the future ready and frees the
    // threads.
    for (int i = 0; i < pool->maxThreadCount(); ++i) pool->start([released] { released.wait(); });
    ShotPanelView view(store, ShotPanelView::Actions{}, 600, true);
    auto* scroll = view.findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    store.attach();
    view.show();
    QTest::qWait(20);
    const int step = ShotThumb::cellHeight + ShotGrid::gap;
    // Fifteen steps of three rows pass 45 rows. At four shots a row, 400 shots make 100 rows, so
    // the scroll stops well short of the end.
    for (int i = 0; i < 15; ++i) {
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->value() + 3 * step);
        QTest::qWait(10);
    }
    release.set_value();
    const int top = scroll->verticalScrollBar()->value(), page = scroll->viewport()->height();
    // A row counts when any part of it shows: its bottom edge lies below the top of the viewport
    // and its top edge above the viewport's bottom. Shot 7 is in row 7 / 4 = 1, one step down.
    const auto inView = [&](int i) { return (i / 4) * step + ShotThumb::cellHeight > top && (i / 4) * step < top + page; };
    ASSERT_TRUE(QTest::qWaitFor([&] {
        for (int i = 0; i < store.shots().size(); ++i)
            if (inView(i) && !store.thumbs().contains(store.shots()[i].path)) return false;
        return true;
    }, 10000));
    // The check below is for absence, so decodes still running must end first or a late one could
    // be missed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return pool->activeThreadCount() == 0; }, 10000));
    // Decoded: the first row (asked before the scroll began), the rows in view, a screen behind them and
    // the screens ahead.
    for (int i = 0; i < store.shots().size(); ++i) {
        const int y = (i / 4) * step;
        // Allows one extra row at either end, since the request window need not line up with row
        // edges.
        const bool near = y + ShotThumb::cellHeight > top - page - step && y < top + (1 + ShotGrid::aheadScreens) * page + step;
        if (!near && i >= 4) EXPECT_FALSE(store.thumbs().contains(store.shots()[i].path)) << "row " << i / 4;
    }
    store.detach();
}

TEST(ShotGrid, AClosedGalleryBuildsAndLoadsNothing) {
    QTemporaryDir home;
    const QString folder = manyShots(home, 200);
    ShotStore store(folder, nullptr);
    store.scan();
    ShotPanelView view(store, ShotPanelView::Actions{}, 600, true);
    store.attach();
    view.show();
    // Closes the panel once about half its cells have loaded, when requests may still be pending.
    // The emptiness check matters because zero thumbnails would satisfy the comparison while there
    // are no cells.
    ASSERT_TRUE(QTest::qWaitFor([&] { return store.thumbs().size() >= view.grid()->cells().size() / 2 && !store.thumbs().isEmpty(); }, 10000));
    view.hide();
    store.detach();
    const int loaded = int(store.thumbs().size());
    QFile::copy(folder + "/0.png", folder + "/new.png");  // a new screenshot while the panel is closed
    store.scan();
    QTest::qWait(50);
    EXPECT_TRUE(view.grid()->cells().isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return thumbPool()->activeThreadCount() == 0; }, 10000));
    // A closed store may still warm its newest shots, so the limit is the larger of what was
    // loaded at closing and warmCount.
    EXPECT_LE(int(store.thumbs().size()), qMax(loaded, int(ShotStore::warmCount)));
}

TEST(ShotGrid, AreaHeightFollowsTheRowsUpToTheLimit) {
    // Four shots fill a row of 120 px and each further row adds 130 with its gap: 5 shots need 2
    // rows, 250 px. 17 shots need 5 rows, 640 px, which the limit cuts to 600; naturalHeight()
    // below gives the uncut 640.
    const QList<std::pair<int, int>> cases{{0, 0}, {1, 120}, {4, 120}, {5, 250}, {8, 250}, {17, 600}, {40, 600}};
    for (const auto& [count, height] : cases) EXPECT_EQ(ShotGrid::areaHeight(count, 600), height) << count;
    EXPECT_EQ(ShotGrid::naturalHeight(17), 640);
}

TEST(ShotThumb, DragGeometry) {
    const QList<QPoint> fan = ShotThumb::fanOffsets(7);
    QList<int> steps;
    for (const QPoint& p : fan) {
        EXPECT_EQ(p.x(), p.y());
        steps << p.x();
    }
    // Each sheet is shifted 8 px further than the one before, up to 40, so a large selection does
    // not spread without bound.
    EXPECT_EQ(steps, (QList<int>{0, 8, 16, 24, 32, 40, 40}));
    EXPECT_FALSE(ShotThumb::isDrag({0, 0}, {6, 8}));  // exactly 10 px: still a click
    EXPECT_FALSE(ShotThumb::isDrag({5, 5}, {5, 5}));
    EXPECT_TRUE(ShotThumb::isDrag({0, 0}, {0, 11}));
    // Neither axis reaches 10 px, but the straight-line distance is the root of 64 + 49, about
    // 10.6, so it is a drag.
    EXPECT_TRUE(ShotThumb::isDrag({0, 0}, {-8, -7}));
}

TEST(ShotThumb, ExportKeyChangesWithMaskingAndTheFile) {
    QTemporaryDir dir;
    const QString f = dir.path() + "/a.png";
    QFile(f).open(QIODevice::WriteOnly);
    const QString before = ShotThumb::exportKey({f}, false);
    EXPECT_NE(before, ShotThumb::exportKey({f}, true));
    EXPECT_TRUE(before.startsWith("false\n" + f + "|0|"));
    {
        // The inner scope closes the file, which flushes the four bytes before the key is computed
        // again. The size goes from 0 to 4, so the key differs even if the modification time does
        // not.
        QFile w(f);
        ASSERT_TRUE(w.open(QIODevice::Append));
        w.write("more");
    }
    EXPECT_NE(before, ShotThumb::exportKey({f}, false));
    // A missing file still gets a well-defined key, with size -1 and time 0, which no existing
    // file's size can match.
    EXPECT_EQ(ShotThumb::exportKey({dir.path() + "/gone.png"}, false), "false\n" + dir.path() + "/gone.png|-1|0");
}

TEST(ExportInteractionCheck, PassesOnlyRealExportCopies) {
    QTemporaryDir dir;
    const QString root = dir.path() + "/run/ZazuVudeZarezod";
    const QString other = dir.path() + "/elsewhere/ZazuVudeZarezod";
    for (const QString& d : {root + "/u1", root + "/u2", other + "/u3"}) QDir().mkpath(d);
    const auto touch = [](const QString& p) { QFile(p).open(QIODevice::WriteOnly); };
    touch(root + "/u1/VornTide-1.png");
    touch(root + "/u2/VornTide-2.png");
    // This file exists, so its refusal below comes from the upper-case extension and not from a
    // missing file.
    touch(root + "/u2/VornTide-3.PNG");
    touch(other + "/u3/VornTide-1.png");
    // The link sits inside the root but its target does not, so comparing path prefixes without
    // resolving links would let it pass.
    QFile::link(dir.path() + "/elsewhere/ZazuVudeZarezod/u3/VornTide-1.png", root + "/u1/link.png");
    struct Case {
        QStringList paths;
        bool pass;
    };
    // One bad path fails the whole list, and an empty list fails too. The passing case spans two
    // subfolders, so an export need not come from a single one.
    const QList<Case> cases{
        {{root + "/u1/VornTide-1.png", root + "/u2/VornTide-2.png"}, true},
        {{}, false},
        {{other + "/u3/VornTide-1.png"}, false},  // the folder's name alone is not the export root
        {{root + "/u1/VornTide-1.png", dir.path() + "/shots/a.png"}, false},
        {{root + "/u2/VornTide-3.PNG"}, false},
        {{root + "/u1/missing.png"}, false},
        {{root + "/u1/link.png"}, false},  // a link out of the root
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExportInteractionCheck::validate(c.paths, root), c.pass) << c.paths.join(',').toStdString();
}
}
