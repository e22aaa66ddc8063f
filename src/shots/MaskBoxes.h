#pragma once
#include "platform/TextRecognizer.h"
#include "shots/Redactor.h"

#include <QImage>
#include <QList>
#include <QRect>

// Where the stretches to cover lie in the picture: the boxes of their letters, over the rows of most of
// them, carried over the ink that continues them, each given once.
namespace MaskBoxes {
// The boxes of `ranges` of one line as read from `gray` (the picture in grey levels), each carried along
// the ink that continues it; in a pass that reads around boxes `painted` before, also back to where its
// ink begins, short of a label.
QList<QRect> of(const TextRecognizer::BoxedLine& line, const QList<Redactor::Range>& ranges, const QImage& gray,
                const QList<QRect>& painted = {});
// The boxes of the letters of a range, united.
QRect unite(const QList<QRect>& boxes, Redactor::Range r);
// The characters of a reading whose boxes' centres lie in `box`: their places in its text, in order, and
// their boxes united. None where the reading does not box each character.
struct Under {
    QList<qsizetype> at;
    QRect seen;
};
Under under(const TextRecognizer::BoxedLine& line, const QRect& box);
// The same text read twice (by both models, or in two overlapping bands) gives its box once, over the
// rows of the reading that boxed its letters closest.
QList<QRect> distinct(const QList<QRect>& boxes);
// Whether a closer reading among `lines` reads a hash or UUID over most of `box`.
bool hashReadCloser(const QRect& box, const QList<TextRecognizer::BoxedLine>& lines);
// Whether a first reading among `lines` reads a date, a version, a path or a public value over most of
// `box`: what another reading found there is it misread ("06/03/2026" read again as "0670372026", a phone's
// shape; "~/.config/trello-cli/auth.json" as "1V.configytrello-cliyauth.json", a key's), or read without the
// label that tells it public ("ikey = DIQ@CJS1PTHTFDWAYSSM1" read again alone).
bool publicReadFirst(const QRect& box, const QList<TextRecognizer::BoxedLine>& lines);
}
