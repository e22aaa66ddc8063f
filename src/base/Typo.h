#pragma once
#include <QFont>

// The text styles of the interface, sized in pixels (logical points). The Geist styles fall back to
// the system font when the shipped files are missing; every style falls back to Noto Sans CJK of the
// interface language for Chinese, Japanese and Korean text.
namespace Typo {
// Render modes set this before building views: the shipped Geist then stands for the system font and
// Geist Mono for its monospaced design, so no desktop font enters a picture.
void useBrandSystemFont(bool on);
QString systemFamily();  // the family behind "the system font"
QString monoFamily();    // its monospaced design
// A font of `family` (empty: the system font) at `pixels`, falling back to the system font and then
// to Noto Sans CJK of the interface language.
QFont font(const QString& family, double pixels, QFont::Weight weight);

QFont page();           // Geist 20 semibold: page headers, help, welcome and version-history titles
QFont homeStatValue();  // Geist Mono 14 medium: statistic values on the home page
QFont logo();           // Geist 16 semibold: the brand mark
QFont body();           // system 13: body text
QFont meta();           // system 12: secondary lines in headers, banners, fields and rows
QFont label();          // system 11: row and section labels
QFont small();          // system 13: small print and row details
QFont mono();           // Geist Mono 12: monospaced details
QFont monoSmall();      // Geist Mono 11: monospaced details of setup steps
QFont compareCaption(); // system 28 semibold: the captions of the before/after picture
}
