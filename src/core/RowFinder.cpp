/*
 * Puts searching, chip filters and sorting on top of a RowModel without changing it. Resets and
 * inserts in the source lead to rebuild(), which makes a SearchIndex on the spot or, for a long
 * list, on a worker. A change of query, chips or sort leads to apply(), which works out from the
 * index which source rows to show. While nothing is asked for, rows pass straight through and
 * m_shown stays empty. Long searches run on a worker too, and a numbered result is used only while
 * its number is current.
 */
#include "RowFinder.h"

#include "TextMatch.h"
#include "TextRules.h"

#include <QtConcurrent/QtConcurrentRun>

RowFinder::RowFinder(RowModel *source, const FindSetup &setup, QObject *parent)
    : QAbstractListModel(parent)
    , m_source(source)
    , m_setup(setup)
{
    m_chosen.resize(m_setup.chips.size());
    m_chipCounts.resize(m_setup.chips.size());

    // With nothing narrowed the model's changes pass as they are; otherwise the rows are
    // worked out again once the index is.
    connect(m_source, &QAbstractItemModel::modelAboutToBeReset, this,
            [this] { beginResetModel(); });
    connect(m_source, &QAbstractItemModel::modelReset, this, [this] {
        // The rows shown stood for rows that are gone.
        m_shown.clear();
        // Hits, order and index hold row numbers of the old rows, so they go before views are told
        // of the new ones.
        m_hits.clear();
        m_hitsValid = false;
        m_order.clear();
        m_index.reset();
        endResetModel();
        // Only after endResetModel(), as rebuild() may reach apply(), which opens a reset of its
        // own.
        rebuild();
        emit shownChanged();
    });
    connect(m_source, &QAbstractItemModel::rowsAboutToBeInserted, this,
            [this](const QModelIndex &, int first, int last) {
                // Only a straight view forwards the insert, since its row numbers are the source's
                // own. Any other view gets its rows through the reset in apply().
                if (identity())
                    beginInsertRows(QModelIndex(), first, last);
            });
    connect(m_source, &QAbstractItemModel::rowsInserted, this, [this] {
        if (identity())
            endInsertRows();
        rebuild();
        emit shownChanged();
    });
    connect(m_source, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &topLeft, const QModelIndex &bottomRight,
                   const QList<int> &roles) {
                for (int r = topLeft.row(); r <= bottomRight.row(); ++r) {
                    // A row changed on the device: its chips again. The counts follow;
                    // the rows shown stay (a message opened under "Unread" stays in
                    // view) until the user changes the search.
                    if (m_index && !m_setup.chips.isEmpty()) {
                        const QJsonObject row = m_source->rowAt(r);
                        for (int g = 0; g < m_setup.chips.size(); ++g) {
                            const auto &chips = m_setup.chips.at(g);
                            if (!m_index->setChip(g, r,
                                                  chips.value ? TextRules::cut(chips.value(row))
                                                              : QString()))
                                rebuild();
                        }
                    }
                    // The source row's place in this view, or -1 for a hidden row, which has
                    // nothing to announce.
                    const int at = shownRow(r);
                    if (at >= 0)
                        emit dataChanged(index(at), index(at), roles);
                }
                if (m_index && !m_setup.chips.isEmpty())
                    apply(false, true);
            });
    rebuild();
}

RowFinder::~RowFinder()
{
    // A worker still making an index keeps its own copy of the rows, one searching keeps
    // the index; their results are let go.
    if (m_watcher)
        m_watcher->disconnect(this);
    if (m_matchWatcher)
        m_matchWatcher->disconnect(this);
}

bool RowFinder::identity() const
{
    return m_showAll;
}

int RowFinder::count() const
{
    return m_showAll ? m_source->count() : int(m_shown.size());
}

// The sort does not count, and neither does a query that yields no words.
bool RowFinder::narrowed() const
{
    if (!TextMatch::words(m_query).isEmpty())
        return true;
    for (const QSet<QString> &chosen : m_chosen) {
        if (!chosen.isEmpty())
            return true;
    }
    return false;
}

QString RowFinder::countText() const
{
    if (!narrowed())
        return QString();
    if ((m_indexing && !m_index) || m_matching)
        return QStringLiteral("Searching…");
    return QStringLiteral("%1 of %2 shown").arg(count()).arg(total());
}

QString RowFinder::noMatchText() const
{
    if (!TextMatch::words(m_query).isEmpty())
        return QStringLiteral("No row matches \"%1\"").arg(m_query.trimmed());
    return QStringLiteral("No row matches the chosen filters");
}

