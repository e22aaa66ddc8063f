#pragma once
#include <QPointer>
#include <QStringList>
#include <QWidget>

class Account;
class HistoryStore;
class PrimaryButton;
class QLabel;

// The right-hand card of the home page: eight usage figures in two groups, over the whole history,
// the screenshot folder and the personal words. Signed out, a sign-in prompt with its button heads
// the column. Read-only otherwise.
class HomeSide : public QWidget {
    Q_OBJECT
public:
    // `account`: the shared account unless given.
    explicit HomeSide(HistoryStore* history, QWidget* parent = nullptr, Account* account = nullptr);

    // The value text of a row, by its title ("累计成功使用" …); empty for an unknown title.
    QString value(const QString& title) const;
    qint64 personalTerms() const { return personalTerms_; }
    // Distinct strings among the user's words and the learned words: canonically equal texts are one
    // word, letter case counts.
    static qint64 countTerms(const QStringList& vocab, const QStringList& learned);

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;

private:
    QWidget* signInCard();
    void followAccount();
    QWidget* group(const QString& title, const QList<QPair<QString, QString>>& rows);
    void refresh();
    void recountTerms();

    QPointer<HistoryStore> history_;
    Account& account_;
    QWidget* signIn_ = nullptr;
    PrimaryButton* signInButton_ = nullptr;
    QList<QPair<QString, QLabel*>> values_;
    qint64 personalTerms_ = 0;
};
