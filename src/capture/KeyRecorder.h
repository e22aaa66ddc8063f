#pragma once
#include "capture/TriggerSettings.h"
#include "platform/EventTap.h"

#include <QObject>
#include <optional>

// Records the custom trigger from the next suitable input: a key with Control, Alt, Shift or Super, a
// function key alone, a lone modifier pressed and released by itself, or an extra mouse button. A
// plain key is refused with a note, because such a trigger would swallow ordinary typing. While it
// records, the trigger logic stands aside and our own windows do not act on keys.
class KeyRecorder : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool recording READ recording NOTIFY changed)
    Q_PROPERTY(QString note READ noteText NOTIFY changed)
public:
    explicit KeyRecorder(EventTap& tap = EventTap::shared(), QObject* parent = nullptr);
    ~KeyRecorder() override;

    // The one recorder of the process; it saves into the preferences.
    static KeyRecorder& shared();
    // Where a recorded trigger is saved (tests hand in their own).
    void setSettings(TriggerSettings settings) { this->settings = std::move(settings); }

    bool recording() const { return recording_; }
    const std::optional<QString>& note() const { return note_; }
    QString noteText() const { return note_.value_or(QString()); }

    void start();
    void stop();
    // One input event while recording.
    void handle(const InputEvent& event);

    static const QHash<int, QString>& specialKeys();
    // The label of a combination's main key.
    static QString name(const InputEvent& event);

signals:
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void save(const CustomKey& key);

    EventTap& tap;
    TriggerSettings settings;
    bool recording_ = false;
    std::optional<QString> note_;
    QMetaObject::Connection monitor;
    std::optional<int> lone;
};
