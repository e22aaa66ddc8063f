#include "ui/PageHeader.h"

#include "base/Palette.h"
#include "base/Typo.h"
#include "ui/Text.h"

#include <QHBoxLayout>
#include <QLabel>

PageHeader::PageHeader(const QString& title, const QString& note, bool mono, QWidget* trailing, QWidget* parent)
    : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    QFont titleFont = Typo::page();
    titleFont.setLetterSpacing(QFont::AbsoluteSpacing, -0.4);
    title_ = Text::label(title, titleFont, Palette::mode::ink(), this);
    note_ = Text::label(note, mono ? Typo::mono() : Typo::meta(), Palette::mode::ink2(), this);
    row->addWidget(title_, 0, Qt::AlignBaseline);
    row->addWidget(note_, 0, Qt::AlignBaseline);
    row->addStretch(1);
    if (trailing) {
        trailing->setParent(this);
        row->addWidget(trailing, 0, Qt::AlignVCenter);
    }
}

void PageHeader::setNote(const QString& note) { note_->setText(note); }
