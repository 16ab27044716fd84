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
    // Where Qt's parser and the list reader disagree on what is JSON at all, the list
    // screens and the others judge one reply differently. Known cases, reported and kept in
    // the corpus as found-*: numbers past the range of a double (1e400: Qt refuses the reply,
    // the list reader takes it and the row reads empty) and numbers Qt takes that JSON does
    // not have (".5"). REVEZ_FUZZ_STRICT_JSON=1 makes every disagreement a failure, for the
    // day the replies have one reader; until then only the content is held to agreement.
    static const bool strict = qEnvironmentVariableIsSet("REVEZ_FUZZ_STRICT_JSON");
    if (!split)
        FUZZ_CHECK(head.value(QStringLiteral("untouched")).toBool() && rows.size() == 1,
                   "a refused body touches neither output");
    if (split != qtObject) {
        FUZZ_CHECK(!strict, (split ? "taken, Qt refuses: " : "refused, Qt takes: ") + body.left(300));
        return 0;
    }
    if (!split) {
        if (strict)
            FUZZ_CHECK(!JsonRows::isValidJson(body) || !body.trimmed().startsWith('{'),
                       "a well-formed object is a reply: " + body.left(300));
        return 0;
    }
    FUZZ_CHECK(JsonRows::isValidJson(body), "a reply is well-formed JSON");

    const QJsonObject whole = doc.object();
    const QJsonValue list = whole.value(field);
    // Known and reported (found-repeated-field-last-not-a-list): when the list field comes
    // twice, a list and then something else, the list reader hands over the first one's
    // rows, where the reply itself keeps the last member.
    if (!list.isArray() && !rows.isEmpty()) {
        FUZZ_CHECK(!strict, "rows of a member the reply dropped: " + body.left(300));
        return 0;
    }
    QJsonObject expectedHead = whole;
    QJsonArray expectedRows;
    // A list field whose name came with escapes ("wf\u005flist") is not cut out: the rows
    // then stay in the reply, where the list screens look for them as well.
    const bool keptInHead = rows.isEmpty() && head.value(field) == list;
    if (list.isArray() && !keptInHead) {
        expectedRows = list.toArray();
        expectedHead.insert(field, QJsonArray());
    }
    FUZZ_CHECK(head == expectedHead, "the reply's other fields: " + body.left(300));
    FUZZ_CHECK(rows.size() == expectedRows.size(), "row count: " + body.left(300));
    for (qsizetype i = 0; i < rows.size(); ++i)
        FUZZ_CHECK(rows.at(i) == expectedRows.at(i).toObject(), "row " + QByteArray::number(i));
    FUZZ_CHECK(rows.at(-1).isEmpty() && rows.at(rows.size()).isEmpty(), "rows out of range");
    FUZZ_CHECK(rows.toArray().size() == rows.size(), "rows as an array");

    // A second page appended after rows that came parsed keeps both in order.
    JsonRows pages(QJsonArray {QJsonObject {{QStringLiteral("page"), 1}}});
    pages.append(rows);
    FUZZ_CHECK(pages.size() == rows.size() + 1, "appended size");
    FUZZ_CHECK(pages.at(0).value(QStringLiteral("page")).toInt() == 1, "first page kept");
    if (!rows.isEmpty())
        FUZZ_CHECK(pages.at(rows.size()) == rows.at(rows.size() - 1), "last row after append");
    return 0;
}
