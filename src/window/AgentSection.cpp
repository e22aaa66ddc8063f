/*
 * Offers the registration of this program with three AI agents as text to copy. rows() prepares
 * the texts once, the constructor gives each a button, and copy() puts the chosen one on the
 * clipboard and remembers it, from which showTitles() works out every button's title.
 */
#include "window/AgentSection.h"

#include "base/L.h"
#include "platform/Pasteboard.h"
#include "window/PageParts.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>

namespace {
QString cursorConfig(const QString& program) {
    // The path goes in as it is: the JSON writer does its own escaping, and shell quoting would
    // become part of the file name.
    const QJsonObject server{{"command", program}, {"args", QJsonArray{"mcp"}}};
    const QJsonObject root{{"mcpServers", QJsonObject{{"dovrin", server}}}};
    // Qt writes "/" unescaped and indents four spaces, one member per line.
    return QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Indented)).trimmed();
}
}  // namespace

QString AgentSection::shellWord(const QString& path) {
    // Inside double quotes an interactive shell still expands these.
    static const QString live = QStringLiteral("$`\\\"!");
    const bool plain = std::none_of(path.begin(), path.end(), [](QChar c) { return live.contains(c); });
    if (plain) return '"' + path + '"';
    QString quoted = path;
    // A single quote can't be escaped inside single quotes, so each one closes the string, adds an
    // escaped quote and reopens it: $x/it's becomes '$x/it'\''s'. A path with an apostrophe but
    // none of the characters above stays in double quotes.
    quoted.replace('\'', QStringLiteral("'\\''"));
    return '\'' + quoted + '\'';
}

QList<AgentSection::Row> AgentSection::rows(const QString& program) {
    const QString word = shellWord(program);
    return {
        {QStringLiteral("Claude Code"), "claude mcp add --scope user dovrin -- " + word + " mcp", L("复制命令")},
        {QStringLiteral("Codex"), "codex mcp add dovrin -- " + word + " mcp", L("复制命令")},
        {QStringLiteral("Cursor"), cursorConfig(program), L("复制配置")},
    };
}

AgentSection::AgentSection(const QString& program, QWidget* parent)
    : SettingsSection(L("给 AI 终端用（MCP）"), parent), rows_(rows(program)) {
    // rows_ and buttons_ grow in step and are not reordered later, so the captured index serves
    // both.
    for (int i = 0; i < rows_.size(); ++i) {
        QPushButton* button = PageParts::quietButton(rows_[i].title, nullptr);
        button->setMinimumWidth(110);
        // Two rows share a title: a screen reader tells them apart by the agent's name.
        button->setAccessibleDescription(rows_[i].label);
        connect(button, &QPushButton::clicked, this, [this, i] { copy(i); });
        addRow(rows_[i].label, button);
        buttons_ << button;
    }
    footer()->setText(L("在终端里运行一次复制的命令（Cursor 把配置粘进 MCP 设置），AI 就能取你刚圈的图和话、请你圈出来说一下、改完给你看改前改后。"));
}

void AgentSection::copy(int row) {
    PasteItem item;
    item.text = rows_[row].text;
    Pasteboard::general().write(item);
    copied_ = rows_[row].text;
    showTitles();
}

void AgentSection::showTitles() {
    for (int i = 0; i < rows_.size(); ++i) {
        // Before the first copy copied_ is empty and equals no text. Afterwards the copied row
        // keeps its mark until another is copied.
        const QString title = copied_ == rows_[i].text ? L("已复制") : rows_[i].title;
        buttons_[i]->setText(title);
    }
}
