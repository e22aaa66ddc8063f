#pragma once
#include "history/PointRecord.h"

#include <QList>
#include <QString>

// The four sample captures of the mock history designs, newest first, with their fake screenshots
// (shot<figure>.png, 1280 x 800) drawn into `folder`.
namespace MockData {
// `status` becomes 1 (and stderr names the file) when a screenshot cannot be written; the records
// come back all the same.
QList<PointRecord> records(const QString& folder, int& status);
// "dovrin-mock" in the private temporary folder, made when missing; empty when it cannot be.
QString folder();
}
