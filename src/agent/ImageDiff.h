#pragma once
#include <QByteArray>
#include <QRectF>
#include <QSize>

#include <optional>

// How much of an area changed between two pictures of it: both are drawn at the before picture's
// pixel size (the after one stretched to it) and a pixel counts as changed when one of its colour
// channels differs by more than 24 out of 255.
class ImageDiff {
public:
    static constexpr int threshold = 24;

    // Nothing when either picture does not decode.
    static std::optional<ImageDiff> from(const QByteArray& before, const QByteArray& after);
    // The changed share (0 to 1) of a region in the before picture's pixels; the whole picture without
    // one. A region outside the picture measures 0.
    double changed(std::optional<QRectF> region = std::nullopt) const;
    QSize size() const { return size_; }

private:
    QSize size_;
    QByteArray before_, after_;  // RGBA, 8 bits per channel, premultiplied, top row first
};
