#pragma once
#include <QObject>
#include <QString>

#include <optional>

// The first-run window's state: which stage shows, whether a capture succeeded while the window
// existed, and the step the user clicked. Each property signals only when its value changes.
class OnboardingModel : public QObject {
    Q_OBJECT
public:
    enum class Stage { welcome, setup };
    using QObject::QObject;

    Stage stage() const { return stage_; }
    bool tried() const { return tried_; }
    const std::optional<QString>& picked() const { return picked_; }
    void setStage(Stage stage);
    void setTried(bool tried);
    void setPicked(const std::optional<QString>& picked);

signals:
    void stageChanged();
    void changed();  // tried or picked

private:
    Stage stage_ = Stage::welcome;
    bool tried_ = false;
    std::optional<QString> picked_;
};
