// The catalogue endpoints over real HTTP: the four lookups, the catalogue matched by the
// four numbers, a product's detail, its picture as image bytes and its prices.
#include "DemoServerFixture.h"

#include <QImage>
#include <QSet>
#include <QTest>

// The tests take numbers and codes from earlier replies and send them back, so they lean on seeded
// names instead of fixed keys.
class TestCatalogue : public SharedDemoServerTest
{
    Q_OBJECT

    QJsonObject catalogue(const QString &group, const QString &brand, const QString &model,
                          const QString &category, const QString &price = "")
    {
        // The numbers travel as text so that a test can send malformed ones. "0" leaves a number
        // open and an empty price sets no cap; a price of "20" keeps rows at 20 or less.
        return call("prdtCatalogue",
                    {{"prdt_group", group},
                     {"prdt_brand", brand},
                     {"prdt_model", model},
                     {"prdt_category", category},
                     {"prdt_price", price},
                     {"comp_id", "1"}});
    }

    QJsonArray all() { return catalogue("0", "0", "0", "0").value("catalogues").toArray(); }

    QJsonObject rowNamed(const QString &desc) { return findBy(all(), "prdt_desc", desc); }

    // The picture request as the app sends it: a plain form POST, bytes back.
    Http picture(const QJsonValue &prdtNo)
    {
        // The reply may be image bytes, so the request goes out raw instead of through call(), and
        // the secret has to be put into the form here; a request without it gets 403.
        return postRaw("/revezezazid/prdtPicture",
                       ServerRequest::formBody({{"app_secret", QString::fromLatin1(kSecret)},
                                                {"comp_id", "1"},
                                                {"prdt_no", idText(prdtNo)}}));
    }

private slots:
    // One body serves four endpoints that differ only in their names: the path, the request field,
    // the reply's array, the keys of an entry's text and number, and the text to search for.
    void lookupsFindByPartOfAName_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("array");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("search");
        QTest::newRow("groups") << "prdtGroup"
                                << "prdt_group"
                                << "groups"
                                << "grpinv"
                                << "grpinv_no"
                                << "TOOLS";
        QTest::newRow("brands") << "prdtBrand"
                                << "prdt_brand"
                                << "brands"
                                << "brnd"
                                << "brnd_no"
                                << "a";
        QTest::newRow("models") << "prdtModel"
                                << "prdt_model"
                                << "models"
                                << "modl"
                                << "modl_no"
                                << "kuatmas";
        QTest::newRow("categories") << "prdtCategory"
                                    << "prdt_category"
                                    << "categories"
                                    << "cate"
                                    << "cate_no"
                                    << "o";
    }
    void lookupsFindByPartOfAName()
    {
        QFETCH(QString, path);
        QFETCH(QString, field);
        QFETCH(QString, array);
        QFETCH(QString, name);
        QFETCH(QString, number);
        QFETCH(QString, search);
        const QJsonArray rows =
            call(path, {{field, search}, {"comp_id", "1"}}).value(array).toArray();
        // A loop over no rows would pass without checking anything, and a missing array reads as
        // an empty one, so the count comes first.
        QVERIFY(rows.size() >= 2);
        for (const QJsonValue &v : rows) {
            QVERIFY(v[name].toString().contains(search, Qt::CaseInsensitive));
            // The number must be a JSON number, not text, and above zero, because the catalogue
            // request uses 0 for "any" and could not pick out such an entry.
            QVERIFY(v[number].isDouble() && v[number].toInteger() > 0);
        }
        // Blanks list every entry of the company, and only of that company.
        const QJsonArray every =
            call(path, {{field, " "}, {"comp_id", "1"}}).value(array).toArray();
        QVERIFY(every.size() >= rows.size());
        const QJsonArray other =
            call(path, {{field, " "}, {"comp_id", "2"}}).value(array).toArray();
        // An empty list for company 2 passes too; what matters is that no number of its entries
        // turns up among those of company 1.
        for (const QJsonValue &v : other)
            QVERIFY(findBy(every, number, idText(v[number])).isEmpty());
        const QJsonObject none = call(path, {{field, "zzz%"}, {"comp_id", "1"}});
        QCOMPARE(none.value("code").toInt(), 404);
        QVERIFY(!none.value("message").toString().isEmpty());
    }

    void catalogueMatchesTheFourNumbers()
    {
        const QJsonArray everything = all();
        QVERIFY2(everything.size() >= 200 && everything.size() < 1000,
                 qPrintable(QString::number(everything.size())));
        // Collects the values of the picture flag. Comparing with {0, 1} afterwards proves that
        // products with and without a picture both exist, which the picture test needs, and that
        // no third value occurs.
        QSet<int> pictures;
        for (const QJsonValue &v : everything) {
            for (const char *f : {"prdt_code", "prdt_desc", "prdt_name2", "prdt_group",
                                  "prdt_brand", "prdt_model", "prdt_category"})
                QVERIFY2(!v[f].toString().isEmpty(), f);
            QVERIFY(v["prdt_no"].isDouble() && v["prdt_price"].isDouble());
            pictures << v["prdt_picture_exist"].toInt();
        }
        QCOMPARE(pictures, (QSet<int> {0, 1}));

        // Each number narrows by its own lookup entry; together they narrow further.
        const auto first = [this](const char *path, const char *field, const char *array,
                                  const char *search) {
            // Takes row 0 of a search by part of a name, so the text must be narrow enough to
            // bring the wanted entry first. With no hit the result is an empty object.
            return call(path, {{field, search}, {"comp_id", "1"}}).value(array)[0].toObject();
        };
        const QJsonObject tools = first("prdtGroup", "prdt_group", "groups", "Power Tools");
        const QJsonObject brand = first("prdtBrand", "prdt_brand", "brands", "Harimau");
        const QJsonObject model = first("prdtModel", "prdt_model", "models", "Harimau Belang");
        const QJsonObject category = first("prdtCategory", "prdt_category", "categories", "Home");
        const QString g = idText(tools["grpinv_no"]), b = idText(brand["brnd_no"]),
                      m = idText(model["modl_no"]), c = idText(category["cate_no"]);
        const QJsonArray byGroup = catalogue(g, "0", "0", "0").value("catalogues").toArray();
        const QJsonArray byAll = catalogue(g, b, m, c).value("catalogues").toArray();
        // The strict comparison shows that brand, model and category drop some rows of the group,
        // and the second half keeps the loop over byAll from passing on nothing.
        QVERIFY(byGroup.size() > byAll.size() && !byAll.isEmpty());
        for (const QJsonValue &v : byGroup)
            QCOMPARE(v["prdt_group"].toString(), tools["grpinv"].toString());
        for (const QJsonValue &v : byAll) {
            QCOMPARE(v["prdt_brand"].toString(), brand["brnd"].toString());
            QCOMPARE(v["prdt_model"].toString(), model["modl"].toString());
            QCOMPARE(v["prdt_category"].toString(), category["cate"].toString());
        }
        // A price caps the list.
        for (const QJsonValue &v :
             catalogue("0", "0", "0", "0", "20").value("catalogues").toArray())
            QVERIFY(v["prdt_price"].toDouble() <= 20);

        // Both numbers are good on their own, but no paint has the tool brand. Had the conditions
        // been joined by OR, rows would come back; joined by AND the answer is 404.
        const QJsonObject paintsByToolBrand = catalogue(
            idText(first("prdtGroup", "prdt_group", "groups", "Paints")["grpinv_no"]), b, "0", "0");
        QCOMPARE(paintsByToolBrand.value("code").toInt(), 404);
        // A lenient conversion would take " 1" and "+1" as 1, and an empty text as 0, which would
        // list everything; each of these must be refused with 400 instead.
        for (const QString &bad : {QString(" 1"), QString("+1"), QString(""), QString("1.0")})
            QCOMPARE(catalogue(bad, "0", "0", "0").value("code").toInt(), 400);
        QCOMPARE(catalogue("0", "0", "0", "0", "cheap").value("code").toInt(), 400);
    }

    void detailOfAProduct()
    {
        const QJsonObject row = rowNamed("Teguh Pro Claw Hammer 20oz");
        QVERIFY(!row.isEmpty());
        const QJsonObject reply =
            call("prdtCatalogueDetail",
                 {{"prdt_no", idText(row["prdt_no"])}, {"prdt_price", "35.9"}, {"comp_id", "1"}});
        QCOMPARE(reply.value("code").toInt(), 200);
        const QJsonObject d = reply.value("details")[0].toObject();
        QCOMPARE(d["prdt_code"], row["prdt_code"]);
        // The detail calls the name prdt_name1 where the catalogue row calls it prdt_desc; the
        // fields in the loop below keep their keys.
        QCOMPARE(d["prdt_name1"], row["prdt_desc"]);
        for (const char *f :
             {"prdt_name2", "prdt_group", "prdt_brand", "prdt_model", "prdt_category"})
            QCOMPARE(d[f], row[f]);
        QVERIFY(!d["prdt_features"].toString().isEmpty());

        QCOMPARE(call("prdtCatalogueDetail",
                      {{"prdt_no", "999999"}, {"prdt_price", ""}, {"comp_id", "1"}})
                     .value("code")
                     .toInt(),
                 404);
        // Another company's product is not found under this one.
        QCOMPARE(call("prdtCatalogueDetail",
                      {{"prdt_no", idText(row["prdt_no"])}, {"prdt_price", ""}, {"comp_id", "2"}})
                     .value("code")
                     .toInt(),
                 404);
    }

    // Three outcomes: a decodable image with HTTP 200, a JSON 404 where there is nothing to show,
    // and a JSON 403 without the secret.
    void picturesAreImagesOrPlainlyNot()
    {
        QSet<QByteArray> types;
        int drawn = 0;
        for (const QJsonValue &v : all()) {
            // The goggles claim a picture but get 404, which the second half checks, so they are
            // left out before the counter moves.
            if (!v["prdt_picture_exist"].toInt() || v["prdt_desc"].toString().contains("Goggles"))
                continue;
            // Takes the 1st, 8th, 15th and so on: with 15 eligible products, 3 are fetched.
            if (++drawn % 7 != 1)
                continue; // a sample of them is enough
            const Http http = picture(v["prdt_no"]);
            QCOMPARE(http.status, 200);
            types << http.contentType;
            const QImage image = QImage::fromData(http.body);
            QVERIFY2(!image.isNull(), qPrintable(v["prdt_desc"].toString()));
            // The sample points below rely on this size. Pixel (5, 5) stands for the background,
            // and two inner points are tried because a drawing may have the background colour at
            // the centre.
            QCOMPARE(image.size(), QSize(400, 400));
            // A drawing, not a blank square.
            QVERIFY(image.pixel(200, 200) != image.pixel(5, 5) ||
                    image.pixel(120, 200) != image.pixel(5, 5));
        }
        // An exact match: the sample must contain both formats and no other, so a different step
        // or product order can leave one out and fail the test.
        QCOMPARE(types, (QSet<QByteArray> {"image/png", "image/jpeg"}));

        // No picture, a picture that was never drawn, an unknown product: not an image.
        const QJsonArray everything = all();
        QJsonObject without;
        for (const QJsonValue &v : everything) {
            if (v["prdt_picture_exist"].toInt() == 0)
                without = v.toObject();
        }
        const QJsonObject goggles = rowNamed("Perisai Safety Safety Goggles Clear");
        // A row that was not found would read as 0 here, so this also proves that the goggles are
        // in the seed.
        QCOMPARE(goggles["prdt_picture_exist"].toInt(), 1);
        for (const QJsonValue &no :
             QList<QJsonValue> {without["prdt_no"], goggles["prdt_no"], 999999}) {
            const Http http = picture(no);
            QCOMPARE(http.status, 404);
            QVERIFY(QImage::fromData(http.body).isNull());
            QCOMPARE(http.json().value("code").toInt(), 404);
        }
        // Without the secret, nothing of the picture either.
        const Http refused = postRaw("/revezezazid/prdtPicture", "comp_id=1&prdt_no=1");
        QVERIFY(QImage::fromData(refused.body).isNull());
        QCOMPARE(refused.json().value("code").toInt(), 403);
    }

    void pricesByUnit()
    {
        const QJsonObject screws = rowNamed("BesiJaya Wood Screw 4.0x30mm (box of 200)");
        const QJsonArray rows =
            call("prdtCataloguePricing",
                 {{"prdt_code", screws["prdt_code"].toString()}, {"comp_id", "1"}})
                .value("pricing")
                .toArray();
        QCOMPARE(rows.size(), 2); // the box and the carton
        for (const QJsonValue &v : rows) {
            // Each level must undercut the one before: A is below the list price, B below A, down
            // to F below E. The order of the names in the loop therefore matters.
            double previous = v["prdt_price"].toDouble();
            for (const char *level : {"prdt_price_A", "prdt_price_B", "prdt_price_C",
                                      "prdt_price_D", "prdt_price_E", "prdt_price_F"}) {
                // A missing level would read as 0 and pass the comparison below, so its presence
                // as a number is checked first.
                QVERIFY2(v[level].isDouble(), level);
                QVERIFY(v[level].toDouble() < previous);
                previous = v[level].toDouble();
            }
            QVERIFY(v["prdt_bal"].isDouble());
        }
        QCOMPARE(rows[0]["prdt_uom"].toString(), QStringLiteral("BOX"));
        // Depends on the order of rows, box first. If a box cost 10, the carton would have to cost
        // more than 50.
        QVERIFY(rows[1]["prdt_price"].toDouble() > rows[0]["prdt_price"].toDouble() * 5);
        // Prices carry cents, for the screen to cut.
        QVERIFY(rows[1]["prdt_price"].toDouble() != std::floor(rows[1]["prdt_price"].toDouble()));

        const QJsonObject drill = rowNamed("Kuatmas Cordless Drill 18V Brushless");
        const QJsonObject one =
            call("prdtCataloguePricing",
                 {{"prdt_code", drill["prdt_code"].toString()}, {"comp_id", "1"}})
                .value("pricing")[0]
                .toObject();
        // A level the product does not have is left out of the row, not sent as 0 or null, so a
        // reader has to test for the key.
        QVERIFY(one.contains("prdt_price_E") && !one.contains("prdt_price_F"));

        // An empty code counts as not found, not as malformed. The last one has quotes in it that
        // must stay part of the code: pasted into SQL text, they would turn the condition into one
        // that holds for every row.
        for (const QString &code : {QString(), QString("NO-SUCH"), QString("PT-10001' OR '1'='1")})
            QCOMPARE(call("prdtCataloguePricing", {{"prdt_code", code}, {"comp_id", "1"}})
                         .value("code")
                         .toInt(),
                     404);
    }
};

// The guiless main makes a QCoreApplication, which is enough for QImage to decode pictures and
// needs no display. The .moc include after it is needed because the Q_OBJECT class stands in a
// .cpp file.
QTEST_GUILESS_MAIN(TestCatalogue)
#include "tst_demoserver_catalogue.moc"
