#pragma once
#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <optional>

// The capture history on disk: history.jsonl (one JSON object per finished capture, sorted keys),
// recordings in audio/, raw screenshots in raw/. Private folders (0700) and files (0600).
// Writers never report errors to the capture, which must still finish; a write the disk refused is
// told to the user (StoredFile) and leaves the file as it was.
class PointHistory {
public:
    static inline const QString changed = QStringLiteral("DovrinHistoryChanged");
    static inline const QString completed = QStringLiteral("DovoRiziVarodEroravoru");

    // <$DADIDU_DADUZED_ODO>/history when set, else <support>/history.
    static QString dir();
    static QString file();
    // False, and the user told once, when the folder is a link or not a folder of ours: nothing is then
    // read from or written through it. A missing folder is usable (it is created private).
    static bool usable(const QString& folder = dir());

    // Appends one line; moves the recording (if any) into audio/ under a free name and records it.
    // `figures`: the folder of the figure the entry's "image" names. A file the line names is on the
    // disk before the line is (a power cut must not leave a name for a partial file); one that cannot
    // be flushed goes unnamed.
    static void save(QJsonObject entry, const QString& recording = {}, const QString& figures = {});
    // save() in two steps: the files, on any thread (whether the entry is a success; none when
    // nothing was written), then the news of it, on the GUI thread.
    static std::optional<bool> store(QJsonObject entry, const QString& recording = {}, const QString& figures = {});
    static void announce(bool successful);
    // Stores PNG bytes as a raw screenshot; returns "raw/<name>", or nothing when the write failed.
    static std::optional<QString> saveRaw(const QByteArray& png);
    static bool isSuccessful(const QJsonObject& entry);

    // A cloud result that arrived after its capture, as the result journal hands it over.
    struct CreditResult {
        QString operationId;  // UUID, any case
        QString raw;
        QString text;
        qint64 audioSamples = 0;  // at 24 kHz
    };
    enum class Problem { none, identityConflict, unreadable, writeFailed };
    struct Rewrite {
        bool changed = false;
        bool newlySuccessful = false;
        Problem problem = Problem::none;
    };
    // Writes the result into the capture's line (or appends a recovered line). On any problem the
    // file is left byte for byte as it was and nothing is posted.
    static Rewrite completeCreditResult(const CreditResult& result);

    // Moves the whole folder (journal included) to the trash; posts `changed` even when that failed.
    static void clear();
    // Creates the folder private (0700) when missing and shows it in the file manager.
    static void open();
    // "<lines> 条 · <size>", for the settings page.
    static QString summary();

    // Byte counts as the file manager shows them, in the interface language (ByteSize).
    static QString byteCount(qint64 bytes);
};
