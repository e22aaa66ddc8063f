#pragma once
#include <QWidget>

class LearnedFixes;
class QLabel;
class QPlainTextEdit;

// The vocabulary page: vocab.txt in a plain-text editor, written on every change, the count of the
// user's own words, the built-in list's note and the learned fixes. Loads the file each time it is
// built; render modes show two sample lines and never touch the file.
class VocabPage : public QWidget {
    Q_OBJECT
public:
    explicit VocabPage(QWidget* parent = nullptr);

    QPlainTextEdit* editor() const { return editor_; }
    QLabel* countNote() const { return count_; }
    QLabel* builtInNote() const { return builtIn_; }
    LearnedFixes* fixes() const { return fixes_; }
    bool loaded() const { return loaded_; }

    // "另外自带 105 个常用词，比如 Cursor、Claude、Claude Code、ChatGPT、GPT，不用再加。"
    static QString builtInText();

private:
    void load();
    void edited();
    void showCount();

    QPlainTextEdit* editor_;
    QLabel* count_;
    QLabel* builtIn_;
    LearnedFixes* fixes_;
    bool loaded_ = false;
};
