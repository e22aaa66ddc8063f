#pragma once
#include "history/HistoryStore.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class LazyColumn;
class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class SearchField;

// The capture history: a title with one statistics line over the whole history and a search field,
// the recovery entry, then one section per day, newest first. A spinner until the store has loaded, a
// guide when there are no records, the no-results view when a search finds nothing.
class RecordsPage : public QWidget {
    Q_OBJECT
public:
    enum class State { loading, empty, list, noResults };

    RecordsPage(HistoryStore* history, std::function<void()> openSettings, QWidget* parent = nullptr);

    // "5 条记录  ·  中位 2.0 秒  ·  28 字": always over every record, whatever the search.
    static QString stats(const QList<PointRecord>& records);

    State state() const { return state_; }
    QString note() const;
    SearchField* search() const { return search_; }
    LazyColumn* column() const { return column_; }
    QScrollArea* scroller() const { return scroller_; }
    QWidget* emptyState() const { return empty_; }
    QWidget* noResults() const { return noResults_; }

protected:
    void changeEvent(QEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* makeHeader();
    QWidget* makeEmpty();
    QWidget* makeNoResults();
    void refresh();
    void showList(const QList<HistoryStore::Day>& days);
    void fillEmpty();
    void followScroll();

    QPointer<HistoryStore> history_;
    std::function<void()> openSettings_;
    QString query_;
    State state_ = State::loading;
    QScrollArea* scroller_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* note_ = nullptr;
    SearchField* search_ = nullptr;
    QStackedWidget* body_ = nullptr;
    QWidget* loading_ = nullptr;
    QWidget* empty_ = nullptr;
    QLabel* emptyText_ = nullptr;
    QPushButton* emptyAction_ = nullptr;
    QWidget* noResults_ = nullptr;
    QLabel* noResultsTitle_ = nullptr;
    LazyColumn* column_ = nullptr;
};
