/*
 * Builds the scrolling help page and runs the making and saving of the diagnostics document. Both
 * jobs end the same way: they copy the current model, change the copy and pass it to the one
 * method that updates the widgets and announces the change. The document is made on a worker
 * thread, while its result is handled on the view's own thread. What the page reaches outside
 * itself comes from the shared ports, some of it read while building and some at the moment of
 * use.
 */
#include "onboarding/HelpView.h"

#include "base/L.h"
#include "base/StoredFile.h"
#include "base/Palette.h"
#include "base/Typo.h"
#include "onboarding/HelpWindow.h"
#include "ui/QuietButton.h"
#include "ui/Text.h"
#include "ui/ThinScrollBar.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QFrame>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>
#include <QScrollArea>
#include <QUrlQuery>
#include <QVBoxLayout>
#include <QtConcurrent>

namespace {
const QString appName = QStringLiteral("Vorn Tide");

// The rounded surface behind the document.
class DocumentBox : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 8, 8);
        p.fillPath(shape, Palette::surface());
    }
};

class Divider : public QWidget {
public:
    explicit Divider(QWidget* parent) : QWidget(parent) { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Palette::line()); }
};

QFont heading() {
    QFont f = Typo::body();
    f.setWeight(QFont::DemiBold);
    return f;
}

QuietButton* wideQuiet(const QString& text, QWidget* parent) {
    auto* b = new QuietButton(text, parent);
    // 150 px is a floor, not a fixed width: a text that needs 180 px keeps its 180.
    b->setMinimumWidth(std::max(150, b->sizeHint().width()));
    return b;
}
}

HelpPorts& HelpPorts::shared() {
    // Created on first use and kept for the rest of the process, so references to it stay valid,
    // even across a file dialog.
    static HelpPorts ports;
    return ports;
}

QUrl HelpView::mailUrl(const HelpPorts& ports) {
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(ports.supportMail);
    QUrlQuery query;
    // All three values go in with one arg() call, so a percent sign inside the version or build is
    // not taken for another placeholder.
    query.addQueryItem(QStringLiteral("subject"), QStringLiteral("%1 %2 (%3)").arg(appName, ports.version, ports.build));
    query.addQueryItem(QStringLiteral("body"), L("请描述问题、复现步骤和预期结果。"));
    url.setQuery(query);
    return url;
}

// Version, build and the presence of a diagnostics maker are read once here. The ports must be
// filled before the view is made; later changes to these do not alter the page.
HelpView::HelpView(Model model, QWidget* parent) : QWidget(parent) {
    const HelpPorts& ports = HelpPorts::shared();
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = scroll_ = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ThinScrollBar::install(scroll);
    outer->addWidget(scroll);
    // Made without a parent because setWidget() below hands it to the scroll area, which then owns
    // it.
    content_ = new QWidget;
    content_->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setWidget(content_);

    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(32, 32, 32, 32);
    column->setSpacing(20);
    column->addWidget(Text::label(L("帮助与反馈"), Typo::page(), Palette::mode::ink(), content_));
    auto* version = Text::label(QStringLiteral("%1 %2 (%3)").arg(appName, ports.version, ports.build), Typo::meta(),
                                Palette::mode::ink(), content_);
    version->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(version);

    auto* links = new QHBoxLayout;
    links->setSpacing(8);
    auto* mail = wideQuiet(L("联系支持"), content_);
    connect(mail, &QPushButton::clicked, this, [] { HelpWindow::contactSupport(); });
    auto* site = wideQuiet(L("打开官网"), content_);
    connect(site, &QPushButton::clicked, this, [] {
        // Asked at each click, so an address that becomes known later still works. The default
        // port gives an empty URL, which is not valid, and the click then does nothing.
        const QUrl web = HelpPorts::shared().web();
        if (web.isValid()) QDesktopServices::openUrl(web);
    });
    links->addWidget(mail);
    links->addWidget(site);
    links->addStretch(1);
    column->addLayout(links);
    column->addWidget(new Divider(content_));

    column->addWidget(Text::label(L("截图"), heading(), Palette::mode::ink(), content_));
    column->addWidget(Text::label(L("先点目标输入框，再按 Print 键截图（Shift+Print 框选一块）。支持自动粘贴且焦点仍在时可直接贴入；否则点回输入框按 Ctrl+V。截图已复制，无需找文件或拖拽。"),
                                  Typo::body(), Palette::mode::ink(), content_));
    column->addWidget(Text::label(L("圈来讲"), heading(), Palette::mode::ink(), content_));
    column->addWidget(Text::label(L("按住 Alt，一边圈出要改的地方，一边说怎么改。云端大模型去掉赘词、保留改口后的意思，再归纳分段，配上编号截图，把修改要求清楚地交给 AI。"),
                                  Typo::body(), Palette::mode::ink(), content_));

    // The diagnostics section, only while something can make the document.
    auto* diagnostics = new QWidget(content_);
    auto* section = new QVBoxLayout(diagnostics);
    section->setContentsMargins(0, 0, 0, 0);
    section->setSpacing(20);
    section->addWidget(new Divider(diagnostics));
    section->addWidget(Text::label(L("诊断信息"), heading(), Palette::mode::ink(), diagnostics));
    section->addWidget(Text::label(L("生成后可先预览，再保存并自行附到支持邮件。内容仅包含应用版本、系统版本、处理器架构、网络连通状态和权限状态。"),
                                   Typo::meta(), Palette::mode::ink2(), diagnostics));
    auto* generate = new QuietButton(L("生成诊断信息"), diagnostics);
    connect(generate, &QPushButton::clicked, this, &HelpView::generateDiagnostics);
    section->addWidget(generate, 0, Qt::AlignLeft);
    documentBox_ = new DocumentBox(diagnostics);
    auto* boxLayout = new QVBoxLayout(documentBox_);
    boxLayout->setContentsMargins(16, 16, 16, 16);
    document_ = Text::label(QString(), Typo::mono(), Palette::mode::ink(), documentBox_);
    // The document is shown with its own line breaks, so the preview matches the text that will be
    // saved.
    document_->setWordWrap(false);
    document_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    boxLayout->addWidget(document_);
    section->addWidget(documentBox_);
    save_ = new QuietButton(L("保存诊断文件…"), diagnostics);
    connect(save_, &QPushButton::clicked, this, &HelpView::saveDiagnostics);
    section->addWidget(save_, 0, Qt::AlignLeft);
    problem_ = Text::label(QString(), Typo::meta(), Palette::mode::bad(), diagnostics);
    section->addWidget(problem_);
    // Hiding this one container takes the divider, heading, buttons and preview with it.
    diagnostics->setVisible(bool(ports.diagnostics));
    column->addWidget(diagnostics);
    column->addStretch(1);
    // Comes last because it writes to the preview, save button and problem label created above. An
    // empty model hides all three.
    show(model);
}

