/*
 * Tests drive the catalogue's screens as a user would, by calling their button and list handlers,
 * and compare what they show with what the server was asked. Each test starts from a fresh fixture
 * in `fx`, which gives it the scripted server and the navigation stack. Replies have to be queued
 * before the step that sends the request. The test then opens or pushes a screen, waits with
 * `settle`, and reads state, rows and the recorded requests. Where a screen sends two requests at
 * once, replies are queued by path, so that the order of arrival cannot swap them.
 */
#include "CatalogueFilter.h"
#include "CatalogueScreens.h"
#include "LookupSelector.h"
#include "ProductCatalogueDetail_View.h"
#include "ProductCatalogueList_View.h"
#include "ProductCataloguePricing_View.h"
#include "ProductCatalogue_View.h"
#include "ShareData.h"
#include "SignedInFixture.h"

#include <QJsonArray>
#include <QPointer>
#include <QUrl>

// The catalogue's four screens over real HTTP against the scripted server: what each
// request carries, in order; what the filters keep of a selector's pick; what the list,
// the detail with its picture, and the pricing show of the replies, and where their
// alerts lead.
class TestCatalogueScreens : public QObject
{
    Q_OBJECT

    using Filter = ProductCatalogue_View::Filter;

    // Last path segments of the detail screen's two requests. The tests put "/revezezazid/" in
    // front, both to queue a reply and to look up what was sent, so the two uses cannot drift
    // apart.
    static const QString kDetail;
    static const QString kPicture;

    // One row of the list's reply, which is also the screen data the detail is opened with. The
    // default flag makes the detail ask for a picture; pass 0 to keep a test to the detail request
    // alone. The price has three decimals, so a rounded 12.35 can be told from the raw 12.345.
    static QJsonObject productRow(const QJsonValue &pictureExist = 1)
    {
        return {{"prdt_no", 42},
                {"prdt_code", "HM-1"},
                {"prdt_desc", "Claw Hammer 16oz"},
                {"prdt_name2", "Tukul"},
                {"prdt_group", "Hand Tools"},
                {"prdt_brand", "Harimau"},
                {"prdt_model", "HM Series"},
                {"prdt_category", "Professional"},
                {"prdt_price", 12.345},
                {"prdt_picture_exist", pictureExist}};
    }
    // Brand and price differ from `productRow()` ("Harimau Tools" against "Harimau", 12.5 against
    // 12.345), so a shown value tells whether it came from the row or from this reply. `weight_kg`
    // stands for a field the screen has no caption for.
    static QJsonObject detailReply()
    {
        return {{"code", 200},
                {"details",
                 QJsonArray {QJsonObject {{"prdt_code", "HM-1"},
                                          {"prdt_desc", "Claw Hammer 16oz"},
                                          {"prdt_brand", "Harimau Tools"},
                                          {"prdt_uom", "PCS"},
                                          {"prdt_price", 12.5},
                                          {"prdt_picture_exist", "1"},
                                          {"weight_kg", 0.6}}}}};
    }
    // A real PNG of a few pixels.
    static QByteArray png()
    {
        return QByteArray::fromBase64("iVBORw0KGgoAAAANSUhEUgAAAAIAAAACCAIAAAD91JpzAAAAFklEQVR4nGP4"
                                      "z8DAwMDAxMDAwMDAAAANHQEDasKb6QAAAABJRU5ErkJggg==");
    }

    // The returned pointer is good only while the filter screen is on top: searching covers it
    // with the list, and the covered screen is then destroyed.
    ProductCatalogue_View *openFilters()
    {
        return fx->open<ProductCatalogue_View>("ProductCatalogue_View");
    }

    // Opens the filter's selector, searches for `text` with `reply` as the answer, and
    // picks the row.
    bool pick(ProductCatalogue_View *screen, Filter filter, const QJsonObject &reply, int row = 0)
    {
        // Opening comes first, because `selector()` gives null until the filter has been opened
        // once.
        screen->filterClickHandler(filter);
        LookupSelector *s = screen->selector(filter);
        // The click is ignored unless the screen is in "normal", so this also catches a panel that
        // did not come up. Returning before the reply is queued keeps it from being taken by some
        // later request.
        if (!s || screen->openSelector() != s)
            return false;
        // The search sends its request on the click, so the answer must be waiting by then.
        fx->server.queueJson(reply);
        s->setSearchText(QStringLiteral("a"));
        s->searchButtonClickHandler();
        // A not-found reply leaves the selector in "empty" with its earlier rows still there.
        // Without the state check the pick below could take one of those old rows and look like a
        // success.
        if (!SignedInFixture::settle(s) || s->state() != QLatin1String("normal"))
            return false;
        s->listClickHandler(row);
        return true;
    }

    // The numbers come once as a JSON number and once as text. Picking row 1 therefore also checks
    // that "7" is read as 7.
    static QJsonObject brands()
    {
        return {{"code", 200},
                {"brands",
                 QJsonArray {QJsonObject {{"brnd", "Harimau"}, {"brnd_no", 3}},
                             QJsonObject {{"brnd", "Kuatmas"}, {"brnd_no", "7"}}}}};
    }

private slots:
    // Qt Test calls this before each test function and again for each data row, so request counts
    // start anew and no queued reply is carried over.
    void init()
    {
        fx.reset(new SignedInFixture(CatalogueScreens::registerAll));
        QVERIFY(fx->started);
    }
    // Runs after a failed test too, since a failing QCOMPARE only returns from the test function.
    // The next `init()` then finds no fixture alive.
    void cleanup() { fx.reset(); }

    // The filter screen

