/*
 * Shows an operator a grid of shots and judges, on request, whether the files on the clipboard are
 * acceptable exports. Picks change the shot store, whose signals refresh the status label; the
 * verdict comes separately, from a button press that passes the pasteboard's file list to
 * validate(). run() stays suspended until the window announces that it is closing, and the window
 * then deletes itself.
 */
#include "checks/ExportInteractionCheck.h"

#include "base/Palette.h"
#include "shots/ExportCache.h"
#include "base/Typo.h"
#include "platform/Pasteboard.h"
#include "shots/ShotGrid.h"
#include "shots/ShotStore.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <qcoro/qcorosignal.h>

namespace ExportInteractionCheck {
namespace {
const QString waiting = QStringLiteral("等待检查");
const QString passText = QStringLiteral("PASS · 复制使用安全导出文件");
const QString failText = QStringLiteral("FAIL · 未取得安全导出文件");

// Plain text format keeps Qt from reading markup-like characters as rich text. The parent owns the
// label.
QLabel* text(const QString& s, const QFont& font, QWidget* parent) {
    auto* l = new QLabel(s, parent);
    l->setTextFormat(Qt::PlainText);
    l->setFont(font);
    return l;
}

class CheckWindow : public QWidget {
    Q_OBJECT
public:
    CheckWindow() {
        setWindowTitle(QStringLiteral("Vorn Tide Export Check"));
        setFixedWidth(780);
        // run() never deletes the window, so closing it is what frees it.
        setAttribute(Qt::WA_DeleteOnClose);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, Palette::paper());
        pal.setColor(QPalette::WindowText, Palette::ink());
        setPalette(pal);
        setAutoFillBackground(true);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(32, 32, 32, 32);
        column->setSpacing(16);
        column->addWidget(text(QStringLiteral("Vorn Tide · 合成图片导出检查"), Typo::page(), this));
        column->addWidget(text(QStringLiteral("点选图片后检查复制；拖拽需放到外部文件管理器的测试目录。"), Typo::meta(), this));
        auto* scroll = new QScrollArea(this);
        scroll->setWidget(new ShotGrid(store_, scroll));
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setFixedHeight(136);
        column->addWidget(scroll);
        QLabel* status = text(store_.copyStatus(), Typo::small(), this);
        column->addWidget(status);
        auto* check = new QPushButton(QStringLiteral("检查复制文件"), this);
        column->addWidget(check, 0, Qt::AlignLeft);
        QFont bold = Typo::body();
        bold.setWeight(QFont::DemiBold);
        QLabel* result = text(waiting, bold, this);
        // Qt puts no accessible identifier on the bus: the description carries it.
        result->setAccessibleDescription(QStringLiteral("export-check-result"));
        result->setAccessibleName(waiting);
        column->addWidget(result);
        column->addStretch(1);
        // The loop works because both signals share one member-pointer type. With status as the
        // context object, the connections end with the label.
        for (auto signal : {&ShotStore::pickedChanged, &ShotStore::copyStateChanged})
            connect(&store_, signal, status, [this, status] { status->setText(store_.copyStatus()); });
        connect(check, &QPushButton::clicked, this, [result] {
            // The clipboard is read at click time, so the verdict covers whatever is there now,
            // even if another program put it there.
            const QString verdict =
                validate(Pasteboard::general().read().files, ShotExport::exportRoot())
                    ? passText : failText;
            result->setText(verdict);
            result->setAccessibleName(verdict);
        });
        // Comes after the connections, so a status change signalled from here on reaches the
        // label.
        store_.scan();
        store_.warm();
    }

signals:
    void closed();

protected:
    // The signal goes out while the window is still whole, since deletion on close happens only
    // after this handler returns.
    void closeEvent(QCloseEvent* event) override {
        emit closed();
        QWidget::closeEvent(event);
    }

private:
    ShotStore store_{ShotStore::folder(), nullptr};
};
}

// An unset variable reads as empty, fails the substring test and is refused like a wrong folder.
std::optional<std::any> precondition(const Mode::Call&) {
    const QString fixture = qEnvironmentVariable("DUZIVO_SHOTS_DIR");
    if (!fixture.contains(QStringLiteral("audit_20261105"))) return std::nullopt;
    return std::any(fixture);
}

bool validate(const QStringList& paths, const QString& exportRoot) {
    const QString root = QFileInfo(exportRoot).canonicalFilePath();
    // A root that does not exist resolves to an empty string. Without this test the prefix below
    // would be just "/", which every absolute path matches.
    if (paths.isEmpty() || root.isEmpty()) return false;
    for (const QString& p : paths) {
        const QFileInfo f(p);
        const QString real = f.canonicalFilePath();  // empty when missing; links resolved
        // The added slash keeps out siblings with a longer name: with root /a/export,
        // /a/export/x.png passes and /a/export2/x.png does not.
        if (real.isEmpty() || !real.startsWith(root + '/')) return false;
        // Both the given name and the resolved target must end in png, so a link x.png to
        // notes.txt fails. The comparison is case-sensitive: PNG fails too.
        if (f.suffix() != QLatin1String("png") || QFileInfo(real).suffix() != QLatin1String("png")) return false;
        // A directory named x.png gets this far and is stopped here.
        if (!QFileInfo(real).isFile()) return false;
    }
    return true;
}

QCoro::Task<int> run(Mode::Call) {
    auto* window = new CheckWindow;
    window->resize(780, 520);
    window->show();
    window->raise();
    window->activateWindow();
    co_await qCoro(window, &CheckWindow::closed);
    co_return 0;
}
}

#include "ExportInteractionCheck.moc"
