/*
 * Checks two workflow approval screens, one for documents and one for master records, through
 * their shared WorkflowDetail interface where they behave alike. A list row supplies the choice
 * buttons, the state text and the customer caption, which are ready as soon as the screen opens.
 * The server's reply then fills the header values, the rows by record kind and the document lines,
 * so tests settle the screen before reading those. An action runs from a choice click through a
 * confirmation to a request, and replies are queued beforehand in the order the requests will use
 * them. Static helpers flatten the screen's variant lists into strings that are easy to compare.
 */
#include "ApprovalScreens.h"
#include "DocumentLineRows.h"
#include "MasterWFDetail_View.h"
#include "SignedInFixture.h"
#include "WFDetail_View.h"

#include <QJsonArray>
#include <QLocale>
#include <QVariantMap>

// The workflow and master document screens: choice buttons, the header and its captions,
// the rows by record kind, and the document lines.
class TestWorkflowDetail : public QObject
{
    Q_OBJECT

    static QJsonObject row(const QJsonObject &extra = QJsonObject())
    {
        // One choice, "Approve", is set by default, so tests that click button 1 need no extra
        // fields.
        QJsonObject r {{"wf_id", "W-1"},
                       {"doc_type", "PO"},
                       {"hd_transno", "T1"},
                       {"hd_type1", "AR"},
                       {"hd_type2", "B"},
                       {"wf_choice1", "Approve"},
                       {"wf_workflow_state_desc", "Pending"}};
        // insert() replaces a key that is already there, so a test can override a default as well
        // as add fields: {"hd_type1", "AP"} takes the place of "AR".
        for (auto it = extra.begin(); it != extra.end(); ++it)
            r.insert(it.key(), it.value());
        return r;
    }
    static QStringList texts(const QVariantList &buttons)
    {
        QStringList out;
        // Joins caption and number, so one comparison covers both: choice 3 with the caption "C"
        // becomes "C#3".
        for (const QVariant &b : buttons)
            out << b.toMap().value("text").toString() + "#" + b.toMap().value("number").toString();
        return out;
    }
    static QVariantMap rowNamed(const ApprovalDetail *d, const QString &name)
    {
        for (const QVariant &r : d->rows()) {
            if (r.toMap().value("name") == name)
                return r.toMap();
        }
        // A missing row gives an empty map, whose "sized" reads as false and whose "caption" reads
        // as empty. A check that expects false therefore needs another one showing that the row
        // exists.
        return QVariantMap();
    }
    static QStringList rowNames(const ApprovalDetail *d)
    {
        QStringList out;
        for (const QVariant &r : d->rows())
            out << r.toMap().value("name").toString();
        return out;
    }

private slots:
    // Amounts are shown as in English.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void init()
    {
        // Runs before each data row too, so a reply left in the queue or a request already counted
        // cannot reach the next case.
        fx.reset(new SignedInFixture(ApprovalScreens::registerAll));
        QVERIFY(fx->started);
    }
    void cleanup() { fx.reset(); }

