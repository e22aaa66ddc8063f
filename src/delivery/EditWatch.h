#pragma once
#include "platform/Accessibility.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <optional>

// After a text paste, reads the input box once a second and keeps the last reading that still
// resembles what was pasted; when the watch ends, the words the user corrected go to the learned
// corrections. Called on the main thread; the focus look-up, every reading, the comparison and the
// hand-over run on a thread of their own, so the main thread never waits for the box or the diff.
class EditWatch : public QObject {
    Q_OBJECT
public:
    static EditWatch& shared();

    // Ends a running watch (handing over what it saw) and begins a new one `after` seconds later.
    void start(const QString& pasted, double after);
    // Looks up the focused box; the watch runs once it is found.
    void begin(const QString& text);
    // Starts a reading unless one is still out; its answer is applied when it arrives.
    void tick();
    void stop();

    bool watching() const { return element.has_value(); }
    // A look-up, a reading or a hand-over is still out.
    bool busy() const { return pending > 0; }
    std::optional<QString> lastReading() const { return last; }

private:
    struct Reading {
        std::optional<QString> value;
        double changed = 1.0;  // EditDiff::changedRatio of pasted and value
    };
    void handOver();
    void watch(const QString& text, std::optional<AxElement> focus, quint64 mine);
    void apply(const Reading& reading);
    void end(const QString& why);  // the watch ends on its own: logged, then handed over

    std::optional<AxElement> element;
    QString pasted;
    std::optional<QString> last;
    QDateTime started;
    QTimer timer;
    quint64 generation = 0;
    int pending = 0;
    int unread = 0;  // readings in a row that got no answer
    bool reading = false;
};
