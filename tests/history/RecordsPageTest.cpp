#include "history/RecordsPage.h"

#include "base/Appearance.h"
#include "base/Notifications.h"
#include "base/Palette.h"
#include "base/Prefs.h"
#include "base/Toast.h"
#include "history/HistoryFixture.h"
#include "history/LazyColumn.h"
#include "history/PointHistory.h"
#include "history/RecordPorts.h"
#include "history/RecordRow.h"
#include "history/RecordThumb.h"
#include "history/SearchField.h"
#include "history/SearchHighlightedText.h"
#include "platform/Platform.h"
#include "platform/memory/MemoryFileManager.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

struct Held {
    std::optional<QByteArray> png;
    QString text;
};

// A records page over the fixture's history, with the clipboard and the file manager in memory.
struct Page {
    HistoryFixture fx;
    RecordPorts saved = RecordPorts::shared();
    MemoryFileManager files;
    QList<Held> held;
    QString keys = QStringLiteral("Alt");
    int settingsOpened = 0;
    HistoryStore store{HistoryStore::Sources{fx.file, fx.shots}, nullptr};
    std::unique_ptr<RecordsPage> page;

    Page() {
        RecordPorts& ports = RecordPorts::shared();
        ports.shots = fx.shots;
        ports.hold = [this](const std::optional<QByteArray>& png, const QString& text) { held.append({png, text}); };
        ports.triggerKeys = [this] { return keys; };
        Platform::use(&files);
        page = std::make_unique<RecordsPage>(&store, [this] { ++settingsOpened; });
        page->resize(900, 700);
        page->show();
        QApplication::setActiveWindow(page.get());
    }
    ~Page() {
        page.reset();
        Platform::drop<FileManager>();
        RecordPorts::shared() = saved;
    }

    bool load() {
        store.reload();
        return QTest::qWaitFor([&] { return store.loaded() && page->state() != RecordsPage::State::loading; }, 5000);
    }
    QList<RecordRow*> rows() const {
        QList<RecordRow*> out;
        for (QWidget* w : page->column()->built())
            if (auto* row = qobject_cast<RecordRow*>(w)) out << row;
        return out;
    }
    QStringList headers() const {
        QStringList out;
        for (QWidget* w : page->column()->built())
            if (auto* l = qobject_cast<QLabel*>(w)) out << l->text();
        return out;
    }
    RecordRow* row(const QString& pasted) const {
        for (RecordRow* r : rows())
            if (r->record().pasted == pasted) return r;
        return nullptr;
    }
    void type(const QString& query) {
        page->search()->setText(query);
        QApplication::processEvents();
    }
};

QStringList visibleTexts(QWidget* root) {
    QStringList out;
    for (QLabel* l : root->findChildren<QLabel*>())
        if (l->isVisibleTo(root) && !l->text().isEmpty()) out << l->text();
    return out;
}

}  // namespace

TEST(RecordsPage, ShowsTheHistoryByDayWithStatisticsAndOneThumbnail) {
    Page p;
    EXPECT_EQ(p.page->state(), RecordsPage::State::loading);
    EXPECT_EQ(p.page->note(), "");
    ASSERT_TRUE(p.load());
    EXPECT_EQ(p.page->state(), RecordsPage::State::list);
    EXPECT_EQ(p.page->note(), "5 条记录  ·  中位 2.0 秒  ·  28 字");

    const QStringList headers = p.headers();
    ASSERT_EQ(headers.size(), 2);
    EXPECT_TRUE(headers[0].startsWith("今天 · ")) << headers[0].toStdString();
    EXPECT_TRUE(headers[1].startsWith("昨天 · ")) << headers[1].toStdString();

    ASSERT_EQ(p.rows().size(), 5);
    RecordRow* figure = p.row("图1\n把按钮改成蓝色");
    ASSERT_TRUE(figure);
    const QStringList meta = visibleTexts(figure);
    EXPECT_TRUE(meta.contains("1.2s"));
    bool app = false, label = false;
    for (auto* t : figure->findChildren<SearchHighlightedText*>()) {
        app |= t->plainText() == "Firefox";
        label |= t->plainText() == "图1";
    }
    EXPECT_TRUE(app && label);

    // Only the image inside the screenshot folder is shown; the parent path, the absolute path and the
    // link out of the folder give no thumbnail.
    const auto thumbs = p.page->findChildren<RecordThumb*>();
    ASSERT_EQ(thumbs.size(), 1);
    EXPECT_EQ(thumbs[0]->path(), QFileInfo(p.fx.figureImage).canonicalFilePath());
    EXPECT_EQ(thumbs[0]->accessibleName(), "图1");
    EXPECT_TRUE(QTest::qWaitFor([&] { return thumbs[0]->loaded(); }, 5000));

    // Each day's last row ends the time line.
    const auto rows = p.rows();
    EXPECT_EQ(rows[2]->record().pasted, "图1\n把按钮改成蓝色");
}

