/*
 * Follows one product from a brand search through the filtered list and its detail to its price
 * levels. The base class provides the signed-in server and the navigator, and the catalogue is
 * entered through its menu record. Control passes from screen to screen by calling the same
 * handlers a click would, and each new screen is taken from the top of the navigator. Data read on
 * one screen, such as the product code, is checked on the next.
 */
#include "CatalogueScreens.h"
#include "DemoServerProcess.h"
#include "IdValue.h"
#include "LookupSelector.h"
#include "MenuScreens.h"
#include "Navigator.h"
#include "PictureDecoder.h"
#include "ProductCatalogueDetail_View.h"
#include "ProductCatalogueList_View.h"
#include "ProductCataloguePricing_View.h"
#include "ProductCatalogue_View.h"
#include "SignedInDemo.h"
#include "TestEnvironment.h"

#include <QImage>
#include <QTest>

// Signed in as the seeded manager: the catalogue filtered by a brand picked in its
// selector, a product with a picture opened from the grid, and its pricing.
class TestE2eCatalogue : public SignedInDemo
{
    Q_OBJECT

public:
    // Gives the base class the function that registers the catalogue screens.
    TestE2eCatalogue()
        : SignedInDemo(CatalogueScreens::registerAll)
    { }

    // Shortens the calls below; it serves the selector and the screens alike, since both are
    // StateHolders.
    static bool settle(StateHolder *holder) { return DemoServerProcess::settle(holder); }

private slots:
    void filterByABrandOpenAProductWithItsPictureAndPricing()
    {
        // If the menu record cannot be opened, the server helper's error text becomes the failure
        // message.
        QVERIFY2(server.openMenu(*nav, QStringLiteral("Product Catalogue")),
                 qPrintable(server.errorText()));
        auto *filters = qobject_cast<ProductCatalogue_View *>(nav->top());
        QVERIFY(filters);

        // The brand, found by part of its name.
        filters->filterClickHandler(ProductCatalogue_View::Brand);
        LookupSelector *brands = filters->selector(ProductCatalogue_View::Brand);
        QVERIFY(brands);
        // Part of the name from its middle: Ha-rima-u. The search must match inside a word for the
        // brand to turn up.
        brands->setSearchText(QStringLiteral("rima"));
        brands->searchButtonClickHandler();
        QVERIFY(settle(brands));
        QCOMPARE(brands->state(), QStringLiteral("normal"));
        // Stays -1 if no row is exactly "Harimau", which the check after the loop reports before
        // the index is used.
        int harimau = -1;
        for (int i = 0; i < brands->rows()->count(); ++i) {
            if (brands->rows()->value(i, "name").toString() == QLatin1String("Harimau"))
                harimau = i;
        }
        QVERIFY2(harimau >= 0, "no Harimau among the brands");
        brands->listClickHandler(harimau);
        QCOMPARE(filters->state(), QStringLiteral("normal"));
        QCOMPARE(filters->brandName(), QStringLiteral("Harimau"));
        QVERIFY(filters->brand_no() != 0);

        // Only that brand's products, with their prices.
        filters->searchButtonClickHandler();
        auto *list = qobject_cast<ProductCatalogueList_View *>(nav->top());
        QVERIFY(list);
        QVERIFY(settle(list));
        QCOMPARE(list->state(), QStringLiteral("normal"));
        // An empty list would skip the loop and its brand and price checks altogether.
        QVERIFY(list->rows()->count() > 0);
        int withPicture = -1;
        for (int i = 0; i < list->rows()->count(); ++i) {
            const QJsonObject row = list->rows()->rowAt(i);
            QCOMPARE(row.value("prdt_brand").toString(), QStringLiteral("Harimau"));
            QVERIFY(!ProductCatalogueList_View::formatPrice(row).isEmpty());
            // Only the first row with a picture is kept; with flags 0, 0, 1, 1 that is index 2. A
            // missing number counts as 0.
            if (withPicture < 0 &&
                IdValue::asNumber(row.value("prdt_picture_exist")).value_or(0) != 0)
                withPicture = i;
        }
        QVERIFY2(withPicture >= 0, "no Harimau product has a picture");
        const QString code = list->rows()->rowAt(withPicture).value("prdt_code").toString();
        list->listClickHandler(withPicture);

        // The detail, and the picture as the server drew it.
        auto *detail = qobject_cast<ProductCatalogueDetail_View *>(nav->top());
        QVERIFY(detail);
        QVERIFY(settle(detail));
        QCOMPARE(detail->state(), QStringLiteral("normal"));
        QCOMPARE(detail->value("prdt_code"), code);
        QVERIFY(!detail->detailRows().isEmpty());
        // Leaving "loading" does not promise the picture, so this waits for its bytes on their own
        // before they are decoded.
        QTRY_VERIFY_WITH_TIMEOUT(!detail->picture().isEmpty(), 15000);
        QVERIFY(!PictureDecoder::formatOf(detail->picture()).isEmpty());
        // The size is known only after a real decode, so this fails for bytes that merely begin
        // like a picture.
        QCOMPARE(PictureDecoder::decode(detail->picture()).size(), QSize(400, 400));

        // Its price levels.
        detail->pricingButtonClickHandler();
        auto *pricing = qobject_cast<ProductCataloguePricing_View *>(nav->top());
        QVERIFY(pricing);
        QVERIFY(settle(pricing));
        QCOMPARE(pricing->state(), QStringLiteral("normal"));
        QVERIFY(pricing->rows()->count() > 0);
        const QVariantList tiles = pricing->rows()->value(0, "values").toList();
        // Must hold before the first tile is read in the next check.
        QCOMPARE(tiles.size(), 8);
        QVERIFY(tiles.first().toMap().value("value").toString().contains(QLatin1Char('.')));
    }
};

QTEST_GUILESS_MAIN(TestE2eCatalogue)
#include "tst_e2e_catalogue.moc"
