// The list reader: the first line names the list field, the rest is a reply body. It must
// agree with Qt's own JSON parser on what is a reply, on the reply's other fields and on
// every row, however the bytes are formed.
#include "FuzzEnvironment.h"
#include "JsonRows.h"

#include <QJsonArray>
#include <QJsonDocument>

REVEZ_FUZZ_INITIALIZE

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = FuzzEnvironment::bytes(data, size);
    const auto [line, body] = FuzzEnvironment::firstLineAndRest(input);
    const QString field = QString::fromUtf8(line);

    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    const bool qtObject = error.error == QJsonParseError::NoError && doc.isObject();

    QJsonObject head {{QStringLiteral("untouched"), true}};
    JsonRows rows(QJsonArray {1});
    const bool split = JsonRows::splitReply(body, field, &head, &rows);
    // A list reply is checked by simdjson and its head and rows read by Qt's parser, or
    // read by Qt's parser whole: either way the list screens and the others judge one
    // reply alike (the found-* inputs hold the bodies on which an earlier reader of its
    // own disagreed).
    if (!split)
        FUZZ_CHECK(head.value(QStringLiteral("untouched")).toBool() && rows.size() == 1,
                   "a refused body touches neither output");
    FUZZ_CHECK(split == qtObject,
               (split ? "taken, Qt refuses: " : "refused, Qt takes: ") + body.left(300));
    if (!split)
        return 0;

    const QJsonObject whole = doc.object();
    const QJsonValue list = whole.value(field);
    QJsonObject expectedHead = whole;
    QJsonArray expectedRows;
    if (list.isArray()) {
        expectedRows = list.toArray();
        expectedHead.insert(field, QJsonArray());
    }
    FUZZ_CHECK(head == expectedHead, "the reply's other fields: " + body.left(300));
    FUZZ_CHECK(rows.size() == expectedRows.size(), "row count: " + body.left(300));
    for (qsizetype i = 0; i < rows.size(); ++i)
        FUZZ_CHECK(rows.at(i) == expectedRows.at(i).toObject(), "row " + QByteArray::number(i));
    FUZZ_CHECK(rows.at(-1).isEmpty() && rows.at(rows.size()).isEmpty(), "rows out of range");
    FUZZ_CHECK(rows.toArray() == expectedRows, "rows as an array");

    // Read in place, where the body has room for the reader's read-ahead after it.
    QByteArray roomy;
    roomy.reserve(body.size() + JsonRows::kReadAhead);
    roomy.append(body);
    QJsonObject roomyHead;
    JsonRows roomyRows;
    FUZZ_CHECK(JsonRows::splitReply(roomy, field, &roomyHead, &roomyRows) && roomyHead == head &&
                   roomyRows.toArray() == expectedRows,
               "read in place: " + body.left(300));

    // A second page appended after rows that came parsed keeps both in order.
    JsonRows pages(QJsonArray {QJsonObject {{QStringLiteral("page"), 1}}});
    pages.append(rows);
    FUZZ_CHECK(pages.size() == rows.size() + 1, "appended size");
    FUZZ_CHECK(pages.at(0).value(QStringLiteral("page")).toInt() == 1, "first page kept");
    if (!rows.isEmpty())
        FUZZ_CHECK(pages.at(rows.size()) == rows.at(rows.size() - 1), "last row after append");
    return 0;
}