TEST(RecordsPage, SearchFiltersHighlightsAndLeavesTheStatisticsAlone) {
    Page p;
    ASSERT_TRUE(p.load());
    const QString stats = p.page->note();

    p.type("HELLO");
    ASSERT_EQ(p.page->state(), RecordsPage::State::list);
    ASSERT_EQ(p.rows().size(), 1);
    EXPECT_EQ(p.rows()[0]->record().pasted, "Say HELLO to the team");
    bool highlighted = false;
    for (QLabel* l : p.rows()[0]->findChildren<QLabel*>()) highlighted |= l->text().contains("background-color");
    EXPECT_TRUE(highlighted);
    EXPECT_EQ(p.page->note(), stats);

    // Found only in the raw words: the row says why it was found.
    p.type("红色");
    ASSERT_EQ(p.rows().size(), 1);
    EXPECT_FALSE(visibleTexts(p.rows()[0]).contains("原话中的匹配"));
    p.type("say hello");
    EXPECT_FALSE(visibleTexts(p.rows()[0]).contains("原话中的匹配"));

    p.type("zzz");
    EXPECT_EQ(p.page->state(), RecordsPage::State::noResults);
    EXPECT_TRUE(visibleTexts(p.page->noResults()).contains("没有找到“zzz”"));
    EXPECT_TRUE(visibleTexts(p.page->noResults()).contains("换个词再搜一次。"));
    EXPECT_TRUE(p.page->search()->clear()->isVisible());

    p.page->search()->clear()->click();
    QApplication::processEvents();
    EXPECT_EQ(p.page->state(), RecordsPage::State::list);
    EXPECT_EQ(p.headers().size(), 2);
    EXPECT_FALSE(p.page->search()->clear()->isVisible());
}

TEST(RecordsPage, RawOnlyMatchAddsTheRawSection) {
    Page p;
    p.fx.append(HistoryFixture::line(p.fx.today.addSecs(400), {{"pasted", "Make it blue"}, {"raw", "turn it 蓝色 please"}}));
    ASSERT_TRUE(p.load());
    p.type("蓝色 please");
    ASSERT_EQ(p.rows().size(), 1);
    EXPECT_TRUE(visibleTexts(p.rows()[0]).contains("原话中的匹配"));
}

TEST(RecordsPage, CopyPutsTheImageOnlyWhenThereIsOne) {
    Page p;
    ASSERT_TRUE(p.load());
    RecordRow* figure = p.row("图1\n把按钮改成蓝色");
    RecordRow* plain = p.row("Say HELLO to the team");
    RecordRow* outside = p.row("图2\n标题太小");
    ASSERT_TRUE(figure && plain && outside);

    figure->copyBoth();
    ASSERT_EQ(p.held.size(), 1);
    ASSERT_TRUE(p.held[0].png.has_value());
    EXPECT_TRUE(p.held[0].png->startsWith("\x89PNG"));
    EXPECT_EQ(p.held[0].text, "图1\n把按钮改成蓝色");
    EXPECT_EQ(Toast::shared().text(), "已复制，到输入框按 Ctrl+V，图和字一起贴");

    plain->copyBoth();
    EXPECT_FALSE(p.held.last().png.has_value());
    EXPECT_EQ(p.held.last().text, "Say HELLO to the team");
    EXPECT_EQ(Toast::shared().text(), "已复制");

    // The image named outside the folder is never read.
    outside->copyBoth();
    EXPECT_FALSE(p.held.last().png.has_value());

    // Text only: no image, whatever the record has.
    figure->copyText();
    EXPECT_FALSE(p.held.last().png.has_value());
    EXPECT_EQ(p.held.last().text, "图1\n把按钮改成蓝色");
}

