#pragma once
#include <QPointer>
#include <QStringList>
#include <QWidget>

class HistoryStore;
class QLabel;

// The right-hand card of the home page: eight usage figures in two groups, over the whole history,
// the screenshot folder and the personal words. Read-only.
class HomeSide : public QWidget {
    Q_OBJECT
public:
    explicit HomeSide(HistoryStore* history, QWidget* parent = nullptr);

    // The value text of a row, by its title ("累计成功使用" …); empty for an unknown title.
    QString value(const QString& title) const;
    qint64 personalTerms() const { return personalTerms_; }
    // Distinct strings among the user's words and the learned words: canonically equal texts are one
    // word, letter case counts.
    static qint64 countTerms(const QStringList& vocab, const QStringList& learned);

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;
    void changeEvent(QEvent*) override;

private:
    QWidget* group(const QString& title, const QList<QPair<QString, QString>>& rows);
    void refresh();
    void recountTerms();

    QPointer<HistoryStore> history_;
    QList<QPair<QString, QLabel*>> values_;
    qint64 personalTerms_ = 0;
};
