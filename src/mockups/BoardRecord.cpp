/*
 * Supplies the fixed captures that the history-window mocks list, with `shot` choosing the page
 * variant drawn as a thumbnail.
 */
#include "mockups/BoardRecord.h"

const QList<BoardRecord>& BoardRecord::today() {
    // Built on the first call and kept until exit, so the returned reference stays valid between
    // callers.
    static const QList<BoardRecord> list{
        {0, QStringLiteral("18:22"), QStringLiteral("Cursor"),
         QStringLiteral("① 昵称这个输入框太窄了，和下面的邮箱对齐，宽度占满。\n② 保存按钮点了没反应，看一下点击事件有没有绑上。"), 1,
         QStringLiteral("0.3s")},
        {1, QStringLiteral("17:58"), QStringLiteral("Claude"), QStringLiteral("① 标题太大了，改成和系统设置一样的字号。\n② 保存挪到右下角。"), 2,
         QStringLiteral("0.4s")},
        {2, QStringLiteral("17:40"), QStringLiteral("ChatGPT"), QStringLiteral("把刚才这两处改完提交，说明里写清楚改了哪几个文件。"), std::nullopt,
         QStringLiteral("0.2s")},
        {3, QStringLiteral("16:05"), QStringLiteral("Cursor"), QStringLiteral("① 侧栏选中「通知」时没有高亮，加上选中的底色。"), 3, QStringLiteral("0.5s")},
    };
    return list;
}