    void resultTextIsRead_data()
    {
        // A result is a name, five slashes and a number. The rows pin that the text is cut at
        // every separator, the first piece being the name and the second the number, with later
        // pieces ignored and 0 standing for a number that cannot be read.
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("number");
        QTest::newRow("name and number") << "Tools/////12"
                                         << "Tools" << 12;
        // Without a separator the whole text is the name; the 12 at its end is not taken for a
        // number.
        QTest::newRow("no separator") << "Tools 12"
                                      << "Tools 12" << 0;
        // The second piece is "B", which is no number, so the result is 0; the 7 in the third
        // piece is not looked at.
        QTest::newRow("name holding the separator") << "A/////B/////7"
                                                    << "A" << 0;
        QTest::newRow("number after the first separator") << "A/////7/////9"
                                                          << "A" << 7;
        QTest::newRow("blanks around") << "Tools/////  12 "
                                       << "Tools" << 12;
        QTest::newRow("fraction dropped") << "Tools/////12.9"
                                          << "Tools" << 12;
        // Cutting toward zero gives -3, where rounding down would give -4.
        QTest::newRow("negative fraction toward zero") << "Tools/////-3.7"
                                                       << "Tools" << -3;
        QTest::newRow("not a number") << "Tools/////twelve"
                                      << "Tools" << 0;
        QTest::newRow("nothing after it") << "Tools/////"
                                          << "Tools" << 0;
        QTest::newRow("zero") << "Zero/////0"
                              << "Zero" << 0;
        // 4294967298 is 2^32 + 2, so keeping the low 32 bits leaves 2.
        QTest::newRow("past 32 bits wraps") << "Big/////4294967298"
                                            << "Big" << 2;
    }
    void resultTextIsRead()
    {
        QFETCH(QString, result);
        QFETCH(QString, name);
        QFETCH(int, number);
        const auto choice = ProductCatalogue_View::readResult(result);
        QCOMPARE(choice.name, name);
        QCOMPARE(choice.number, number);
    }

    void searchWithoutFiltersHandsFourZeros()
    {
        auto *screen = openFilters();
        QVERIFY(screen);
        QCOMPARE(screen->state(), QStringLiteral("normal"));
        // The list is pushed within the call, so the stack can be read straight after it without
        // waiting. No reply is queued, as only the handed data matters here.
        screen->searchButtonClickHandler();
        QCOMPARE(fx->nav.topName(), QStringLiteral("ProductCatalogueList_View"));
        const QJsonObject handed = fx->nav.entries().constLast().data.toJsonObject();
        // Comparing whole objects also catches a key that is added or left out. Unset filters are
        // handed on as 0 and the price as empty text, not dropped.
        QCOMPARE(handed,
                 (QJsonObject {{"product_group_no", 0},
                               {"brand_no", 0},
                               {"model_no", 0},
                               {"category_no", 0},
                               {"prdt_price", ""}}));
    }

    // Each selector's pick lands in its own filter; choosing again replaces it; clearing
    // one leaves the others; the search hands the numbers on.
    void picksClearsAndTheHandOver()
    {
        auto *screen = openFilters();
        // Row 1 is "Kuatmas", whose number is the text "7".
        QVERIFY(pick(screen, ProductCatalogue_View::Brand, brands(), 1));
        QCOMPARE(screen->state(), QStringLiteral("normal"));
        QCOMPARE(screen->brandName(), QStringLiteral("Kuatmas"));
        QCOMPARE(screen->brand_no(), 7);
        QCOMPARE(fx->server.last().path, QStringLiteral("/revezezazid/prdtBrand"));

        // The second model's number has a fraction, which is cut and not rounded: 12.6 becomes 12.
        const QJsonObject models {{"code", 200},
                                  {"models",
                                   QJsonArray {QJsonObject {{"modl", "M1"}, {"modl_no", 11}},
                                               QJsonObject {{"modl", "M2"}, {"modl_no", 12.6}}}}};
        // Two picks in a row go through the same selector. The first leaves M1 and 11 in the
        // filter, the second must replace both name and number.
        QVERIFY(pick(screen, ProductCatalogue_View::Model, models, 0));
        QVERIFY(pick(screen, ProductCatalogue_View::Model, models, 1));
        QCOMPARE(screen->modelName(), QStringLiteral("M2"));
        QCOMPARE(screen->model_no(), 12);

        QVERIFY(pick(
            screen, ProductCatalogue_View::ProductGroup,
            {{"code", 200},
             {"groups", QJsonArray {QJsonObject {{"grpinv", "Hand Tools"}, {"grpinv_no", 2}}}}}));
        QVERIFY(pick(screen, ProductCatalogue_View::Category,
                     {{"code", 200},
                      {"categories", QJsonArray {QJsonObject {{"cate", "Pro"}, {"cate_no", 1}}}}}));
        // The values stand in the order group, brand, model, category, price, which is not the
        // order in which they were picked.
        QCOMPARE(screen->filter(), (CatalogueFilter {2, 7, 12, 1, QString()}));

        // Clearing has to reset the name and the number together; a number left behind would still
        // narrow the search while the screen shows no brand.
        screen->clearButtonClickHandler(ProductCatalogue_View::Brand);
        QCOMPARE(screen->brandName(), QString());
        QCOMPARE(screen->brand_no(), 0);
        QCOMPARE(screen->modelName(), QStringLiteral("M2"));
        QCOMPARE(screen->filter(), (CatalogueFilter {2, 0, 12, 1, QString()}));

        screen->searchButtonClickHandler();
        QCOMPARE(fx->nav.topName(), QStringLiteral("ProductCatalogueList_View"));
        // Reads the handed data back through `fromData`, so writing and reading the filter are
        // checked against each other. The cleared brand arrives as 0.
        QCOMPARE(CatalogueFilter::fromData(fx->nav.entries().constLast().data),
                 (CatalogueFilter {2, 0, 12, 1, QString()}));
    }

