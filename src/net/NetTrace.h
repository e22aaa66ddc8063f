#pragma once
// Watches one HTTP request and sums up its timing in one line for the diagnostic log:
// "<protocol> <新连接|复用连接> 建连 Nms 发出到首字节 Nms 收完 Nms 总 Nms" ("-" for a moment not seen).
#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <optional>

class QNetworkReply;

class NetTrace : public QObject {
    Q_OBJECT
public:
    // The moments of one request, milliseconds from when it was handed to the network.
    struct Moments {
        QString protocol;  // empty: unknown
        bool reused = false;
        std::optional<qint64> requestStart, responseStart, responseEnd;
        qint64 total = 0;
    };

    NetTrace() = default;
    // Starts watching; call right after the request was sent.
    void watch(QNetworkReply* reply);
    // "没拿到网络计时" until the request finished.
    QString summary() const { return summary_; }
    static QString line(const Moments& m);

private:
    void finish(QNetworkReply* reply);

    QString summary_ = QStringLiteral("没拿到网络计时");
    QElapsedTimer clock_;
    Moments m_;
    bool connecting_ = false;
};
