#include "ui/WheelGuard.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <functional>

namespace {

// A window holding a page taller than its scroll area: a field, then the control, then more page.
struct Page {
    QWidget window;
    QScrollArea* scroller = new QScrollArea(&window);
    QLineEdit* field = new QLineEdit;
    QWidget* control = nullptr;

    explicit Page(QWidget* made) : control(made) {
        WheelGuard::install(qApp);
        auto* content = new QWidget;
        auto* column = new QVBoxLayout(content);
        column->addWidget(field);
        column->addWidget(control);
        column->addStretch(1);
        content->setMinimumHeight(1000);
        scroller->setWidgetResizable(true);
        scroller->setWidget(content);
        (new QVBoxLayout(&window))->addWidget(scroller);
        window.resize(300, 200);
        window.show();
        window.activateWindow();
    }
    bool ready() { return QTest::qWaitForWindowActive(&window); }
    int scrolled() const { return scroller->verticalScrollBar()->value(); }
    QPoint centreOf(QWidget* w) const { return w->mapTo(&window, w->rect().center()); }
};

// One notch down at `at` (window coordinates), delivered as the window system delivers it: to the
// deepest widget there, then up its parents until one takes it.
void turnDown(QWidget* window, QPoint at) {
    QWidget* w = window->childAt(at);
    for (w = w ? w : window; w; w = w->parentWidget()) {
        QWheelEvent turn(w->mapFrom(window, at), window->mapToGlobal(at), {}, {0, -120}, Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
        const bool handled = QApplication::sendEvent(w, &turn);
        if ((handled && turn.isAccepted()) || w->isWindow()) return;
    }
}

struct Kind {
    const char* what;
    std::function<QWidget*()> make;
    std::function<int(QWidget*)> value;
};

int comboIndex(QWidget* w) { return static_cast<QComboBox*>(w)->currentIndex(); }
int rangeValue(QWidget* w) {
    if (auto* spin = qobject_cast<QSpinBox*>(w)) return spin->value();
    return static_cast<QSlider*>(w)->value();
}

const Kind kinds[] = {
    {"drop-down", [] {
         auto* box = new QComboBox;
         box->addItems({"English", "Deutsch", "Italiano"});
         return box;
     }, comboIndex},
    {"editable drop-down", [] {
         auto* box = new QComboBox;
         box->setEditable(true);  // the pointer is over its field, a child of the drop-down
         box->addItems({"7 days", "30 days", "forever"});
         return box;
     }, comboIndex},
    {"spin box", [] {
         auto* spin = new QSpinBox;  // the pointer is over its field too
         spin->setRange(0, 10);
         spin->setValue(5);
         return spin;
     }, rangeValue},
    {"slider", [] {
         auto* slider = new QSlider(Qt::Horizontal);
         slider->setRange(0, 10);
         slider->setValue(5);
         return slider;
     }, rangeValue},
};

}  // namespace

// Unfocused, a turn over the control scrolls the page and leaves the control as it was; focused (the
// user clicked or tabbed to it), the control takes the turn and the page stays.
TEST(WheelGuard, AnUnfocusedControlScrollsThePageAFocusedOneTakesTheWheel) {
    for (const Kind& kind : kinds) {
        for (const bool focused : {false, true}) {
            const std::string what = std::string(kind.what) + (focused ? ", focused" : ", unfocused");
            Page page(kind.make());
            ASSERT_TRUE(page.ready()) << what;
            (focused ? page.control : page.field)->setFocus();
            // The wheel itself never focuses such a control.
            EXPECT_NE(page.control->focusPolicy(), Qt::WheelFocus) << what;
            const int before = kind.value(page.control);

            turnDown(&page.window, page.centreOf(page.control));

            if (focused) {
                EXPECT_NE(kind.value(page.control), before) << what;
                EXPECT_EQ(page.scrolled(), 0) << what;
            } else {
                EXPECT_EQ(kind.value(page.control), before) << what;
                EXPECT_GT(page.scrolled(), 0) << what;
                EXPECT_FALSE(page.control->hasFocus()) << what;
            }
        }
    }
}

// The page's own scroll bar and a list inside the page are no settings: they scroll as ever.
TEST(WheelGuard, ScrollBarsAndListsStillScroll) {
    auto* list = new QListWidget;
    for (int i = 0; i < 50; ++i) list->addItem(QString::number(i));
    list->setFixedHeight(120);
    Page page(list);
    page.scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ASSERT_TRUE(page.ready());
    page.field->setFocus();

    turnDown(&page.window, page.centreOf(list->viewport()));
    EXPECT_GT(list->verticalScrollBar()->value(), 0);
    EXPECT_EQ(page.scrolled(), 0);

    turnDown(&page.window, page.centreOf(page.scroller->verticalScrollBar()));
    EXPECT_GT(page.scrolled(), 0);
}

// Outside any scroll area an unfocused control still ignores the wheel.
TEST(WheelGuard, AnUnfocusedControlOutsideAScrollAreaStaysAsItIs) {
    QWidget window;
    auto* field = new QLineEdit;
    auto* box = new QComboBox;
    box->addItems({"Light", "Dark"});
    auto* column = new QVBoxLayout(&window);
    column->addWidget(field);
    column->addWidget(box);
    WheelGuard::install(qApp);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    field->setFocus();
    turnDown(&window, box->mapTo(&window, box->rect().center()));
    EXPECT_EQ(box->currentIndex(), 0);
}