void RowFinder::setQuery(const QString &query)
{
    if (m_query == query)
        return;
    const QList<QByteArray> before = TextMatch::words(m_query);
    m_query = query;
    emit queryChanged();
    const QList<QByteArray> now = TextMatch::words(m_query);
    // Text that leaves the words as they were emits the signals but does not work the rows out
    // again. The narrowing hint needs words before, as without them there are no earlier hits to
    // search among.
    if (now != before)
        apply(!before.isEmpty() && TextMatch::narrows(now, before));
    emit keptChanged();
}

// Choice 0 is the source's order; the sort at s has 2s + 1 for ascending and 2s + 2 for
// descending. With two sorts the choices run from 0 to 4, and 4 is the second one descending.
// apply() takes the number apart again, so the order here must agree with the sum there.
QStringList RowFinder::sortChoices() const
{
    QStringList choices {QStringLiteral("As sent")};
    for (const FindSetup::Sort &sort : m_setup.sorts) {
        choices.append(sort.label + QStringLiteral(" ascending"));
        choices.append(sort.label + QStringLiteral(" descending"));
    }
    return choices;
}

void RowFinder::setSortChoice(int choice)
{
    if (choice < 0 || choice > 2 * m_setup.sorts.size() || choice == m_sortChoice)
        return;
    m_sortChoice = choice;
    emit sortChoiceChanged();
    apply(false);
    emit keptChanged();
}

QVariantList RowFinder::chips() const
{
    QVariantList out;
    for (int g = 0; g < m_setup.chips.size(); ++g) {
        const FindSetup::Chips &group = m_setup.chips.at(g);
        const QStringList found = m_index ? m_index->chipValues(g) : QStringList();
        const QList<int> &counts = m_chipCounts.at(g);
        // Too many values to choose among: none offered. A chosen value stays, so that it
        // can be let go, also when the rows no longer hold it.
        QStringList values = found.size() > group.most ? QStringList() : found;
        for (const QString &v : m_chosen.at(g)) {
            if (!values.contains(v))
                values.append(v);
        }
        for (const QString &value : std::as_const(values)) {
            // This is -1 for a chosen value the rows do not hold, which then shows a count of 0.
            // The counts may also be shorter than the values until apply() has run on a new index.
            const qsizetype i = found.indexOf(value);
            out.append(QVariantMap {
                {QStringLiteral("group"), g},
                {QStringLiteral("groupLabel"), group.label},
                {QStringLiteral("value"), value},
                {QStringLiteral("label"), group.caption ? group.caption(value) : value},
                {QStringLiteral("count"), i >= 0 && i < counts.size() ? counts.at(i) : 0},
                {QStringLiteral("chosen"), m_chosen.at(g).contains(value)}});
        }
    }
    return out;
}

void RowFinder::toggleChip(int group, const QString &value)
{
    if (group < 0 || group >= m_chosen.size())
        return;
    QSet<QString> &chosen = m_chosen[group];
    if (!chosen.remove(value))
        chosen.insert(value);
    apply(false);
    emit keptChanged();
}

// Lets go of the query and the chips but keeps the sort. Nothing is emitted if both were empty
// already.
void RowFinder::clear()
{
    bool chipsChosen = false;
    for (QSet<QString> &chosen : m_chosen) {
        chipsChosen = chipsChosen || !chosen.isEmpty();
        chosen.clear();
    }
    if (!m_query.isEmpty()) {
        m_query.clear();
        emit queryChanged();
    } else if (!chipsChosen) {
        return;
    }
    apply(false);
    emit keptChanged();
}

int RowFinder::sourceRow(int shown) const
{
    if (shown < 0 || shown >= count())
        return -1;
    return m_showAll ? shown : m_shown[size_t(shown)];
}

// Searched from the start, because under a sort m_shown need not be in ascending order.
int RowFinder::shownRow(int source) const
{
    if (m_showAll)
        return source >= 0 && source < m_source->count() ? source : -1;
    const auto it = std::find(m_shown.begin(), m_shown.end(), source);
    return it == m_shown.end() ? -1 : int(it - m_shown.begin());
}

QString RowFinder::markup(const QString &text, const QString &query)
{
    return TextMatch::markup(text, query);
}

QString RowFinder::marked(const QString &text, const QString &query)
{
    // The markup holds no tag but the marks: the text in it is escaped.
    return markup(text, query)
        .replace(QLatin1String("<b>"), QLatin1String("<b><u>"))
        .replace(QLatin1String("</b>"), QLatin1String("</u></b>"));
}

