#pragma once
#include "history/PointRecord.h"

#include <QList>
#include <QWidget>

// A history design in the manner of a desktop document window: a grey source list, a toolbar with a
// segmented filter and a search field, and a plain list of captures. A static picture.
class MockNative : public QWidget {
public:
    explicit MockNative(const QList<PointRecord>& records, QWidget* parent = nullptr);
};
