#pragma once
#include "history/PointRecord.h"

#include <QList>
#include <QWidget>

// A history design: the captures as a conversation, every capture a sent message on the right (its
// screenshot above a tinted bubble with the spoken text and where it was pasted), beside an icon rail.
// A static picture: nothing reacts to input.
class MockChat : public QWidget {
public:
    explicit MockChat(const QList<PointRecord>& records, QWidget* parent = nullptr);
};
