/*
 * Reduces a list's rows to flat arrays, so that searching, sorting and narrowing need no row
 * again. build() reads each row once, folds its texts into one buffer with an offset per row, and
 * turns sort keys into integer ranks and chip values into positions in their group's list. match()
 * and rowMatches() compare bytes in that buffer, so the words passed in must be folded as the
 * texts were. order() works from the ranks alone, and setChip() is the one method that changes a
 * built index.
 */
#include "SearchIndex.h"

#include "TextMatch.h"
#include "TextRules.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>

namespace {

bool holds(const char *text, size_t length, const QByteArray &word)
{
    return memmem(text, length, word.constData(), size_t(word.size())) != nullptr;
}

} // namespace

std::shared_ptr<SearchIndex>
SearchIndex::build(int rows, const std::function<QJsonObject(int)> &rowAt, const FindSetup &setup)
{
    auto index = std::make_shared<SearchIndex>();
    index->m_rows = rows;
    index->m_start.reserve(size_t(rows) + 1);
    const int sorts = int(setup.sorts.size());
    const int groups = int(setup.chips.size());
    // Scratch keys, dropped once the ranks are made. A sort fills one of the two, by its numeric
    // flag; its slot in the other stays empty.
    std::vector<std::vector<QString>> textKeys(static_cast<size_t>(sorts));
    std::vector<std::vector<double>> numberKeys(static_cast<size_t>(sorts));
    for (int s = 0; s < sorts; ++s) {
        if (setup.sorts.at(s).numeric)
            numberKeys[size_t(s)].resize(size_t(rows));
        else
            textKeys[size_t(s)].resize(size_t(rows));
    }
    index->m_chipValues.resize(size_t(groups));
    // -1 stands for a row without a chip in the group.
    index->m_chipOf.assign(size_t(groups), std::vector<int>(size_t(rows), -1));
    std::vector<QHash<QString, int>> chipIds(static_cast<size_t>(groups));

    for (int r = 0; r < rows; ++r) {
        // Noted before the row's texts go in, so a row without texts starts where the next one
        // does and has length zero.
        index->m_start.push_back(quint32(index->m_text.size()));
        const QJsonObject row = rowAt(r);
        if (setup.texts) {
            for (const QString &text : setup.texts(row)) {
                TextMatch::foldInto(text, index->m_text);
                // The newline keeps a word that holds none from matching across the end of one
                // text and the start of the next.
                index->m_text.append('\n');
            }
        }
        for (int s = 0; s < sorts; ++s) {
            const FindSetup::Sort &sort = setup.sorts.at(s);
            // A sort without a key function gives an empty key, which puts the row among those
            // without a key for numeric and text sorts alike.
            const QString key = sort.key ? sort.key(row) : QString();
            if (sort.numeric) {
                bool ok = false;
                const double n = key.trimmed().toDouble(&ok);
                numberKeys[size_t(s)][size_t(r)] = ok && std::isfinite(n) ? n : std::nan("");
            } else {
                textKeys[size_t(s)][size_t(r)] = QString::fromUtf8(TextMatch::fold(key));
            }
        }
        for (int g = 0; g < groups; ++g) {
            const FindSetup::Chips &chips = setup.chips.at(g);
            // A chip draws its value: cut as a row's text is.
            const QString value = chips.value ? TextRules::cut(chips.value(row)) : QString();
            if (value.isEmpty())
                continue;
            auto it = chipIds[size_t(g)].find(value);
            if (it == chipIds[size_t(g)].end()) {
                // The list's size before the append is the position the value is about to take, so
                // the insert has to come first.
                it = chipIds[size_t(g)].insert(value, int(index->m_chipValues[size_t(g)].size()));
                index->m_chipValues[size_t(g)].append(value);
            }
            index->m_chipOf[size_t(g)][size_t(r)] = *it;
        }
    }
    // One entry past the last row, so that start[row + 1] ends every row, the last included.
    index->m_start.push_back(quint32(index->m_text.size()));
    index->m_text.squeeze();

    // Each sort's ranks: rows of equal keys share one; rows without a key come last.
    index->m_ranks.resize(size_t(sorts));
    index->m_lastRank.resize(size_t(sorts));
    for (int s = 0; s < sorts; ++s) {
        std::vector<int> byKey(static_cast<size_t>(rows));
        std::iota(byKey.begin(), byKey.end(), 0);
        std::vector<quint32> &rank = index->m_ranks[size_t(s)];
        rank.assign(size_t(rows), 0);
        quint32 next = 0;
        // Rows with a key in the key's order, equal keys sharing a rank; rows without one
        // (no number, an empty text) after them all.
        const auto rankBy = [&](const auto &keys, const auto &hasKey) {
            // The rows without a key leave the range before it is sorted: NaN compares false with
            // everything, which would break the ordering std::stable_sort relies on.
            const auto end = std::stable_partition(byKey.begin(), byKey.end(),
                                                   [&](int r) { return hasKey(keys[size_t(r)]); });
            std::stable_sort(byKey.begin(), end,
                             [&](int a, int b) { return keys[size_t(a)] < keys[size_t(b)]; });
            for (auto it = byKey.begin(); it != end; ++it) {
                // Keys 5, 5, 9 and one missing get ranks 0, 0, 1 and 2, and the last rank is 2.
                if (it != byKey.begin() && keys[size_t(*(it - 1))] != keys[size_t(*it)])
                    ++next;
                rank[size_t(*it)] = next;
            }
            // Raised even when every row has a key, so the last rank never equals a keyed row's
            // rank.
            ++next;
            for (auto it = end; it != byKey.end(); ++it)
                rank[size_t(*it)] = next;
        };
        if (setup.sorts.at(s).numeric)
            rankBy(numberKeys[size_t(s)], [](double k) { return !std::isnan(k); });
        else
            rankBy(textKeys[size_t(s)], [](const QString &k) { return !k.isEmpty(); });
        index->m_lastRank[size_t(s)] = next;
    }
    return index;
}