// Each chip goes as a pair of group number and value: "Open" chosen in group 0 gives [[0,
// "Open"]]. restore() reads the same form.
QVariantMap RowFinder::kept() const
{
    QVariantList chosen;
    for (int g = 0; g < m_chosen.size(); ++g) {
        for (const QString &v : m_chosen.at(g))
            chosen.append(QVariant(QVariantList {g, v}));
    }
    return {{QStringLiteral("query"), m_query},
            {QStringLiteral("sort"), m_sortChoice},
            {QStringLiteral("chips"), chosen}};
}

// A sort out of range becomes 0 and a pair with an unknown group is left out. A chip value is not
// compared with the rows, which may not be indexed yet; chips() goes on listing it so that it can
// be let go. An empty map changes nothing, and keptChanged() is not emitted.
void RowFinder::restore(const QVariantMap &kept)
{
    if (kept.isEmpty())
        return;
    m_query = kept.value(QStringLiteral("query")).toString();
    const int sort = kept.value(QStringLiteral("sort")).toInt();
    m_sortChoice = sort >= 0 && sort <= 2 * m_setup.sorts.size() ? sort : 0;
    for (QSet<QString> &chosen : m_chosen)
        chosen.clear();
    for (const QVariant &pair : kept.value(QStringLiteral("chips")).toList()) {
        const QVariantList p = pair.toList();
        const int g = p.value(0).toInt();
        if (p.size() == 2 && g >= 0 && g < m_chosen.size())
            m_chosen[g].insert(p.value(1).toString());
    }
    emit queryChanged();
    emit sortChoiceChanged();
    apply(false);
}

// Raises the generation first, so that indexReady() turns away a result still on its way for the
// older rows. Where the setup asks for nothing, no index is made.
void RowFinder::rebuild()
{
    ++m_generation;
    if (!m_setup.any())
        return;
    const int rows = m_source->count();
    const std::function<QJsonObject(int)> reader = m_source->reader();
    if (rows <= kInlineRows) {
        indexReady(SearchIndex::build(rows, reader, m_setup), m_generation);
        return;
    }
    if (m_watcher)
        m_watcher->disconnect(this);
    m_watcher = new QFutureWatcher<std::shared_ptr<SearchIndex>>(this);
    const int generation = m_generation;
    QFutureWatcher<std::shared_ptr<SearchIndex>> *watcher = m_watcher;
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, generation] {
        watcher->deleteLater();
        if (m_watcher == watcher)
            m_watcher = nullptr;
        indexReady(watcher->result(), generation);
    });
    setIndexing(true);
    // The worker gets a copy of the setup, so it does not reach into this object, which may be
    // gone first.
    const FindSetup setup = m_setup;
    watcher->setFuture(QtConcurrent::run(
        [rows, reader, setup] { return SearchIndex::build(rows, reader, setup); }));
    // Until then a narrowed list shows what the index will say, not rows it has not read.
    if (!m_showAll || narrowed() || m_sortChoice != 0)
        apply(false);
}

// Disconnecting before indexReady() keeps the finished signal from delivering the same result
// again. indexReady() may in turn start a search on a worker, which waitForMatch() waits for.
void RowFinder::waitForIndex()
{
    if (m_watcher) {
        m_watcher->waitForFinished();
        QFutureWatcher<std::shared_ptr<SearchIndex>> *watcher = m_watcher;
        m_watcher = nullptr;
        watcher->disconnect(this);
        watcher->deleteLater();
        indexReady(watcher->result(), m_generation);
    }
}

// Hits and order number the rows of the index they came from, so they go when it is replaced, and
// apply() searches afresh.
void RowFinder::indexReady(std::shared_ptr<SearchIndex> index, int generation)
{
    if (generation != m_generation || !index)
        return;
    m_index = std::move(index);
    m_hitsValid = false;
    m_order.clear();
    setIndexing(false);
    apply(false);
    emit chipsChanged();
}

void RowFinder::setIndexing(bool on)
{
    if (m_indexing == on)
        return;
    m_indexing = on;
    emit indexingChanged();
}

// Shares indexingChanged() with setIndexing(), as countText() may show "Searching…" for either.
void RowFinder::setMatching(bool on)
{
    if (m_matching == on)
        return;
    m_matching = on;
    emit indexingChanged();
}

