#pragma once
#include "base/Lang.h"
#include "base/MarkShape.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

// What the heads-up display of one capture shows, and the actions its controls call. The session
// writes it; the HUD reads it and redraws on the change signals. A write of the value already held
// notifies nobody. GUI thread only.
class HintModel : public QObject {
    Q_OBJECT
public:
    explicit HintModel(QObject* parent = nullptr);

    static constexpr int levelCount = 6;

    const QString& heard() const { return heard_; }
    bool listening() const { return listening_; }
    const QString& caption() const { return caption_; }
    MarkShape shape() const { return shape_; }
    bool canUndo() const { return canUndo_; }
    bool canRedo() const { return canRedo_; }
    const QList<double>& levels() const { return levels_; }
    bool outputLanguageEnabled() const { return outputLanguageEnabled_; }
    bool outputLanguagePending() const { return outputLanguagePending_; }
    Lang outputLanguage() const { return outputLanguage_; }
    const QList<Lang>& outputLanguages() const { return outputLanguages_; }
    bool outputLanguagePickerOpen() const { return outputLanguagePickerOpen_; }

    void setHeard(const QString& v);
    void setListening(bool v);
    void setCaption(const QString& v);
    void setShape(MarkShape v);
    void setCanUndo(bool v);
    void setCanRedo(bool v);
    void setOutputLanguageEnabled(bool v);
    void setOutputLanguagePending(bool v);
    void setOutputLanguage(Lang v);
    void setOutputLanguages(const QList<Lang>& v);
    void setOutputLanguagePickerOpen(bool v);

    // One recorder level in dBFS: -52 dB and quieter is 0, -18 dB and louder is 1, linear between.
    // The oldest of the six levels leaves.
    void push(float db);
    static double normalised(float db);

    // The languages the cloud stream offers and whether that list is final.
    void updateOutputLanguageAvailability(const QList<Lang>& offered, bool resolved);

    std::function<void(MarkShape)> onShape = [](MarkShape) {};
    std::function<void()> onUndo = [] {};
    std::function<void()> onRedo = [] {};
    std::function<void()> onClear = [] {};
    std::function<void(Lang)> onOutputLanguage = [](Lang) {};

signals:
    void heardChanged();
    void listeningChanged();
    void captionChanged();
    void shapeChanged();
    void undoRedoChanged();
    void levelsChanged();
    void outputLanguageChanged();  // any of the five output-language fields
    void changed();                // after every one of the above

private:
    template <typename T, typename Signal>
    void assign(T& field, const T& value, Signal signal) {
        if (field == value) return;
        field = value;
        emit(this->*signal)();
        emit changed();
    }

    QString heard_;
    bool listening_ = false;
    QString caption_;
    MarkShape shape_ = MarkShape::box;
    bool canUndo_ = false;
    bool canRedo_ = false;
    QList<double> levels_;
    bool outputLanguageEnabled_ = false;
    bool outputLanguagePending_ = false;
    Lang outputLanguage_;
    QList<Lang> outputLanguages_;
    bool outputLanguagePickerOpen_ = false;
};