    void cancelKeepsTheFilter_data()
    {
        QTest::addColumn<bool>("chosenBefore");
        QTest::newRow("empty filter") << false;
        QTest::newRow("chosen filter") << true;
    }
    void cancelKeepsTheFilter()
    {
        QFETCH(bool, chosenBefore);
        auto *screen = openFilters();
        // With a brand chosen before, the selector already exists and holds rows when it is opened
        // again below, so cancelling is tried both on a new selector and on a used one.
        if (chosenBefore)
            QVERIFY(pick(screen, ProductCatalogue_View::Brand, brands(), 0));
        screen->filterClickHandler(ProductCatalogue_View::Brand);
        QCOMPARE(screen->state(), QStringLiteral("brandSelect"));
        screen->selector(ProductCatalogue_View::Brand)->cancelButtonClickHandler();
        QCOMPARE(screen->state(), QStringLiteral("normal"));
        // No selector counts as open after a cancel, although the object itself is kept.
        QCOMPARE(screen->openSelector(), nullptr);
        QCOMPARE(screen->brandName(), chosenBefore ? QStringLiteral("Harimau") : QString());
        QCOMPARE(screen->brand_no(), chosenBefore ? 3 : 0);
    }

    // A selector is made when first opened and then kept with its text and rows, also
    // after a not-found reply; a screen made anew starts with none.
    void selectorKeepsItsSearchWhileTheScreenLives()
    {
        auto *screen = openFilters();
        // Nothing is made in advance: a filter that was never opened has no selector.
        QCOMPARE(screen->selector(ProductCatalogue_View::Category), nullptr);
        QVERIFY(pick(screen, ProductCatalogue_View::Brand, brands(), 0));
        LookupSelector *brand = screen->selector(ProductCatalogue_View::Brand);

        // The second opening must give back the same object, with the "a" typed by `pick()` and
        // both brand rows still in it.
        screen->filterClickHandler(ProductCatalogue_View::Brand);
        QCOMPARE(screen->selector(ProductCatalogue_View::Brand), brand);
        QCOMPARE(brand->searchText(), QStringLiteral("a"));
        QCOMPARE(brand->rows()->count(), 2);
        // The reply's own message "none" is not what the user sees; the alert text is the
        // selector's own.
        fx->server.queueJson({{"code", 404}, {"message", "none"}});
        brand->setSearchText(QStringLiteral("zz"));
        brand->searchButtonClickHandler();
        QVERIFY(SignedInFixture::settle(brand));
        QCOMPARE(brand->state(), QStringLiteral("empty"));
        QCOMPARE(brand->alert_detail(), QStringLiteral("Brand not found!"));
        brand->emptyCloseHandler();
        QCOMPARE(screen->state(), QStringLiteral("brandSelect")); // the panel stays up
        // The failed search has not cleared the rows of the one before. Row 1 can thus be picked
        // without a new search, which is what the next lines do.
        QCOMPARE(brand->rows()->count(), 2);
        brand->listClickHandler(1);
        QCOMPARE(screen->brand_no(), 7);

        // Back from the product list: a fresh screen, empty filters, no selectors.
        QPointer<ProductCatalogue_View> covered(screen);
        // The covered screen is not necessarily deleted within this call, so the QPointer is
        // polled until it turns null.
        screen->searchButtonClickHandler();
        QTRY_VERIFY(covered.isNull());
        fx->nav.pop();
        // Going back builds a new object, so the old `screen` pointer must not be used from here
        // on.
        auto *fresh = qobject_cast<ProductCatalogue_View *>(fx->nav.top());
        QVERIFY(fresh);
        QCOMPARE(fresh->filter(), CatalogueFilter());
        QCOMPARE(fresh->brandName(), QString());
        QCOMPARE(fresh->selector(ProductCatalogue_View::Brand), nullptr);
    }

    void selectorsOpenOnlyFromNormal()
    {
        auto *screen = openFilters();
        // The setting panel is a state like the selector panels, so while it is up a filter click
        // must change nothing.
        screen->settingButtonHandler();
        QCOMPARE(screen->state(), QStringLiteral("setting"));
        screen->filterClickHandler(ProductCatalogue_View::Model);
        QCOMPARE(screen->state(), QStringLiteral("setting"));
        // The same handler closes the panel again and brings the state back to "normal", from
        // where a selector may open.
        screen->settingButtonHandler();
        screen->filterClickHandler(ProductCatalogue_View::Model);
        screen->filterClickHandler(ProductCatalogue_View::Brand); // the model panel is up
        QCOMPARE(screen->state(), QStringLiteral("modelSelect"));
        // A refused click must not even create the selector, or a later opening would find one
        // that was never shown.
        QCOMPARE(screen->selector(ProductCatalogue_View::Brand), nullptr);
        screen->filterClickHandler(9);
        QCOMPARE(screen->state(), QStringLiteral("modelSelect"));
    }

    // The product list

    void catalogueRequestInOrder()
    {
        // Covers a negative number, zero and the largest 32-bit int. They go out as they are:
        // nothing is clamped, and 0 is sent as "0" and not left out.
        const CatalogueFilter filter {3, -2, 0, 2147483647, QString()};
        fx->server.queueJson({{"code", 200}, {"catalogues", QJsonArray()}});
        auto *list =
            fx->open<ProductCatalogueList_View>("ProductCatalogueList_View", filter.toJson());
        QVERIFY(list);
        // The request starts with the opening, and this is read before `settle` has waited for the
        // reply.
        QCOMPARE(list->state(), QStringLiteral("loading"));
        QVERIFY(SignedInFixture::settle(list));
        const auto r = fx->server.last();
        QCOMPARE(r.path, QStringLiteral("/revezezazid/prdtCatalogue"));
        // The names are compared as a list, so their order counts as well. The filter fields come
        // first, then the company and the secret. The empty price still has its field.
        QCOMPARE(r.names(),
                 QStringList({"prdt_group", "prdt_brand", "prdt_model", "prdt_category",
                              "prdt_price", "comp_id", "app_secret"}));
        const QStringList values {r.field("prdt_group"), r.field("prdt_brand"),
                                  r.field("prdt_model"), r.field("prdt_category"),
                                  r.field("prdt_price"), r.field("comp_id")};
        QCOMPARE(values, QStringList({"3", "-2", "0", "2147483647", "", "C1"}));
        QCOMPARE(r.field("app_secret"), ShareData::appSecret());
        // An empty list is no fault.
        QCOMPARE(list->state(), QStringLiteral("normal"));
        // A reply with code 200 and no rows leads to "normal" without an alert; the "No Product"
        // text belongs to a reply whose code says not found.
        QCOMPARE(list->rows()->count(), 0);
        QCOMPARE(list->alert_detail(), QString());
    }

