#pragma once
#include <QWidget>

// A design mock-up of the first-run window's welcome stage, 980 x 620: name, headline, how it is used
// and the sign-in button on the left; the tagline over a scaled capture HUD and the step dots on the
// right. A static picture: nothing on it works.
class FlowWelcome : public QWidget {
public:
    explicit FlowWelcome(QWidget* parent = nullptr);
    static constexpr QSize size{980, 620};
};