// Returns at once; matchDone() finishes the work. The worker holds its own reference to the index
// and its own copy of the earlier hits, so both members may be replaced here meanwhile.
void RowFinder::startMatch(const QList<QByteArray> &words, bool amongHits)
{
    const int seq = m_matchSeq;
    std::shared_ptr<SearchIndex> index = m_index;
    std::vector<int> among = amongHits ? m_hits : std::vector<int>();
    if (m_matchWatcher)
        m_matchWatcher->disconnect(this);
    auto *watcher = new QFutureWatcher<std::vector<int>>(this);
    m_matchWatcher = watcher;
    m_matchWords = words;
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, seq, index, words] {
        watcher->deleteLater();
        if (m_matchWatcher == watcher)
            m_matchWatcher = nullptr;
        // Each later apply() that works the rows out anew raises m_matchSeq, so a result for an
        // older query or choice fails this test and is let go.
        if (seq == m_matchSeq && index == m_index)
            matchDone(watcher->result(), words);
    });
    setMatching(true);
    watcher->setFuture(QtConcurrent::run([index, words, among = std::move(among), amongHits]() {
        return amongHits ? index->match(words, &among) : index->match(words);
    }));
    emit shownChanged();
}

void RowFinder::matchDone(const std::vector<int> &hits, const QList<QByteArray> &words)
{
    m_hits = hits;
    m_hitWords = words;
    m_hitsValid = true;
    setMatching(false);
    // The last argument tells apply() to take m_hits as they are; without it a long list would be
    // sent to a worker again, without end.
    apply(false, false, true);
}

void RowFinder::waitForMatch()
{
    if (!m_matchWatcher)
        return;
    QFutureWatcher<std::vector<int>> *watcher = m_matchWatcher;
    m_matchWatcher = nullptr;
    watcher->disconnect(this);
    watcher->waitForFinished();
    const std::vector<int> hits = watcher->result();
    watcher->deleteLater();
    matchDone(hits, m_matchWords);
}