    void priceCell_data()
    {
        // A QJsonValue column lets one table hold numbers, text and a missing field. Undefined
        // stands for a row without the key.
        QTest::addColumn<QJsonValue>("price");
        QTest::addColumn<QString>("shown");
        QTest::newRow("fraction") << QJsonValue(12.345) << "12.35";
        QTest::newRow("whole") << QJsonValue(7) << "7.00";
        QTest::newRow("numeric text") << QJsonValue("99.9") << "99.90";
        QTest::newRow("negative") << QJsonValue(-3.5) << "-3.50";
        // A missing price gives an empty cell in the grid, not "0.00" as on the pricing screen.
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << "";
    }
    void priceCell()
    {
        QFETCH(QJsonValue, price);
        QFETCH(QString, shown);
        QJsonObject row = productRow();
        // The key is taken out first, so that the undefined case tests a row that really lacks it.
        row.remove("prdt_price");
        if (!price.isUndefined())
            row.insert("prdt_price", price);
        QCOMPARE(ProductCatalogueList_View::formatPrice(row), shown);
        // The price is the last cell of a row, so the formatter and the grid are checked against
        // the same text.
        QCOMPARE(ProductCatalogueList_View::cells(row).constLast(), shown);
    }

    // The grid shows the rows' cells; a tap hands the row on as it came, its price with
    // the fraction the grid does not show.
    void rowsAndTheTap()
    {
        QJsonObject second = productRow();
        second.insert("prdt_code", "SD-2");
        second.insert("prdt_desc", "Screwdriver");
        // The code is sent as the text "200" here and must count the same as the number 200.
        fx->server.queueJson({{"code", "200"}, {"catalogues", QJsonArray {productRow(), second}}});
        // Opened without screen data, so this also shows that the list asks and fills itself when
        // no filter was handed to it.
        auto *list = fx->open<ProductCatalogueList_View>("ProductCatalogueList_View");
        QVERIFY(SignedInFixture::settle(list));
        QCOMPARE(list->rows()->count(), 2);
        // Seven cells in column order: code, description, group, brand, model, category, price.
        // `prdt_name2` is in the row but has no column.
        QCOMPARE(list->rows()->value(0, "cells").toStringList(),
                 QStringList({"HM-1", "Claw Hammer 16oz", "Hand Tools", "Harimau", "HM Series",
                              "Professional", "12.35"}));
        // The row's name joins code and description with a blank.
        QCOMPARE(list->rows()->value(1, "rowName").toString(), QStringLiteral("SD-2 Screwdriver"));

        // Only rows 0 and 1 exist, so a tap on 5 must open nothing.
        list->listClickHandler(5);
        QCOMPARE(fx->nav.topName(), QStringLiteral("ProductCatalogueList_View"));
        list->listClickHandler(1);
        QCOMPARE(fx->nav.topName(), QStringLiteral("ProductCatalogueDetail_View"));
        const QJsonObject handed = fx->nav.entries().constLast().data.toJsonObject();
        // The whole row has to arrive, including fields the grid does not show, because the detail
        // reads `prdt_no` and `prdt_picture_exist` from it.
        QCOMPARE(handed, second);
        QCOMPARE(handed.value("prdt_price").toDouble(), 12.345);
    }

    void listFailures_data()
    {
        QTest::addColumn<bool>("fault");
        QTest::newRow("not found") << false;
        QTest::newRow("fault") << true;
    }
    // Not found: "No Product, thank you." and back to a fresh filter screen. A fault:
    // the fault text, then an empty grid; nothing is sent again.
    void listFailures()
    {
        QFETCH(bool, fault);
        auto *filters = openFilters();
        // The brand is set only so that its absence can be seen later: a brand number of 0 after
        // going back proves that the filter screen is a new one.
        QVERIFY(pick(filters, ProductCatalogue_View::Brand, brands(), 0));
        if (fault)
            fx->server.queueFault(ScriptedServer::Fault::Close);
        else
            fx->server.queueJson({{"code", 404}, {"catalogues", QJsonArray {productRow()}}});
        filters->searchButtonClickHandler();
        auto *list = qobject_cast<ProductCatalogueList_View *>(fx->nav.top());
        QVERIFY(SignedInFixture::settle(list));
        // Taken after the reply is in, so any request above this number would be one the screen
        // sent by itself.
        const int sent = fx->server.count();
        if (fault) {
            QCOMPARE(list->state(), QStringLiteral("alert"));
            QCOMPARE(list->alert_detail(), QStringLiteral("Fail, please try again."));
            list->alertCloseHandler();
            QCOMPARE(list->state(), QStringLiteral("normal"));
            QCOMPARE(list->rows()->count(), 0);
            // Gives a request sent by a timer or a queued call the time to reach the server;
            // comparing at once would miss it.
            QTest::qWait(50);
            QCOMPARE(fx->server.count(), sent);
        } else {
            QCOMPARE(list->state(), QStringLiteral("empty"));
            QCOMPARE(list->alert_detail(), QStringLiteral("No Product, thank you."));
            // The 404 reply carried a row all the same. The code decides, and the row must not
            // show up in the grid.
            QCOMPARE(list->rows()->count(), 0);
            list->emptyCloseHandler();
            auto *back = qobject_cast<ProductCatalogue_View *>(fx->nav.top());
            QVERIFY(back);
            QCOMPARE(back->brand_no(), 0);
        }
    }

    // The product detail

