/*
 * Walks the product catalogue from brand filter to price levels against a running demo server.
 * initTestCase starts the server, signs in through signIn and builds the navigator over a stubbed
 * menu. The single test is one chain: the brand picked in the selector narrows the list, a row of
 * the list opens the detail, and the detail opens the pricing. Each screen is taken from the top
 * of the navigator after the click that opens it, then waited on before its data is read, so the
 * steps cannot be reordered.
 */
#include "CatalogueScreens.h"
#include "DemoServerProcess.h"
#include "IdValue.h"
#include "LookupSelector.h"
#include "ModelLocator.h"
#include "Navigator.h"
#include "PasswordCodec.h"
#include "PictureDecoder.h"
#include "ProductCatalogueDetail_View.h"
#include "ProductCatalogueList_View.h"
#include "ProductCataloguePricing_View.h"
#include "ProductCatalogue_View.h"
#include "ShareData.h"
#include "TestEnvironment.h"

#include <QImage>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

// Signed in as the seeded manager: the catalogue filtered by a brand picked in its
// selector, a product with a picture opened from the grid, and its pricing.
class TestE2eCatalogue : public QObject
{
    Q_OBJECT

    static bool settle(StateHolder *holder)
    {
        // Takes a StateHolder rather than a screen, because the brand selector is waited on in the
        // same way as the screens.
        return QTest::qWaitFor([holder] { return holder->state() != QLatin1String("loading"); },
                               15000);
    }

    // One exchange outside any screen, as the sign-in makes it; empty when it failed.
    QJsonObject call(const QString &path, const ServerRequest::Fields &fields)
    {
        ServerRequest request(path);
        // The spies must be listening before the request goes out, or an early signal would be
        // lost and the wait would run its full 15 seconds.
        QSignalSpy replied(&request, &ServerRequest::replied);
        QSignalSpy faulted(&request, &ServerRequest::faulted);
        request.send(server.address(), fields);
        if (!QTest::qWaitFor([&] { return replied.count() + faulted.count() > 0; }, 15000))
            return QJsonObject();
        return replied.isEmpty() ? QJsonObject() : replied.first().first().toJsonObject();
    }

    // Registers the demo customer and signs in as the manager, as the login screen does,
    // and fills the shared state as a successful sign-in fills it.
    void signIn()
    {
        const QJsonObject registered = call(QStringLiteral("companyRegister"),
                                            {{QStringLiteral("cust_id"), QStringLiteral("DEMO01")}});
        QVERIFY(ServerRequest::isSuccess(registered));
        const QJsonObject company = registered.value("company_list").toArray().first().toObject();
        const QString compId = IdValue::text(company.value("comp_id"));
        // True for a variable that is unset as well as one that is empty, so both use the default.
        const QString password = qEnvironmentVariableIsEmpty("REVEZ_DEMO_PASSWORD")
            ? QStringLiteral("demo1234")
            : qEnvironmentVariable("REVEZ_DEMO_PASSWORD");
        const QJsonObject signedIn = call(QStringLiteral("authenticationWithMenu"),
                                          {{QStringLiteral("username"), QStringLiteral("manager")},
                                           {QStringLiteral("password"), PasswordCodec::encode(password)},
                                           {QStringLiteral("comp_id"), compId}});
        // On failure the server's message is printed as the reason.
        QVERIFY2(ServerRequest::isSuccess(signedIn), qPrintable(signedIn.value("message").toString()));
        ShareData *share = ModelLocator::instance()->shareData();
        share->setServer(server.address());
        share->setComp_id(compId);
        // A missing or non-numeric value becomes 0 instead of stopping the sign-in.
        share->setUser_no(IdValue::asNumber(signedIn.value("user_no")).value_or(0));
        share->setUser_role(IdValue::asNumber(signedIn.value("user_role")).value_or(0));
    }

private slots:
    void initTestCase()
    {
        env.reset(new TestEnvironment);
        QVERIFY2(server.start(), qPrintable(server.errorText()));
        // A failed check inside signIn returns from signIn only. The test for currentTestFailed is
        // what keeps the setup from going on without a session.
        signIn();
        if (QTest::currentTestFailed())
            return;
        nav.reset(new Navigator);
        CatalogueScreens::registerAll(*nav);
        // Names outside the catalogue, such as the menu pushed below, can be served by a stub.
        nav->setFallback(QUrl(), [](Navigator *n, const QVariant &d) -> Screen * {
            return new StubScreen(n, d);
        });
        nav->push(QStringLiteral("MainMenu_view"));
    }

    void cleanupTestCase()
    {
        // Released in the reverse order of creation: the navigator first, then the environment.
        nav.reset();
        env.reset();
    }