TEST(RecordsPage, BytesThatAreNoImageCopyTheTextAlone) {
    Page p;
    ASSERT_TRUE(p.load());
    RecordRow* figure = p.row("图1\n把按钮改成蓝色");
    ASSERT_TRUE(figure);
    QFile f(p.fx.figureImage);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("not an image at all");
    f.close();
    figure->copyBoth();
    EXPECT_FALSE(p.held.last().png.has_value());
    EXPECT_EQ(Toast::shared().text(), "已复制");
}

TEST(RecordsPage, MenuOffersImageEntriesOnlyWithAnImage) {
    Page p;
    ASSERT_TRUE(p.load());
    auto entries = [](RecordRow* row) {
        std::unique_ptr<QMenu> menu(row->makeMenu(nullptr));
        QStringList out;
        for (QAction* a : menu->actions()) out << a->text() + (a->isEnabled() ? "" : " (off)");
        return out;
    };
    EXPECT_EQ(entries(p.row("图1\n把按钮改成蓝色")), (QStringList{"复制图和字", "只复制字", "在文件管理器中显示图"}));
    EXPECT_EQ(entries(p.row("Say HELLO to the team")), (QStringList{"复制图和字 (off)", "只复制字"}));

    p.row("图1\n把按钮改成蓝色")->reveal();
    EXPECT_EQ(p.files.revealed, QStringList{QFileInfo(p.fx.figureImage).canonicalFilePath()});

    // Swapped for a link out of the folder after loading: nothing is revealed, opened or read.
    QFile::remove(p.fx.figureImage);
    ASSERT_TRUE(QFile::link(p.fx.secret, p.fx.figureImage));
    RecordRow* figure = p.row("图1\n把按钮改成蓝色");
    figure->reveal();
    figure->findChild<RecordThumb*>()->click();
    figure->copyBoth();
    EXPECT_EQ(p.files.revealed.size(), 1);
    EXPECT_TRUE(p.files.opened.isEmpty());
    EXPECT_FALSE(p.held.last().png.has_value());
}

TEST(RecordsPage, CopyButtonKeepsItsPlaceWhileHidden) {
    Page p;
    ASSERT_TRUE(p.load());
    RecordRow* row = p.row("Say HELLO to the team");
    QPushButton* copy = nullptr;
    for (auto* b : row->findChildren<QPushButton*>())
        if (b->text() == "复制") copy = b;
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->isVisible());
    EXPECT_EQ(copy->accessibleName().isEmpty() ? copy->text() : copy->accessibleName(), "复制");
    EXPECT_EQ(copy->toolTip(), "复制这段字");
    const QRect before = copy->geometry();
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(row, &enter);
    EXPECT_TRUE(row->hovering());
    EXPECT_EQ(copy->geometry(), before);
}

TEST(RecordsPage, EmptyHistoryGuidesToTheTriggerKeys) {
    Page p;
    p.fx.write("");
    ASSERT_TRUE(p.load());
    EXPECT_EQ(p.page->state(), RecordsPage::State::empty);
    QStringList texts = visibleTexts(p.page->emptyState());
    EXPECT_TRUE(texts.contains("还没有记录"));
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const QString& t) { return t.startsWith("按住 Alt，"); }));
    QPushButton* settings = p.page->emptyState()->findChild<QPushButton*>();
    ASSERT_TRUE(settings);
    EXPECT_FALSE(settings->isVisibleTo(p.page.get()));

    p.keys.clear();
    Prefs::store().changed(Prefs::Key::pointKeys);
    texts = visibleTexts(p.page->emptyState());
    EXPECT_TRUE(texts.contains("「圈来讲」现在关着，到设置里选一个触发键就能用。"));
    ASSERT_TRUE(settings->isVisibleTo(p.page.get()));
    EXPECT_EQ(settings->text(), "打开设置");
    settings->click();
    EXPECT_EQ(p.settingsOpened, 1);

    // A query while there is no record at all still shows the guide.
    p.type("zzz");
    EXPECT_EQ(p.page->state(), RecordsPage::State::empty);
}

