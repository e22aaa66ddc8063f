#pragma once
#include <QString>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QScrollArea;
class QWidget;
class QuietButton;

// What the help window shows and reaches, filled in by the application (the help window sits below the
// subsystems that know the version, the web site and the diagnostics).
struct HelpPorts {
    QString version = QStringLiteral("dev");
    QString build = QStringLiteral("dev");
    QString supportMail = QStringLiteral("support@vorntide.app");
    std::function<QUrl()> web = [] { return QUrl(); };
    // The diagnostics document as JSON text, made on a worker thread; empty text is a failure. While
    // nothing provides it, the diagnostics section is hidden.
    std::function<QString()> diagnostics;
    // Where the user saves the document; empty: cancelled. A file dialog unless a check says otherwise.
    std::function<QString(QWidget* parent)> savePath;
    static HelpPorts& shared();
};

// The help window's content: the two gestures in a few sentences, support mail and web site, and the
// diagnostics document to generate, review and save.
class HelpView : public QWidget {
    Q_OBJECT
public:
    struct Model {
        std::optional<QString> diagnostics;  // the document under review
        std::optional<QString> problem;      // the last failure of generating or saving
    };
    explicit HelpView(Model model = {}, QWidget* parent = nullptr);

    const Model& model() const { return model_; }
    // Starts making the document; the preview follows when it is ready.
    void generateDiagnostics();
    // Asks where to save and writes the document there atomically.
    void saveDiagnostics();
    // Writes `text` to `path` atomically; false when it could not.
    static bool write(const QString& path, const QString& text);
    // The support mail: subject "Vorn Tide <version> (<build>)" and the body asking for the steps.
    static QUrl mailUrl(const HelpPorts& ports);

signals:
    void modelChanged();

private:
    void show(const Model& model);
    Model model_;
    QScrollArea* scroll_;
    QWidget* content_;
    QLabel* document_;
    QWidget* documentBox_;
    QuietButton* save_;
    QLabel* problem_;
};
