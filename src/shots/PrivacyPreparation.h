#pragma once
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QUuid>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

class PrivacyScanCancellation;

// While masking is on, proves in the background that the masking engine works here, before a user's
// screenshot depends on it: at once when switched on, an hour after a pass, right after the computer
// wakes, after failures with growing pauses (1, 5, 15, then every 30 minutes), and at once when a scan
// failed or ran late since the last pass. Never while captures or deliveries are in flight or an update
// restart is pending. GUI thread only.
class PrivacyPreparation : public QObject {
    Q_OBJECT
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
public:
    enum class Status { disabled, waiting, preparing, ready, failed };
    Q_ENUM(Status)

    // What the warm-up uses of the rest of the program; tests replace them.
    struct Hooks {
        std::function<bool()> optIn;                           // the masking opt-in
        std::function<bool()> prepared;                        // the scans' readiness
        std::function<bool()> busy;                            // work in flight or a restart pending
        std::function<std::optional<QUuid>()> beginWork;       // holds off update restarts
        std::function<void(const QUuid&)> endWork;
        std::function<QCoro::Task<bool>(std::shared_ptr<PrivacyScanCancellation>)> check;  // the engine self-check
        std::function<void(std::function<void()>)> onWake;     // registers a wake handler
        std::function<void(const QString&)> journal;           // the system log line
        std::function<QString()> problem;                      // why the engine cannot run, when known
        std::function<QDateTime()> now;
        static Hooks live();
    };

    static PrivacyPreparation& shared();
    explicit PrivacyPreparation(Hooks hooks = Hooks::live(), QObject* parent = nullptr);

    // Applies the current opt-in and arranges the re-check after a wake (once).
    void start();
    void setEnabled(bool on);
    // One maintenance step: starts a self-check when one is due and allowed.
    void tick();

    Status status() const { return status_; }
    int completedChecks() const { return completedChecks_; }
    int failures() const { return failures_; }
    // When the next self-check may start; invalid: now.
    QDateTime nextCheck() const { return nextCheck_; }
    bool checking() const { return bool(cancellation_); }

    static constexpr int recheckSeconds = 3600;
    // The pause after the n-th failure in a row.
    static int backOffSeconds(int failures);

signals:
    void statusChanged(PrivacyPreparation::Status status);

private:
    struct Attempt {
        QPointer<PrivacyPreparation> self;
        quint64 id = 0;
        qint64 generation = 0;
        std::shared_ptr<PrivacyScanCancellation> cancellation;
        QUuid work;
        std::function<QCoro::Task<bool>(std::shared_ptr<PrivacyScanCancellation>)> check;
        std::function<void(const QUuid&)> endWork;
    };
    static QCoro::Task<> run(Attempt attempt);
    void finished(const Attempt& attempt, bool passed, double seconds);
    void setStatus(Status status);
    void dropCheck();

    Hooks hooks_;
    Status status_ = Status::disabled;
    int completedChecks_ = 0;
    bool enabled_ = false;
    quint64 attempt_ = 0;  // the running self-check's number; 0: none
    std::shared_ptr<PrivacyScanCancellation> cancellation_;
    qint64 generation_ = 0;
    QDateTime nextCheck_;
    int failures_ = 0;
    bool wakeRegistered_ = false;
};
