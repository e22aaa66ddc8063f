#pragma once
#include <QString>
#include <QStringList>

// The language lookups the figure code needs: the label language, its translated templates and the
// interface language's texts, kept for the figure code's callers; everything is answered by Lang and L.
namespace FigureLang {
// The ten concrete languages, by raw value.
const QStringList& all();
// The interface language: the first preferred system language that maps to one of ours, else "en".
QString current();
// The given language's translation of a source text; the source itself for Simplified Chinese
// and when the language's tables have none.
QString templateFor(const QString& lang, const QString& source);
// A source text in the interface language.
QString ui(const QString& source);
// The figure label of a figure number in a language: "图2", "Image 2".
QString figureLabel(qint64 figure, const QString& lang);
}
