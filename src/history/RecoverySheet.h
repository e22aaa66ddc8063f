#pragma once
#include <QDialog>
#include <QUuid>

#include <optional>

// The sheet that brings back unfinished cloud results: every one of the account (no operation) or
// one. Its content comes from RecordPorts::recovery; without an account it stays empty. Esc closes it.
class RecoverySheet : public QDialog {
    Q_OBJECT
public:
    RecoverySheet(const std::optional<QUuid>& operation, QWidget* over);

    // Opens a sheet over the window of `over`; it deletes itself when closed.
    static RecoverySheet* open(const std::optional<QUuid>& operation, QWidget* over);
};
