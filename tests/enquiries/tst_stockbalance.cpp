/*
 * Drives the stock balance view through its own handlers, in place of clicks, and checks the
 * outcome in three places: the view's state and messages, the table behind its grid, and the
 * requests the scripted server recorded. Each test works on a fresh fixture, so request counts
 * start at zero and can be compared exactly. A reply has to be queued before the search that is to
 * receive it; the test then waits for the view to settle before reading rows. Several tests search
 * twice, because what a second reply replaces or leaves alone is the main thing being checked.
 */
#include "EnquiryScreens.h"
#include "ShareData.h"
#include "SignedInFixture.h"
#include "StockBalanceEnquiry_View.h"

#include <QJsonArray>

// The stock balance enquiry over real HTTP against the scripted server: what a search
// sends, what the grid shows of each reply, and what stays when a search fails.
class TestStockBalance : public QObject
{
    Q_OBJECT

    StockBalanceEnquiry_View *open()
    {
        return fx->open<StockBalanceEnquiry_View>(QStringLiteral("StockBalanceEnquiry_View"));
    }
    // Searches and waits for the answer.
    static bool search(StockBalanceEnquiry_View *s, const QString &text)
    {
        s->setPrdt_code(text);
        s->searchButtonClickHandler();
        // The handler only starts the request, so rows and state are read after this wait; callers
        // wrap the result in QVERIFY to stop when the view does not settle.
        return SignedInFixture::settle(s);
    }
    // Reads the cells as the grid shows them, and only the rows the filter lets through, since
    // rowCount() follows the filter.
    static QStringList column(ReplyTable *t, int c)
    {
        QStringList out;
        for (int r = 0; r < t->rowCount(); ++r)
            out << t->text(r, c);
        return out;
    }
    // A reply body as a server writes it, fields in this order (Qt's writer would sort).
    static QByteArray twoProducts()
    {
        // The two rows differ on purpose: one price is a number and the other is text with three
        // decimals, and one balance is negative. The filter and formatting checks below depend on
        // these values.
        return R"({"code":200,"products":[
            {"prdt_code":"HW-1001","prdt_desc":"Claw Hammer 16oz","prdt_uom":"PCS","prdt_bal":42,"prdt_price":35.5},
            {"prdt_code":"HW-1002","prdt_desc":"Tape 5m","prdt_uom":"PCS","prdt_bal":-3,"prdt_price":"12.345"}]})";
    }