    void choiceLayoutByCount_data()
    {
        QTest::addColumn<QJsonObject>("choices");
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QStringList>("second");
        // A default QJsonValue is JSON null, which has to hide a choice just as an empty string
        // does.
        const QJsonValue null;
        QTest::newRow("none") << QJsonObject {{"wf_choice1", ""}, {"wf_choice2", null}}
                              << QStringList() << QStringList();
        QTest::newRow("one") << QJsonObject {{"wf_choice1", "A"}} << QStringList {"A#1"}
                             << QStringList();
        QTest::newRow("two") << QJsonObject {{"wf_choice1", "A"}, {"wf_choice2", "B"}}
                             << QStringList {"A#1", "B#2"} << QStringList();
        // Up to two buttons share the first row. Three or four keep two there and move the rest to
        // the second.
        QTest::newRow("three") << QJsonObject {{"wf_choice1", "A"},
                                               {"wf_choice2", "B"},
                                               {"wf_choice3", "C"}}
                               << QStringList {"A#1", "B#2"} << QStringList {"C#3"};
        QTest::newRow("four") << QJsonObject {{"wf_choice1", "A"},
                                              {"wf_choice2", "B"},
                                              {"wf_choice3", "C"},
                                              {"wf_choice4", "D"}}
                              << QStringList {"A#1", "B#2"} << QStringList {"C#3", "D#4"};
        // Five buttons are the one case with three in the first row.
        QTest::newRow("five") << QJsonObject {{"wf_choice1", "A"},
                                              {"wf_choice2", "B"},
                                              {"wf_choice3", "C"},
                                              {"wf_choice4", "D"},
                                              {"wf_choice5", "E"}}
                              << QStringList {"A#1", "B#2", "C#3"} << QStringList {"D#4", "E#5"};
        // The layout follows the number of buttons shown, not the slots. Three remain here, so
        // they split two and one like the "three" case, yet they keep the numbers 1, 3 and 5 of
        // their fields.
        QTest::newRow("gaps keep their numbers")
            << QJsonObject {{"wf_choice1", "A"},
                            {"wf_choice2", ""},
                            {"wf_choice3", "C"},
                            {"wf_choice4", null},
                            {"wf_choice5", "E"}}
            << QStringList {"A#1", "C#3"} << QStringList {"E#5"};
    }
    void choiceLayoutByCount()
    {
        QFETCH(QJsonObject, choices);
        QFETCH(QStringList, first);
        QFETCH(QStringList, second);
        QJsonObject r = row();
        // Drops the default "Approve", so the buttons come from the test data alone.
        r.remove("wf_choice1");
        for (auto it = choices.begin(); it != choices.end(); ++it)
            r.insert(it.key(), it.value());
        for (const QString &screen : {"WFDetail_View", "MasterWFDetail_View"}) {
            auto *d = fx->open<WorkflowDetail>(screen, r);
            // The buttons are read before settling because they are built from the list row and do
            // not wait for the reply.
            QCOMPARE(texts(d->choiceRow1()), first);
            QCOMPARE(texts(d->choiceRow2()), second);
            QVERIFY(SignedInFixture::settle(d));
            // Leaves this screen before the loop opens the other one on the same fixture.
            fx->nav.pop();
        }
    }

    void gapChoiceSendsItsOwnNumber()
    {
        fx->server.queueJson({{"code", 200}, {"doc_header", QJsonObject()}});
        // Choice 2 is blank, so "Hold" is the second button on screen but still choice 3.
        auto *d = fx->open<WorkflowDetail>("WFDetail_View",
                                           row({{"wf_choice2", ""}, {"wf_choice3", "Hold"}}));
        QVERIFY(SignedInFixture::settle(d));
        // A number without a button must be ignored: no question opens and the state stays normal.
        d->choiceButtonClickHandler(2); // no such button
        QCOMPARE(d->state(), QStringLiteral("normal"));
        d->choiceButtonClickHandler(3);
        QCOMPARE(d->confirm_detail(), QStringLiteral("Confirm select Hold ?"));
        d->confirmYesHandler();
        QVERIFY(fx->server.waitForCount(2));
        // The server gets both the caption and the number. Had the number been taken from the
        // button's position, state would be 2 here.
        QCOMPARE(fx->server.last().field("action"), QStringLiteral("Hold"));
        QCOMPARE(fx->server.last().field("state"), QStringLiteral("3"));
    }

    void actionAfterFaultIsSentAgainOnlyWhenConfirmed()
    {
        // The load gets the reply and the first action gets the fault. Nothing is queued for the
        // second action, as only its request is examined.
        fx->server.queueJson({{"code", 200}, {"doc_header", QJsonObject()}});
        fx->server.queueFault(ScriptedServer::Fault::HttpError);
        auto *d = fx->open<WorkflowDetail>("WFDetail_View", row());
        QVERIFY(SignedInFixture::settle(d));
        d->choiceButtonClickHandler(1);
        d->confirmYesHandler();
        QVERIFY(SignedInFixture::settle(d));
        d->alertCloseHandler();
        QCOMPARE(d->state(), QStringLiteral("normal"));
        // Lets the event loop run long enough for an automatic resend to show up. Two requests are
        // expected, the load and the failed action; the third must come from the new click and
        // confirmation below.
        QTest::qWait(50);
        QCOMPARE(fx->server.count(), 2);
        d->choiceButtonClickHandler(1);
        d->confirmYesHandler();
        QVERIFY(fx->server.waitForCount(3));
        QCOMPARE(fx->server.last().field("wf_id"), QStringLiteral("W-1"));
        QCOMPARE(fx->server.last().field("action"), QStringLiteral("Approve"));
    }