bool SearchIndex::rowMatches(int row, const QList<QByteArray> &words) const
{
    const char *text = m_text.constData() + m_start[size_t(row)];
    const size_t length = m_start[size_t(row) + 1] - m_start[size_t(row)];
    for (const QByteArray &word : words) {
        if (!holds(text, length, word))
            return false;
    }
    return true;
}

std::vector<int> SearchIndex::match(const QList<QByteArray> &words,
                                    const std::vector<int> *among) const
{
    std::vector<int> hits;
    if (among) {
        hits.reserve(among->size());
        // Hits keep the order of the rows given, so an ascending list gives ascending hits.
        for (const int r : *among) {
            if (rowMatches(r, words))
                hits.push_back(r);
        }
        return hits;
    }
    if (words.isEmpty()) {
        hits.resize(size_t(m_rows));
        std::iota(hits.begin(), hits.end(), 0);
        return hits;
    }
    // The longest word finds the fewest rows: it is sought through the whole buffer at
    // once, and the rows it lands in are checked for the others.
    const QByteArray *lead = &words.first();
    for (const QByteArray &w : words) {
        if (w.size() > lead->size())
            lead = &w;
    }
    QList<QByteArray> rest;
    for (const QByteArray &w : words) {
        // Compared by address, not by text, so only the lead itself is left out.
        if (&w != lead)
            rest.append(w);
    }
    const char *begin = m_text.constData();
    const char *end = begin + m_text.size();
    const char *at = begin;
    int row = 0;
    while (at < end) {
        const void *found = memmem(at, size_t(end - at), lead->constData(), size_t(lead->size()));
        if (!found)
            break;
        const quint32 pos = quint32(static_cast<const char *>(found) - begin);
        // The row it lies in: the last whose start is at or before it.
        const auto next = std::upper_bound(m_start.begin() + row, m_start.end(), pos);
        // With starts 0, 4, 4, 9 and a find at 4, the first later start is at index 3, so the row
        // is 2; row 1, which is empty, is passed over.
        row = int(next - m_start.begin()) - 1;
        if (rest.isEmpty() || rowMatches(row, rest))
            hits.push_back(row);
        // The search goes on at the next row's start, so a row is added once however often it
        // holds the word, and the hits come out ascending.
        ++row;
        if (row >= m_rows)
            break;
        at = begin + m_start[size_t(row)];
    }
    return hits;
}

std::vector<int> SearchIndex::order(int sort, bool descending) const
{
    const std::vector<quint32> &rank = m_ranks.at(size_t(sort));
    const quint32 last = m_lastRank.at(size_t(sort));
    // One 64-bit key per row: its rank (turned round when descending, rows without a key
    // still last) above its place as sent, so that equal keys keep the order sent.
    std::vector<quint64> keys(static_cast<size_t>(m_rows));
    for (int r = 0; r < m_rows; ++r) {
        quint32 k = rank[size_t(r)];
        // With keyed ranks 0 to 2 and a last rank of 3, descending turns 0, 1, 2 into 2, 1, 0 and
        // leaves 3 alone.
        if (descending && k != last)
            k = last - 1 - k;
        keys[size_t(r)] = (quint64(k) << 32) | quint32(r);
    }
    // The row number in the low half makes every key distinct, so an unstable sort is enough.
    std::sort(keys.begin(), keys.end());
    std::vector<int> rows(static_cast<size_t>(m_rows));
    for (int i = 0; i < m_rows; ++i)
        rows[size_t(i)] = int(keys[size_t(i)] & 0xffffffffu);
    return rows;
}

bool SearchIndex::setChip(int group, int row, const QString &value)
{
    if (group < 0 || group >= chipGroups() || row < 0 || row >= m_rows)
        return false;
    const qsizetype at = m_chipValues[size_t(group)].indexOf(value);
    // An empty value takes the row out of its chip and succeeds, whether or not the group has
    // values.
    if (value.isEmpty()) {
        m_chipOf[size_t(group)][size_t(row)] = -1;
        return true;
    }
    // The row keeps its earlier chip here. Values were cut before they were listed, so a longer
    // uncut one is not found.
    if (at < 0)
        return false;
    m_chipOf[size_t(group)][size_t(row)] = int(at);
    return true;
}

qint64 SearchIndex::bytes() const
{
    // Capacity is counted, not size, as room held but unused takes memory too.
    qint64 total = m_text.capacity() + qint64(m_start.capacity() * sizeof(quint32));
    for (const auto &rank : m_ranks)
        total += qint64(rank.capacity() * sizeof(quint32));
    for (const auto &chips : m_chipOf)
        total += qint64(chips.capacity() * sizeof(int));
    return total;
}
