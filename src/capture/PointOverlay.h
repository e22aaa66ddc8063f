#pragma once
#include "capture/CaptureOverlay.h"

#include <QPointer>
#include <QWidget>

class HintModel;
class PassThroughHost;
class PointCanvas;
class QScreen;

// The panel of one capture on one screen: the canvas fills it, the HUD host sits along its bottom
// 400 pt. It fills the kept overlay window (OverlayWindow), which it shows once the frozen frame is
// in the canvas and hides again when it goes; nothing of it is carried to the next capture. GUI
// thread only.
class PointOverlay : public QWidget, public CaptureOverlay {
    Q_OBJECT
public:
    explicit PointOverlay(QScreen* screen);
    ~PointOverlay() override;

    PointCanvas* canvas() const { return canvas_; }
    HintModel* hint() const { return hint_; }
    PassThroughHost* host() const { return host_; }

    // CaptureOverlay
    quint64 windowId() const override;
    void show(const QImage& backdrop) override;
    void prepare() override;
    void orderOut() override;
    void setMarks(const QList<Mark>& marks) override;
    void setShape(MarkShape shape) override;
    void setCaption(const QString& caption) override;
    void setListening(bool on) override;
    void setHeard(const QString& text) override;
    void setUndoRedo(bool canUndo, bool canRedo) override;
    void pushLevel(float db) override;
    void setOutputLanguage(const QString& lang) override;
    void setOutputLanguages(const QStringList& langs, bool resolved) override;

    // Puts the panel's window on screen without activating anything (the frozen frame, if any, already
    // set).
    void orderFront();

private:
    void wire();

    HintModel* hint_;
    PointCanvas* canvas_;
    PassThroughHost* host_;
};
