/*
 * Renders the app's screens with sample content to image files. run builds the main window, mock
 * one of three alternative layouts, hud the capture overlay and help the help page; each puts its
 * widget through an OffscreenFrame and returns a status, where zero means success. Environment
 * switches choose the window size, real or sample history, extra statistics and a measuring mode.
 * With sample content, run and mock prepare their records first and give up on any failure. The
 * ports and the account are shared by the whole process, so run fills them before it builds the
 * view.
 */
#include "mockups/MainDemo.h"

#include "base/L.h"
#include "base/Lang.h"
#include "base/Offscreen.h"
#include "base/Palette.h"
#include "base/PointKey.h"
#include "capture/HintModel.h"
#include "capture/OutputLanguagePicker.h"
#include "capture/PointHUD.h"
#include "capture/PointSession.h"
#include "app/RenderOutput.h"
#include "base/Paths.h"
#include "base/Typo.h"
#include "mockups/MockPaint.h"
#include "mockups/MockWidget.h"
#include "mockups/MockChat.h"
#include "mockups/MockData.h"
#include "mockups/MockGallery.h"
#include "mockups/MockNative.h"
#include "mockups/OffscreenFrame.h"
#include "history/HistoryStore.h"
#include "history/RecordPorts.h"
#include "history/RecordThumb.h"
#include "app/AppIcons.h"
#include "app/AppInfo.h"
#include "app/ShotsWiring.h"
#include "account/Account.h"
#include "base/Appearance.h"
#include "onboarding/HomeStart.h"
#include "onboarding/HelpView.h"
#include "onboarding/HomeStart.h"
#include "updates/SupportDiagnostics.h"
#include "window/MainModel.h"
#include "window/MainView.h"
#include "window/MainWindow.h"
#include "window/WindowPorts.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QVBoxLayout>

#include <cstdio>

