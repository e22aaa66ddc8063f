#pragma once
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class Setup;

// One step of the first-run setup list, with its texts and its fix.
struct OnboardStep {
    QString id;  // "ax", "point", "desktop", "try"
    QString title;
    QString detail;
    QString actionTitle;  // empty for "try"
    std::optional<QString> hint;
    bool done = false;
    std::function<void()> action;  // none for "try"

    // The steps in order, texts looked up anew at each call. The screenshot thumbnail step of other
    // desktops is left out: nothing here holds a screenshot back, so the list has four steps.
    static QList<OnboardStep> all(Setup& setup, bool tried);
    // The step shown on the right: the picked one, else the first unfinished one, else none.
    static std::optional<int> current(const QList<OnboardStep>& steps, const std::optional<QString>& picked);
    // The pick to keep after the done flags changed: cleared when it names a step now done.
    static std::optional<QString> keptPick(const QList<OnboardStep>& steps, const std::optional<QString>& picked);
};
