#pragma once
#include <QWidget>

// A design mock-up of the main window's home page, 1120 x 760: tab bar, greeting, the two ways of
// capturing beside a marked-up sample screenshot, the three latest sample captures and the week's
// figures. Fixed sample content; nothing on it works.
class FlowHome : public QWidget {
public:
    explicit FlowHome(QWidget* parent = nullptr);
    static constexpr QSize size{1120, 760};
    // The sample person the greeting and the avatar name.
    static QString person();
};
