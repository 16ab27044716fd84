#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

// What a list is found, sorted and narrowed by, declared as data in a list's setup:
//
//     s.find.texts = [](const QJsonObject &r) { return QStringList {title(r), r["hd_transno"]...};
//     }; s.find.sorts = {{"Title", [](const QJsonObject &r) { return title(r); }}}; s.find.chips =
//     {{"State", [](const QJsonObject &r) { return state(r); }}};
//
// and the index made from a list's rows: every row's folded texts in one buffer, each
// sort's rank of every row, each chip group's value of every row. The index is made once
// per rows (off the interface's thread for a long list) and holds no row: the rows stay
// in their RowModel, and a search walks only the index.
struct FindSetup
{
    struct Sort
    {
        QString label; // "Title", "Date", "Amount"
        std::function<QString(const QJsonObject &row)> key;
        bool numeric = false; // keys compare as numbers; one that is none sorts last
    };
    struct Chips
    {
        QString label; // "State", "Level"
        // A row's value in the group: the chip it falls under ("" for none).
        std::function<QString(const QJsonObject &row)> value;
        // The chip's text for a value; the value itself when not given.
        std::function<QString(const QString &value)> caption = {};
        // Rows with more values than this are no small set: the group shows no chips.
        int most = 12;
    };

    // The texts a row shows and the identifiers that stand for it; none: no search.
    std::function<QStringList(const QJsonObject &row)> texts;
    QList<Sort> sorts;
    QList<Chips> chips;
    // The search field's name: "Search", or "Filter" where it narrows rows a server's
    // search sent.
    QString fieldName = QStringLiteral("Search");

    bool any() const { return bool(texts) || !sorts.isEmpty() || !chips.isEmpty(); }
};

class SearchIndex
{
public:
    // Reads every row once. `rowAt` is called for 0 to rows-1 from the thread that builds.
    static std::shared_ptr<SearchIndex>
    build(int rows, const std::function<QJsonObject(int)> &rowAt, const FindSetup &setup);

    int rows() const { return m_rows; }
    // What the index holds, in bytes (its texts, offsets, ranks and chips).
    qint64 bytes() const;

    // The rows whose texts hold every word, ascending. With `among`, only those rows
    // (ascending) are looked at: the hits of a query these words narrow.
    std::vector<int> match(const QList<QByteArray> &words,
                           const std::vector<int> *among = nullptr) const;
    bool rowMatches(int row, const QList<QByteArray> &words) const;

    // Every row in the sort's order, ascending or descending; rows of equal keys keep
    // the order they came in.
    std::vector<int> order(int sort, bool descending) const;

    // The chip groups' values: per group the values found, in the order first met, and
    // each row's value as a position in that list.
    const QStringList &chipValues(int group) const { return m_chipValues.at(size_t(group)); }
    int chipOf(int group, int row) const { return m_chipOf.at(size_t(group)).at(size_t(row)); }
    int chipGroups() const { return int(m_chipOf.size()); }
    // A row's value changed on the device (a message marked read): its chip again.
    // Returns false when the value is one the group has not met.
    bool setChip(int group, int row, const QString &value);

private:
    int m_rows = 0;
    QByteArray m_text; // each row's folded texts, each ended by '\n'
    std::vector<quint32> m_start; // row i's texts are m_text[m_start[i], m_start[i + 1])
    std::vector<std::vector<quint32>> m_ranks; // per sort, per row: its place among the keys
    std::vector<quint32> m_lastRank; // per sort, the rank of rows without a key
    std::vector<QStringList> m_chipValues;
    std::vector<std::vector<int>> m_chipOf;
};
