#pragma once
#include "mockups/IconConcept.h"

#include <QPainter>

// One icon candidate: an 824-point rounded tile with its brush ring, centred in 1024 x 1024 points.
struct IconArt {
    static constexpr QSizeF size{1024, 1024};
    IconConcept kind;

    void paint(QPainter& p) const;
};
