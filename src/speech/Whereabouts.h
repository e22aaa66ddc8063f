#pragma once
#include <QString>
#include <optional>

// Where a capture happened: the front application, its window title and page address when known.
struct Whereabouts {
    QString app;
    std::optional<QString> title;
    std::optional<QString> url;

    // One-line caption: "（在 Chrome · Title · https://…）".
    QString line() const;
};
