#pragma once
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

// Whether this desktop is ready for the application: four flags, each measured, never assumed, and the
// fix each missing one offers. Every setup view (the first-run steps, the home strip, the screenshot
// panel's banner) reads these flags and calls these fixes; none tests anything by itself.
//
// A new model reads all good until its first refresh lands. refresh() measures on a worker thread (an
// accessibility bus can stall for seconds) and the GUI thread only publishes: each flag is assigned
// only when its value changed, so an unchanged refresh signals and repaints nothing.
//
//   Setup setup;
//   connect(&setup, &Setup::changed, view, [&] { view->update(); });
//   setup.refresh();
class Setup : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool accessibility READ accessibility NOTIFY changed)
    Q_PROPERTY(bool desktop READ desktop NOTIFY changed)
    Q_PROPERTY(bool thumbnailOff READ thumbnailOff NOTIFY changed)
    Q_PROPERTY(bool pointReady READ pointReady NOTIFY changed)
public:
    struct Flags {
        bool accessibility = true;
        bool desktop = true;
        bool thumbnailOff = true;
        bool pointReady = true;
        bool operator==(const Flags&) const = default;
    };
    // What keeps the point step from being ready, first cause first.
    enum class PointBlock { none, wayland, xinput, microphone };
    struct Measured {
        Flags flags;
        PointBlock block = PointBlock::none;
    };
    // Where the answers come from and where the fixes go; the real desktop unless a test says otherwise.
    // The measuring probes run on the worker thread, the rest on the GUI thread.
    struct Probes {
        std::function<bool()> accessibility;
        std::function<QString()> desktopFolder;
        std::function<bool(const QString&)> canList;
        std::function<bool()> keysChosen;
        std::function<bool()> x11Session;
        std::function<bool()> xinput2;
        std::function<bool()> microphone;
        std::function<void()> enableAccessibility;  // worker thread
        std::function<void(const QString&)> openFolder;
        std::function<void(const QString&)> toast;
        static Probes desktop();
        // Every answer granted and every fix a no-op: the renders show a ready desktop whatever this
        // machine says, and measure nothing of it.
        static Probes granted();
    };

    explicit Setup(QObject* parent = nullptr);
    explicit Setup(Probes probes, QObject* parent = nullptr);
    ~Setup() override;

    bool accessibility() const { return flags_.accessibility; }
    bool desktop() const { return flags_.desktop; }
    bool thumbnailOff() const { return flags_.thumbnailOff; }
    bool pointReady() const { return flags_.pointReady; }
    const Flags& flags() const { return flags_; }
    // All four, checked in the order accessibility, desktop, thumbnailOff, pointReady.
    bool allGood() const;
    // Whether the flags were measured (or published) at least once.
    bool measured() const { return measured_; }

    // Measures again off the GUI thread; `then` runs on the GUI thread once the answer is published.
    // A refresh asked for while one runs is folded into one more run after it.
    void refresh(std::function<void(const Measured&)> then = {});
    // The same measuring, on the calling thread.
    static Measured measure(const Probes& probes);
    // GUI thread: assigns the flags that differ and signals once if any did.
    void publish(const Flags& flags);

    // The fixes. None sets a flag: each changes the desktop or shows the way, then refreshes.
    void askAccessibility();  // switches the desktop's accessibility on
    void askDesktop();        // opens the folder, or its nearest existing parent, in the file manager
    void turnOffThumbnail();  // nothing here holds a screenshot back: only refreshes
    void askPoint();          // probes again, then says what is missing for 2.4 s

    // The message for a blocked point step; none when there is nothing the user can do here.
    static std::optional<QString> blockText(PointBlock block);
    // The folder itself when it exists, else its nearest existing parent.
    static QString nearestExisting(const QString& folder);

signals:
    // One or more flags changed in one refresh.
    void changed();
    // A measurement landed, whether or not it changed anything.
    void refreshed();

private:
    void start();
    void land(const Measured& measured);

    Probes probes_;
    Flags flags_;
    bool measured_ = false;
    bool running_ = false;
    bool again_ = false;
    std::vector<std::function<void(const Measured&)>> waiting_, next_;
};