namespace MainDemo {
namespace {

// One sample capture, turned into a PointRecord by records.
struct DemoRow {
    // Seconds before the moment of rendering, so the samples never grow old: 900000 is a little
    // over ten days.
    qint64 offset;
    const char* app;
    // The figure number; empty for a capture of words alone, which gets no picture.
    std::optional<int> figure;
    double textSeconds;
    // At least one entry is required, as demoText takes the first when there is no figure.
    QList<const char*> marks;
};

const DemoRow demoRows[] = {
    {300, "Cursor", 2, 0.3, {"这个按钮点了没反应，看一下点击事件有没有绑上。", "下面这行字太挤了，行距调大一点。"}},
    {1500, "Cursor", 1, 0.4, {"这里的标题和副标题颜色太接近，副标题改成次要灰色。"}},
    {4200, "ChatGPT", std::nullopt, 0.2, {"把刚才那个提交推上去，然后在说明里写清楚改了哪几个文件。"}},
    {900000, "Safari", 1, 1.1, {"侧栏选中的这一项背景太深了，改浅一点，换成和我们产品一样的暖米色。"}},
};

// The figure label and one line per mark ("\n① …"); a capture without a figure is its sentence alone.
QString demoText(const DemoRow& row) {
    // The sample sentences are themselves the keys handed to L, so a changed sentence here needs
    // its translations changed too.
    if (!row.figure) return L(QString::fromUtf8(row.marks.first()));
    QString text = L(QStringLiteral("图%ld"), qint64(*row.figure));
    for (int i = 0; i < row.marks.size(); ++i)
        text += QStringLiteral("\n") + QChar(0x2460 + i) + QStringLiteral(" ") + L(QString::fromUtf8(row.marks[i]));
    return text;
}

// A drawn screenshot: lines of text as grey capsules and one marked area with its numbered badge.
void drawDemoShot(QPainter& p, int number) {
    const QRectF card(0, 0, 312, 196);
    MockPaint::fill(p, MockPaint::rounded(card, 8), QColor(0xF5, 0xF5, 0xF5));
    // 312 - 48 = 264, which leaves 24 on either side; the four lines start at y 24, 40, 56 and 72.
    const double lineWidth = card.width() - 48;
    for (int i = 0; i < 4; ++i)
        MockPaint::fill(p, MockPaint::rounded(QRectF(24, 24 + i * 16, lineWidth, 8), -1), QColor(0xD9, 0xD9, 0xD9));
    MockPaint::strokeInside(p, card.adjusted(20, 20, -20, -20), 8, Palette::mark(), 3);
    // Centred at (23, 23), so the badge covers the top left corner of the frame, which starts at
    // (20, 20).
    const QRectF badge(10, 10, 26, 26);
    p.setPen(Qt::NoPen);
    p.setBrush(Palette::mark());
    p.drawEllipse(badge);
    p.setPen(Palette::markText());
    p.setFont(Typo::font({}, 15, QFont::Bold));
    // The digits follow the app's language and not the machine's locale.
    p.drawText(badge, Qt::AlignCenter, QLocale(Lang::current().locale()).toString(number));
}

int writeDemoShot(const QString& path, int number) {
    MockWidget card(QSizeF(312, 196), [number](QPainter& p) { drawDemoShot(p, number); });
    return RenderOutput::finish(path, card.png(2));
}

// The model of a capture that is listening, its caption the hint for left Alt.
void listening(HintModel& model) {
    model.setHeard(L("这个按钮点了没反应，看一下点击事件有没有绑上。"));
    model.setListening(true);
    if (RenderSwitch::on("DOVR_OUTPUT_LANGUAGE_UI")) {
        model.setOutputLanguageEnabled(true);
        model.setOutputLanguagePickerOpen(RenderSwitch::on("DOVR_OUTPUT_LANGUAGE_OPEN"));
        const auto target = Lang::fromRaw(qEnvironmentVariable("DOVR_OUTPUT_TARGET"));
        // An unset or unknown value, or the system choice, leaves the model's own output language
        // alone.
        if (target && *target != Lang::system) model.setOutputLanguage(*target);
    }
    model.setShape(MarkShape::freehand);
    model.setCaption(PointSession::hint([](const QString& s) { return L(s); }, true, MarkShape::freehand));
}

// The main window's size, or its smallest with DOVR_MIN.
QSize windowSize() { return RenderSwitch::on("DOVR_MIN") ? QSize(960, 600) : QSize(1120, 760); }

// A fixture folder that could not be made fails the render like an unwritable output.
int missingFolder(const QString& name) {
    return RenderOutput::status(false, name);
}

}  // namespace

// Returns an empty string when there is no temporary folder or the subfolder can't be made, and
// run turns that into a failed render. An existing folder is reused, and pictures from an earlier
// run are written again under the same names.
QString demoFolder() {
    const QString temp = Paths::privateTemp();
    if (temp.isEmpty()) return {};
    const QString path = temp + QStringLiteral("/dovrin-demo");
    return QDir().mkpath(path) ? path : QString();
}

// Makes one record per demo row and writes the pictures into images. The caller must pass status
// as 0 and check it afterwards: the list comes back complete even when a picture could not be
// written.
QList<PointRecord> records(const QString& images, int& status) {
    const QDateTime now = QDateTime::currentDateTime();
    const bool stats = RenderSwitch::on("DOVR_STATS_FIXTURE");
    QList<PointRecord> list;
    for (int i = 0; i < int(std::size(demoRows)); ++i) {
        const DemoRow& row = demoRows[i];
        PointRecord r;
        r.id = i;
        r.date = now.addSecs(-row.offset);
        r.pasted = r.raw = demoText(row);
        r.app = QString::fromLatin1(row.app);
        r.textSeconds = row.textSeconds;
        if (row.figure) {
            r.figure = *row.figure;
            // Named after the row and not the figure, since two rows share figure 1: the files are
            // demo0, demo1 and demo3.
            const QString path = QDir(images).filePath(QStringLiteral("demo%1.png").arg(i));
            // Or-ing keeps an earlier failure from being wiped out by a later success.
            status |= writeDemoShot(path, *row.figure);
            r.image = path;
        }
        // The same figures go on every record, so the four add up to 96 marks and 2700 seconds, or
        // 45 minutes; only the first two count as translated.
        if (stats) {
            r.markCount = 24;
            r.audioSeconds = 675;
            r.imageAndTextSent = true;
            r.translated = i < 2;
        }
        list << r;
    }
    return list;
}

namespace {

// A height as a double's plain decimal text: 612.0, 612.5.
QString decimal(double v) {
    // 612 prints as 612 and gains the .0, while 612.5 stays as it is. Text with an exponent, such
    // as 1e+20, is left alone because adding .0 would spoil it.
    QString text = QString::number(v, 'g', 15);
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e'))) text += QStringLiteral(".0");
    return text;
}

// Every thumbnail on show whose file exists has its picture: a fixed settle alone gives empty tiles
// on a busy machine.
bool thumbnailsDecoded(QWidget* root) {
    for (RecordThumb* thumb : root->findChildren<RecordThumb*>())
        if (thumb->isVisible() && !thumb->loaded() && QFile::exists(thumb->path())) return false;
    return true;
}

// The pictures show a signed-in user's home page whatever account this machine holds.
License::Me demoProfile() { return License::Me{std::nullopt, QStringLiteral("demo@example.com"), {}, {}, {}}; }

// The home page's start card with its tour on the still frame: a playing tour would draw whichever
// moment the settle ends on.
QWidget* stillStartCard(std::function<void()> openSettings, QWidget* parent) {
    HomeStart::Ports card;
    card.openSettings = std::move(openSettings);
    // The key name is the default one, so the card doesn't depend on the key this machine's user
    // has chosen.
    const ProductDemoView::Look still{Lang::current().rawValue(), Appearances::dark(), true, PointKeys::defaultKeyName()};
    return new HomeStart(card, still, parent);
}

QList<PointRecord> realHistory() {
    const HistoryStore::Sources live = HistoryStore::Sources::live();
    return PointRecord::load(live.file, live.shots);
}

}  // namespace

void installStartCard() {
    WindowPorts& ports = WindowPorts::shared();
    // A card that is already in place stays, so calling this again changes nothing.
    if (ports.startCard) return;
    ports.startCard = [](std::function<void()> openSettings, QWidget* parent) -> QWidget* {
        HomeStart::Ports card;
        card.openSettings = std::move(openSettings);
        // Read when a card is built and not when it is installed, so a later change of language or
        // appearance is picked up.
        ProductDemoView::Look still = ProductDemoView::currentLook();
        still.reduceMotion = true;  // one still frame: renders come out the same on every run
        return new HomeStart(card, still, parent);
    };
}

// Order matters here: ports, account and start card are set first, then the view is built, then
// the frame is rendered, and only after that are the measured heights printed.
int run(const QString& output, const QString& pageWord) {
    Offscreen::active = true;
    const RenderLook look(RenderLook::darkFromEnvironment());
    int status = 0;
    QList<PointRecord> shown;
    RecordPorts& ports = RecordPorts::shared();
    ports.appIcon = [](const QString& app) { return AppIcons::icon(app); };
    ShotsWiring::installPage();
    installStartCard();
    if (RenderSwitch::on("DOVR_REAL")) {
        // Real history is read from its own folder, and the staged sample account below is skipped
        // as well.
        shown = realHistory();
        ports.shots = HistoryStore::Sources::live().shots;
    } else {
        const QString folder = demoFolder();
        if (folder.isEmpty()) return missingFolder(QStringLiteral("dovrin-demo"));
        shown = records(folder, status);
        if (status != 0) return status;
        ports.shots = folder;  // the record views read images only inside it
    }
    if (!RenderSwitch::on("DOVR_REAL")) Account::shared().stage(demoProfile(), std::nullopt, std::nullopt);
    // Takes the place of the card installStartCard has just put in, so this render always uses the
    // one with the default key.
    WindowPorts::shared().startCard = stillStartCard;
    auto* root = new QWidget;
    auto* model = new MainModel(root);
    // An unknown page word falls back to the home page.
    model->setPage(MainPages::fromRaw(pageWord).value_or(MainPage::home));
    auto* history = new HistoryStore(shown, root);
    auto* view = new MainView(model, history);
    auto* layout = new QVBoxLayout(root);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);

