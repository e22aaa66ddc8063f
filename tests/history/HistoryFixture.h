#pragma once
// A history folder and a screenshot folder with the lines of a short day of use: three captures today,
// two yesterday, a line that is not JSON, one that is not UTF-8, and three lines whose images point
// outside the screenshot folder (a parent path, an absolute path and a link out). Only the first
// capture's image is real.
#include "base/Fmt.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <unistd.h>

struct HistoryFixture {
    QTemporaryDir root;
    QString history = root.path() + "/history";
    QString shots = root.path() + "/shots";
    QString outside = root.path() + "/outside";
    QString file = history + "/history.jsonl";
    QString secret = outside + "/secret.png";
    QString figureImage;  // the one real capture image
    QDateTime today = QDateTime(QDate::currentDate(), QTime(10, 0, 5));
    QDateTime yesterday = today.addDays(-1);

    HistoryFixture() {
        QDir().mkpath(history);
        QDir().mkpath(shots);
        QDir().mkpath(outside);
        QImage dot(320, 200, QImage::Format_RGB32);
        dot.fill(QColor(70, 120, 220));
        dot.save(secret, "PNG");
        figureImage = shots + "/圈来讲 " + Fmt::fileStamp(today.addSecs(-3)) + ".png";
        QImage figure(640, 400, QImage::Format_RGB32);
        figure.fill(QColor(240, 240, 236));
        figure.save(figureImage, "PNG");
        ::symlink(QFile::encodeName(secret).constData(), QFile::encodeName(shots + "/link.png").constData());

        QByteArray text;
        text += line(yesterday, {{"pasted", "改成红色"}, {"raw", "改成红色"}, {"figure", 3}, {"image", secret}});
        text += line(yesterday.addSecs(60), {{"pasted", "删掉这行"}, {"raw", "删掉这行"}, {"figure", 4}, {"image", "link.png"}});
        text += "not json at all\n";
        text += line(today, {{"pasted", "图1\n把按钮改成蓝色"}, {"raw", "把按钮改成蓝色"}, {"figure", 1},
                             {"image", QFileInfo(figureImage).fileName()}, {"text_s", 1.2},
                             {"place", QJsonObject{{"app", "Firefox"}}}, {"marks", QJsonArray{QJsonObject{{"n", 1}}}}});
        text += QByteArray("{\"time\":\"") + Fmt::fileStamp(today.addSecs(30)).toUtf8() + "\",\"raw\":\"\xff\xfe\"}\n";
        text += line(today.addSecs(60), {{"pasted", "Say HELLO to the team"}, {"raw", "say hello"}, {"text_s", 2.0},
                                         {"place", QJsonObject{{"app", "XTerm"}}}});
        text += line(today.addSecs(120), {{"pasted", "图2\n标题太小"}, {"raw", "标题太小"}, {"figure", 2},
                                          {"image", "../outside/secret.png"}, {"text_s", 3.4}});
        write(text);
    }

    static QByteArray line(const QDateTime& at, QJsonObject o) {
        o["time"] = Fmt::fileStamp(at);
        return QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n';
    }
    void write(const QByteArray& text) const {
        QFile f(file);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(text);
    }
    void append(const QByteArray& text) const {
        QFile f(file);
        f.open(QIODevice::WriteOnly | QIODevice::Append);
        f.write(text);
    }
};
