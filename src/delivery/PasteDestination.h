#pragma once
#include "delivery/PasteTarget.h"
#include "platform/Accessibility.h"

#include <QString>
#include <optional>

// Where a paste is meant to land, taken when a capture, a screenshot delivery or a re-paste starts;
// `mismatch()` later names what moved, in fixed labels that go into log lines untranslated.
class PasteDestination {
public:
    static inline const QString frontApp = QStringLiteral("前台应用");
    static inline const QString windowMoved = QStringLiteral("窗口");
    static inline const QString elementUnreadable = QStringLiteral("输入框(读不到)");
    static inline const QString elementMoved = QStringLiteral("输入框");

    PasteDestination();  // the snapshot, read on the calling thread
    explicit PasteDestination(const PasteTarget& at);

    std::optional<qint32> pid;
    std::optional<quint64> window;
    std::optional<AxElement> element;

    std::optional<QString> mismatch() const;  // against a reading on the calling thread
    std::optional<QString> mismatch(const PasteTarget& now) const;
};
