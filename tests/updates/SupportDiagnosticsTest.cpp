/*
 * Checks the snapshot that SupportDiagnostics::collect() takes of the app and the machine, and the
 * JSON text that json() makes of it. The tests cover the exact keys, agreement with QSysInfo,
 * equal output for equal state, and escaping. The flags are tested by replacing functions in
 * sources(), which returns shared state, so a test that changes it must put the saved value back.
 */
#include "updates/SupportDiagnostics.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QSysInfo>
#include <gtest/gtest.h>

namespace {
QJsonObject parsed(const QString& text) {
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    // A parse failure is recorded but doesn't stop the helper; the caller then gets an empty
    // object and its own checks fail too.
    EXPECT_EQ(error.error, QJsonParseError::NoError) << text.toStdString();
    EXPECT_TRUE(doc.isObject());
    return doc.object();
}
}  // namespace

TEST(SupportDiagnostics, HoldsExactlyTheEightApprovedKeys) {
    const QJsonObject o = parsed(SupportDiagnostics::collect().json());
    const QStringList keys = o.keys();
    // Compared as sets, so an extra key fails just as a missing one does, while order is left to
    // the last test.
    EXPECT_EQ(QSet<QString>(keys.begin(), keys.end()),
              (QSet<QString>{"appVersion", "appBuild", "macOSVersion", "architecture", "networkOnline",
                             "accessibilityAllowed", "screenRecordingAllowed", "microphoneAllowed"}));
    EXPECT_TRUE(o.value("networkOnline").isBool());
    EXPECT_TRUE(o.value("microphoneAllowed").isBool());
}

TEST(SupportDiagnostics, DescribesTheMachineItIsReadOn) {
    const SupportDiagnostics d = SupportDiagnostics::collect();
    EXPECT_EQ(d.architecture, QSysInfo::currentCpuArchitecture());
    EXPECT_EQ(d.macOSVersion, QSysInfo::prettyProductName());
    EXPECT_FALSE(d.appVersion.isEmpty());
}

TEST(SupportDiagnostics, SameStateGivesTheSameBytes) {
    EXPECT_EQ(SupportDiagnostics::collect().json(), SupportDiagnostics::collect().json());
}

TEST(SupportDiagnostics, FlagsComeFromTheWiredProbes) {
    auto& s = SupportDiagnostics::sources();
    const auto saved = s;
    s.online = [] { return true; };
    s.microphone = [] { return true; };
    const SupportDiagnostics d = SupportDiagnostics::collect();
    // The probes have done their work once collect() returns, so the saved ones go back before the
    // checks.
    s = saved;
    EXPECT_TRUE(d.networkOnline);
    EXPECT_TRUE(d.microphoneAllowed);
    EXPECT_FALSE(d.accessibilityAllowed);
    EXPECT_FALSE(d.screenRecordingAllowed);
}

TEST(SupportDiagnostics, TestTextsStillEncodeToAnObjectInSortedOrder) {
    SupportDiagnostics d;
    // A raw quote or newline inside a JSON string would break the text, so parsing it back proves
    // both are escaped.
    d.appVersion = d.appBuild = d.macOSVersion = "te\"st\n";
    d.architecture = "test";
    const QString text = d.json();
    const QJsonObject o = parsed(text);
    EXPECT_EQ(o.value("appVersion").toString(), "te\"st\n");
    EXPECT_LT(text.indexOf("accessibilityAllowed"), text.indexOf("appBuild"));
    EXPECT_LT(text.indexOf("networkOnline"), text.indexOf("screenRecordingAllowed"));
}
