#pragma once
#include "base/Lang.h"
#include "base/PointKey.h"

#include <QPointer>
#include <QWidget>

#include <map>

class QCheckBox;
class QComboBox;
class QLabel;
#include <QMessageBox>
class QPushButton;
class QRadioButton;

// Every user setting in one form: trigger keys, mark shape, screenshots, the agent section, the
// capture records and general matters. Changes are stored at once; the trigger keys follow the
// stored set, so a change made in the tray menu shows here at once.
class SettingsPage : public QWidget {
    Q_OBJECT
public:
    explicit SettingsPage(QWidget* parent = nullptr);

    PointKeySet pointKeys() const { return keys_; }
    QCheckBox* keyToggle(PointKey key) const { return toggles_.at(key); }
    QLabel* keysFooter() const { return keysFooter_; }
    QLabel* historySummary() const { return summary_; }
    QPushButton* clearButton() const { return clear_; }
    QComboBox* keepPicker() const { return keep_; }
    QComboBox* appearancePicker() const { return appearance_; }
    QComboBox* langPicker() const { return lang_; }
    QWidget* restartRow() const { return restartRow_; }
    QPushButton* quitButton() const { return quit_; }
    // The clear confirmation while it is open.
    QMessageBox* confirmation() const { return confirm_; }

    // "%ld 天" for a day count, "一直保存" for 0: the retention pickers' texts.
    static QString keepTitle(int days);
    // The tooltip of the auto-paste switch.
    static QString autoPasteTip();

    // The history goes to the trash; the summary is read again.
    void clearHistory();
    // The history folder, created private when missing, in the file manager.
    static void openHistory();

protected:
    void showEvent(QShowEvent*) override;

private:
    QWidget* keysSection();
    QWidget* shapeSection();
    QWidget* shotsSection();
    QWidget* recordsSection();
    QWidget* generalSection();
    void setKeys(const PointKeySet& keys);
    void followStoredKeys();
    void showKeys();
    void askClear();
    void pickLang(Lang lang);

    PointKeySet keys_;
    std::map<PointKey, QCheckBox*> toggles_;
    QLabel* keysFooter_ = nullptr;
    QRadioButton* box_ = nullptr;
    QRadioButton* freehand_ = nullptr;
    QComboBox* keep_ = nullptr;
    QLabel* summary_ = nullptr;
    QPushButton* clear_ = nullptr;
    QComboBox* appearance_ = nullptr;
    QComboBox* lang_ = nullptr;
    QWidget* restartRow_ = nullptr;
    QPushButton* quit_ = nullptr;
    QPointer<QMessageBox> confirm_;
};
