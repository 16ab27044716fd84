#include "JsonRows.h"

#include <QJsonDocument>
#include <QTest>

class TestJsonRows : public QObject
{
    Q_OBJECT

private slots:
    void splitKeepsEveryRowInOrder()
    {
        const QByteArray body = R"({"code":200,"wf_list":[{"doc_title":"A","n":1},{"doc_title":"B"},7,{"x":[1,{"y":2}]}],"message":"ok"})";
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
        QVERIFY(JsonRows::splitReply(R"({"l":[{"n":1}],"l":[{"n":2},{"n":3}]})", "l", &head, &rows));
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0).value("n").toInt(), 2);
        QVERIFY(JsonRows::splitReply(R"({"l":[{"n":1}],"l":"none"})", "l", &head, &rows));
        QVERIFY(rows.isEmpty());
        QCOMPARE(head.value("l").toString(), QStringLiteral("none"));
    }

    void splitWithoutTheArray()
    {
        QJsonObject head;
        JsonRows rows;
        QVERIFY(JsonRows::splitReply(R"({"code":500,"message":"none"})", "wf_list", &head, &rows));
        QCOMPARE(head.value("code").toInt(), 500);
        QVERIFY(rows.isEmpty());
        QVERIFY(JsonRows::splitReply(R"({"code":200,"wf_list":null})", "wf_list", &head, &rows));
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
        QTest::newRow("broken row") << QByteArray(R"({"code":200,"wf_list":[{"a":1},{"a":]})");
        QTest::newRow("broken tail") << QByteArray(R"({"code":200,"wf_list":[]} x)");
    }
    void splitRefusesWhatIsNotOneObject()
    {
        QFETCH(QByteArray, body);
        QJsonObject head{ { "kept", true } };
        JsonRows rows;
        QVERIFY(!JsonRows::splitReply(body, "wf_list", &head, &rows));
        QVERIFY(head.value("kept").toBool());
    }

    void fieldOrderOfTheFirstRowAsTheBodyGaveIt_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("server's order") << QByteArray(R"({"code":200,"p":[{"zeta":1,"alpha":"a","mid":null},{"other":2}]})")
                                        << QStringList {"zeta", "alpha", "mid"};
        QTest::newRow("escaped names") << QByteArray("{\"p\":[{\"b\\u00e9\":1,\"a\\\"q\":2}]}")
                                       << QStringList {QStringLiteral("b\u00e9"), "a\"q"};
        QTest::newRow("name given twice") << QByteArray(R"({"p":[{"b":1,"a":2,"b":3}]})")
                                          << QStringList {"b", "a"};
        QTest::newRow("after nested values") << QByteArray(R"({"x":{"p":[{"no":1}]},"p":[{"y":[{"n":1}],"z":{"w":2}}],"t":1})")
                                             << QStringList {"y", "z"};
        QTest::newRow("last member of the name") << QByteArray(R"({"p":[{"a":1}],"p":[{"c":1,"b":2}]})")
                                                 << QStringList {"c", "b"};
        QTest::newRow("first row no object") << QByteArray(R"({"p":[7,{"a":1}]})") << QStringList();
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

    void appendJoinsParsedAndRawRows()
    {
        JsonRows rows(QJsonArray{ QJsonObject{ { "n", 1 } } });
        QJsonObject head;
        JsonRows more;
        QVERIFY(JsonRows::splitReply(R"({"l":[{"n":2},{"n":3}]})", "l", &head, &more));
        rows.append(more);
        QCOMPARE(rows.size(), 3);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(rows.at(i).value("n").toInt(), i + 1);
        QVERIFY(rows.at(3).isEmpty());
        QVERIFY(rows.at(-1).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestJsonRows)
#include "tst_jsonrows.moc"
