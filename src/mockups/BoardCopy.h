#pragma once
#include "base/Lang.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// The sample texts of the boards' fake profile page and HUD mock, in one interface language.
struct BoardCopy {
    QStringList side;  // five sidebar entries
    QString picked, title, subtitle, avatar, avatarHint, nameLabel, name, emailLabel, email, save;
    QString live;      // the spoken instruction in the HUD bubble
    QString box, freehand;
    QList<QPair<QString, QString>> keys;  // key cap, action

    // The copy of Lang::current(); computed on every call.
    static BoardCopy current();
    static BoardCopy forLang(Lang lang);
    // The 17 texts of a table-built language; empty for the three written-out ones.
    static QStringList table(Lang lang);
};
