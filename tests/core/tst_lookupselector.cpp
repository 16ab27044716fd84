/*
 * Drives the selector through a search, its reply and a pick, with one test body serving several
 * setups: a data row carries an index into a table of expected strings. Each test gets a new
 * signed-in fixture whose scripted server records requests and hands out queued replies. Where the
 * content of an answer matters, it must be queued before the search that will receive it. The
 * search then has to settle before the test reads state, rows or signals, because the reply
 * arrives through the event loop.
 */
#include "LookupSelector.h"
#include "ShareData.h"
#include "SignedInFixture.h"

#include <QJsonArray>
#include <QSignalSpy>

// The one lookup selector logic in each of its five setups (the debtor selector and the
// four catalogue lookups), against the scripted server: what it sends, what it shows, what
// a pick reports.
class TestLookupSelector : public QObject
{
    Q_OBJECT

    struct Kind
    {
        const char *tag;
        // Kept as a function, not a finished setup, so make() builds a new one for each selector.
        LookupSelector::Setup (*setup)();
        const char *path;
        const char *field;
        // Key of the reply's array of entries. The next two members are keys inside each entry.
        const char *array;
        const char *name;
        const char *number;
        const char *prompt;
        const char *notFound;
    };
    // The order matters: some tests take a setup by position, such as at(1) for the category and
    // at(0) for the debtor, so new setups belong at the end.
    static QList<Kind> kinds()
    {
        return {
            {"debtor", &LookupSelector::debtor, "/revezezazid/debtorList", "dbtr_code", "debtors",
             "dbtr", "dbtr_no", "Please enter Debtor", "Debtor not found!"},
            {"category", &LookupSelector::category, "/revezezazid/prdtCategory", "prdt_category",
             "categories", "cate", "cate_no", "Please enter Product Category",
             "Category not found!"},
            {"group", &LookupSelector::productGroup, "/revezezazid/prdtGroup", "prdt_group",
             "groups", "grpinv", "grpinv_no", "Please enter Product Group", "Group not found!"},
            {"brand", &LookupSelector::brand, "/revezezazid/prdtBrand", "prdt_brand", "brands",
             "brnd", "brnd_no", "Please enter Product Brand", "Brand not found!"},
            {"model", &LookupSelector::model, "/revezezazid/prdtModel", "prdt_model", "models",
             "modl", "modl_no", "Please enter Product Model", "Model not found!"},
        };
    }
    static void addKinds()
    {
        QTest::addColumn<int>("kind");
        const auto all = kinds();
        // Each test looks its setup up again with kinds().at(kind), so the row needs to hold no
        // more than the index.
        for (int i = 0; i < all.size(); ++i)
            QTest::newRow(all.at(i).tag) << i;
    }
    static QJsonObject entry(const Kind &k, const QJsonValue &name, const QJsonValue &number)
    {
        // Taking QJsonValue lets a test give the number as 57 or as "12". The "other" key is one
        // that no setup names, so every entry holds more than the selector asks for.
        return {{k.name, name}, {k.number, number}, {"other", "x"}};
    }

    std::unique_ptr<LookupSelector> make(const Kind &k)
    {
        return std::make_unique<LookupSelector>(k.setup());
    }
    // Searches for `text` and waits for the answer.
    bool search(LookupSelector *s, const QString &text)
    {
        s->setSearchText(text);
        s->searchButtonClickHandler();
        // True means the selector came to rest, not that the search succeeded: a not-found reply
        // and an HTTP fault pass here too, so callers must check the state themselves.
        return SignedInFixture::settle(s);
    }

private slots:
    void init()
    {
        // A new server for every data row makes its request count start at zero, which the exact
        // counts below rely on.
        fx.reset(new SignedInFixture);
        QVERIFY(fx->started);
    }
    void cleanup() { fx.reset(); }

