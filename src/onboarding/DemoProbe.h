#pragma once
#include <QObject>
#include <QPointer>
#include <QVariant>

class ProductDemoView;

// Asks the tour on screen which scene it plays, so the start card's tip matches what the user sees.
class DemoProbe : public QObject {
    Q_OBJECT
public:
    enum class Scene { capture, multi, point };
    using QObject::QObject;

    void setView(ProductDemoView* view) { view_ = view; }
    ProductDemoView* view() const { return view_; }
    // The scene on screen; the point scene when no tour is there.
    Scene scene() const;
    // A tour's answer: the number 0 is the capture scene, 1 the multi scene, anything else (another
    // number, text, nothing) the point scene.
    static Scene map(const QVariant& answer);

private:
    QPointer<ProductDemoView> view_;
};
