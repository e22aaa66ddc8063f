/*
 * Turns the tour's loosely typed scene answer into one of three scenes, falling back to the point
 * scene when the view is gone or the answer is not understood.
 */
#include "onboarding/DemoProbe.h"

#include "onboarding/ProductDemoView.h"

#include <cmath>

DemoProbe::Scene DemoProbe::scene() const { return view_ ? map(QVariant(view_->scene())) : Scene::point; }

DemoProbe::Scene DemoProbe::map(const QVariant& answer) {
    // The type is tested before converting, so the text "1" or a boolean gives the point scene,
    // while 1.0 gives the multi scene.
    switch (answer.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float: {
        const double n = answer.toDouble();
        if (n == 0) return Scene::capture;
        if (n == 1) return Scene::multi;
        return Scene::point;
    }
    default: return Scene::point;
    }
}