    OffscreenFrame frame;
    frame.size = windowSize();
    // Both are needed: the history may be loaded while its pictures are still being decoded.
    frame.ready = [history, root] { return history->loaded() && thumbnailsDecoded(root); };
    const bool fit = RenderSwitch::on("DOVR_HOME_FIT");
    // Starts at the frame's height, so if no home height is ever reported the line below prints
    // 0.0 for the content and the unfitted window height.
    double measured = 0, viewport = frame.size->height();
    if (fit) {
        frame.shown = [&](QWidget* host) {
            // With host as the context object the connection ends when host is destroyed. The
            // callback writes to locals of this function, so it must not outlive the call.
            QObject::connect(view, &MainView::homeHeightChanged, host, [&measured, &viewport, host](double height) {
                // Heights of zero or less are passed over, so they can't shrink the window or
                // replace a real measurement.
                if (height <= 0) return;
                measured = height;
                MainWindow::fitHomeWindow(host, height);
                // Read back after the fit, as the window may end up at a different height from the
                // one asked for.
                viewport = host->height();
            });
        };
    }
    // The heights are filled in by callbacks during this call, so printing them any earlier would
    // show only the starting values.
    const QImage picture = frame.image(root);
    if (fit) {
        // Lets a script compare the fitted window with the content: a content height of 612.0
        // gives an expected 664.0.
        std::printf("HOME_FIT content=%s viewport=%s expected=%s\n", qPrintable(decimal(measured)), qPrintable(decimal(viewport)),
                    qPrintable(decimal(measured + 52)));
        std::fflush(stdout);
    }
    return RenderOutput::finish(output, RenderOutput::png(picture));
}