    void searchSendsTheTextAsTyped_data() { addKinds(); }
    void searchSendsTheTextAsTyped()
    {
        QFETCH(int, kind);
        const Kind k = kinds().at(kind);
        auto s = make(k);
        QSignalSpy states(s.get(), &StateHolder::stateChanged);
        s->setSearchText(QStringLiteral(" D1 "));
        s->searchButtonClickHandler();
        // Checked before the event loop runs again, so the state must change within the click
        // itself.
        QCOMPARE(s->state(), QStringLiteral("loading"));
        QVERIFY(SignedInFixture::settle(s.get()));
        const auto r = fx->server.last();
        QCOMPARE(r.path, QString::fromLatin1(k.path));
        // The whole list is compared in order, so an added, missing or moved field fails for every
        // setup.
        QCOMPARE(r.names(), QStringList({k.field, "app_secret", "comp_id"}));
        QCOMPARE(r.field(k.field), QStringLiteral(" D1 "));
        QCOMPARE(r.field("app_secret"), ShareData::appSecret());
        QCOMPARE(r.field("comp_id"), QStringLiteral("C1"));

        // A single blank is not empty and is sent; only the empty text is refused.
        QVERIFY(search(s.get(), QStringLiteral(" ")));
        QCOMPARE(fx->server.count(), 2);
        QCOMPARE(fx->server.last().field(k.field), QStringLiteral(" "));
    }

    void emptyTextPromptsAndSendsNothing_data() { addKinds(); }
    void emptyTextPromptsAndSendsNothing()
    {
        QFETCH(int, kind);
        const Kind k = kinds().at(kind);
        auto s = make(k);
        s->searchButtonClickHandler();
        QCOMPARE(s->state(), QStringLiteral("alert"));
        QCOMPARE(s->alert_detail(), QString::fromLatin1(k.prompt));
        s->alertCloseHandler();
        QCOMPARE(s->state(), QStringLiteral("normal"));
        // Gives a wrongly sent request time to reach the server; without the wait, the zero count
        // would prove little.
        QTest::qWait(50);
        QCOMPARE(fx->server.count(), 0);
    }

    void rowsPickAndNotFound_data() { addKinds(); }
    void rowsPickAndNotFound()
    {
        QFETCH(int, kind);
        const Kind k = kinds().at(kind);
        auto s = make(k);
        QSignalSpy submitted(s.get(), &LookupSelector::submit);
        // The numbers come as a JSON number, a string and a zero, to show that each form survives
        // into the row and the pick.
        fx->server.queueJson({{"code", 200},
                              {k.array,
                               QJsonArray {entry(k, "D100 Example Trading", 57),
                                           entry(k, "Tools", "12"), entry(k, "Zero", 0)}}});
        QVERIFY(search(s.get(), QStringLiteral("D")));
        QCOMPARE(s->state(), QStringLiteral("normal"));
        QCOMPARE(s->rows()->count(), 3);
        QCOMPARE(s->rows()->value(1, "name").toString(), QStringLiteral("Tools"));

        s->listClickHandler(0);
        s->listClickHandler(2);
        s->listClickHandler(3); // no row there
        s->listClickHandler(-1);
        // Of the four clicks only indexes 0 and 2 have a row. With three rows, 3 is just past the
        // end, and both it and -1 must be ignored without a signal.
        QCOMPARE(submitted.count(), 2);
        // The pick is one string: name, five slashes, number. A host that splits it depends on
        // this exact separator.
        QCOMPARE(submitted.at(0).at(0).toString(), QStringLiteral("D100 Example Trading/////57"));
        // A zero is a real number here and must not turn into an empty part.
        QCOMPARE(submitted.at(1).at(0).toString(), QStringLiteral("Zero/////0"));
        // A pick changes nothing of the selector's own.
        QCOMPARE(s->state(), QStringLiteral("normal"));
        QCOMPARE(s->searchText(), QStringLiteral("D"));
        QCOMPARE(s->rows()->count(), 3);

        // Not found: the not-found text in the empty overlay, the earlier rows stay and
        // can still be picked once it is closed.
        fx->server.queueJson({{"code", 404}, {k.array, QJsonArray {entry(k, "Other", 9)}}});
        QVERIFY(search(s.get(), QStringLiteral("Q")));
        QCOMPARE(s->state(), QStringLiteral("empty"));
        QCOMPARE(s->alert_detail(), QString::fromLatin1(k.notFound));
        s->listClickHandler(1); // under the overlay
        // Still the two picks from before: a valid index is refused while the overlay is up.
        QCOMPARE(submitted.count(), 2);
        s->emptyCloseHandler();
        QCOMPARE(s->state(), QStringLiteral("normal"));
        QCOMPARE(s->rows()->count(), 3);
        s->listClickHandler(1);
        // Row 1 was sent with the string "12" and reads the same in the pick as a JSON number
        // would.
        QCOMPARE(submitted.last().at(0).toString(), QStringLiteral("Tools/////12"));
    }

