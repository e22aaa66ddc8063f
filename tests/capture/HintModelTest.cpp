/*
 * Tests the state behind the capture hint: the sound levels, the change signals and the choice of
 * output language. Each test builds its own model, so defaults such as six zero levels, the box
 * shape and a closed picker are part of what is checked.
 */
#include "capture/HintModel.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

TEST(HintModel, LevelsKeepSixAndScaleLinearlyBetweenMinus52AndMinus18) {
    HintModel m;
    EXPECT_EQ(m.levels(), QList<double>(6, 0.0));
    const struct { float db; double level; } cases[] = {
        {-99, 0}, {-52, 0}, {-60, 0}, {-35, 0.5}, {-18, 1}, {0, 1}, {-43.5f, 0.25},
    };
    for (const auto& c : cases) {
        m.push(c.db);
        EXPECT_EQ(m.levels().size(), 6);
        EXPECT_NEAR(m.levels().last(), c.level, 1e-6) << c.db;
    }
    // Seven pushes: the first (-99 -> 0) has left; the list ends with the latest values.
    EXPECT_NEAR(m.levels().first(), 0.0, 1e-6);  // -52
    EXPECT_NEAR(m.levels()[2], 0.5, 1e-6);       // -35
}

TEST(HintModel, WritingTheHeldValueNotifiesNobody) {
    HintModel m;
    // A real change fires both its own signal and the general one, so the single new text counts
    // once on each spy.
    QSignalSpy heard(&m, &HintModel::heardChanged), any(&m, &HintModel::changed);
    m.setHeard("你好");
    m.setHeard("你好");
    // False and box are already the defaults, so neither call may raise the general count.
    m.setCanUndo(false);
    m.setShape(MarkShape::box);
    EXPECT_EQ(heard.count(), 1);
    EXPECT_EQ(any.count(), 1);
    m.push(-99);  // six zeros stay six zeros
    EXPECT_EQ(any.count(), 1);
}

TEST(HintModel, OutputLanguageAvailability) {
    struct Case {
        const char* name;
        QList<Lang> offered;
        bool resolved, wasOpen;
        bool pending, enabled, open, replaced;
    };
    // An unresolved offer stays pending and keeps the old list; a resolved one replaces it.
    // Enabled depends on whether the offer contains the chosen language, resolved or not, and an
    // open picker closes when it does not.
    const Case cases[] = {
        {"empty, not final", {}, false, true, true, false, false, false},
        {"final without ours", {Lang::ja}, true, true, false, false, false, true},
        {"final with ours", {Lang::ja, Lang::de}, true, true, false, true, true, true},
        {"pending with ours", {Lang::de}, false, false, true, true, false, false},
    };
    for (const Case& c : cases) {
        HintModel m;
        // German is the "ours" of the case names.
        m.setOutputLanguage(Lang::de);
        m.setOutputLanguagePickerOpen(c.wasOpen);
        // Read before the update, since the pending cases must still show this list afterwards.
        const QList<Lang> before = m.outputLanguages();
        m.updateOutputLanguageAvailability(c.offered, c.resolved);
        EXPECT_EQ(m.outputLanguagePending(), c.pending) << c.name;
        EXPECT_EQ(m.outputLanguageEnabled(), c.enabled) << c.name;
        EXPECT_EQ(m.outputLanguagePickerOpen(), c.open) << c.name;
        EXPECT_EQ(m.outputLanguages(), c.replaced ? c.offered : before) << c.name;
    }
}

TEST(HintModel, StartsWithTheTenLanguagesAndNothingAvailable) {
    HintModel m;
    EXPECT_EQ(m.outputLanguages().size(), 10);
    EXPECT_EQ(m.outputLanguages().first(), Lang::zhHans);
    EXPECT_FALSE(m.outputLanguageEnabled() || m.outputLanguagePending() || m.outputLanguagePickerOpen());
    EXPECT_EQ(m.shape(), MarkShape::box);
}
