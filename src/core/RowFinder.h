#pragma once

#include "RowModel.h"
#include "SearchIndex.h"

#include <QAbstractListModel>
#include <QFutureWatcher>
#include <QList>
#include <QSet>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <vector>

// A RowModel's rows as a list shows them: all of them in the order sent, or those a
// search, a sort and filter chips leave (FindSetup). It holds no row of its own, only
// which of the model's rows stand where, so a face reads every row from the model; with
// nothing typed, sorted or chosen it is the model itself, row for row.
//
// The rows are read once into a SearchIndex when they arrive (off the interface's thread
// for a long list); a search then walks the index, and one more letter typed walks only
// the rows the search before found.
class RowFinder : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by a logic")
    Q_PROPERTY(QString fieldName READ fieldName CONSTANT)
    Q_PROPERTY(bool searchable READ searchable CONSTANT)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(int count READ count NOTIFY shownChanged)
    Q_PROPERTY(int total READ total NOTIFY shownChanged)
    Q_PROPERTY(bool narrowed READ narrowed NOTIFY shownChanged)
    Q_PROPERTY(QString countText READ countText NOTIFY shownChanged)
    Q_PROPERTY(QString noMatchText READ noMatchText NOTIFY shownChanged)
    Q_PROPERTY(bool indexing READ indexing NOTIFY indexingChanged)
    Q_PROPERTY(QStringList sortChoices READ sortChoices CONSTANT)
    Q_PROPERTY(int sortChoice READ sortChoice WRITE setSortChoice NOTIFY sortChoiceChanged)
    Q_PROPERTY(QString sortText READ sortText NOTIFY sortChoiceChanged)
    Q_PROPERTY(QVariantList chips READ chips NOTIFY chipsChanged)

public:
    RowFinder(RowModel *source, const FindSetup &setup, QObject *parent = nullptr);
    ~RowFinder() override;

    RowModel *source() const { return m_source; }
    const FindSetup &setup() const { return m_setup; }
    QString fieldName() const { return m_setup.fieldName; }
    bool searchable() const { return bool(m_setup.texts); }

    QString query() const { return m_query; }
    void setQuery(const QString &query);
    int count() const;
    int total() const { return m_source->count(); }
    // A search or a chip leaves out rows (or may: the index is still being made).
    bool narrowed() const;
    // "12 of 340 shown"; "" while nothing is narrowed.
    QString countText() const;
    // What an empty result says: `No row matches "xyz"`.
    QString noMatchText() const;
    // The index is being made, or a search of a very long list worked out, on a worker.
    bool indexing() const { return m_indexing || m_matching; }

    // "As sent", then each sort ascending and descending.
    QStringList sortChoices() const;
    int sortChoice() const { return m_sortChoice; }
    void setSortChoice(int choice);
    QString sortText() const { return sortChoices().value(m_sortChoice); }

    // Per chip: { group, groupLabel, value, label, count, chosen }; a chip's count is of
    // the rows the search and the other groups' chips leave.
    QVariantList chips() const;
    Q_INVOKABLE void toggleChip(int group, const QString &value);
    // Nothing typed and no chip chosen; the sort stays.
    Q_INVOKABLE void clear();

    // The model's row shown at `shown`; -1 out of range.
    Q_INVOKABLE int sourceRow(int shown) const;
    // Where the model's row is shown; -1 when it is not.
    int shownRow(int source) const;

    // The text with the query's matches in bold, escaped first (TextMatch::markup).
    Q_INVOKABLE static QString markup(const QString &text, const QString &query);
    // The same as a face shows it: the matches underlined too, so that they show in a text
    // that is bold already (a title, a grid's code).
    Q_INVOKABLE static QString marked(const QString &text, const QString &query);

    // What is typed, sorted and chosen, to keep while the screen is covered.
    QVariantMap kept() const;
    void restore(const QVariantMap &kept);

    // Lists up to this long are indexed at once on the interface's thread; longer ones on
    // a worker, showing none of their rows narrowed until it is done.
    static constexpr int kInlineRows = 500;
    // Lists longer than this are searched on a worker too (a first letter through a
    // million rows takes longer than a frame); the rows shown stay until it is done.
    static constexpr int kWorkerMatchRows = 200000;
    void setWorkerMatchRows(int rows) { m_workerMatchRows = rows; }
    // Waits until the index is made, or a search on a worker is done (tests, benchmarks).
    void waitForIndex();
    void waitForMatch();
    // The index's size in bytes; 0 before it is made.
    qint64 indexBytes() const { return m_index ? m_index->bytes() : 0; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void queryChanged();
    void shownChanged();
    void indexingChanged();
    void sortChoiceChanged();
    void chipsChanged();
    // The user typed, sorted or chose: kept() has changed.
    void keptChanged();

private:
    void rebuild();
    void indexReady(std::shared_ptr<SearchIndex> index, int generation);
    // Works out the rows shown (`narrowing`: the query only grew narrower), or with
    // `countsOnly` the chips' counts alone.
    // `hitsReady`: a worker has found the hits of the query.
    void apply(bool narrowing, bool countsOnly = false, bool hitsReady = false);
    void startMatch(const QList<QByteArray> &words, bool amongHits);
    void matchDone(const std::vector<int> &hits, const QList<QByteArray> &words);
    void setMatching(bool on);
    bool identity() const;
    void setIndexing(bool on);

    RowModel *m_source;
    FindSetup m_setup;
    QString m_query;
    int m_sortChoice = 0;
    QList<QSet<QString>> m_chosen; // per chip group, by value

    std::shared_ptr<SearchIndex> m_index;
    int m_generation = 0;
    bool m_indexing = false;
    QFutureWatcher<std::shared_ptr<SearchIndex>> *m_watcher = nullptr;
    // A search on a worker: the latest only counts.
    int m_workerMatchRows = kWorkerMatchRows;
    int m_matchSeq = 0;
    bool m_matching = false;
    QFutureWatcher<std::vector<int>> *m_matchWatcher = nullptr;
    QList<QByteArray> m_matchWords;

    // The index's rows the query matches (ascending) and the words they were found by.
    std::vector<int> m_hits;
    QList<QByteArray> m_hitWords;
    bool m_hitsValid = false;
    // The sort's order of every row, for the sort it was made for.
    std::vector<int> m_order;
    int m_orderChoice = 0;
    // The rows shown, when not every row in the order sent.
    std::vector<int> m_shown;
    bool m_showAll = true;
    QList<QList<int>> m_chipCounts; // per group, per value
};