    // Both requests go out at once, each with its own fields in its own order; the
    // picture's body is a plain form.
    void detailAndPictureRequests()
    {
        // The detail is held back for 300 ms and the picture is not delayed, which puts the
        // picture first. The state checks further down depend on that gap.
        fx->server.queueJsonFor("/revezezazid/" + kDetail, detailReply(), 300);
        fx->server.queueTextFor("/revezezazid/" + kPicture, png(), 0, 200, "image/png");
        auto *detail =
            fx->open<ProductCatalogueDetail_View>("ProductCatalogueDetail_View", productRow());
        QVERIFY(detail);
        // Both requests have to arrive while neither depends on the other's reply; a picture asked
        // for only after the detail would still leave the state at "loading" but come later.
        QVERIFY(fx->server.waitForCount(2));
        QCOMPARE(detail->state(), QStringLiteral("loading"));

        const auto d = fx->server.requestsFor("/revezezazid/" + kDetail);
        QCOMPARE(d.size(), 1);
        QCOMPARE(d.first().names(),
                 QStringList({"prdt_no", "prdt_price", "comp_id", "app_secret"}));
        QCOMPARE(d.first().field("prdt_no"), QStringLiteral("42"));
        // The price goes out with all its decimals, 12.345, and not as the 12.35 of the grid.
        QCOMPARE(d.first().field("prdt_price"), QStringLiteral("12.345"));
        const auto p = fx->server.requestsFor("/revezezazid/" + kPicture);
        QCOMPARE(p.size(), 1);
        // Compares the raw bytes, which pins both the order of the fields and the encoding. The
        // order differs from the detail request: the secret comes first and `prdt_no` last. The
        // secret is percent-encoded, since a character such as "&" or "+" would change the meaning
        // of a form body.
        QCOMPARE(p.first().body,
                 "app_secret=" + QUrl::toPercentEncoding(ShareData::appSecret()) +
                     "&comp_id=C1&prdt_no=42");

        // The picture came first: it is there while the loading overlay is still up.
        QTRY_COMPARE(detail->picture(), png());
        QCOMPARE(detail->state(), QStringLiteral("loading"));
        QVERIFY(SignedInFixture::settle(detail));
        QCOMPARE(detail->state(), QStringLiteral("normal"));
        QCOMPARE(detail->picture(), png());
    }

    // A product seen before shows at once, picture and all, while both requests go out
    // again; when they fault, what was kept stays under the line that offers Try again.
    void aProductSeenBeforeShowsAtOnce()
    {
        fx->server.queueJsonFor("/revezezazid/" + kDetail, detailReply());
        fx->server.queueTextFor("/revezezazid/" + kPicture, png(), 0, 200, "image/png");
        auto *detail =
            fx->open<ProductCatalogueDetail_View>("ProductCatalogueDetail_View", productRow());
        QVERIFY(SignedInFixture::settle(detail));
        QTRY_COMPARE(detail->picture(), png());
        // Kept as a copy, because the screen it came from goes away with the pop below.
        const QVariantList rows = detail->detailRows();
        QCOMPARE(rows.size(), 1);
        fx->nav.pop();

        // The fault is delayed by 100 ms so that the checks after the opening see the kept data
        // before the failure comes in.
        fx->server.queueFaultFor("/revezezazid/" + kDetail, ScriptedServer::Fault::Close, 100);
        fx->server.queueFaultFor("/revezezazid/" + kPicture, ScriptedServer::Fault::Close);
        detail = fx->open<ProductCatalogueDetail_View>("ProductCatalogueDetail_View", productRow());
        // Read without `settle` on purpose: with kept data the screen must skip "loading"
        // altogether.
        QCOMPARE(detail->state(), QStringLiteral("normal"));
        QCOMPARE(detail->picture(), png());
        QCOMPARE(detail->detailRows(), rows);
        // Only the beginning is compared, as the rest of the line is not fixed by the test.
        QVERIFY(detail->cache_line().startsWith("As of "));
        // Two requests from each visit make four, so showing kept data does not save a request.
        QVERIFY(fx->server.waitForCount(4));
        // The offer to try again appears once the failure is in. The state stays "normal", whereas
        // a failed detail with nothing kept goes to "alert", as `detailFailures()` shows.
        QTRY_VERIFY(detail->cache_retry());
        QCOMPARE(detail->state(), QStringLiteral("normal"));
        QCOMPARE(detail->picture(), png());
        QCOMPARE(detail->detailRows(), rows);
    }

    // The seven values come from the row (the name from its description) from the start;
    // every field of the detail rows follows, known ones first under their captions, but
    // for names that only repeat one of the seven.
    void valuesAndDetailRows()
    {
        // The delay leaves time to read the seven values before the reply, so the first comparison
        // can only be met from the row.
        fx->server.queueJsonFor("/revezezazid/" + kDetail, detailReply(), 200);
        auto *detail =
            fx->open<ProductCatalogueDetail_View>("ProductCatalogueDetail_View", productRow(0));
        const QStringList names {"prdt_code",  "prdt_name1", "prdt_name2",   "prdt_group",
                                 "prdt_brand", "prdt_model", "prdt_category"};
        const QStringList expected {"HM-1",    "Claw Hammer 16oz", "Tukul",       "Hand Tools",
                                    "Harimau", "HM Series",        "Professional"};
        // Reads the values anew at each call, so the same check serves before and after the reply.
        const auto values = [&] {
            QStringList out;
            for (const QString &n : names)
                out << detail->value(n);
            return out;
        };
        QCOMPARE(values(), expected);
        QVERIFY(SignedInFixture::settle(detail));
        // The reply names the brand "Harimau Tools", yet the value stays "Harimau": the detail
        // reply does not overwrite what the row gave.
        QCOMPARE(values(), expected);
        QCOMPARE(detail->rows().size(), 7);
        QCOMPARE(detail->rows().at(1).toMap().value("caption").toString(), QStringLiteral("Name"));

        // One object in "details" gives one entry, which is itself a list of lines with a caption
        // and a value.
        QCOMPARE(detail->detailRows().size(), 1);
        QStringList lines;
        for (const QVariant &l : detail->detailRows().first().toList())
            lines << l.toMap().value("caption").toString() + "=" +
                    l.toMap().value("value").toString();
        // `prdt_code` and `prdt_desc` give no line, while the reply's brand does. 12.5 is shown
        // with two decimals and the flag "1" as "Yes". `weight_kg` has no caption, so it keeps its
        // own name, comes last, and its value stays 0.6.
        QCOMPARE(lines,
                 QStringList({"Brand=Harimau Tools", "Unit=PCS", "Price=12.50", "Picture=Yes",
                              "weight_kg=0.6"}));
    }