    void stateDescriptionReplacesFirstTokens()
    {
        auto *d = fx->open<WorkflowDetail>(
            "MasterWFDetail_View",
            row({{"wf_workflow_state_desc", "a {LESSER} b {LESSER} {GREATER}{GREATER}"}}));
        // Each token is replaced once, at its first place. The first {LESSER} turns into "<" and
        // the first {GREATER} into ">", while the second of each stays as written. The text comes
        // from the row, so the test does not settle the screen.
        QCOMPARE(d->stateDescription(), QStringLiteral("a < b {LESSER} >{GREATER}"));
        QCOMPARE(d->wf_id(), QStringLiteral("W-1"));
    }

    void customerCaptionByFirstType_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("caption");
        QTest::newRow("AP") << "AP"
                            << "Supplier";
        QTest::newRow("AR") << "AR"
                            << "Customer:";
        QTest::newRow("SN") << "SN"
                            << "To Store:";
        QTest::newRow("SA") << "SA"
                            << "Store:";
        // The type is matched with its case, so "ap" is not taken for "AP" and gets the default
        // caption.
        QTest::newRow("other") << "ap" << WFDetail_View::defaultCustomerCaption();
        QTest::newRow("empty") << "" << WFDetail_View::defaultCustomerCaption();
    }
    void customerCaptionByFirstType()
    {
        QFETCH(QString, type);
        QFETCH(QString, caption);
        auto *d = fx->open<WFDetail_View>("WFDetail_View", row({{"hd_type1", type}}));
        // The caption depends on hd_type1 in the list row, so it is right before the load ends.
        // The second check makes sure that loading does not change it.
        QCOMPARE(rowNamed(d, "lblCustomer").value("caption").toString(), caption);
        QVERIFY(SignedInFixture::settle(d));
        QCOMPARE(rowNamed(d, "lblCustomer").value("caption").toString(), caption);
    }

    void headerRows_data()
    {
        QTest::addColumn<QJsonObject>("header");
        QTest::addColumn<QString>("store");
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QString>("amount");
        const QJsonObject base {{"store_code", "S1"},
                                {"store_name", "Main"},
                                {"cust_code", "C9"},
                                {"cust_name", "Acme"},
                                {"doc_amount", 3}};
        QTest::newRow("full") << base << "S1:Main"
                              << "C9:Acme"
                              << "3.00";
        // The store needs both its parts: with an empty name, "S1" is not shown on its own and the
        // whole value is empty.
        QJsonObject h = base;
        h.insert("store_name", "");
        h.insert("doc_amount", 12.345);
        QTest::newRow("no store name") << h << ""
                                       << "C9:Acme"
                                       << "12.35";
        // Starts again from base, so the store name is back and the missing code is what empties
        // the store. The customer is joined regardless, which leaves ":Acme" when its code is
        // empty.
        h = base;
        h.remove("store_code");
        h.insert("cust_code", "");
        // The nearest double to 1.005 lies slightly below it, so plain formatting of that double
        // to two places would give 1.00. The expected 1.01 requires rounding by the decimal
        // digits.
        h.insert("doc_amount", "1.005");
        QTest::newRow("no store code, no customer code") << h << ""
                                                         << ":Acme"
                                                         << "1.01";
    }
    void headerRows()
    {
        QFETCH(QJsonObject, header);
        QFETCH(QString, store);
        QFETCH(QString, customer);
        QFETCH(QString, amount);
        // QFETCH makes a local copy, so adding the fields shared by all the cases leaves the data
        // table as it was.
        header.insert("doc_type", "Purchase Order");
        header.insert("doc_ref_no", 4711);
        header.insert("doc_date", "2026-01-02");
        header.insert("yourno", "Y-3");
        header.insert("deldate", "2026-01-03");
        header.insert("promiseDate", "2026-01-09");
        fx->server.queueJson({{"code", 200}, {"type", "PO"}, {"doc_header", header}});
        auto *d = fx->open<WFDetail_View>("WFDetail_View", row());
        QVERIFY(SignedInFixture::settle(d));
        // The part after the dash is the header's doc_type. The "PO" before it is both the reply's
        // type and the row's doc_type, so this check does not tell those two apart.
        QCOMPARE(d->value("lblDocType"), QStringLiteral("PO - Purchase Order"));
        // The reference number arrives as a JSON number and must be shown as plain digits.
        QCOMPARE(d->value("lblRefNo"), QStringLiteral("4711"));
        QCOMPARE(d->value("lblDate"), QStringLiteral("2026-01-02"));
        QCOMPARE(d->value("lblStore"), store);
        QCOMPARE(d->value("lblCustomer"), customer);
        QCOMPARE(d->value("lblAmount"), amount);
        QCOMPARE(d->value("lblYourNo"), QStringLiteral("Y-3"));
        QCOMPARE(d->value("lblDelDate"), QStringLiteral("2026-01-03"));
        QCOMPARE(d->value("lblPromiseDate"), QStringLiteral("2026-01-09"));
        // Nine rows match the nine values compared above, so an added or lost row shows up here.
        QCOMPARE(d->rows().size(), 9);
        QCOMPARE(d->valueInset(), 160);
        QVERIFY(rowNamed(d, "lblAmount").value("sized").toBool());
    }

    void masterRowsByKind_data()
    {
        QTest::addColumn<QJsonValue>("masttype");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("rows");
        const QStringList product {"lblCode", "lblName", "lblPrice", "lblCost", "lblTaxCode"};
        // Creditors and debtors share one set of rows; only the kind differs.
        const QStringList account {"lblCode",  "lblName",     "lblTaxCode",
                                   "lblLimit", "lblCurrency", "lblTerm"};
        QTest::newRow("product") << QJsonValue("product") << "product" << product;
        QTest::newRow("creditor") << QJsonValue("creditor") << "creditor" << account;
        QTest::newRow("debtor") << QJsonValue("debtor") << "debtor" << account;
        // Whatever is not exactly "product" or "creditor" ends up as a debtor in these cases, be
        // it empty, missing or in another case.
        QTest::newRow("empty") << QJsonValue("") << "debtor" << account;
        QTest::newRow("other case") << QJsonValue("Product") << "debtor" << account;
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << "debtor" << account;
    }
    void masterRowsByKind()
    {
        QFETCH(QJsonValue, masttype);
        QFETCH(QString, kind);
        QFETCH(QStringList, rows);
        // The header holds the fields of both row sets, so the kind alone decides which rows
        // appear.
        QJsonObject header {{"dcode", "D1"},     {"dname", "Widget"},    {"dprice", 3},
                            {"dcost", 1.5},      {"taxcode", "SR"},      {"dlimit", 1000},
                            {"currcode", "MYR"}, {"termname", "30 days"}};
        if (!masttype.isUndefined())
            header.insert("masttype", masttype);
        fx->server.queueJson({{"code", 200}, {"doc_header", header}});
        // Kept for the action confirmed near the end of the test; the load takes the reply queued
        // before it.
        fx->server.queueFault(ScriptedServer::Fault::HttpError);
        auto *d = fx->open<MasterWFDetail_View>("MasterWFDetail_View", row());
        // Until the reply arrives the kind is unknown, and the screen shows the three rows that
        // both sets have in common.
        QCOMPARE(rowNames(d), QStringList({"lblCode", "lblName", "lblTaxCode"}));
        QVERIFY(SignedInFixture::settle(d));
        QCOMPARE(d->kind(), kind);
        QCOMPARE(rowNames(d), rows);
        // Values can be read by name even when the kind has no such row: a debtor has no lblPrice
        // row, yet its value is still "3.00".
        QCOMPARE(d->value("lblPrice"), QStringLiteral("3.00"));
        QCOMPARE(d->value("lblCost"), QStringLiteral("1.50"));
        // The comma comes from the US English default locale that initTestCase() sets; under
        // another default the separators could differ.
        QCOMPARE(d->value("lblLimit"), QStringLiteral("1,000.00"));
        // A missing row would pass this check as well, but the comparison of row names above has
        // shown that lblCode is there.
        QVERIFY(!rowNamed(d, "lblCode").value("sized").toBool()); // master values keep their width

        // The rows stay through a declined question and a failed action.
        const QVariantList shown = d->rows();
        d->choiceButtonClickHandler(1);
        d->confirmNoHandler();
        QCOMPARE(d->rows(), shown);
        // The same choice can be asked again after a "no". This time it is confirmed and meets the
        // queued fault, which leads to the alert.
        d->choiceButtonClickHandler(1);
        d->confirmYesHandler();
        QVERIFY(SignedInFixture::settle(d));
        QCOMPARE(d->state(), QStringLiteral("alert"));
        d->alertCloseHandler();
        QCOMPARE(d->state(), QStringLiteral("normal"));
        QCOMPARE(d->rows(), shown);
    }

    void linesPopupState()
    {
        // The lines travel in doc_details beside doc_header, and the screen must hand them on
        // unchanged.
        const QJsonArray lines {QJsonObject {
            {"product_code", "P1"}, {"product_name", "Bolt"}, {"quantity", 2}, {"amount", 7}}};
        fx->server.queueJson(
            {{"code", 200}, {"doc_header", QJsonObject()}, {"doc_details", lines}});
        auto *d = fx->open<WFDetail_View>("WFDetail_View", row());
        QVERIFY(SignedInFixture::settle(d));
        QCOMPARE(d->doc_details(), lines);
        d->linesButtonClickHandler();
        QCOMPARE(d->state(), QStringLiteral("wFDetail"));
        d->choiceButtonClickHandler(1); // the popup lies over the buttons
        // Had the click been accepted, the state would have left the popup for the confirmation.
        QCOMPARE(d->state(), QStringLiteral("wFDetail"));
        d->popupCloseHandler();
        QCOMPARE(d->state(), QStringLiteral("normal"));
    }

    void lineRows_data()
    {
        QTest::addColumn<QJsonObject>("line");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("amount");
        // With a code, the description is code and name joined by a colon, and product_desc is not
        // used.
        QTest::newRow("with code") << QJsonObject {{"product_code", "P1"},
                                                   {"product_name", "Bolt"},
                                                   {"product_desc", "ignored"},
                                                   {"quantity", 2},
                                                   {"amount", 7}}
                                   << "P1:Bolt"
                                   << "2"
                                   << "7.00";
        // Without a code, product_desc stands alone and the name is dropped, so "Bolt" does not
        // appear. A null code, as in the next case, counts the same as an empty one.
        QTest::newRow("empty code") << QJsonObject {{"product_code", ""},
                                                    {"product_name", "Bolt"},
                                                    {"product_desc", "Freight"},
                                                    {"quantity", "1.5"},
                                                    {"amount", 12.345}}
                                    << "Freight"
                                    << "1.5"
                                    << "12.35";
        QTest::newRow("null code") << QJsonObject {{"product_code", QJsonValue()},
                                                   {"product_desc", "Service"},
                                                   {"quantity", 0.5},
                                                   {"amount", -2.5}}
                                   << "Service"
                                   << "0.5"
                                   << "-2.50";
        // Quantities are shown without separators or added decimals, amounts with both: 100000
        // stays as it is, while 12000000 becomes "12,000,000.00". Neither may slip into exponent
        // form.
        QTest::newRow("large numbers")
            << QJsonObject {{"product_desc", "Bulk"}, {"quantity", 100000}, {"amount", 12000000}}
            << "Bulk"
            << "100000"
            << "12,000,000.00";
    }
    void lineRows()
    {
        QFETCH(QJsonObject, line);
        QFETCH(QString, description);
        QFETCH(QString, quantity);
        QFETCH(QString, amount);
        // The same line is passed twice and must give two rows, since equal lines are not merged.
        const QVariantList rows = DocumentLineRows::rows({line, line});
        QCOMPARE(rows.size(), 2);
        const QVariantMap r = rows.first().toMap();
        QCOMPARE(r.value("description").toString(), description);
        QCOMPARE(r.value("quantity").toString(), quantity);
        QCOMPARE(r.value("amount").toString(), amount);
        QVERIFY(DocumentLineRows::rows(QJsonArray()).isEmpty());
        // rowsOf() takes a QVariant, and an invalid one must give no rows, just as an empty array
        // does for rows().
        QVERIFY(DocumentLineRows::rowsOf(QVariant()).isEmpty());
    }

private:
    // Owns the fixture for one test run; init() fills it and cleanup() empties it.
    std::unique_ptr<SignedInFixture> fx;
};

// Needs no GUI application, as the screens are tested through their properties and handlers. The
// moc include after it supplies the meta-object code for the class defined above.
QTEST_GUILESS_MAIN(TestWorkflowDetail)
#include "tst_workflowdetail.moc"
