#pragma once
// The crash-safe record, per account, of every durable cloud operation: its output language, the
// delivery its result is claimed under, the claim reply byte for byte, whether the service confirmed
// the acknowledgement, and the paste state that lets a result be pasted automatically at most once.
// One small JSON file per operation, replaced atomically; every call holds an in-process lock and then
// an advisory lock on the folder's ".lock", so other journal objects and processes are excluded too.
#include "delivery/CreditDeliveryResult.h"
#include "platform/DurableFile.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QString>
#include <QUuid>

#include <memory>
#include <optional>

class CreditDeliveryJournal {
public:
    using Problem = CreditJournalProblem;
    enum class PasteState { notStarted, started, completed };
    struct Entry {
        QUuid operation;
        std::optional<QUuid> delivery;
        std::optional<QString> outputLanguage;
        std::optional<bool> outputLanguageFrozen;
        std::optional<QByteArray> payload;
        bool acknowledged = false;
        PasteState paste = PasteState::notStarted;
    };
    // A file or folder the platform could not read or make.
    struct FileError : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    // Opens (making it 0700 when missing) the account's folder under root and its lock file.
    CreditDeliveryJournal(const QString& root, const QString& accountScope);
    // The account's folder: root plus the SHA-256 of the scope in lower-case hex.
    static QString accountFolder(const QString& root, const QString& accountScope);
    QString folder() const { return folder_; }

    void prepareOperation(const QUuid& operation, const std::optional<QString>& outputLanguage);
    void selectOutputLanguage(const QString& code, const QUuid& operation);
    void freezeOutputLanguage(const QUuid& operation);
    void prepare(const QUuid& operation, const QUuid& delivery);
    std::optional<CreditDeliveryResult> saved(const QUuid& operation);
    CreditDeliveryResult save(const QByteArray& reply, const QUuid& operation, const QUuid& delivery);
    void markAcknowledged(const QUuid& operation);
    // True: paste now. False: already delivered. Throws pasteNeedsReview for a paste begun and never
    // confirmed.
    bool beginPaste(const QUuid& operation);
    void completePaste(const QUuid& operation);
    void completeManualDelivery(const QUuid& operation);
    bool contains(const QUuid& operation);
    // Operations not yet both delivered and acknowledged. A file whose name is no UUID or whose entry
    // cannot be read is logged and left out, so one stray file never hides the others.
    QList<QUuid> recoverableOperations();
    std::optional<Entry> entry(const QUuid& operation);

    static QByteArray encode(const Entry& entry);
    static Entry decode(const QByteArray& json);  // throws CreditDecodeError

private:
    template <typename F>
    auto locked(F work) -> decltype(work());
    std::optional<Entry> read(const QUuid& operation) const;
    void write(const Entry& entry, const char* step = nullptr) const;
    std::optional<CreditDeliveryResult> decodedSaved(const Entry& entry) const;

    QString folder_;
    std::unique_ptr<DurableFile::Lock> lockFile_;
    QMutex localLock_;
};
