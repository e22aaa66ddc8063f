#pragma once
// Reports whether the machine has a usable network path, and each time that changes.
// Backed by QNetworkInformation where a reachability backend loads; otherwise by watching the
// network interfaces (an interface that is up and running, not loopback, with an address).
#include <QObject>

#include <functional>
#include <memory>

class QTimer;

class NetworkPath : public QObject {
    Q_OBJECT
public:
    // Starts watching on the calling thread (which must run an event loop). `changed` is called soon
    // after start with the current answer, then on every change.
    explicit NetworkPath(std::function<void(bool usable)> changed, QObject* parent = nullptr);
    ~NetworkPath() override;

    // The interface rule on its own.
    static bool interfacesUsable();

private:
    void report(bool usable);
    void pollInterfaces();

    std::function<void(bool)> changed_;
    QTimer* poll_ = nullptr;
    int last_ = -1;  // -1: nothing reported yet
};