    void faultKeepsTheRows_data() { addKinds(); }
    void faultKeepsTheRows()
    {
        QFETCH(int, kind);
        const Kind k = kinds().at(kind);
        auto s = make(k);
        // The code is a string here and a number in the other tests; both must count as success.
        fx->server.queueJson({{"code", "200"}, {k.array, QJsonArray {entry(k, "A", 1)}}});
        QVERIFY(search(s.get(), QStringLiteral("A")));
        fx->server.queueFault(ScriptedServer::Fault::HttpError);
        QVERIFY(search(s.get(), QStringLiteral("B")));
        QCOMPARE(s->state(), QStringLiteral("alert"));
        QCOMPARE(s->alert_detail(), QStringLiteral("Fail, please try again."));
        s->alertCloseHandler();
        QCOMPARE(s->state(), QStringLiteral("normal"));
        QCOMPARE(s->rows()->count(), 1);
        // Nothing is sent again by itself.
        QTest::qWait(50);
        // One request for "A" and one for "B". An automatic retry after the fault would make it
        // three.
        QCOMPARE(fx->server.count(), 2);
    }

    void successWithoutEntriesEmptiesTheList_data()
    {
        QTest::addColumn<bool>("present");
        QTest::newRow("empty array") << true;
        QTest::newRow("no array") << false;
    }
    void successWithoutEntriesEmptiesTheList()
    {
        QFETCH(bool, present);
        const Kind k = kinds().at(1);
        auto s = make(k);
        fx->server.queueJson({{"code", 200}, {k.array, QJsonArray {entry(k, "A", 1)}}});
        QVERIFY(search(s.get(), QStringLiteral("A")));
        QJsonObject reply {{"code", 200}};
        // An empty array and a missing key must end alike, with the earlier row "A" gone and no
        // message. This is unlike a 404, which keeps the rows.
        if (present)
            reply.insert(k.array, QJsonArray());
        fx->server.queueJson(reply);
        QVERIFY(search(s.get(), QStringLiteral("B")));
        QCOMPARE(s->state(), QStringLiteral("normal"));
        QCOMPARE(s->rows()->count(), 0);
        QCOMPARE(s->alert_detail(), QString());
    }

    void cancelWhateverShows()
    {
        auto s = make(kinds().at(0));
        QSignalSpy cancelled(s.get(), &LookupSelector::cancel);
        s->cancelButtonClickHandler();
        // No text was set, so this click raises the alert, and the second cancel has to get
        // through while it is showing.
        s->searchButtonClickHandler(); // the prompt is up
        s->cancelButtonClickHandler();
        QCOMPARE(cancelled.count(), 2);
    }

    // A host screen that leaves the stack stops its selector's request with its own.
    void lateReplyAfterTheHostLeftChangesNothing()
    {
        StateHolder host;
        auto *s = new LookupSelector(LookupSelector::debtor(), &host);
        // The 150 ms delay keeps the reply back until the host has been retired; the 300 ms wait
        // further down outlasts it.
        fx->server.queueJson({{"code", 200}, {"debtors", QJsonArray {QJsonObject {{"dbtr", "A"}}}}},
                             150);
        s->setSearchText(QStringLiteral("A"));
        s->searchButtonClickHandler();
        // Makes sure the request is really out before the host retires; otherwise the test might
        // pass with no reply on its way.
        QVERIFY(fx->server.waitForCount(1));
        host.retire();
        QVERIFY(!s->alive());
        QTest::qWait(300);
        QCOMPARE(s->rows()->count(), 0);
        // Still "loading" because a retired selector no longer changes state. Had the reply been
        // handled, there would be one row and the state would have moved on.
        QCOMPARE(s->state(), QStringLiteral("loading"));
    }

private:
    std::unique_ptr<SignedInFixture> fx;
};

QTEST_GUILESS_MAIN(TestLookupSelector)
#include "tst_lookupselector.moc"
