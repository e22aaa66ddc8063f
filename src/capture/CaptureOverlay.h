#pragma once
#include "base/MarkShape.h"
#include "capture/Mark.h"

#include <QImage>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>

// The overlay of one capture: panel, canvas and heads-up display.
class CaptureOverlay {
public:
    virtual ~CaptureOverlay() = default;
    std::function<void(const QRectF&, const QList<QPointF>&)> onMark = [](const QRectF&, const QList<QPointF>&) {};
    std::function<void()> onUndo = [] {};
    std::function<void()> onRedo = [] {};
    std::function<void()> onClear = [] {};
    std::function<void(MarkShape)> onShape = [](MarkShape) {};
    // The user picked another output language (a raw code such as "en").
    std::function<void(const QString&)> onOutputLanguage = [](const QString&) {};

    virtual quint64 windowId() const = 0;
    virtual void show(const QImage& backdrop) = 0;  // frozen frame in, panel up without activation
    // Readies what showing will draw into, while there is time to wait (the trigger arming).
    virtual void prepare() {}
    virtual void orderOut() = 0;
    virtual void setMarks(const QList<Mark>& marks) = 0;
    virtual void setShape(MarkShape shape) = 0;
    virtual void setCaption(const QString& caption) = 0;
    virtual void setListening(bool on) = 0;
    virtual void setHeard(const QString& text) = 0;
    virtual void setUndoRedo(bool canUndo, bool canRedo) = 0;
    virtual void pushLevel(float db) = 0;
    // The capture's output language and the ones the cloud stream offers (raw codes).
    virtual void setOutputLanguage(const QString&) {}
    virtual void setOutputLanguages(const QStringList&, bool /*resolved*/) {}
};
