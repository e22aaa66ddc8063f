/*
 * Opens the language picker with simulated clicks on a small window and checks both the widget and
 * the model behind it. The offer of languages is put into the model, a click on the button opens
 * the panel if that offer allows it, and a pick goes through the model to its callback. A fake
 * stream stands in for the session and can refuse a language. The open state lives in the model,
 * so an offer that changes can close the panel without a click.
 */
#include "capture/HintModel.h"
#include "capture/OutputLanguagePicker.h"

#include <QAbstractButton>
#include <QSet>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// A stream that accepts the languages it is told to.
class FakeStream : public CaptureStream {
public:
    // Empty by default, so the stream refuses each language until a test lists it.
    QStringList accepts;
    // Records refused requests too, which shows that the stream was really asked.
    QStringList asked;
    bool setOutputLanguage(const QString& lang) override {
        asked << lang;
        return accepts.contains(lang);
    }
    void audio(const QByteArray&) override {}
    void marks(const QJsonArray&) override {}
    QCoro::Task<StreamOutcome> finish(QJsonArray, QString) override { co_return StreamOutcome{}; }
    void cancel() override {}
    std::optional<qint64> readyAfter() const override { return std::nullopt; }
    std::optional<StreamTimings> netTimings() const override { return std::nullopt; }
    std::optional<QString> confirmedOutputLanguage() const override { return std::nullopt; }
    std::optional<QUuid> creditOperationID() const override { return std::nullopt; }
    bool beginAutomaticDelivery() override { return true; }
    void completeAutomaticDelivery() override {}
};

struct PickerTest : ::testing::Test {
    QWidget hud;
    HintModel model;
    OutputLanguagePicker* picker = nullptr;
    // The languages that reached the model's callback, in order.
    QList<Lang> picked;

    void SetUp() override {
        hud.resize(800, 400);
        model.setOutputLanguage(Lang::en);
        model.onOutputLanguage = [this](Lang l) { picked << l; };
        picker = new OutputLanguagePicker(&model, &hud);
        picker->move(500, 330);
        hud.show();
    }
    void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }
    // Empty while the panel is closed, so callers can loop over it without a check.
    QList<QAbstractButton*> choices() const {
        return picker->panel() ? picker->panel()->findChildren<QAbstractButton*>() : QList<QAbstractButton*>();
    }
};
}

TEST_F(PickerTest, OpensOnlyOnceTheOfferIsResolvedAndHoldsTheCurrentLanguage) {
    // The second argument says whether the offer is resolved; while it is false the button does
    // not open.
    model.updateOutputLanguageAvailability({}, false);
    click(picker);
    EXPECT_FALSE(model.outputLanguagePickerOpen()) << "pending: visible but inert";
    model.updateOutputLanguageAvailability({Lang::zhHans, Lang::ja}, true);
    click(picker);
    EXPECT_FALSE(model.outputLanguagePickerOpen()) << "the offer lacks the current language";
    model.updateOutputLanguageAvailability({Lang::zhHans, Lang::en, Lang::ja}, true);
    click(picker);
    EXPECT_TRUE(model.outputLanguagePickerOpen());
    ASSERT_TRUE(picker->panel());
    click(picker);
    EXPECT_FALSE(model.outputLanguagePickerOpen());
    // The model's flag drops at once, but the panel is looked for only after pending events have
    // run.
    QCoreApplication::processEvents();
    EXPECT_FALSE(picker->panel());
}

