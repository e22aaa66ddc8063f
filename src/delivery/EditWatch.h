#pragma once
#include "platform/Accessibility.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <optional>

// After a text paste, reads the input box once a second and keeps the last reading that still
// resembles what was pasted; when the watch ends, the words the user corrected go to the learned
// corrections. Main thread only.
class EditWatch : public QObject {
    Q_OBJECT
public:
    static EditWatch& shared();

    // Ends a running watch (handing over what it saw) and begins a new one `after` seconds later.
    void start(const QString& pasted, double after);
    void begin(const QString& text);
    void tick();
    void stop();

    bool watching() const { return element.has_value(); }
    std::optional<QString> lastReading() const { return last; }

private:
    void handOver();

    std::optional<AxElement> element;
    QString pasted;
    std::optional<QString> last;
    QDateTime started;
    QTimer timer;
    quint64 generation = 0;
};
