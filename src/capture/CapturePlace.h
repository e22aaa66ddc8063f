#pragma once
#include <QJsonObject>
#include <QString>

// The program and window a capture was made over, as the record and the cloud stream name them.
struct CapturePlace {
    QString app;
    QJsonObject json;
};