    void pictureAskedOnlyWhenTheRowSaysSo_data()
    {
        QTest::addColumn<QJsonValue>("exist");
        QTest::addColumn<bool>("asked");
        // Zero, as a number or as text, and a missing flag mean that there is no picture. The flag
        // need not be exactly 1: 2 asks for the picture as well.
        QTest::newRow("0") << QJsonValue(0) << false;
        QTest::newRow("text 0") << QJsonValue("0") << false;
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << false;
        QTest::newRow("1") << QJsonValue(1) << true;
        QTest::newRow("text 1") << QJsonValue("1") << true;
        QTest::newRow("2") << QJsonValue(2) << true;
    }
    void pictureAskedOnlyWhenTheRowSaysSo()
    {
        QFETCH(QJsonValue, exist);
        QFETCH(bool, asked);
        QJsonObject row = productRow(exist);
        if (exist.isUndefined())
            row.remove("prdt_picture_exist");
        // No picture reply is queued even for the rows that ask, because only the request is
        // counted.
        fx->server.queueJsonFor("/revezezazid/" + kDetail, detailReply());
        auto *detail = fx->open<ProductCatalogueDetail_View>("ProductCatalogueDetail_View", row);
        QVERIFY(SignedInFixture::settle(detail));
        // `settle` waits for the screen, not for the picture, so this pause gives an unwanted
        // picture request time to show itself.
        QTest::qWait(100);
        QCOMPARE(detail->hasPicture(), asked);
        QCOMPARE(fx->server.requestsFor("/revezezazid/" + kPicture).size(), asked ? 1 : 0);
    }

    // A picture that fails, is no picture, or is too large leaves the picture empty (or
    // the bytes to the face, which shows nothing of them) and the screen as it was.
    void pictureFailuresSayNothing_data()
    {
        // The number selects the branch of the switch in the test below.
        QTest::addColumn<int>("how");
        QTest::newRow("closed connection") << 0;
        QTest::newRow("HTTP 404 with a JSON body") << 1;
        QTest::newRow("over 8 MiB") << 2;
        QTest::newRow("not an image") << 3;
    }
    void pictureFailuresSayNothing()
    {
        QFETCH(int, how);
        const QString picturePath = "/revezezazid/" + kPicture;
        switch (how) {
        case 0:
            fx->server.queueFaultFor(picturePath, ScriptedServer::Fault::Close);
            break;
        case 1:
            fx->server.queueTextFor(picturePath, R"({"code":404,"message":"none"})", 0, 404);
            break;
        case 2:
            // Starts with the bytes of a real picture and is longer than the limit by exactly
            // their length, so its size is the reason for turning it away and not its content.
            fx->server.queueTextFor(
                picturePath, png() + QByteArray(ProductCatalogueDetail_View::kMaxPictureBytes, 'x'),
                0, 200, "image/png");
            break;
        default:
            // Plain text sent under an image type. The screen does not look into the bytes and
            // keeps them.
            fx->server.queueTextFor(picturePath, "hello, not a picture", 0, 200, "image/png");
            break;
        }
        fx->server.queueJsonFor("/revezezazid/" + kDetail, detailReply(), 200);
        auto *detail =
            fx->open<ProductCatalogueDetail_View>("ProductCatalogueDetail_View", productRow());
        // The longer limit leaves room for the over-large body to be sent.
        QVERIFY(SignedInFixture::settle(detail, 15000));
        QTRY_COMPARE_WITH_TIMEOUT(fx->server.requestsFor(picturePath).size(), 1, 5000);
        // The request has been seen, but its reply may still be on the way; without this pause an
        // empty picture might only mean that it had not arrived.
        QTest::qWait(200);
        QCOMPARE(detail->state(), QStringLiteral("normal"));
        QCOMPARE(detail->alert_detail(), QString());
        QCOMPARE(detail->detailRows().size(), 1);
        // Only the last case, with `how` at 3, leaves bytes in the picture; in the other three it
        // must be empty.
        QCOMPARE(detail->picture().isEmpty(), how != 3);
    }

    // The picture after the detail is shown then; after the screen has gone it goes
    // nowhere.
    void pictureAfterTheDetailAndAfterLeaving()
    {
        const QString picturePath = "/revezezazid/" + kPicture;
        fx->server.queueJsonFor("/revezezazid/" + kDetail, detailReply());
        // The reverse of the order in `detailAndPictureRequests()`: the detail answers at once and
        // the picture 300 ms later, so the screen is already "normal" when the picture comes.
        fx->server.queueTextFor(picturePath, png(), 300, 200, "image/png");
        auto *detail =
            fx->open<ProductCatalogueDetail_View>("ProductCatalogueDetail_View", productRow());
        QVERIFY(SignedInFixture::settle(detail));
        QCOMPARE(detail->state(), QStringLiteral("normal"));
        QVERIFY(detail->picture().isEmpty());
        QTRY_COMPARE(detail->picture(), png());
        QCOMPARE(detail->state(), QStringLiteral("normal"));

        // Leave before it comes: the screen below comes back and nothing of the picture
        // reaches the one that left.
        fx->server.queueJsonFor("/revezezazid/" + kDetail, detailReply());
        fx->server.queueTextFor(picturePath, png(), 300, 200, "image/png");
        // Pushed on top of the first detail, so that there is a screen to go back to.
        fx->nav.push("ProductCatalogueDetail_View", productRow());
        QPointer<ProductCatalogueDetail_View> left =
            qobject_cast<ProductCatalogueDetail_View *>(fx->nav.top());
        QVERIFY(SignedInFixture::settle(left));
        // One picture request from each visit. Waiting for the second makes sure that a reply is
        // really under way when the screen is left.
        QTRY_COMPARE(fx->server.requestsFor(picturePath).size(), 2);
        left->backButtonHandler();
        // Deletion may follow later, so the screen may be gone already or still exist but no
        // longer count as alive.
        QVERIFY(!left || !left->alive());
        // Longer than the 300 ms delay, so the late picture arrives within this pause.
        QTest::qWait(500);
        if (left)
            QVERIFY(left->picture().isEmpty());
    }

