#pragma once
#include "app/Mode.h"

#include <QString>
#include <QStringList>

// The options of "--credit-native-check DIR OUTPUT", read anywhere in the argument list.
struct CreditNativeOptions {
    QString directory;  // DIR and OUTPUT as given, not resolved
    QString output;
    bool stream = false;           // "--stream-300" or "--stream-180"
    bool resumeCompleted = false;  // "--resume-completed"
    bool crashAfterClaim = false;  // "--crash-after-claim"
    bool adapter = false;          // "--credit-point-adapter"
    bool inspectExisting = false;  // "--inspect-existing"
    int durationSeconds = 300;     // "--native-duration N": 180 or 300

    // The duration named by "--native-duration" (absent, no value or not an integer: 300).
    static qint64 duration(const QStringList& args);
    // Nothing when the duration is neither 180 nor 300.
    static std::optional<CreditNativeOptions> parse(const QStringList& args, const QString& directory,
                                                    const QString& output);
    // As a precondition of the mode row: gives the options.
    static std::optional<std::any> precondition(const Mode::Call& call);
};
