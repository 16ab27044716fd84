/*
 * Checks how JsonRows::splitReply parts a JSON reply body into a head, holding the members outside
 * the list, and the rows of the one named list. Each test builds a body, passes the list's name
 * with the head and rows to fill, and reads the result back through at, texts, toArray or
 * fieldOrder. Where the right answer is not obvious, QJsonDocument parses the same body as the
 * reference. Rows may also be made from an already parsed QJsonArray, and both kinds must join in
 * one list.
 */
#include "JsonRows.h"

#include <QJsonDocument>
#include <QTest>

class TestJsonRows : public QObject
{
    Q_OBJECT

private slots:
    void splitKeepsEveryRowInOrder()
    {
        // The third row is a number and the fourth holds commas and brackets of its own, so
        // splitting at each comma would not give four rows.
        const QByteArray body =
            R"({"code":200,"wf_list":[{"doc_title":"A","n":1},{"doc_title":"B"},7,{"x":[1,{"y":2}]}],"message":"ok"})";
        QJsonObject head;
        JsonRows rows;
        QVERIFY(JsonRows::splitReply(body, "wf_list", &head, &rows));
        QCOMPARE(head.value("code").toInt(), 200);
        QCOMPARE(head.value("message").toString(), QStringLiteral("ok"));
        QVERIFY(head.value("wf_list").toArray().isEmpty());
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows.at(0).value("doc_title").toString(), QStringLiteral("A"));
        QCOMPARE(rows.at(1).value("doc_title").toString(), QStringLiteral("B"));
        QVERIFY(rows.at(2).isEmpty()); // not an object, as toObject() would give
        QCOMPARE(rows.at(3), QJsonDocument::fromJson(R"({"x":[1,{"y":2}]})").object());
        const QJsonArray all = QJsonDocument::fromJson(body).object().value("wf_list").toArray();
        QCOMPARE(rows.toArray().size(), all.size());
    }

    void lastOfTwoMembersOfTheListsNameCounts()
    {
        // As for every other member of a reply: the last of the same name is the one.
        QJsonObject head;
        JsonRows rows;
        QVERIFY(
            JsonRows::splitReply(R"({"l":[{"n":1}],"l":[{"n":2},{"n":3}]})", "l", &head, &rows));
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0).value("n").toInt(), 2);
        // Head and rows still hold the earlier result, and a successful call must replace it: the
        // two rows go, and the text that is the last l stays in the head.
        QVERIFY(JsonRows::splitReply(R"({"l":[{"n":1}],"l":"none"})", "l", &head, &rows));
        QVERIFY(rows.isEmpty());
        QCOMPARE(head.value("l").toString(), QStringLiteral("none"));
    }

    void splitWithoutTheArray()
    {
        QJsonObject head;
        JsonRows rows;
        // A reply without the list is still a good reply: the call returns true with no rows, so
        // an error's code and message can be read.
        QVERIFY(JsonRows::splitReply(R"({"code":500,"message":"none"})", "wf_list", &head, &rows));
        QCOMPARE(head.value("code").toInt(), 500);
        QVERIFY(rows.isEmpty());
        QVERIFY(JsonRows::splitReply(R"({"code":200,"wf_list":null})", "wf_list", &head, &rows));
        QVERIFY(head.value("wf_list").isNull());
        QVERIFY(rows.isEmpty());
        // A nested member of the same name is not the list.
        QVERIFY(
            JsonRows::splitReply(R"({"code":200,"x":{"wf_list":[1]}})", "wf_list", &head, &rows));
        QVERIFY(rows.isEmpty());
        QCOMPARE(head.value("x").toObject().value("wf_list").toArray().size(), 1);
    }

    void splitRefusesWhatIsNotOneObject_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("array") << QByteArray("[1,2]");
        QTest::newRow("text") << QByteArray("\"200\"");
        QTest::newRow("html") << QByteArray("<html></html>");
        QTest::newRow("broken row") << QByteArray(R"({"code":200,"wf_list":[{"a":1},{"a":]})");
        QTest::newRow("broken tail") << QByteArray(R"({"code":200,"wf_list":[]} x)");
    }
    void splitRefusesWhatIsNotOneObject()
    {
        QFETCH(QByteArray, body);
        // A marker in the head shows whether a refused body leaves the caller's object as it was.
        QJsonObject head {{"kept", true}};
        JsonRows rows;
        QVERIFY(!JsonRows::splitReply(body, "wf_list", &head, &rows));
        QVERIFY(head.value("kept").toBool());
    }

    void fieldOrderOfTheFirstRowAsTheBodyGaveIt_data()
    {
        // QJsonObject sorts its members by name, so zeta, alpha, mid would come out as alpha, mid,
        // zeta. The order therefore has to be taken from the body's bytes.
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("server's order")
            << QByteArray(R"({"code":200,"p":[{"zeta":1,"alpha":"a","mid":null},{"other":2}]})")
            << QStringList {"zeta", "alpha", "mid"};
        QTest::newRow("escaped names") << QByteArray("{\"p\":[{\"b\\u00e9\":1,\"a\\\"q\":2}]}")
                                       << QStringList {QStringLiteral("b\u00e9"), "a\"q"};
        // A repeated name is listed once, at its first place, though its last value counts.
        QTest::newRow("name given twice")
            << QByteArray(R"({"p":[{"b":1,"a":2,"b":3}]})") << QStringList {"b", "a"};
        // The p inside x and the names inside y and z lie deeper than the first row's own fields
        // and must not be listed.
        QTest::newRow("after nested values")
            << QByteArray(R"({"x":{"p":[{"no":1}]},"p":[{"y":[{"n":1}],"z":{"w":2}}],"t":1})")
            << QStringList {"y", "z"};
        QTest::newRow("last member of the name")
            << QByteArray(R"({"p":[{"a":1}],"p":[{"c":1,"b":2}]})") << QStringList {"c", "b"};
        QTest::newRow("first row no object") << QByteArray(R"({"p":[7,{"a":1}]})") << QStringList();
        // JSON demands a digit before the point, yet Qt's reader takes .5. The order must be found
        // for such a body too.
        QTest::newRow("a body only the Qt reader takes")
            << QByteArray(R"({"p":[{"z":1,"a":2},{"n":.5}]})") << QStringList {"z", "a"};
        QTest::newRow("no rows") << QByteArray(R"({"p":[]})") << QStringList();
    }
    void fieldOrderOfTheFirstRowAsTheBodyGaveIt()
    {
        QFETCH(QByteArray, body);
        QFETCH(QStringList, order);
        QJsonObject head;
        JsonRows rows;
        QVERIFY(JsonRows::splitReply(body, "p", &head, &rows, JsonRows::FieldOrder::Kept));
        QCOMPARE(rows.fieldOrder(), order);
        // Only asked for: a list that does not show its fields is read once.
        QVERIFY(JsonRows::splitReply(body, "p", &head, &rows));
        QVERIFY(rows.fieldOrder().isEmpty());
    }

    // Every list body is judged as Qt's reader judges it, with the same head and rows,
    // whichever reader decides, and whatever room the body's buffer has around it.
    void agreesWithQtsReader_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("white space in and around the list") << QByteArray(
            "{ \"code\" : 200 , \"l\" : [ {\"n\" : 1} ,\n\t{ } , 7 ] , \"after\" : [1] }\n");
        QTest::newRow("empty list") << QByteArray(R"({"l":[ ],"code":200})");
        QTest::newRow("list name escaped") << QByteArray(R"({"\u006c":[{"n":1}],"code":200})");
        QTest::newRow("list given twice")
            << QByteArray(R"({"l":[{"n":1}],"x":{"l":[2]},"l":[{"n":2},[3]]})");
        QTest::newRow("list last not an array") << QByteArray(R"({"l":[{"n":1}],"l":"none"})");
        QTest::newRow("no list") << QByteArray(R"({"code":500,"message":"none"})");
        QTest::newRow("rows of every kind")
            << QByteArray("{\"l\":[{\"s\":\"a\\\"b\\u00e9\\ud83d\\ude00\",\"t\":true,\"z\":null,"
                          "\"n\":-1.5e3,\"a\":[{\"d\":[[]]}]},\"x\",null,[{\"n\":1}],false,-0]}");
        QTest::newRow("numbers that are zero")
            << QByteArray(R"({"code":0.0,"l":[{"a":0.00,"b":-0.0,"c":0e-400,"d":0E5,"e":-0}]})");
        // 5e-324 stands for the smallest double above zero. 2.4703282292062328e-324 is slightly
        // more than half of it and rounds up to it, whereas the same number ending in 7, used
        // below, rounds to zero although its digits are not zero.
        QTest::newRow("smallest numbers")
            << QByteArray(R"({"l":[{"a":5e-324,"b":2.4703282292062328e-324}]})");
        QTest::newRow("too small in a row")
            << QByteArray(R"({"l":[{"a":0.5},{"b":[{"c":1e-400}]}]})");
        QTest::newRow("too small in the head")
            << QByteArray(R"({"x":2.4703282292062327e-324,"l":[{"n":1}]})");
        QTest::newRow("only the Qt reader takes")
            << QByteArray(R"({"l":[{"a":.5},{"s":"\ud800"}]})");
        QTest::newRow("broken after the list") << QByteArray(R"({"l":[{"n":1}],"x":tru})");
        QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF{\"l\":[{\"n\":1}]}");
        QTest::newRow("raw tab in a row text") << QByteArray("{\"l\":[{\"s\":\"a\tb\"}]}");
        QTest::newRow("raw line break in a row text") << QByteArray("{\"l\":[{\"s\":\"a\nb\"}]}");
        // The length is given because a QByteArray made from a literal alone ends at the first
        // NUL.
        QTest::newRow("raw NUL in a row text") << QByteArray("{\"l\":[{\"s\":\"a\0b\"}]}", 19);
        QTest::newRow("escaped NUL in a row text") << QByteArray(R"({"l":[{"s":"a\u0000b"}]})");
        // 17 counts 15 bytes of JSON, the NUL written out and the one that ends the literal.
        QTest::newRow("NUL after the body") << QByteArray("{\"l\":[{\"n\":1}]}\0", 17);
        // The values are the largest unsigned 64-bit number, one more than that, and one below the
        // smallest signed one, so they lie at or past the limits of 64-bit integers.
        QTest::newRow("big whole numbers") << QByteArray(
            R"({"l":[{"a":18446744073709551615,"b":18446744073709551616,"c":-9223372036854775809}]})");
        // Around the readers' nesting limits, deep in a row, which alone is less deep.
        for (const int depth : {1020, 1021, 1022, 1023, 1024, 1025, 1026}) {
            // With depth 1021 the body nests 1024 levels, counting head, list and row, but the row
            // alone just 1022. A limit applied to single rows would thus accept more than one
            // applied to the body.
            QTest::addRow("nested %d deep in a row", depth) << QByteArray(
                R"({"l":[{"a":)" + QByteArray(depth, '[') + QByteArray(depth, ']') + "}]}");
        }
    }
    void agreesWithQtsReader()
    {
        QFETCH(QByteArray, body);
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
        const bool taken = error.error == QJsonParseError::NoError && doc.isObject();
        QJsonObject expectedHead = doc.object();
        const QJsonValue list = expectedHead.value("l");
        const QJsonArray expectedRows = list.toArray();
        // splitReply leaves an empty array where the list stood, so the reference head is changed
        // the same way; a list member of another type stays as it is.
        if (list.isArray())
            expectedHead.insert("l", QJsonArray());

        // Exactly its size; with room after it for the reader's read-ahead; with that much
        // room before it instead, which the reader must not take for room after it.
        QByteArray exact(body.constData(), body.size());
        QByteArray roomAfter;
        roomAfter.reserve(body.size() + JsonRows::kReadAhead);
        roomAfter.append(body);
        QByteArray roomBefore;
        roomBefore.reserve(body.size() + JsonRows::kReadAhead);
        roomBefore.append(QByteArray(JsonRows::kReadAhead, ' ')).append(body);
        roomBefore.remove(0, JsonRows::kReadAhead);
        // Proves that the third case is real: capacity less size alone suggests enough room,
        // though it lies before the bytes.
        QVERIFY(roomBefore.capacity() - roomBefore.size() >= JsonRows::kReadAhead);

        // Copies of a QByteArray share one buffer, so the room set up above survives the copying
        // into this list.
        for (const QByteArray &held : {exact, roomAfter, roomBefore}) {
            QCOMPARE(held, body);
            QJsonObject head;
            JsonRows rows;
            QCOMPARE(JsonRows::splitReply(held, "l", &head, &rows), taken);
            if (!taken)
                continue;
            QCOMPARE(head, expectedHead);
            QCOMPARE(rows.size(), expectedRows.size());
            for (qsizetype i = 0; i < rows.size(); ++i)
                QCOMPARE(rows.at(i), expectedRows.at(i).toObject());
            QCOMPARE(rows.toArray(), expectedRows);
        }
    }

    // A row's fields read as texts from the reply's bytes read as they do from the row
    // made an object (numbers as the server wrote them), and alike for parsed rows.
    void textsOfARow_data()
    {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<QStringList>("texts");
        // The hex escapes are the two UTF-8 bytes of é, and the blank after them ends the escape.
        // The row has no d, so the fourth text is empty.
        QTest::newRow("strings and numbers")
            << QByteArray("{\"a\":\"Caf\xC3\xA9 \\\"x\\\"\\n\",\"b\":6480.5,\"c\":-3}")
            << QStringList {"Café \"x\"\n", "6480.5", "-3", ""};
        QTest::newRow("null, bool, nested, missing")
            << QByteArray(R"({"a":null,"b":true,"c":{"x":1},"zz":[1]})")
            << QStringList {"", "true", "", ""};
        QTest::newRow("last of repeated names")
            << QByteArray(R"({"a":"first","a":"second","b":1e3})")
            << QStringList {"second", "1e3", "", ""};
        QTest::newRow("no object") << QByteArray("7") << QStringList {"", "", "", ""};
    }
    void textsOfARow()
    {
        QFETCH(QByteArray, row);
        QFETCH(QStringList, texts);
        const QList<QByteArray> fields {"a", "b", "c", "d"};
        // The row stands twice and the second is read, so the end of the first must be found
        // correctly.
        const QByteArray body = "{\"code\":200,\"rows\":[" + row + "," + row + "]}";
        QJsonObject head;
        JsonRows rows;
        QVERIFY(JsonRows::splitReply(body, QStringLiteral("rows"), &head, &rows));
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.texts(1, fields), texts);
        // The same rows handed over parsed: numbers through the double they are.
        const JsonRows parsed(rows.toArray());
        // Once parsed, 1e3 is the double 1000 and its spelling is lost; the other texts stay the
        // same.
        QStringList viaQt = texts;
        if (viaQt.at(1) == QLatin1String("1e3"))
            viaQt[1] = QStringLiteral("1000");
        QCOMPARE(parsed.texts(1, fields), viaQt);
        // Past the last row there is still one empty text per field, so a caller can index the
        // result by field.
        QCOMPARE(rows.texts(2, fields), QStringList(fields.size()));
    }

    void rowsOutliveTheBodyTheyCameIn()
    {
        QByteArray body = R"({"l":[{"n":1},{"n":2}]})";
        QJsonObject head;
        JsonRows rows;
        QVERIFY(JsonRows::splitReply(body, "l", &head, &rows));
        // Overwriting before clearing makes rows that merely point into the body show x instead of
        // their old bytes.
        body.fill('x');
        body.clear();
        QCOMPARE(rows.at(1).value("n").toInt(), 2);
        QCOMPARE(rows.toArray().size(), 2);
    }

    void appendJoinsParsedAndRawRows()
    {
        JsonRows rows(QJsonArray {QJsonObject {{"n", 1}}});
        QJsonObject head;
        JsonRows more;
        QVERIFY(JsonRows::splitReply(R"({"l":[{"n":2},{"n":3}]})", "l", &head, &more));
        rows.append(more);
        QCOMPARE(rows.size(), 3);
        // The parsed row holds 1 and the raw ones 2 and 3, so this checks the joined order across
        // both kinds.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(rows.at(i).value("n").toInt(), i + 1);
        QVERIFY(rows.at(3).isEmpty());
        QVERIFY(rows.at(-1).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestJsonRows)
#include "tst_jsonrows.moc"