    // "No Product, thank you." also when the picture has come; its close goes back to
    // the list. A fault returns to "normal" with nothing sent again, and Pricing still
    // hands the row's code.
    void detailFailures()
    {
        // The list has to lie beneath the detail, since closing the "No Product" alert goes back
        // one screen. How its own request ends does not matter.
        fx->nav.push("ProductCatalogueList_View");
        QVERIFY(SignedInFixture::settle(fx->nav.top()));
        // Empties the queue, so that the replies scripted from here on are the only ones.
        fx->server.clearQueue();

        // This is a well-formed reply whose code is 500, and it counts as "no product". The HTTP
        // error further down is a fault and leads to the "alert" state instead.
        fx->server.queueJsonFor("/revezezazid/" + kDetail,
                                {{"code", 500}, {"details", QJsonArray()}}, 300);
        fx->server.queueTextFor("/revezezazid/" + kPicture, png(), 0, 200, "image/png");
        auto *detail =
            fx->open<ProductCatalogueDetail_View>("ProductCatalogueDetail_View", productRow());
        QTRY_COMPARE(detail->picture(), png());
        QVERIFY(SignedInFixture::settle(detail));
        QCOMPARE(detail->state(), QStringLiteral("empty"));
        QCOMPARE(detail->alert_detail(), QStringLiteral("No Product, thank you."));
        detail->emptyCloseHandler();
        QCOMPARE(fx->nav.topName(), QStringLiteral("ProductCatalogueList_View"));

        fx->server.queueFaultFor("/revezezazid/" + kDetail, ScriptedServer::Fault::HttpError);
        detail =
            fx->open<ProductCatalogueDetail_View>("ProductCatalogueDetail_View", productRow(0));
        QVERIFY(SignedInFixture::settle(detail));
        QCOMPARE(detail->state(), QStringLiteral("alert"));
        QCOMPARE(detail->alert_detail(), QStringLiteral("Fail, please try again."));
        const int sent = fx->server.count();
        detail->alertCloseHandler();
        QCOMPARE(detail->state(), QStringLiteral("normal"));
        QTest::qWait(50);
        QCOMPARE(fx->server.count(), sent);
        // After a failed detail request the values from the row are still there, and Pricing
        // depends on the code among them.
        QCOMPARE(detail->value("prdt_code"), QStringLiteral("HM-1"));

        detail->pricingButtonClickHandler();
        QCOMPARE(fx->nav.topName(), QStringLiteral("ProductCataloguePricing_View"));
        // Only the code is handed on, not the whole row, so the pricing screen cannot rely on any
        // other field.
        QCOMPARE(fx->nav.entries().constLast().data.toJsonObject(),
                 (QJsonObject {{"prdt_code", "HM-1"}}));
    }

    // Back from the pricing, the detail is made anew and both requests go out again.
    void backFromPricingAsksAgain()
    {
        fx->server.queueJsonFor("/revezezazid/" + kDetail, detailReply());
        fx->server.queueTextFor("/revezezazid/" + kPicture, png(), 0, 200, "image/png");
        // A QPointer, because the test has to see this object being destroyed once the pricing
        // covers it.
        QPointer<ProductCatalogueDetail_View> detail =
            fx->open<ProductCatalogueDetail_View>("ProductCatalogueDetail_View", productRow());
        QVERIFY(SignedInFixture::settle(detail));
        fx->server.queueJsonFor("/revezezazid/prdtCataloguePricing",
                                {{"code", 200}, {"pricing", QJsonArray()}});
        detail->pricingButtonClickHandler();
        QVERIFY(SignedInFixture::settle(fx->nav.top()));
        // The covered detail is gone, not kept aside.
        QTRY_VERIFY(detail.isNull());
        // The new detail sends its requests when it is made, so both replies must be queued before
        // going back.
        fx->server.queueJsonFor("/revezezazid/" + kDetail, detailReply());
        fx->server.queueTextFor("/revezezazid/" + kPicture, png(), 0, 200, "image/png");
        fx->nav.top()->backButtonHandler();
        auto *again = qobject_cast<ProductCatalogueDetail_View *>(fx->nav.top());
        QVERIFY(again);
        // The navigation keeps the screen's data and not the screen; the new detail gets the same
        // row as the first one.
        QCOMPARE(again->screenData().toJsonObject(), productRow());
        QVERIFY(SignedInFixture::settle(again));
        QTRY_COMPARE(again->picture(), png());
        QCOMPARE(fx->server.requestsFor("/revezezazid/" + kDetail).size(), 2);
        QCOMPARE(fx->server.requestsFor("/revezezazid/" + kPicture).size(), 2);
    }

    // The pricing

    void pricingRequestInOrder_data()
    {
        QTest::addColumn<QString>("code");
        // An empty code is sent like any other, as a field without a value, and does not stop the
        // request.
        QTest::newRow("a code") << "HM-1";
        QTest::newRow("an empty code") << "";
    }
    void pricingRequestInOrder()
    {
        QFETCH(QString, code);
        fx->server.queueJson({{"code", 200}, {"pricing", QJsonArray()}});
        auto *pricing = fx->open<ProductCataloguePricing_View>("ProductCataloguePricing_View",
                                                               {{"prdt_code", code}});
        QVERIFY(SignedInFixture::settle(pricing));
        const auto r = fx->server.last();
        QCOMPARE(r.path, QStringLiteral("/revezezazid/prdtCataloguePricing"));
        QCOMPARE(r.names(), QStringList({"prdt_code", "comp_id", "app_secret"}));
        QCOMPARE(r.field("prdt_code"), code);
        QCOMPARE(pricing->state(), QStringLiteral("normal"));
        QCOMPARE(pricing->rows()->count(), 0);
    }