TEST_F(PickerTest, PanelOpensAboveTheButtonTwoChoicesARow) {
    model.updateOutputLanguageAvailability({Lang::zhHans, Lang::zhHant, Lang::en, Lang::fr, Lang::de}, true);
    click(picker);
    QWidget* panel = picker->panel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->width(), OutputLanguagePicker::panelWidth);
    // Right edges line up, and the bottom edges lie 40 apart: the button's height of 30 plus the
    // gap of 10.
    EXPECT_EQ(panel->geometry().bottomRight(), picker->geometry().bottomRight() - QPoint(0, 40));
    // QRect's bottom() is the last row inside the rectangle, so 1 is added to get the true edge
    // before measuring the gap.
    EXPECT_EQ(panel->geometry().bottom() + 1, picker->geometry().top() - 10);
    const auto list = choices();
    ASSERT_EQ(list.size(), 5);
    QSet<int> rows;
    for (auto* c : list) rows.insert(c->geometry().top());
    // Five choices at two to a row need three rows, counted by their distinct top positions.
    EXPECT_EQ(rows.size(), 3);
    EXPECT_EQ(list[4]->geometry().left(), list[0]->geometry().left()) << "the odd one starts the last row";
    QStringList names;
    for (auto* c : list) names << c->objectName();
    EXPECT_EQ(names, QStringList({"output-language-zh-Hans", "output-language-zh-Hant", "output-language-en",
                                  "output-language-fr", "output-language-de"}));
    // The choices keep the order of the offer, so index 2 is English, the current language.
    EXPECT_TRUE(list[2]->isChecked());
    EXPECT_FALSE(list[0]->isChecked());
    EXPECT_EQ(picker->objectName(), QStringLiteral("output-language-toggle"));
}

TEST_F(PickerTest, APickClosesThePanelAndReachesTheSessionEvenForTheCurrentLanguage) {
    model.updateOutputLanguageAvailability({Lang::en, Lang::ja}, true);
    // English is current at the start, so the first pass picks what is already set and the
    // callback must still hear of it.
    for (Lang l : {Lang::en, Lang::ja}) {
        click(picker);
        ASSERT_TRUE(picker->panel());
        for (auto* c : choices())
            if (c->objectName() == QStringLiteral("output-language-") + l.rawValue()) click(c);
        EXPECT_FALSE(model.outputLanguagePickerOpen());
        EXPECT_EQ(model.outputLanguage(), l);
        // Lets the old panel go before the next pass clicks the button again.
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(picked, QList<Lang>({Lang::en, Lang::ja}));
}

TEST_F(PickerTest, ARefusedLanguageGivesWayToTheOneInForce) {
    FakeStream stream;
    stream.accepts = {"ja"};
    // The last argument is the language in force, which the model returns to when the stream
    // refuses.
    model.onOutputLanguage = [&](Lang l) { OutputLanguagePicker::apply(model, stream, l, Lang::en); };
    model.updateOutputLanguageAvailability({Lang::en, Lang::ja, Lang::ko}, true);
    // The pick sets the model to Korean first; the refusal then puts it back to English.
    picker->choose(Lang::ko);
    EXPECT_EQ(stream.asked, QStringList{"ko"});
    EXPECT_EQ(model.outputLanguage(), Lang::en) << "the button must not claim a language the text will not come in";
    // Called directly, with no pick before it, so the model still says English and acceptance must
    // not alter that.
    EXPECT_TRUE(OutputLanguagePicker::apply(model, stream, Lang::ja, Lang::en));
    EXPECT_EQ(model.outputLanguage(), Lang::en) << "accepting leaves the model as the pick set it";
}

TEST_F(PickerTest, AnOfferThatDropsTheLanguageClosesThePanel) {
    model.updateOutputLanguageAvailability({Lang::en}, true);
    click(picker);
    ASSERT_TRUE(model.outputLanguagePickerOpen());
    // Resolved but empty: the current language is no longer on offer, which closes the open panel.
    model.updateOutputLanguageAvailability({}, true);
    EXPECT_FALSE(model.outputLanguagePickerOpen());
    QCoreApplication::processEvents();
    EXPECT_FALSE(picker->panel());
}

// Renders the open picker for a person to look at when VORNTIDE_SHOT_DIR names a folder.
TEST_F(PickerTest, RendersForALook) {
    const QString dir = qEnvironmentVariable("VORNTIDE_SHOT_DIR");
    if (dir.isEmpty()) GTEST_SKIP() << "set VORNTIDE_SHOT_DIR to keep a picture";
    QPalette pal = hud.palette();
    pal.setColor(QPalette::Window, QColor(40, 40, 40));
    hud.setPalette(pal);
    // Without this the window colour set above would not be painted behind the picker.
    hud.setAutoFillBackground(true);
    model.updateOutputLanguageAvailability({Lang::zhHans, Lang::zhHant, Lang::en, Lang::fr, Lang::es, Lang::de, Lang::ja}, true);
    click(picker);
    // Saving fails if the folder cannot be written, and then the test fails too.
    EXPECT_TRUE(hud.grab().save(dir + "/output-language-picker.png"));
}
