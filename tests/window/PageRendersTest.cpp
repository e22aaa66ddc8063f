// Every page of the main window drawn off screen at device pixel ratio 2, light and dark, the records
// page also with a search: each must draw its page (not a blank paper). With VORNTIDE_RENDER_DIR set,
// the pictures are written there to be looked at.
#include "base/Appearance.h"
#include "base/Offscreen.h"
#include "base/Palette.h"
#include "history/HistoryFixture.h"
#include "history/HistoryStore.h"
#include "history/RecordPorts.h"
#include "history/RecordsPage.h"
#include "history/SearchField.h"
#include "window/IsolatedHome.h"
#include "window/MainModel.h"
#include "window/MainView.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// Share of pixels that differ from the paper colour.
double inked(const QImage& image, QColor paper) {
    qint64 other = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            if (image.pixelColor(x, y) != paper) ++other;
    return double(other) / (double(image.width() / 2) * (image.height() / 2));
}

QImage render(QWidget& view) {
    QImage image(view.size() * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    image.fill(Qt::transparent);
    view.render(&image);
    return image;
}
}  // namespace

TEST(PageRenders, EveryPageDrawsInBothAppearances) {
    IsolatedHome home;
    HistoryFixture fx;
    RecordPorts saved = RecordPorts::shared();
    RecordPorts::shared().shots = fx.shots;
    Offscreen::active = true;  // sample vocabulary, no personal words read
    const QString dir = qEnvironmentVariable("VORNTIDE_RENDER_DIR");
    if (!dir.isEmpty()) QDir().mkpath(dir);
    for (bool dark : {false, true}) {
        Appearances::apply(dark ? Appearance::dark : Appearance::light);
        HistoryStore history(HistoryStore::Sources{fx.file, fx.shots}, nullptr);
        history.reload();
        ASSERT_TRUE(QTest::qWaitFor([&] { return history.loaded(); }, 10000));
        for (MainPage page : MainPages::allCases) {
            for (bool searching : {false, true}) {
                if (searching && page != MainPage::records) continue;
                MainModel model;
                model.setPage(page);
                MainView view(&model, &history);
                view.resize(1120, 760);
                view.show();
                if (searching) {
                    auto* records = qobject_cast<RecordsPage*>(view.page());
                    ASSERT_TRUE(records);
                    records->search()->findChild<QLineEdit*>()->setText("HELLO");
                }
                QApplication::processEvents();
                const QImage image = render(view);
                const QString name = MainPages::rawValue(page) + (searching ? "-search" : "") + (dark ? "-dark" : "-light");
                EXPECT_GT(inked(image, Palette::paper()), 0.02) << name.toStdString();
                if (!dir.isEmpty()) image.save(dir + "/" + name + ".png");
            }
        }
    }
    Appearances::apply(Appearance::light);
    Offscreen::active = false;
    RecordPorts::shared() = saved;
}
