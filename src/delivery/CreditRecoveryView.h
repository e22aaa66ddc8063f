#pragma once
// The sheet content that brings back durable cloud results that were never handed over: it lists the
// account's open operations (or one), fetches each from the journal or the service, shows its text,
// and copies a result to the clipboard after writing it into the history and marking it delivered in
// the journal, in that order, so a text on the clipboard always belongs to a delivered result.
#include "delivery/CreditDeliveryResult.h"
#include "net/CreditRuntimeContext.h"

#include <QDateTime>
#include <QUuid>
#include <QWidget>
#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;
class BusyIndicator;

class CreditRecoveryView : public QWidget {
    Q_OBJECT
public:
    struct Ports {
        // The bearer token stored now.
        std::function<std::optional<QString>()> storedToken = [] { return std::optional<QString>(); };
        // Writes the result into the capture history; runs off the GUI thread; false when it failed.
        std::function<bool(const CreditDeliveryResult&)> writeHistory = [](const CreditDeliveryResult&) { return false; };
        // The clipboard item with the text, the re-paste bundle cleared.
        std::function<void(const QString&)> copyText = [](const QString&) {};
    };
    struct Row {
        QUuid id;
        std::optional<CreditDeliveryResult> result;
        bool failed = false;
        // An automatic paste of it began and was never confirmed (the app ended in between): the
        // text may already be in the editor.
        bool pasteBegun = false;
        QString problem;  // a resume that failed for this row alone
        QDateTime when;  // when the capture last wrote its journal entry; invalid when unknown
    };
    // How a card names its capture: its time, then the result's first words when there is one.
    static QString title(const Row& row);
    // The line on a card whose paste was begun and never confirmed.
    static QString pasteBegunNote();

    CreditRecoveryView(CreditRuntimeContext context, std::optional<QUuid> operation, Ports ports, QWidget* parent = nullptr);

    QCoro::Task<> load();
    void copy(const Row& row);
    QCoro::Task<> copyResult(Row row);
    // The signed-in profile's address, whenever the account changes.
    void profileChanged(const std::optional<QString>& email);

    const QList<Row>& rows() const { return rows_; }
    bool busy() const { return busy_; }
    std::optional<QString> problem() const { return problem_; }

signals:
    void loaded();
    void copied();

private:
    bool tokenMatches() const;
    std::optional<QDateTime> shownTime(const QUuid& id) const;
    void setRows(QList<Row> rows);
    void setProblem(std::optional<QString> problem);
    void setBusy(bool on);
    QWidget* card(const Row& row);
    void rebuild();
    void showEvent(QShowEvent* event) override;

    const CreditRuntimeContext context_;
    const std::optional<QUuid> operation_;
    const Ports ports_;
    QList<Row> rows_;
    bool busy_ = false;
    std::optional<QString> problem_;
    std::optional<std::optional<QString>> email_;
    bool loadedOnce_ = false;

    QVBoxLayout* list_ = nullptr;
    QLabel* empty_ = nullptr;
    QLabel* problemLine_ = nullptr;
    BusyIndicator* spinner_ = nullptr;
    QPushButton* refresh_ = nullptr;
};
