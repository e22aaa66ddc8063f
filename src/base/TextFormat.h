#pragma once
#include <QList>
#include <QLocale>
#include <QString>

#include <optional>
#include <type_traits>

// One argument of a localised text: a string, an integer or a real number.
struct FormatArg {
    enum class Kind { text, integer, real };
    Kind kind;
    QString text;
    qint64 integer = 0;
    double real = 0;

    FormatArg(const QString& s) : kind(Kind::text), text(s) {}
    FormatArg(const char* s) : kind(Kind::text), text(QString::fromUtf8(s)) {}
    FormatArg(QLatin1String s) : kind(Kind::text), text(s) {}
    template <typename T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>, int> = 0>
    FormatArg(T n) : kind(Kind::integer), integer(static_cast<qint64>(n)) {}
    template <typename T, std::enable_if_t<std::is_floating_point_v<T>, int> = 0>
    FormatArg(T d) : kind(Kind::real), real(static_cast<double>(d)) {}
};

// printf-style placeholders in localised texts, filled in by our own code: a pattern from a table is
// never handed to printf. Understood: "%@" and "%s" (any argument), "%d" "%i" "%u" with the length
// modifiers h, l, ll, q, z (an integer), "%f" "%e" "%g" with an optional precision such as "%.1f"
// (a number), the positional forms "%2$@", and "%%". Any other "%" is plain text.
namespace TextFormat {

struct Placeholder {
    enum class Kind { object, integer, real };
    int index = 0;       // which argument, from 0
    Kind kind = Kind::object;
    int precision = -1;  // reals: digits after the point; -1 = six
    char conversion = '@';
    qsizetype start = 0, length = 0;  // where it stands in the pattern

    bool operator==(const Placeholder&) const = default;
};

// The placeholders of a pattern, in order of appearance.
QList<Placeholder> placeholders(const QString& pattern);

// True when both patterns use the same arguments with the same kinds (order free, so a translation may
// move arguments with positional placeholders).
bool samePlaceholders(const QString& a, const QString& b);

// True when every placeholder has an argument of a fitting kind.
bool fits(const QString& pattern, const QList<FormatArg>& args);

// The first integer argument: the count a text's singular or plural form follows.
std::optional<qint64> count(const QList<FormatArg>& args);

// Fills the placeholders of a pattern. A placeholder without a fitting argument stays as written.
QString format(const QString& pattern, const QList<FormatArg>& args, const QLocale& locale);

// A translated text with its arguments: the translation when its placeholders are those of its source
// and fit the arguments, else the source text itself.
QString localized(const QString& translation, const QString& source, const QList<FormatArg>& args,
                  const QLocale& locale);
}
