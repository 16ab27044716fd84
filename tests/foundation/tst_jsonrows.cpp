/*
 * Checks the JSON pass that validates a reply and cuts one top-level array out of it as rows. Qt's
 * own parser is the yardstick for what counts as valid JSON and for some of the split content.
 * splitReply hands back the rest of the object as head and the array's elements as JsonRows, which
 * can then be read by index, turned into a QJsonArray or joined to other rows. Everything runs on
 * byte arrays in memory, so the tests share no state.
 */
#include "JsonRows.h"

#include <QJsonDocument>
#include <QTest>

class TestJsonRows : public QObject
{
    Q_OBJECT

private slots:
    // The quick pass must say "JSON" exactly where the full parser does, or a reply that
    // is not JSON would slip through as rows.
    void validity_data()
    {
        // There is no column for the expected verdict: validity() asks Qt for it at run time, so a
        // new case needs only its text.
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("object") << QByteArray(R"({"a":[1,2,{"b":null}],"c":"x"})");
        QTest::newRow("nested arrays") << QByteArray(R"({"a":[[[]],[{}]]})");
        QTest::newRow("numbers") << QByteArray(R"({"a":[0,-1,1.5,2e10,-3.25E-2,10]})");
        QTest::newRow("escapes") << QByteArray("{\"a\":\"\\\"\\\\\\/\\b\\f\\n\\r\\t\\u00e9\"}");
        // One three-byte and one four-byte sequence; "broken utf-8" below cuts the same three-byte
        // one after its second byte.
        QTest::newRow("utf-8") << QByteArray("{\"a\":\"\xe0\xb8\x81\xf0\x9f\x98\x80\"}");
        QTest::newRow("white space") << QByteArray(" \n{ \"a\" : [ 1 , 2 ] }\r\n");
        QTest::newRow("literals") << QByteArray(R"({"a":[true,false,null]})");
        QTest::newRow("trailing comma") << QByteArray(R"({"a":[1,2,]})");
        QTest::newRow("leading zero") << QByteArray(R"({"a":01})");
        QTest::newRow("bare word") << QByteArray(R"({"a":nul})");
        QTest::newRow("cut short") << QByteArray(R"({"a":[1,2)");
        QTest::newRow("two values") << QByteArray(R"({"a":1}{"b":2})");
        QTest::newRow("unknown escape (Qt lets it pass)") << QByteArray("{\"a\":\"\\x\"}");
        QTest::newRow("short unicode escape") << QByteArray("{\"a\":\"\\u12\"}");
        QTest::newRow("control character (Qt lets it pass)") << QByteArray("{\"a\":\"x\ty\"}");
        QTest::newRow("broken utf-8") << QByteArray("{\"a\":\"\xe0\xb8\"}");
        // These two bytes would spell a slash, which UTF-8 allows only in its one-byte form.
        QTest::newRow("overlong utf-8") << QByteArray("{\"a\":\"\xc0\xaf\"}");
        QTest::newRow("unquoted key") << QByteArray(R"({a:1})");
        QTest::newRow("point ends a number (Qt lets it pass)") << QByteArray(R"({"a":1.})");
        QTest::newRow("empty") << QByteArray("");
        QTest::newRow("exponent without digits") << QByteArray(R"({"a":1e})");
        // Qt's parser stops at 1024 levels, so 600 lies below its limit and 1100 above it.
        QTest::newRow("deep nesting") << QByteArray(600, '[') + QByteArray(600, ']');
        QTest::newRow("too deep") << QByteArray(1100, '[') + QByteArray(1100, ']');
    }
    void validity()
    {
        QFETCH(QByteArray, text);
        QJsonParseError error;
        QJsonDocument::fromJson(text, &error);
        // Fails in both directions: the quick pass may be neither laxer nor stricter than Qt.
        QCOMPARE(JsonRows::isValidJson(text), error.error == QJsonParseError::NoError);
    }

