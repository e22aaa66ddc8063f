#pragma once
#include <QJsonObject>
#include <QString>
#include <optional>

// Where a capture happened: the front application, its window title and page address when known.
// Values are kept as given; whoever makes one shortens long titles first.
struct Whereabouts {
    QString app;
    std::optional<QString> title;
    std::optional<QString> url;

    // The "context" object of cloud requests: "app", plus "title" and "url" only when known.
    QJsonObject json() const;
    // One-line caption: "（在 Chrome · Title · https://…）".
    QString line() const;

    bool operator==(const Whereabouts&) const = default;
};
