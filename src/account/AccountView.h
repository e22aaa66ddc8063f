#pragma once
// The account pane: the page for Account::screen in a scroll view, 32 pt padding, 520 pt wide. Reports
// its content height so the window can grow to fit.
#include <QScrollArea>

class Account;

class AccountView : public QScrollArea {
    Q_OBJECT
public:
    explicit AccountView(QWidget* parent = nullptr, Account* account = nullptr);
    int contentHeight() const;

signals:
    void contentHeightChanged(int height);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* page_ = nullptr;
    int lastHeight_ = -1;
};
