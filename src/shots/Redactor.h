#pragma once
#include "platform/TextRecognizer.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRect>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class PrivacyScanCancellation;

// Finds keys, tokens, e-mail addresses and phone numbers in an image and covers them with grey boxes
// before the image leaves the machine. Synchronous and slow: in the application it runs on the
// safe-export scan thread (ShotExport). Every failure gives nothing, and nothing means the image must
// not leave.
namespace Redactor {

// A span of a string in UTF-16 units (QString indices).
struct Range {
    qsizetype start = 0, length = 0;
    bool operator==(const Range&) const = default;
};

// The compiled rules: the pattern table in matching order, the labelled-secret rule (its value is
// group 1) and the long-token rule. Empty when any of them does not compile: a missing rule would
// weaken masking unnoticed, so no scan runs then.
struct Rules {
    QList<QRegularExpression> patterns;
    QRegularExpression labeled, longToken;
};
std::optional<Rules> compile(const QStringList& patterns, const QString& labeled, const QString& longToken);
// The rules of this program, compiled once.
const std::optional<Rules>& rules();
// Their texts, in matching order.
const QStringList& patternTexts();
extern const QString labeledText, longTokenText;

// What to cover in one line of text: every pattern match, the value of every labelled secret, every run
// with the shape of a key (KeyShape::tokenShaped). Neither sorted nor merged.
QList<Range> ranges(const QString& line, const Rules& rules);
QList<Range> ranges(const QString& line);

// What to cover in a line as the reader gave it (SecretMatch): ranges() and the loose forms of every
// kind of secret (SecretKinds) with the reader's confusions, the value after every label word, keys split
// by blanks the reader imagined, each widened to the whole token it lies in.
QList<Range> covered(const QString& line);

// The boxes to paint over `image` for the lines read from it (closer second readings among them), and
// for the rows and table columns they make together (TextRows): the ranges covered() gives, placed by
// MaskBoxes; a long token that a closer reading of its place reads as a hash or UUID is left alone. In a
// pass that reads around boxes `painted` by an earlier one, a box is carried back to where its ink begins.
QList<QRect> boxesFor(const QList<TextRecognizer::BoxedLine>& lines, const QImage& image, const QList<QRect>& painted = {});

// A masked image and the number of boxes painted on it.
struct Masked {
    QImage image;
    int count = 0;
    QList<QRect> boxes;  // for the next pass
};

// Boxes grow this much beyond the text on every side.
inline constexpr int boxMargin = 2;

// One masking pass, reading only the surroundings of the boxes `near` when given, where the boxes
// `painted` by earlier passes lie.
std::optional<Masked> scanAndMask(const QImage& image, PrivacyScanCancellation* cancellation,
                                  const std::optional<QList<QRect>>& near = std::nullopt, const QList<QRect>& painted = {});
// The passes of a check: each after the first re-reads around what the one before it covered.
inline constexpr int mostPasses = 5;
// Passes until one finds nothing more to cover, `mostPasses` at most; nothing when a pass fails, the
// scan is cancelled, or the last pass still finds something to cover, and then `why` says which.
// Clean: the same image, 0.
std::optional<Masked> checked(const QImage& image, std::shared_ptr<PrivacyScanCancellation> cancellation = nullptr,
                              QString* why = nullptr);

// Encoded image bytes in, masked PNG bytes out, or count 0 and no bytes when nothing needed covering;
// nothing when the bytes are no image or the scan failed, and then `failure` says which.
struct Redacted {
    QByteArray png;
    int count = 0;
};
std::optional<Redacted> redact(const QByteArray& encoded, QString* failure = nullptr);

// Why scans cannot run, when that is known ("recognition model chi_sim cannot be loaded"); empty
// otherwise.
QString engineProblem();

// Paints the boxes over a copy of the image.
QImage paint(const QImage& image, const QList<QRect>& boxes);

}