private slots:
    void init()
    {
        fx.reset(new SignedInFixture(EnquiryScreens::registerAll));
        QVERIFY(fx->started);
    }
    void cleanup() { fx.reset(); }

    void nothingIsFetchedUntilTheFirstSearch()
    {
        auto *s = open();
        QVERIFY(s);
        QCOMPARE(s->state(), QStringLiteral("normal"));
        // Runs the event loop for a moment, so that a request sent on opening would have time to
        // reach the server and be counted.
        QTest::qWait(50);
        QCOMPARE(fx->server.count(), 0);
        QCOMPARE(s->product_list()->count(), 0);
        QCOMPARE(s->title(), QStringLiteral("Stock Balance"));
    }

    void searchSendsTheTextAsTyped_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("code") << QStringLiteral("HW-1001");
        // Blanks count as text: they are sent untrimmed, while a truly empty search is refused
        // before anything goes out.
        QTest::newRow("blanks only") << QStringLiteral("   ");
        QTest::newRow("blanks around") << QStringLiteral(" hammer ");
    }
    void searchSendsTheTextAsTyped()
    {
        QFETCH(QString, text);
        auto *s = open();
        s->setPrdt_code(text);
        s->searchButtonClickHandler();
        // Checked before the event loop runs again, so the loading state must be set by the click
        // itself and not by the reply.
        QCOMPARE(s->state(), QStringLiteral("loading"));
        QVERIFY(fx->server.waitForCount(1));
        const auto r = fx->server.last();
        QCOMPARE(r.path, QStringLiteral("/revezezazid/stockBalanceEnquiry"));
        // The list comparison is order-sensitive, so this fixes the order of the form fields as
        // well as their names.
        QCOMPARE(r.names(), QStringList({"prdt_search", "app_secret", "comp_id"}));
        QCOMPARE(r.field("prdt_search"), text);
        QCOMPARE(r.field("app_secret"), ShareData::appSecret());
        QCOMPARE(r.field("comp_id"), QStringLiteral("C1"));
    }

    void emptySearchIsRefusedAndKeepsTheRows()
    {
        auto *s = open();
        fx->server.queueText(twoProducts());
        QVERIFY(search(s, QStringLiteral("HW")));
        QCOMPARE(s->product_list()->count(), 2);

        s->setPrdt_code(QString());
        s->searchButtonClickHandler();
        // No wait is needed here: the refusal happens inside the handler, and the request count
        // below stays at the one from the first search.
        QCOMPARE(s->state(), QStringLiteral("alert"));
        QCOMPARE(s->alert_detail(), QStringLiteral("Please enter Product Code/Name"));
        s->alertCloseHandler();
        QCOMPARE(s->state(), QStringLiteral("normal"));
        QCOMPARE(fx->server.count(), 1);
        QCOMPARE(s->product_list()->count(), 2);
    }

    // A code read into the search goes out at once as read; one read into the grid's
    // Filter narrows the rows there and sends nothing. The back key takes the scanner
    // away first.
    void scannedCodesSearchOrFilter()
    {
        auto *s = open();
        fx->server.queueText(twoProducts());
        s->scannerButtonClickHandler(QStringLiteral("search"));
        QVERIFY(s->scannerOpen());
        s->scanDoneHandler(QStringLiteral("HW-10"));
        QVERIFY(!s->scannerOpen());
        QCOMPARE(s->prdt_code(), QStringLiteral("HW-10"));
        QVERIFY(SignedInFixture::settle(s));
        QCOMPARE(fx->server.last().field("prdt_search"), QStringLiteral("HW-10"));
        ReplyTable *t = s->product_list();
        QCOMPARE(t->rowCount(), 2);

        s->scannerButtonClickHandler(QStringLiteral("filter"));
        QVERIFY(s->scannerOpen());
        s->scanDoneHandler(QStringLiteral("hw-1002"));
        QCOMPARE(t->finder()->query(), QStringLiteral("hw-1002"));
        QCOMPARE(t->rowCount(), 1);
        // count() is the number of rows in the reply and rowCount() the number left by the filter,
        // here 2 against 1. The lower-case query still finds HW-1002.
        QCOMPARE(t->count(), 2);
        QCOMPARE(t->text(0, 0), QStringLiteral("HW-1002"));
        // The price as the grid writes it is found too.
        t->finder()->setQuery(QStringLiteral("35.50"));
        QCOMPARE(column(t, 0), QStringList({"HW-1001"}));

        s->scannerButtonClickHandler(QStringLiteral("filter"));
        QVERIFY(s->backKeyHandler());
        QVERIFY(!s->scannerOpen());
        // A code that arrives after the scanner was closed is dropped: the query stays 35.50 and
        // no search starts.
        s->scanDoneHandler(QStringLiteral("late"));
        QCOMPARE(t->finder()->query(), QStringLiteral("35.50"));
        QCOMPARE(fx->server.count(), 1);
        // A new search keeps the filter over its rows.
        fx->server.queueText(twoProducts());
        QVERIFY(search(s, QStringLiteral("HW")));
        QCOMPARE(column(t, 0), QStringList({"HW-1001"}));
    }

    // After a search that filled the grid, a second search ends in each of these ways.
    void secondSearchReplies_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("rowsAfter");
        // Faults travel through the data table as ints and are cast back to the enum where they
        // are queued.
        const int none = int(ScriptedServer::Fault::None);
        QTest::newRow("not 200") << QByteArray(R"({"code":404,"message":"No Product"})") << none
                                 << "empty"
                                 << "No Product" << 2;
        // The code decides, not the rows: product X must not reach the grid. With no message in
        // the reply, the view falls back to "No Product".
        QTest::newRow("not 200 with rows")
            << QByteArray(R"({"code":"201","products":[{"prdt_code":"X"}]})") << none << "empty"
            << "No Product" << 2;
        QTest::newRow("200 with no rows")
            << QByteArray(R"({"code":200,"products":[]})") << none << "normal"
            << "" << 0;
        // A code sent as the text "200" counts as success too, and a missing array is treated like
        // an empty one, so the old rows are cleared.
        QTest::newRow("200 without the array")
            << QByteArray(R"({"code":"200"})") << none << "normal"
            << "" << 0;
        QTest::newRow("http 500") << QByteArray() << int(ScriptedServer::Fault::HttpError)
                                  << "alert"
                                  << "Fail, please try again." << 2;
        QTest::newRow("not json") << QByteArray() << int(ScriptedServer::Fault::NotJson) << "alert"
                                  << "Fail, please try again." << 2;
    }
    void secondSearchReplies()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, fault);
        QFETCH(QString, state);
        QFETCH(QString, message);
        QFETCH(int, rowsAfter);
        auto *s = open();
        fx->server.queueText(twoProducts());
        QVERIFY(search(s, QStringLiteral("HW")));
        // Only one of the two is queued: a row with a fault leaves its reply column empty and
        // unused.
        if (fault == int(ScriptedServer::Fault::None))
            fx->server.queueText(reply);
        else
            fx->server.queueFault(ScriptedServer::Fault(fault));
        QVERIFY(search(s, QStringLiteral("nothing")));

        QCOMPARE(s->state(), state);
        QCOMPARE(s->alert_detail(), message);
        QCOMPARE(s->product_list()->count(), rowsAfter);
        // Either overlay closes back to the search, and nothing goes out again.
        if (state == QLatin1String("empty"))
            s->emptyCloseHandler();
        else if (state == QLatin1String("alert"))
            s->alertCloseHandler();
        QCOMPARE(s->state(), QStringLiteral("normal"));
        QCOMPARE(fx->nav.topName(), QStringLiteral("StockBalanceEnquiry_View"));
        QCOMPARE(fx->server.count(), 2);
        // The count alone could not tell old rows from new ones, so the codes confirm that the
        // first search's rows are still there.
        if (rowsAfter == 2)
            QCOMPARE(column(s->product_list(), 0), QStringList({"HW-1001", "HW-1002"}));
    }

    void gridColumnsAreTheFirstRowsFieldsInTheServersOrder()
    {
        auto *s = open();
        fx->server.queueText(twoProducts());
        QVERIFY(search(s, QStringLiteral("HW")));
        ReplyTable *t = s->product_list();
        QCOMPARE(t->columns(), 5);
        QStringList fields, captions;
        for (int c = 0; c < t->columns(); ++c) {
            fields << t->field(c);
            captions << t->caption(c);
        }
        // Sorted by name, prdt_bal would come first, so this fails if the reply's field order is
        // lost in parsing.
        QCOMPARE(fields,
                 QStringList({"prdt_code", "prdt_desc", "prdt_uom", "prdt_bal", "prdt_price"}));
        QCOMPARE(captions, QStringList({"Code", "Description", "Unit", "Balance", "Price"}));
        // Numbers stand right; a price has two decimals, whether sent as number or text.
        QCOMPARE(QList<bool>({t->numeric(0), t->numeric(1), t->numeric(3), t->numeric(4)}),
                 QList<bool>({false, false, true, true}));
        QCOMPARE(column(t, 3), QStringList({"42", "-3"}));
        // 35.5 sent as a number gains a decimal, and "12.345" sent as text is rounded to 12.35.
        QCOMPARE(column(t, 4), QStringList({"35.50", "12.35"}));

        // Another server's fields: every one shown, captioned from its name; a row that
        // lacks one shows it empty.
        fx->server.queueText(R"({"code":200,"products":[
            {"item_no":"A1","qty_on_order":5,"warehouse":"KL"},{"item_no":"A2"}]})");
        // The same table object takes the new reply, so t stays in use while its columns go from
        // five to three.
        QVERIFY(search(s, QStringLiteral("A")));
        QCOMPARE(t->columns(), 3);
        QCOMPARE(QStringList({t->caption(0), t->caption(1), t->caption(2)}),
                 QStringList({"Item no", "Qty on order", "Warehouse"}));
        QCOMPARE(t->text(1, 1), QString());
        QCOMPARE(t->text(0, 1), QStringLiteral("5"));
        // The column still counts as numeric although the second row has no value in it.
        QVERIFY(t->numeric(1));
    }

    void lateReplyAfterBackChangesNothing()
    {
        auto *s = open();
        fx->server.queueText(twoProducts(), 300);
        s->setPrdt_code(QStringLiteral("HW"));
        s->searchButtonClickHandler();
        // The request must have reached the server before the view is left, otherwise no reply
        // would be pending.
        QVERIFY(fx->server.waitForCount(1));
        s->backButtonHandler();
        QCOMPARE(fx->nav.topName(), QStringLiteral("MainMenu_view"));
        // Outlasts the 300 given to the queued reply, so the answer comes while the main menu is
        // on top. A depth of 1 then shows that nothing was pushed over it.
        QTest::qWait(500);
        QCOMPARE(fx->nav.topName(), QStringLiteral("MainMenu_view"));
        QCOMPARE(fx->nav.depth(), 1);
    }

private:
    // Holds one test's fixture at a time: init() creates it and cleanup() destroys it, so pointers
    // obtained through it must not be kept between tests.
    std::unique_ptr<SignedInFixture> fx;
};

// Runs on a QCoreApplication, without a GUI, which is enough because the tests call handlers and
// read models but draw nothing.
QTEST_GUILESS_MAIN(TestStockBalance)
#include "tst_stockbalance.moc"
