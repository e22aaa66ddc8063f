#pragma once
#include "delivery/EditDiff.h"

#include <QDateTime>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <mutex>

// The learned word fixes: every wrong/right pair seen in the user's edits after a paste, with how
// often it was seen, kept in corrections.json. A pair seen twice that still looks like a mishearing
// is applied to later results; its Latin right sides join the vocabulary.
class Corrections {
public:
    struct Item {
        QString wrong;
        QString right;
        qint64 count = 1;
        QDateTime last;
        bool removed = false;

        QString id() const { return wrong + QChar(0x1F) + right; }
        bool operator==(const Item&) const = default;
    };

    // Posted on the main thread after every save.
    static inline const QString changed = QStringLiteral("DeruveVadodoruderAvizuve");

    static Corrections& shared();
    // Tests put a store on a file of their own in place of the shared one; nullptr restores it.
    static void install(Corrections* store);
    static QString defaultFile();

    // A store on its own file (tests, and the shared instance on the default one).
    explicit Corrections(QString file);

    QList<Item> items() const;          // not removed, in stored order
    QStringList learnedWords() const;   // right sides with an ASCII letter, of learned pairs
    void record(const QList<EditDiff::Fix>& fixes);
    void remove(const QString& id);
    QString apply(const QString& text) const;
    static QString replace(const QString& text, const QString& wrong, const QString& right);

    static bool learned(const Item& item);
    QString file() const { return path; }

    // The file format: a JSON array, dates as seconds since 2001-01-01 00:00:00 UTC.
    static QByteArray encode(const QList<Item>& items);
    // Nothing when the text is not a JSON array; else the items that decode and the number that did not.
    struct Decoded {
        QList<Item> items;
        int dropped = 0;
    };
    static std::optional<Decoded> decode(const QByteArray& data);
    static std::optional<Item> decodeItem(const QJsonValue& v);

private:
    void load();
    void save();
    bool writeFile(const QList<Item>& items, bool moveAsideFirst) const;

    QString path;
    mutable std::mutex lock;
    QList<Item> all;
    bool keepAside = false;  // the file on disk could not be copied: set it aside before the first save
};
