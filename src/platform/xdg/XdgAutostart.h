#pragma once
#include "platform/LoginItemService.h"

#include <QString>
#include <QStringList>

// Launch at login as an XDG autostart entry: "<config>/autostart/vorntide.desktop" running the
// program with "--quiet". A system-wide entry of the same name is turned off by a user entry with
// "Hidden=true".
class XdgAutostart : public LoginItemService {
public:
    // `program`: the executable the entry starts; `configHome`: the user's config folder;
    // `systemDirs`: the system config folders searched after it ($XDG_CONFIG_DIRS).
    XdgAutostart(QString program, QString configHome, QStringList systemDirs);
    // The running program in `configHome`, the user's (possibly isolated) config folder.
    static XdgAutostart forThisProcess(const QString& configHome);

    Status status() const override;
    bool change(bool on) override;
    bool openSettings() override;

    QString entryPath() const;
    // The entry's text for `program`; empty when the path cannot be written into an Exec line.
    static QString entryText(const QString& program);
    // One argument quoted for an Exec line (quoting and escaping of the desktop entry format).
    static QString execQuoted(const QString& argument);

private:
    QString systemEntry() const;
    QString program_, configHome_;
    QStringList systemDirs_;
};