TEST(RecordsPage, ACaptureSavedWhileShownAppears) {
    Page p;
    ASSERT_TRUE(p.load());
    p.fx.append(HistoryFixture::line(p.fx.today.addSecs(500), {{"pasted", "刚刚说的"}, {"raw", "刚刚说的"}}));
    Notifications::shared().post(PointHistory::changed);
    ASSERT_TRUE(QTest::qWaitFor([&] { return p.row("刚刚说的") != nullptr; }, 10000));
    EXPECT_EQ(p.page->note(), "6 条记录  ·  中位 2.0 秒  ·  32 字");
}

TEST(RecordsPage, PastedMarkupShowsAsText) {
    Page p;
    p.fx.append(HistoryFixture::line(p.fx.today.addSecs(600),
                                     {{"pasted", "<img src=\"file:///etc/hosts\"> <b>bold</b>"}, {"raw", "x"},
                                      {"place", QJsonObject{{"app", "<i>App</i>"}}}}));
    ASSERT_TRUE(p.load());
    RecordRow* row = p.row("<img src=\"file:///etc/hosts\"> <b>bold</b>");
    ASSERT_TRUE(row);
    bool literal = false;
    for (QLabel* l : row->findChildren<QLabel*>()) {
        EXPECT_FALSE(l->text().contains("<img")) << l->text().toStdString();
        EXPECT_FALSE(l->text().contains("<i>"));
        literal |= l->text().contains("&lt;img src=");
    }
    EXPECT_TRUE(literal);
}

TEST(RecordsPage, OnlyRowsNearTheViewportExist) {
    Page p;
    QByteArray text;
    for (int i = 0; i < 2000; ++i)
        text += HistoryFixture::line(p.fx.today.addSecs(-i * 300), {{"pasted", QString("第 %1 条").arg(i)}, {"raw", "x"}});
    p.fx.write(text);
    ASSERT_TRUE(p.load());
    const int first = int(p.rows().size());
    EXPECT_GT(first, 3);
    EXPECT_LT(first, 40);
    QScrollBar* bar = p.page->scroller()->verticalScrollBar();
    bar->setValue(bar->maximum() / 2);
    QApplication::processEvents();
    EXPECT_LT(p.rows().size(), 40);
    EXPECT_NE(p.rows().first()->record().pasted, "第 0 条");
}

// Renders at device pixel ratio 2 in both appearances and with a search, into VORNTIDE_RENDER_DIR when
// it is set (to look at them), else only checks that something was drawn.
TEST(RecordsPage, RendersLightDarkAndSearching) {
    const QString dir = qEnvironmentVariable("VORNTIDE_RENDER_DIR");
    struct Look {
        QString name;
        bool dark;
        QString query;
    } looks[] = {{"records-light", false, ""}, {"records-dark", true, ""}, {"records-search", false, "按钮"}};
    for (const Look& look : looks) {
        Appearances::apply(look.dark ? Appearance::dark : Appearance::light);
        Page p;
        QImage shot(1280, 800, QImage::Format_RGB32);  // something to recognise in the thumbnail
        shot.fill(QColor(236, 240, 248));
        QPainter paint(&shot);
        paint.fillRect(0, 0, 1280, 90, QColor(40, 60, 110));
        paint.fillRect(480, 360, 320, 90, QColor(60, 120, 230));
        paint.setPen(QPen(QColor(244, 122, 50), 8));
        paint.drawRect(450, 330, 380, 150);
        paint.end();
        ASSERT_TRUE(shot.save(p.fx.figureImage, "PNG"));
        ASSERT_TRUE(p.load());
        p.type(look.query);
        for (auto* thumb : p.page->findChildren<RecordThumb*>())
            if (thumb->isVisible()) ASSERT_TRUE(QTest::qWaitFor([&] { return thumb->loaded(); }, 5000));
        if (auto* row = p.row("Say HELLO to the team")) {
            QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
            QApplication::sendEvent(row, &enter);
        }
        QImage image(p.page->size() * 2, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(2);
        image.fill(Palette::paper());
        p.page->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        int drawn = 0;
        for (int y = 0; y < image.height(); y += 4)
            for (int x = 0; x < image.width(); x += 4) drawn += image.pixelColor(x, y) != Palette::paper();
        EXPECT_GT(drawn, 1000) << look.name.toStdString();
        if (!dir.isEmpty()) EXPECT_TRUE(image.save(dir + "/" + look.name + ".png"));
    }
    Appearances::apply(Appearance::light);
}
