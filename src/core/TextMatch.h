#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

// How a typed search meets a row's texts: both are folded (case and accents dropped, so
// "café" and "CAFE" meet; digits and every other character stay as typed) and the query
// is split into words at white space. A row matches when every word lies whole inside
// one of its texts.
namespace TextMatch {
// The folded text, as UTF-8: what the search index holds of a row.
void foldInto(QStringView text, QByteArray &out);
QByteArray fold(QStringView text);
// The query's folded words, in the order typed; empty for a blank query.
QList<QByteArray> words(QStringView query);
// True when every row that matches `narrower` also matches `wider`: each of the wider
// query's words lies inside one of the narrower's (typing one more letter narrows).
bool narrows(const QList<QByteArray> &narrower, const QList<QByteArray> &wider);
// The text as styled text with the parts that match the query's words in bold. The
// text is escaped first, so nothing in it is ever read as markup; with no word matching
// it is the escaped text alone.
QString markup(const QString &text, const QString &query);
} // namespace TextMatch
