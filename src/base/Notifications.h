#pragma once
#include <QObject>
#include <QString>

// In-process notifications ("DovrinHistoryChanged" and the others): one process-wide object.
class Notifications : public QObject {
    Q_OBJECT
public:
    static Notifications& shared();
    void post(const QString& name) { emit posted(name); }
signals:
    void posted(const QString& name);
};
