/*
 * Builds the page as one scrolling column, then fills the editor and follows its changes. Every
 * text change reaches edited(), which recounts the words and, while loaded_ is true, hands the
 * whole text to VocabFile. loaded_ stays false until the file's text is in the editor, so filling
 * the editor is not mistaken for an edit by the user. It also stays false in offscreen mode and
 * when the file must not be overwritten.
 */
#include "window/VocabPage.h"

#include "base/L.h"
#include "base/Offscreen.h"
#include "base/Palette.h"
#include "base/Typo.h"
#include "speech/Vocab.h"
#include "ui/Ink.h"
#include "window/LearnedFixes.h"
#include "window/PageParts.h"
#include "window/VocabFile.h"
#include "ui/ThinScrollBar.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {
// The editor's well: a rounded inset field around the text.
class Well : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override { PageParts::paintCard(this, Palette::well(), 12); }
};
}  // namespace

VocabPage::VocabPage(QWidget* parent) : QWidget(parent) {
    QVBoxLayout* column = PageParts::scrolling(this, QMargins(32, 32, 32, 32), 20);
    // The widget that carries the column; the page's parts take it as parent so that they scroll
    // together.
    QWidget* content = column->parentWidget();
    count_ = PageParts::header(column, L("词本"), QString(), content);
    column->addWidget(PageParts::wrapping(
        L("老被认错的词写在这里，一行一个：人名、产品名、术语、代码里的名字。云端转写和 AI 整理都会参考，改完马上生效。"),
        Typo::meta(), Palette::mode::ink2(), content));

    auto* well = new Well(content);
    auto* wellColumn = new QVBoxLayout(well);
    wellColumn->setContentsMargins(10, 10, 10, 10);
    editor_ = new QPlainTextEdit(well);
    editor_->setFrameShape(QFrame::NoFrame);
    ThinScrollBar::install(editor_);
    QFont mono = Typo::mono();
    mono.setPixelSize(13);
    editor_->setFont(mono);
    editor_->setUndoRedoEnabled(true);
    editor_->setAccessibleName(L("词本"));
    QPalette clear = editor_->palette();
    // A transparent base lets the rounded card painted by Well show behind the text.
    clear.setColor(QPalette::Base, Qt::transparent);
    editor_->setPalette(clear);
    Ink::set(editor_, Palette::mode::ink(), QPalette::Text);
    wellColumn->addWidget(editor_);
    well->setMinimumHeight(320);
    column->addWidget(well);

    builtIn_ = PageParts::wrapping(builtInText(), Typo::small(), Palette::mode::ink2(), content);
    column->addWidget(builtIn_);
    column->addSpacing(8);
    fixes_ = new LearnedFixes(content);
    column->addWidget(fixes_);
    column->addStretch(1);

    // Connected before load(), so setPlainText() already runs edited(); that is harmless because
    // loaded_ is still false then.
    connect(editor_, &QPlainTextEdit::textChanged, this, &VocabPage::edited);
    load();
    // Sets the count even if load() caused no change signal.
    showCount();
}

QString VocabPage::builtInText() {
    const QStringList& list = Vocab::builtIn();
    // The examples are the assistants' names: the platform words of the list would puzzle a user here.
    const QStringList examples = list.mid(list.indexOf(QStringLiteral("Cursor")), 5);
    return L("另外自带 %ld 个常用词，比如 %@，不用再加。", qint64(list.size()), examples.join(L("、")));
}

void VocabPage::load() {
    // Returns before any file access and leaves loaded_ false, so edits to the sample are not
    // saved either.
    if (Offscreen::active) {
        editor_->setPlainText(QStringLiteral("SwiftUI\nVorn Tide"));
        return;
    }
    const VocabFile::Loaded file = VocabFile::load();
    editor_->setPlainText(file.text);  // not yet loaded: nothing is written back
    // Must come after setPlainText(). When it is false, typing still updates the count but saves
    // nothing.
    loaded_ = file.writable;
}

void VocabPage::showCount() {
    // Counts what Vocab::parse() finds in the editor's current text, not the raw lines and not the
    // file.
    count_->setText(L("%ld 个自己加的词", qint64(Vocab::parse(editor_->toPlainText()).size())));
}

void VocabPage::edited() {
    showCount();
    if (loaded_) VocabFile::save(editor_->toPlainText());
}

