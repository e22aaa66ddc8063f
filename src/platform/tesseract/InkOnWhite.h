#pragma once
#include <QImage>
#include <QList>
#include <QRect>

// The engine thresholds a page at one grey level, so beside a large dark area (a dark desktop, a
// terminal) the text of a light window merges with it, and light text on dark ground is not found as
// text at all. Measuring each pixel against the ground around it and keeping only the difference turns
// every region into dark ink on white, whatever its own colours: a white page stays as it was.
namespace InkOnWhite {

// `gray` (Format_Grayscale8) with each pixel replaced by 255 minus its distance from the local ground,
// the commonest grey level within about `span` pixels. The `blank` rectangles (boxes painted over
// earlier) hold nothing: they count for no ground and come out white.
QImage of(const QImage& gray, const QList<QRect>& blank = {});

// `of` for a picture in colour: each channel measured against its own ground and the darkest ink of the
// three kept where the grey's ink is `colourGate` or darker. A colour may differ from its ground in one
// channel most: green or yellow text on white is nearly as light as the page in grey, but black in blue.
// Where the grey shows next to nothing, the colours add nothing: a light highlight (a current line's
// pale yellow) differs from the page in blue alone and would come out as a block of ink.
// `ungated`, where asked, gets the darkest ink of the grey and the three channels everywhere.
QImage ofColours(const QImage& image, const QList<QRect>& blank = {}, QImage* ungated = nullptr);
inline constexpr int colourGate = 215;

// `gray` (ink on white, as `of` gives it) without the underlines of links: the reader takes a line
// that runs into the letters' descenders for other letters (an address's @ read as "on"). A run of ink
// one or two pixels thick and at least `underline` long goes when letters stand on it or just above it
// and little ink lies beside it; strokes that cross it stay. Answers where the underlines lay.
QList<QRect> dropUnderlines(QImage& gray);

// `gray` (ink on white) with the ink of each of the `areas` (lines of text) darkened until its darkest
// pixel is black: a line in a dim colour (a comment, a faded hint) stands out as much as the lines around
// it, which the engine's one threshold for the page would otherwise take for ground. Ink already
// `strong` enough stays as it is.
void stretch(QImage& gray, const QList<QRect>& areas);
inline constexpr int strong = 96;

// Text under a half-transparent banner (a tooltip's backdrop over an editor) keeps a fraction of its
// contrast, fainter than any ink the line finder counts, and often in one channel most (dim red on dark
// red). `lifted` is `ungated` ink (as `ofColours` gives it) with every pixel's ink made `lift` times as
// dark, where the shapes of letters and lines still tell text from noise, and the pixels of `picture`
// of a colour that makes a run of `flatRun` or more on their row, or a row up to `flatRows` away, made
// ground: no letter's stroke is that long and flat, so that colour is a ground's.
QImage lifted(const QImage& ungated, const QImage& picture);
inline constexpr int lift = 4;
inline constexpr int flatRun = 12, flatRows = 3;

// `stretch` for faint letters in `areas` (lines), which may hold strong ones too (a tooltip's white
// title over the text its banner dims, letters half under the banner's edge): pieces of the ink of
// `lifted` no darker than `faintFrom` in `gray`, little of which touches darker ink, take their ink from
// `lifted`, and the darkest of it below `noInk`, its darkest fiftieth put aside, is made black. A line
// with less faint ink than darker ink, or than two of its heights' worth of pixels, stays as it is: a
// dim word in a line of code (a comment's Chinese) is read as it stands.
void stretchFaint(QImage& gray, const QImage& lifted, const QList<QRect>& areas);
inline constexpr int faintFrom = 200, noInk = 240;

// Letters drawn as a screen's scan lines (a terminal font that imitates a glass tube's dots) are rows of
// ink one or two pixels thick with ground between, which the engine finds no letters in. `gray` (ink on
// white) looks so where most runs of ink down a column end one pixel short of the next (at least
// `scanGaps` of them), few make a stem `stemLength` tall (under `stems` of the ink), and rows of ink are
// parted by a blank row or two (a quarter of them at least).
bool scanLined(const QImage& gray);
// Each row's ink carried `scanFill` rows down, closing the gaps between scan lines.
void fillScanLines(QImage& gray);
inline constexpr double scanGaps = 0.12, stems = 0.2;
inline constexpr int stemLength = 4, scanFill = 2;

// Ground is judged on every `step`th pixel each way, over a square `span` pixels wide: wider than the
// strokes of any text worth reading, narrower than a text field.
inline constexpr int step = 4;
inline constexpr int span = 44;
// Shortest underline: about four letters of small text, longer than a run of two underscores.
inline constexpr int underline = 28;

}