void HelpView::show(const Model& model) {
    // Stored before the signal goes out, so a listener that calls model() sees the new state.
    model_ = model;
    document_->setText(model.diagnostics.value_or(QString()));
    // Document and problem are shown independently: after a failed save the preview stays, with
    // the message below it.
    documentBox_->setVisible(model.diagnostics.has_value());
    save_->setVisible(model.diagnostics.has_value());
    problem_->setText(model.problem.value_or(QString()));
    problem_->setVisible(model.problem.has_value());
    emit modelChanged();
}

void HelpView::generateDiagnostics() {
    // A copy of the function, which the worker keeps for itself; it does not depend on the view or
    // the ports while it runs.
    const auto make = HelpPorts::shared().diagnostics;
    if (!make) return;
    auto* watcher = new QFutureWatcher<QString>(this);
    // Connected before the future is set, so a quick finish cannot be missed. The watcher belongs
    // to the view: if the view is destroyed first, this handler never runs and the worker's result
    // is dropped.
    connect(watcher, &QFutureWatcher<QString>::finished, this, [this, watcher] {
        const QString text = watcher->result();
        watcher->deleteLater();
        // Copied at the finish, not at the start, so changes made while the worker ran are kept.
        Model next = model_;
        if (text.isEmpty()) {
            // Only the problem is set, so a document made earlier stays on screen and can still be
            // saved.
            next.problem = L("暂时无法生成诊断信息，请稍后重试。");
        } else {
            next.diagnostics = text;
            next.problem.reset();
        }
        show(next);
        // Bring the new preview and its save button into view.
        if (next.diagnostics) QTimer::singleShot(0, this, [this] { scroll_->ensureWidgetVisible(save_, 0, 32); });
    });
    watcher->setFuture(QtConcurrent::run([make] {
        // An exception would otherwise be thrown again by result() on the view's thread. Turned
        // into empty text, it takes the same path as any other failure.
        try {
            return make();
        } catch (...) {
            return QString();
        }
    }));
}

bool HelpView::write(const QString& path, const QString& text) {
    return StoredFile::replace(path, text.toUtf8(), StoredFile::Mode::userFile);
}

void HelpView::saveDiagnostics() {
    if (!model_.diagnostics) return;
    const HelpPorts& ports = HelpPorts::shared();
    // The file dialog runs its own event loop, in which the view can be destroyed. This guard is
    // tested before any member is touched again.
    QPointer<HelpView> self(this);
    const QString path = ports.savePath ? ports.savePath(this)
                                        : QFileDialog::getSaveFileName(this, L("保存诊断文件…"), QStringLiteral("VornTide-diagnostics.json"),
                                                                       QStringLiteral("JSON (*.json)"));
    if (!self || path.isEmpty()) return;
    // Taken after the dialog closes, because a new document may have arrived while it was open;
    // the text written below is then the new one too.
    Model next = model_;
    // Success also clears an older message, including one left by a failed generation.
    if (write(path, *model_.diagnostics)) next.problem.reset();
    else next.problem = L("保存失败，请检查目标文件夹权限后重试。");
    show(next);
    // Waits for the next turn of the event loop, because the label has only just been shown and
    // the layout must place it before scrolling can find it. If the view is destroyed first, the
    // timer call is dropped.
    if (next.problem) QTimer::singleShot(0, this, [this] { scroll_->ensureWidgetVisible(problem_, 0, 32); });
}