// Renders one of the alternative layouts from the mock records; any style other than gallery or
// chat gives the native one.
int mock(const QString& output, const QString& style) {
    const RenderLook look(RenderLook::darkFromEnvironment());
    const QString folder = MockData::folder();
    if (folder.isEmpty()) return missingFolder(QStringLiteral("dovrin-mock"));
    int status = 0;
    const QList<PointRecord> records = MockData::records(folder, status);
    if (status != 0) return status;  // a picture with empty tiles would pass for a good one
    QWidget* root = nullptr;
    if (style == QLatin1String("gallery")) root = new MockGallery(records);
    else if (style == QLatin1String("chat")) root = new MockChat(records);
    else root = new MockNative(records);
    OffscreenFrame frame;
    frame.size = windowSize();
    return frame.render(root, output);
}

int hud(const QString& output) {
    Offscreen::active = true;
    const RenderLook look(RenderLook::darkFromEnvironment());
    // Created without a parent because the HUD needs it in its constructor; it is filled with the
    // listening state first and then handed to the HUD, which deletes it as its parent.
    auto* model = new HintModel;
    listening(*model);
    auto* hud = new PointHUD(model, nullptr);
    model->setParent(hud);
    // The picker is added only when listening has switched the output language on in the model.
    if (model->outputLanguageEnabled()) hud->setOutputLanguagePicker(new OutputLanguagePicker(model));
    OffscreenFrame frame;
    frame.size = QSize(960, 400);
    frame.background = Palette::canvas();
    return frame.render(hud, output);
}

namespace {
// Every value "test", every switch off: the same document on every machine.
QString sampleDiagnostics() {
    SupportDiagnostics d;
    d.appVersion = d.appBuild = d.macOSVersion = d.architecture = QStringLiteral("test");
    return d.json();
}
}  // namespace

int help(const QString& output) {
    Offscreen::active = true;
    const RenderLook look(RenderLook::darkFromEnvironment());
    const QString document = sampleDiagnostics();
    HelpPorts& ports = HelpPorts::shared();
    ports.version = AppInfo::version();
    ports.build = AppInfo::build();
    // Captures its own copy of the text, because the shared ports live on after this function
    // returns.
    ports.diagnostics = [document] { return document; };  // shows the section; never asked in a render
    HelpView::Model model;
    // The model's diagnostics stay unset when the document is empty, instead of holding an empty
    // text.
    if (!document.isEmpty()) model.diagnostics = document;
    OffscreenFrame frame;
    frame.size = QSize(620, 700);
    frame.background = Palette::sheet();
    return frame.render(new HelpView(model), output);
}

}  // namespace MainDemo