    void splitKeepsEveryRowInOrder()
    {
        // The list mixes objects with a bare number, and "message" follows it, so the split must
        // carry on past the end of the array.
        const QByteArray body = R"({"code":200,"wf_list":[{"doc_title":"A","n":1},{"doc_title":"B"},7,{"x":[1,{"y":2}]}],"message":"ok"})";
        QJsonObject head;
        JsonRows rows;
        QVERIFY(JsonRows::splitReply(body, "wf_list", &head, &rows));
        QCOMPARE(head.value("code").toInt(), 200);
        QCOMPARE(head.value("message").toString(), QStringLiteral("ok"));
        // Holds whether head leaves the list out or keeps it as an empty array; either way the
        // rows are not held there.
        QVERIFY(head.value("wf_list").toArray().isEmpty());
        // The bare 7 keeps its place as a row, so the indexes match those of the array in the
        // body.
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows.at(0).value("doc_title").toString(), QStringLiteral("A"));
        QCOMPARE(rows.at(1).value("doc_title").toString(), QStringLiteral("B"));
        QVERIFY(rows.at(2).isEmpty()); // not an object, as toObject() would give
        QCOMPARE(rows.at(3), QJsonDocument::fromJson(R"({"x":[1,{"y":2}]})").object());
        const QJsonArray all = QJsonDocument::fromJson(body).object().value("wf_list").toArray();
        QCOMPARE(rows.toArray().size(), all.size());
    }

    void splitWithoutTheArray()
    {
        QJsonObject head;
        JsonRows rows;
        // A missing list is no failure: the split succeeds with no rows, and the caller learns the
        // outcome from the code in head.
        QVERIFY(JsonRows::splitReply(R"({"code":500,"message":"none"})", "wf_list", &head, &rows));
        QCOMPARE(head.value("code").toInt(), 500);
        QVERIFY(rows.isEmpty());
        QVERIFY(JsonRows::splitReply(R"({"code":200,"wf_list":null})", "wf_list", &head, &rows));
        // A missing key would give an undefined value, for which isNull() is false, so this shows
        // that the null itself stays in head.
        QVERIFY(head.value("wf_list").isNull());
        QVERIFY(rows.isEmpty());
        // A nested member of the same name is not the list.
        QVERIFY(JsonRows::splitReply(R"({"code":200,"x":{"wf_list":[1]}})", "wf_list", &head, &rows));
        QVERIFY(rows.isEmpty());
        QCOMPARE(head.value("x").toObject().value("wf_list").toArray().size(), 1);
    }

    void splitRefusesWhatIsNotOneObject_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("array") << QByteArray("[1,2]");
        QTest::newRow("text") << QByteArray("\"200\"");
        QTest::newRow("html") << QByteArray("<html></html>");
        // The first row is sound and the second broken: the whole reply is refused, not cut down
        // to the good row.
        QTest::newRow("broken row") << QByteArray(R"({"code":200,"wf_list":[{"a":1},{"a":]})");
        QTest::newRow("broken tail") << QByteArray(R"({"code":200,"wf_list":[]} x)");
    }
    void splitRefusesWhatIsNotOneObject()
    {
        QFETCH(QByteArray, body);
        // The marker shows that a refused reply leaves the caller's head as it was.
        QJsonObject head{ { "kept", true } };
        JsonRows rows;
        QVERIFY(!JsonRows::splitReply(body, "wf_list", &head, &rows));
        QVERIFY(head.value("kept").toBool());
    }

    void appendJoinsParsedAndRawRows()
    {
        // The first row comes from a parsed array and the next two from reply text; after the
        // append one index runs across both, so row i holds n = i + 1.
        JsonRows rows(QJsonArray{ QJsonObject{ { "n", 1 } } });
        QJsonObject head;
        JsonRows more;
        QVERIFY(JsonRows::splitReply(R"({"l":[{"n":2},{"n":3}]})", "l", &head, &more));
        rows.append(more);
        QCOMPARE(rows.size(), 3);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(rows.at(i).value("n").toInt(), i + 1);
        // An index past either end gives an empty object, so callers cannot tell it from a row
        // that is not an object.
        QVERIFY(rows.at(3).isEmpty());
        QVERIFY(rows.at(-1).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestJsonRows)
#include "tst_jsonrows.moc"