    void pricingValues_data()
    {
        // One value goes into all eight fields. Prices are shown with two decimals and the balance
        // with no more than it has: 120 gives "120.00" and "120".
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("balance");
        QTest::newRow("99.95") << QJsonValue(99.95) << "99.95"
                               << "99.95";
        QTest::newRow("-3.5") << QJsonValue(-3.5) << "-3.50"
                              << "-3.5";
        QTest::newRow("text 12.75") << QJsonValue("12.75") << "12.75"
                                    << "12.75";
        QTest::newRow("whole") << QJsonValue(120) << "120.00"
                               << "120";
        // A missing field, text that is no number and null all read as zero here, so a tile is
        // never blank.
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << "0.00"
                                 << "0";
        QTest::newRow("not a number") << QJsonValue("n/a") << "0.00"
                                      << "0";
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << "0.00"
                              << "0";
    }
    // Every price level and the balance, through a real reply.
    void pricingValues()
    {
        QFETCH(QJsonValue, value);
        QFETCH(QString, price);
        QFETCH(QString, balance);
        const QStringList fields {"prdt_price",   "prdt_price_A", "prdt_price_B", "prdt_price_C",
                                  "prdt_price_D", "prdt_price_E", "prdt_price_F", "prdt_bal"};
        QJsonObject row {{"prdt_uom", "BOX"}};
        // In the undefined case the row holds nothing but its unit, and all eight tiles must still
        // appear.
        if (!value.isUndefined()) {
            for (const QString &f : fields)
                row.insert(f, value);
        }
        fx->server.queueJson({{"code", 200}, {"pricing", QJsonArray {row}}});
        auto *pricing = fx->open<ProductCataloguePricing_View>("ProductCataloguePricing_View",
                                                               {{"prdt_code", "X"}});
        QVERIFY(SignedInFixture::settle(pricing));
        QCOMPARE(pricing->rows()->count(), 1);
        QCOMPARE(pricing->rows()->value(0, "uom").toString(), QStringLiteral("BOX"));
        QStringList shown, captions;
        for (const QVariant &tile : pricing->rows()->value(0, "values").toList()) {
            shown << tile.toMap().value("value").toString();
            captions << tile.toMap().value("caption").toString();
        }
        // The order is the screen's own. QJsonObject keeps its keys sorted, so following the reply
        // would put `prdt_bal` first.
        QCOMPARE(captions,
                 QStringList({"Price", "Price A", "Price B", "Price C", "Price D", "Price E",
                              "Price F", "Balance"}));
        // Seven prices share one format; the balance at the end has its own.
        QCOMPARE(shown, QStringList({price, price, price, price, price, price, price, balance}));
    }

    void pricingFailures()
    {
        // Puts a detail beneath the pricing to go back to. The flag 0 keeps it from asking for a
        // picture.
        fx->server.queueJsonFor("/revezezazid/" + kDetail, detailReply());
        fx->nav.push("ProductCatalogueDetail_View", productRow(0));
        QVERIFY(SignedInFixture::settle(fx->nav.top()));

        // The code is text here and a row comes with it. "404" must still count as not found,
        // whatever else the reply holds.
        fx->server.queueJson(
            {{"code", "404"}, {"pricing", QJsonArray {QJsonObject {{"prdt_price", 1}}}}});
        fx->nav.push("ProductCataloguePricing_View", QJsonObject {{"prdt_code", "HM-1"}});
        auto *pricing = qobject_cast<ProductCataloguePricing_View *>(fx->nav.top());
        QVERIFY(SignedInFixture::settle(pricing));
        QCOMPARE(pricing->state(), QStringLiteral("empty"));
        QCOMPARE(pricing->alert_detail(), QStringLiteral("No Pricing, thank you."));
        // Closing the alert builds the detail anew and that asks again at once, which is why its
        // reply is queued first and two detail requests are counted below.
        fx->server.queueJsonFor("/revezezazid/" + kDetail, detailReply());
        pricing->emptyCloseHandler();
        QCOMPARE(fx->nav.topName(), QStringLiteral("ProductCatalogueDetail_View"));
        QVERIFY(SignedInFixture::settle(fx->nav.top()));
        QCOMPARE(fx->server.requestsFor("/revezezazid/" + kDetail).size(), 2);

        // A body that cannot be read as JSON is a fault like a closed connection: it gives the
        // general failure text, and closing the alert stays on this screen.
        fx->server.queueFault(ScriptedServer::Fault::NotJson);
        fx->nav.push("ProductCataloguePricing_View", QJsonObject {{"prdt_code", "HM-1"}});
        pricing = qobject_cast<ProductCataloguePricing_View *>(fx->nav.top());
        QVERIFY(SignedInFixture::settle(pricing));
        QCOMPARE(pricing->state(), QStringLiteral("alert"));
        QCOMPARE(pricing->alert_detail(), QStringLiteral("Fail, please try again."));
        const int sent = fx->server.count();
        pricing->alertCloseHandler();
        QCOMPARE(pricing->state(), QStringLiteral("normal"));
        QCOMPARE(pricing->rows()->count(), 0);
        QTest::qWait(50);
        QCOMPARE(fx->server.count(), sent);
    }

private:
    // Holds everything a test works with. Screen pointers taken from it are not owned by the tests
    // and must not be used after the next reset.
    std::unique_ptr<SignedInFixture> fx;
};

const QString TestCatalogueScreens::kDetail = QStringLiteral("prdtCatalogueDetail");
const QString TestCatalogueScreens::kPicture = QStringLiteral("prdtPicture");

// Runs with a QCoreApplication and no GUI, so the screens are tested here without their faces. The
// .moc file included below is needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestCatalogueScreens)
#include "tst_cataloguescreens.moc"
