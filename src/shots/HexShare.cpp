/*
 * Scores a token by its hex characters of one case, and tells UUIDs by that score and their group
 * lengths.
 */
#include "shots/HexShare.h"

#include <QRegularExpression>

#include <algorithm>

namespace HexShare {
int of(QStringView token) {
    int lower = 0, upper = 0, all = 0;
    for (QChar c : token) {
        const bool digit = c >= '0' && c <= '9';
        if (!digit && !c.isLetter()) continue;
        ++all;
        lower += digit || (c >= 'a' && c <= 'f');
        upper += digit || (c >= 'A' && c <= 'F');
    }
    // "a3f8B" has 4 lower and 3 upper of 5, so 80; without letters or digits it is 0.
    return all > 0 ? std::max(lower, upper) * 100 / all : 0;
}

bool uuidShaped(QStringView token) {
    static const QRegularExpression shape(QStringLiteral(
        "^[A-Za-z0-9]{7,9}-[A-Za-z0-9]{3,5}-[A-Za-z0-9]{3,5}-[A-Za-z0-9]{3,5}-[A-Za-z0-9]{11,13}$"));
    return of(token) >= 70 && shape.match(token).hasMatch();
}
}
