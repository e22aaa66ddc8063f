#pragma once
#include "window/SettingsSection.h"

#include <QList>
#include <QString>

#include <optional>

class QPushButton;

// The settings section that hands the user a ready-made registration of `<program> mcp` for three
// outside AI agents, each copied as plain text with one click. It runs nothing itself.
class AgentSection : public SettingsSection {
    Q_OBJECT
public:
    struct Row {
        QString label;   // the agent's name, not translated
        QString text;    // what the button copies
        QString title;   // the button's own title
    };

    explicit AgentSection(const QString& program, QWidget* parent = nullptr);

    // The three rows for this executable: Claude Code, Codex, Cursor.
    static QList<Row> rows(const QString& program);
    // The path as a shell word: in double quotes, or in single quotes when double quotes would still
    // let the shell expand something in it.
    static QString shellWord(const QString& path);

    QPushButton* button(int row) const { return buttons_.value(row); }
    std::optional<QString> copied() const { return copied_; }

private:
    void copy(int row);
    void showTitles();

    QList<Row> rows_;
    QList<QPushButton*> buttons_;
    std::optional<QString> copied_;
};
