#pragma once
#include "history/PointRecord.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class QMenu;
class QPushButton;
struct ModeColor;

// One capture on a day's time line: its time, a dot, the delivered text with the app, figure and
// latency, and the thumbnail. Under the pointer it lights up and shows a copy button, which keeps its
// place (and its place on the accessibility bus) while invisible. Search matches are highlighted.
class RecordRow : public QWidget {
    Q_OBJECT
public:
    RecordRow(const PointRecord& record, bool last, const QString& query, QWidget* parent = nullptr);

    const PointRecord& record() const { return record_; }
    bool hovering() const { return hovering_; }
    // Every row of a day but the first continues the time line from the row above.
    void setJoinedAbove(bool on);

    // Image and text back on the clipboard, with a toast on the active window's screen.
    void copyBoth();
    // The delivered text alone; nothing is kept for a re-paste.
    void copyText();
    // The image selected in the file manager.
    void reveal();
    // The three entries of the context menu (the caller owns the menu).
    QMenu* makeMenu(QWidget* parent);

    // "HH:mm" in the desktop's locale.
    static QString clock(const QDateTime& at);
    // "1.2s": one decimal and a point in every language.
    static QString latency(double seconds);

protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;
    void contextMenuEvent(QContextMenuEvent*) override;
    void changeEvent(QEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* makeContent(const QString& query);
    QWidget* makeMeta(const QString& query);
    void setHovering(bool on);
    void tint(QWidget* widget, const ModeColor& role);
    void retint();

    PointRecord record_;
    bool last_;
    bool joinedAbove_ = false;
    bool hovering_ = false;
    QPushButton* copy_ = nullptr;
    std::vector<std::pair<QPointer<QWidget>, const ModeColor*>> tints_;
};
