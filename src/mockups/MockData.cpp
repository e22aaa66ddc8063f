/*
 * Turns a fixed table of sample captures into history records dated back from the present moment,
 * and draws a screenshot file for those that have a figure. The caller obtains folder() first and
 * passes it to records(); an empty result means there is nowhere to draw. Write failures are
 * collected in the status and do not stop the loop.
 */
#include "mockups/MockData.h"

#include "app/RenderOutput.h"
#include "base/Paths.h"
#include "mockups/FakeShot.h"
#include "mockups/MockWidget.h"

#include <QDir>

namespace MockData {
namespace {

struct Row {
    qint64 offset;
    const char* app;
    std::optional<int> figure;
    double textSeconds;
    const char* text;
};

// The first number is seconds before now: 88000 is 24 h 26 min 40 s, a little over a day.
const Row rows[] = {
    {240, "Cursor", 2, 0.3, "图2\n① 昵称这个输入框太窄了，和下面邮箱对齐，宽度占满。\n② 保存按钮点了没反应，看一下点击事件有没有绑上。"},
    {1380, "Cursor", 1, 0.4, "图1\n① 标题太大了，改成和系统设置一样的字号。\n② 保存按钮挪到右下角。"},
    {3900, "ChatGPT", std::nullopt, 0.2, "把刚才这两处改完提交，说明里写清楚改了哪几个文件。"},
    {88000, "Claude", 3, 1.1, "图3\n① 侧栏选中「通知」时没有高亮，加上选中的底色。"},
};

int drawShot(const QString& path, int variant) {
    const FakeShot shot{variant};
    // The lambda may hold `shot` by reference because png() renders before this function returns.
    MockWidget widget(FakeShot::size, [&](QPainter& p) { shot.paint(p); });
    return RenderOutput::finish(path, widget.png(2));
}

}  // namespace

QString folder() {
    const QString temp = Paths::privateTemp();
    if (temp.isEmpty()) return {};
    const QString path = temp + QStringLiteral("/dovrin-mock");
    return QDir().mkpath(path) ? path : QString();
}

QList<PointRecord> records(const QString& folder, int& status) {
    const QDateTime now = QDateTime::currentDateTime();
    QList<PointRecord> list;
    for (int i = 0; i < int(std::size(rows)); ++i) {
        const Row& row = rows[i];
        PointRecord r;
        r.id = i;
        r.date = now.addSecs(-row.offset);
        r.pasted = r.raw = QString::fromUtf8(row.text);
        r.app = QString::fromLatin1(row.app);
        r.textSeconds = row.textSeconds;
        if (row.figure) {
            r.figure = *row.figure;
            const QString path = QDir(folder).filePath(QStringLiteral("shot%1.png").arg(*row.figure));
            // Or-ing keeps an earlier failure: a later success, 0, cannot clear it.
            status |= drawShot(path, *row.figure);
            r.image = path;
        }
        list << r;
    }
    return list;
}

}  // namespace MockData