    void filterByABrandOpenAProductWithItsPictureAndPricing()
    {
        nav->push(QStringLiteral("ProductCatalogue_View"));
        auto *filters = qobject_cast<ProductCatalogue_View *>(nav->top());
        QVERIFY(filters);

        // The brand, found by part of its name.
        filters->filterClickHandler(ProductCatalogue_View::Brand);
        // The selector belongs to the filter screen and is fetched from it, not from the
        // navigator; the filter screen stays on top meanwhile.
        LookupSelector *brands = filters->selector(ProductCatalogue_View::Brand);
        QVERIFY(brands);
        // Matches in the middle of a word: "rima" is the third to sixth letters of "Harimau", so a
        // search by prefix alone would not find it.
        brands->setSearchText(QStringLiteral("rima"));
        brands->searchButtonClickHandler();
        QVERIFY(settle(brands));
        QCOMPARE(brands->state(), QStringLiteral("normal"));
        // Stays -1 when no row matches. The name is compared whole, since the search may also
        // bring back other brands containing "rima".
        int harimau = -1;
        for (int i = 0; i < brands->rows()->count(); ++i) {
            if (brands->rows()->value(i, "name").toString() == QLatin1String("Harimau"))
                harimau = i;
        }
        QVERIFY2(harimau >= 0, "no Harimau among the brands");
        brands->listClickHandler(harimau);
        // Picking a row must close the selector, leaving the filter screen in its normal state
        // with both the brand's name and its number filled in.
        QCOMPARE(filters->state(), QStringLiteral("normal"));
        QCOMPARE(filters->brandName(), QStringLiteral("Harimau"));
        QVERIFY(filters->brand_no() != 0);

        // Only that brand's products, with their prices.
        filters->searchButtonClickHandler();
        auto *list = qobject_cast<ProductCatalogueList_View *>(nav->top());
        QVERIFY(list);
        QVERIFY(settle(list));
        QCOMPARE(list->state(), QStringLiteral("normal"));
        // Needed because the loop below would pass without checking anything on an empty list.
        QVERIFY(list->rows()->count() > 0);
        int withPicture = -1;
        for (int i = 0; i < list->rows()->count(); ++i) {
            const QJsonObject row = list->rows()->rowAt(i);
            QCOMPARE(row.value("prdt_brand").toString(), QStringLiteral("Harimau"));
            QVERIFY(!ProductCatalogueList_View::formatPrice(row).isEmpty());
            // Keeps the first row with a picture: flags 0, 1, 1 give index 1, as the first
            // condition is false from then on. A flag that is not a number counts as 0, no
            // picture.
            if (withPicture < 0 && IdValue::asNumber(row.value("prdt_picture_exist")).value_or(0) != 0)
                withPicture = i;
        }
        QVERIFY2(withPicture >= 0, "no Harimau product has a picture");
        // Read before the click, so the detail can be matched with the row that opened it.
        const QString code = list->rows()->rowAt(withPicture).value("prdt_code").toString();
        list->listClickHandler(withPicture);

        // The detail, and the picture as the server drew it.
        auto *detail = qobject_cast<ProductCatalogueDetail_View *>(nav->top());
        QVERIFY(detail);
        QVERIFY(settle(detail));
        QCOMPARE(detail->state(), QStringLiteral("normal"));
        QCOMPARE(detail->value("prdt_code"), code);
        QVERIFY(!detail->detailRows().isEmpty());
        // The picture may come after the detail has left "loading", so it is polled for
        // separately, for up to 15 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!detail->picture().isEmpty(), 15000);
        QVERIFY(!PictureDecoder::formatOf(detail->picture()).isEmpty());
        // Decoding checks the bytes beyond their recognised format: a damaged picture would not
        // yield an image of 400 by 400.
        QCOMPARE(PictureDecoder::decode(detail->picture()).size(), QSize(400, 400));

        // Its price levels.
        detail->pricingButtonClickHandler();
        auto *pricing = qobject_cast<ProductCataloguePricing_View *>(nav->top());
        QVERIFY(pricing);
        QVERIFY(settle(pricing));
        QCOMPARE(pricing->state(), QStringLiteral("normal"));
        QVERIFY(pricing->rows()->count() > 0);
        // One row of the pricing table carries a nested list of tiles. Its size is checked first,
        // so that taking the first tile below is valid.
        const QVariantList tiles = pricing->rows()->value(0, "values").toList();
        QCOMPARE(tiles.size(), 8);
        // A decimal point shows that the tile holds a price written with decimals, without tying
        // the test to a seeded amount.
        QVERIFY(tiles.first().toMap().value("value").toString().contains(QLatin1Char('.')));
    }

private:
    // Declared first and so destroyed last, after the server object and the navigator.
    std::unique_ptr<TestEnvironment> env;
    DemoServerProcess server{QStringLiteral(REVEZ_DEMO_SERVER)};
    std::unique_ptr<Navigator> nav;
};

// Runs on a core application without a GUI, which still gives the waits above an event loop.
QTEST_GUILESS_MAIN(TestE2eCatalogue)
#include "tst_e2e_catalogue.moc"