// The place where the rows shown are worked out. narrowing is a hint that the earlier hits may
// hold the answer; countsOnly brings the chip counts up to date and leaves the rows alone;
// hitsReady means that m_hits already belong to the query.
void RowFinder::apply(bool narrowing, bool countsOnly, bool hitsReady)
{
    const QList<QByteArray> words = TextMatch::words(m_query);
    // Whatever a worker is still searching for is no longer asked.
    if (!hitsReady && !countsOnly) {
        ++m_matchSeq;
        setMatching(false);
    }
    bool anyChip = false;
    for (const QSet<QString> &chosen : m_chosen)
        anyChip = anyChip || !chosen.isEmpty();

    // An order is kept for the sort chosen only.
    if (m_sortChoice != m_orderChoice)
        m_order.clear();

    // Nothing narrowed or sorted: the model itself.
    if (words.isEmpty() && !anyChip && m_sortChoice == 0) {
        m_hitsValid = false;
        if (!m_showAll && !countsOnly) {
            beginResetModel();
            m_showAll = true;
            m_shown.clear();
            endResetModel();
        }
        if (m_index) {
            // No filter is on, so each row with a value counts: values A and B over rows A, B, A
            // give 2 and 1. A row with a negative number counts for no chip.
            for (int g = 0; g < m_setup.chips.size(); ++g) {
                QList<int> counts(m_index->chipValues(g).size(), 0);
                for (int r = 0; r < m_index->rows(); ++r) {
                    const int v = m_index->chipOf(g, r);
                    if (v >= 0)
                        ++counts[v];
                }
                m_chipCounts[g] = counts;
            }
        }
        emit shownChanged();
        emit chipsChanged();
        return;
    }

    if (!m_index) {
        if (countsOnly)
            return;
        // Not read yet: none shown until the index says which.
        beginResetModel();
        m_showAll = false;
        m_shown.clear();
        endResetModel();
        emit shownChanged();
        return;
    }
    const int rows = m_index->rows();

    // The rows the words match: among those found before when the query only narrowed;
    // in a very long list on a worker, the rows shown staying until it is done.
    const bool amongHits = narrowing && m_hitsValid && TextMatch::narrows(words, m_hitWords);
    // The hint alone would not do: the hits may be those of a query before the last, if the search
    // for the last was given up. That is why amongHits also compares the words with m_hitWords,
    // the ones the hits were found for.
    if (words.isEmpty()) {
        m_hits.clear();
        m_hitsValid = false;
    } else if (hitsReady) {
        // Found on a worker (matchDone).
    } else if (!countsOnly && rows > m_workerMatchRows &&
               (!amongHits || m_hits.size() > size_t(m_workerMatchRows))) {
        // Only a search with many rows to go through gets here. With a limit of 1,000 and 50,000
        // rows in the list, 200 earlier hits are searched on this thread, while 5,000 go to a
        // worker.
        startMatch(words, amongHits);
        return;
    } else if (amongHits) {
        m_hits = m_index->match(words, &m_hits);
        m_hitWords = words;
    } else {
        m_hits = m_index->match(words);
        m_hitWords = words;
        m_hitsValid = true;
    }
    // One byte for each row, so that shows() can look a row up without searching m_hits. It stays
    // empty when there are no words, which shows() takes as no limit.
    std::vector<char> hit;
    if (!words.isEmpty()) {
        hit.assign(size_t(rows), 0);
        for (const int r : m_hits)
            hit[size_t(r)] = 1;
    }

    // Per group the values chosen, as the index numbers them (-2: none of its rows).
    const int groups = int(m_setup.chips.size());
    // A group without a choice keeps an empty list, which passes() takes as letting each row
    // through.
    std::vector<std::vector<char>> allowed(static_cast<size_t>(groups));
    for (int g = 0; g < groups; ++g) {
        if (m_chosen.at(g).isEmpty())
            continue;
        const QStringList &values = m_index->chipValues(g);
        allowed[size_t(g)].assign(size_t(values.size()), 0);
        for (int v = 0; v < values.size(); ++v)
            allowed[size_t(g)][size_t(v)] = m_chosen.at(g).contains(values.at(v));
    }
    const auto passes = [&](int g, int r) {
        if (allowed[size_t(g)].empty())
            return true;
        const int v = m_index->chipOf(g, r);
        return v >= 0 && allowed[size_t(g)][size_t(v)];
    };

    // The counts: per chip, the rows the words and the other groups leave.
    for (int g = 0; g < groups; ++g)
        m_chipCounts[g] = QList<int>(m_index->chipValues(g).size(), 0);
    // A chip's own group is left out of the test, so that its count tells how many rows it stands
    // for whatever is chosen beside it. With "Open" chosen, "Closed" in the same group still
    // counts its rows, while chips of other groups count the open ones only.
    const auto countRow = [&](int r) {
        for (int g = 0; g < groups; ++g) {
            const int v = m_index->chipOf(g, r);
            if (v < 0)
                continue;
            bool others = true;
            for (int o = 0; o < groups && others; ++o)
                others = o == g || passes(o, r);
            if (others)
                ++m_chipCounts[g][v];
        }
    };
    if (groups > 0) {
        if (words.isEmpty()) {
            for (int r = 0; r < rows; ++r)
                countRow(r);
        } else {
            for (const int r : m_hits)
                countRow(r);
        }
    }
    if (countsOnly) {
        emit chipsChanged();
        return;
    }
    beginResetModel();
    m_showAll = false;
    m_shown.clear();
    // Within a group one chosen value is enough; between groups all must agree. With A and B
    // chosen in one group and X in another, a row needs A or B, and X as well.
    const auto shows = [&](int r) {
        if (!hit.empty() && !hit[size_t(r)])
            return false;
        for (int g = 0; g < groups; ++g) {
            if (!passes(g, r))
                return false;
        }
        return true;
    };

    if (m_sortChoice == 0) {
        if (!words.isEmpty()) {
            m_shown.reserve(m_hits.size());
            for (const int r : m_hits) {
                if (!anyChip || shows(r))
                    m_shown.push_back(r);
            }
        } else {
            for (int r = 0; r < rows; ++r) {
                if (shows(r))
                    m_shown.push_back(r);
            }
        }
    } else {
        if (m_order.empty() || m_orderChoice != m_sortChoice) {
            // The order is made without regard to words or chips and filtered below, so a new
            // query or chip needs no new sort. Choice 4 gives (4 - 1) / 2 = 1 and (4 - 1) % 2 = 1:
            // the second sort, descending.
            m_order = m_index->order((m_sortChoice - 1) / 2, (m_sortChoice - 1) % 2 == 1);
            m_orderChoice = m_sortChoice;
        }
        m_shown.reserve(words.isEmpty() ? size_t(rows) : m_hits.size());
        for (const int r : m_order) {
            if (shows(r))
                m_shown.push_back(r);
        }
    }
    endResetModel();
    emit shownChanged();
    emit chipsChanged();
}

int RowFinder::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant RowFinder::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    // Views count in shown rows and the source in its own, so the number is translated first; one
    // past the end gives -1 and an empty value.
    const int row = sourceRow(index.row());
    if (row < 0)
        return QVariant();
    return m_source->data(m_source->index(row), role);
}

QHash<int, QByteArray> RowFinder::roleNames() const
{
    return m_source->roleNames();
}
