/*
 * Opens the enquiry form and its detail on a scripted HTTP server and calls their handlers
 * directly. A reply or fault is queued before the step that sends the request, the screen is left
 * to settle, and the checks read its state, the record on the stack and the request received. The
 * form joins account numbers, a picked debtor and two dates into one record; the detail sends that
 * record on as its balance request and shows the figures by month. Each slot and each data row
 * gets a new fixture with the clock at the same noon, so requests are counted from zero.
 */
#include "DebtorAgeingDetail_View.h"
#include "DebtorAgeingEnquiry_View.h"
#include "EnquiryScreens.h"
#include "ShareData.h"
#include "SignedInFixture.h"

#include <QJsonArray>
#include <QLocale>

// The debtor ageing form with its debtor selector, and the ageing detail it opens, over
// real HTTP against the scripted server.
class TestDebtorAgeing : public QObject
{
    Q_OBJECT

    static constexpr qint64 kMarch15Noon = 1710504000000LL; // 2024-03-15 12:00 UTC

    // A null argument leaves its key out, while an empty text is inserted as an empty value. The
    // rows "no tokens" and "empty tokens" differ in just this, since "" makes a QString that is
    // empty but not null.
    static QJsonObject menuRecord(const QString &start = QString(), const QString &end = QString())
    {
        QJsonObject r {
            {"tmm_no", 32}, {"tmm_name", "Debtor Ageing"}, {"tmm_type", "debtor_ageing_enquiry"}};
        if (!start.isNull())
            r.insert("tmm_rpt_start_date", start);
        if (!end.isNull())
            r.insert("tmm_rpt_end_date", end);
        return r;
    }
    static QJsonObject accounts(const QJsonArray &rows) { return {{"code", 200}, {"accts", rows}}; }
    // A reply listing these account numbers.
    static QJsonObject accountsOf(std::initializer_list<int> numbers)
    {
        QJsonArray rows;
        for (int n : numbers)
            rows.append(QJsonObject {{"acct_no", n}, {"acct_name", "Trade Debtors"}});
        return accounts(rows);
    }
    // One number is sent as a number and the other as the text "58"; the form has to make an int
    // of both.
    static QJsonObject debtors()
    {
        return {{"code", 200},
                {"debtors",
                 QJsonArray {QJsonObject {{"dbtr", "D100 Example Trading"}, {"dbtr_no", 57}},
                             QJsonObject {{"dbtr", "D200 Other"}, {"dbtr_no", "58"}}}}};
    }

    // The form opened from the menu, its account request answered with `reply`.
    DebtorAgeingEnquiry_View *openForm(const QJsonObject &reply = accountsOf({101, 102}),
                                       const QJsonObject &record = menuRecord())
    {
        // Queued before the form is opened, because the form asks for its accounts on opening.
        fx->server.queueJson(reply);
        auto *form =
            fx->open<DebtorAgeingEnquiry_View>(QStringLiteral("DebtorAgeingEnquiry_View"), record);
        // Null when the screen did not open; settling is then skipped and the caller gets the
        // null.
        if (form)
            SignedInFixture::settle(form);
        return form;
    }
    // Picks the first debtor found for "D" in the form's selector.
    bool pickFirstDebtor(DebtorAgeingEnquiry_View *form)
    {
        form->txtDebtorClickHandler();
        LookupSelector *s = form->debtorSelector();
        fx->server.queueJson(debtors());
        s->setSearchText(QStringLiteral("D"));
        s->searchButtonClickHandler();
        if (!SignedInFixture::settle(s) || s->rows()->count() == 0)
            return false;
        s->listClickHandler(0);
        return form->state() == QLatin1String("normal");
    }
    QJsonObject pushedRecord() const
    {
        // The entry on top holds the record its screen was opened with, so after a submit this is
        // what the form handed over. An empty stack gives an empty object.
        const auto entries = fx->nav.entries();
        return entries.isEmpty() ? QJsonObject() : entries.constLast().data.toJsonObject();
    }

private slots:
    void init()
    {
        fx.reset(new SignedInFixture(EnquiryScreens::registerAll));
        QVERIFY(fx->started);
        // Has to be set before a slot opens the form, which presets its dates from this clock.
        fx->env.clock.setNowMs(kMarch15Noon);
    }
    void cleanup()
    {
        fx.reset();
        // The default locale belongs to the whole process and figuresInTheDevicesLanguage changes
        // it. Set back here, it cannot reach the number formatting of a later slot.
        QLocale::setDefault(QLocale::c());
    }

    // ---- the form

    void rangeIsPresetAndAccountsAreAsked_data()
    {
        QTest::addColumn<QJsonObject>("record");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        // Without tokens both ends are today by the fixture's clock, 2024-03-15.
        QTest::newRow("no tokens") << menuRecord() << "2024-03-15"
                                   << "2024-03-15";
        QTest::newRow("empty tokens") << menuRecord("", "") << "2024-03-15"
                                      << "2024-03-15";
        QTest::newRow("month so far") << menuRecord("STARTOFTHISMONTH", "TODAY") << "2024-03-01"
                                      << "2024-03-15";
        // 7DAYSBEFORE counts today as one of the seven: from 2024-03-15 it gives the 9th, six days
        // back, not the 8th. ENDOFTHISMONTH may lie after today.
        QTest::newRow("week and month end")
            << menuRecord("7DAYSBEFORE", "ENDOFTHISMONTH") << "2024-03-09"
            << "2024-03-31";
        // Neither the date 2024-01-01 nor the word YESTERDAY is taken as a token here, and both
        // ends fall back to today.
        QTest::newRow("a date is no token") << menuRecord("2024-01-01", "YESTERDAY") << "2024-03-15"
                                            << "2024-03-15";
    }
    void rangeIsPresetAndAccountsAreAsked()
    {
        QFETCH(QJsonObject, record);
        QFETCH(QString, from);
        QFETCH(QString, to);
        // The reply is held back for 200 ms, so that the "loading" state and the preset dates can
        // be checked before it arrives.
        fx->server.queueJson(accountsOf({101}), 200);
        auto *form =
            fx->open<DebtorAgeingEnquiry_View>(QStringLiteral("DebtorAgeingEnquiry_View"), record);
        QVERIFY(form);
        QCOMPARE(form->state(), QStringLiteral("loading"));
        QCOMPARE(form->txtDateFrom(), from);
        QCOMPARE(form->txtDateTo(), to);
        // The day offered by the date selector starts at today, whatever range the record asked
        // for.
        QCOMPARE(form->select_date(), QStringLiteral("2024-03-15"));
        QVERIFY(fx->server.waitForCount(1));
        const auto r = fx->server.last();
        QCOMPARE(r.path, QStringLiteral("/revezezazid/getAcctNo"));
        // List equality includes the order, so the fields must be sent in this sequence as well.
        QCOMPARE(r.names(), QStringList({"comp_id", "app_secret"}));
        QCOMPARE(r.field("comp_id"), QStringLiteral("C1"));
        QCOMPARE(r.field("app_secret"), ShareData::appSecret());
        QVERIFY(SignedInFixture::settle(form));
        QCOMPARE(form->state(), QStringLiteral("normal"));
        QCOMPARE(form->txtDebtor(), QString());
        QCOMPARE(form->dbtr_no(), 0);
    }

    // What the hand-over carries as account numbers, after each account reply.
    void accountNumbersHandedOver_data()
    {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("handed");
        // Faults pass through the table as int and are cast back to the enum when they are queued.
        const int none = int(ScriptedServer::Fault::None);
        const auto row = [](const QJsonValue &n) {
            return QJsonObject {{"acct_no", n}, {"acct_name", "x"}};
        };
        QTest::newRow("no rows") << accounts({}) << none << "normal"
                                 << ""
                                 << "";
        // The code as the text "200" counts as success too, and a missing array is treated like an
        // empty one.
        QTest::newRow("no array") << QJsonObject {{"code", "200"}} << none << "normal"
                                  << ""
                                  << "";
        QTest::newRow("one row") << accounts({row(101)}) << none << "normal"
                                 << ""
                                 << "101";
        // An integer, a text and a floating-point number all end up as plain digits: 205.0 is
        // handed over as 205.
        QTest::newRow("three rows")
            << accounts({row(101), row("102"), row(205.0)}) << none << "normal"
            << ""
            << "101,102,205";
        // The row without a number is left out whole, giving "101,205" and no empty place between
        // two commas.
        QTest::newRow("a row without its number")
            << accounts({row(101), QJsonObject {{"acct_name", "y"}}, row(205)}) << none << "normal"
            << ""
            << "101,205";
        // The reply does carry a row, but with a code other than 200 it is ignored: 9 must not
        // turn up in the hand-over.
        QTest::newRow("not 200") << QJsonObject {{"code", 404}, {"accts", QJsonArray {row(9)}}}
                                 << none << "empty"
                                 << "Account No. not found!"
                                 << "";
        // The connection is closed without a reply, which leads to the alert and not to the
        // "empty" message of a reply that came.
        QTest::newRow("fault") << QJsonObject() << int(ScriptedServer::Fault::Close) << "alert"
                               << "Fail, please try again."
                               << "";
    }
    void accountNumbersHandedOver()
    {
        QFETCH(QJsonObject, reply);
        QFETCH(int, fault);
        QFETCH(QString, state);
        QFETCH(QString, message);
        QFETCH(QString, handed);
        // One of the two is queued, never both: a reply left in the queue would be taken by the
        // debtor search further down.
        if (fault != int(ScriptedServer::Fault::None))
            fx->server.queueFault(ScriptedServer::Fault(fault));
        else
            fx->server.queueJson(reply);
        auto *form = fx->open<DebtorAgeingEnquiry_View>(QStringLiteral("DebtorAgeingEnquiry_View"),
                                                        menuRecord());
        QVERIFY(SignedInFixture::settle(form));
        QCOMPARE(form->state(), state);
        QCOMPARE(form->alert_detail(), message);
        // The two messages have separate close handlers, chosen by the state the form is in; both
        // lead back to "normal".
        if (state == QLatin1String("empty"))
            form->emptyCloseHandler();
        else if (state == QLatin1String("alert"))
            form->alertCloseHandler();
        // The form stays, usable, and the account request is not sent again.
        QCOMPARE(form->state(), QStringLiteral("normal"));
        QCOMPARE(fx->nav.topName(), QStringLiteral("DebtorAgeingEnquiry_View"));
        QCOMPARE(fx->server.count(), 1);
        // Success with no rows counts as arrived, while a refused reply and a fault do not, even
        // after their message is closed.
        QCOMPARE(form->accountsArrived(),
                 fault == int(ScriptedServer::Fault::None) && state == "normal");

        // A failed account request does not block the form: a debtor can be picked and submitted,
        // and the account numbers go over as an empty text.
        QVERIFY(pickFirstDebtor(form));
        form->btnSubmitClickHandler();
        QCOMPARE(fx->nav.topName(), QStringLiteral("DebtorAgeingDetail_View"));
        QCOMPARE(pushedRecord().value("acct_no").toString(), handed);
    }

    void selectorResultSplitsIntoNameAndNumber_data()
    {
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("number");
        // Five slashes part the name from the number in the selector's result.
        QTest::newRow("name and number") << "D100 Example Trading/////57"
                                         << "D100 Example Trading" << 57;
        // A tail that is no number gives 0, and the name is kept.
        QTest::newRow("number not a number") << "D100/////abc"
                                             << "D100" << 0;
        QTest::newRow("no number") << "D100/////"
                                   << "D100" << 0;
        QTest::newRow("no separator") << "D100"
                                      << "D100" << 0;
        // The cut is made at the last separator, so "A/////B/////9" gives the name "A/////B" and
        // the number 9.
        QTest::newRow("separator in the name") << "A/////B/////9"
                                               << "A/////B" << 9;
        // With one slash too few nothing is cut: the whole text, digit included, becomes the name
        // and the number is 0.
        QTest::newRow("four slashes are no separator") << "A////9"
                                                       << "A////9" << 0;
    }
    void selectorResultSplitsIntoNameAndNumber()
    {
        QFETCH(QString, result);
        QFETCH(QString, name);
        QFETCH(int, number);
        // splitResult is static, so the split is tested without a form or a request.
        const auto [n, no] = DebtorAgeingEnquiry_View::splitResult(result);
        QCOMPARE(n, name);
        QCOMPARE(no, number);
    }

    void pickedDebtorFillsTheForm()
    {
        auto *form = openForm();
        form->txtDebtorClickHandler();
        QCOMPARE(form->state(), QStringLiteral("debtorSelect"));
        LookupSelector *s = form->debtorSelector();
        fx->server.queueJson(debtors());
        // The scripted reply does not depend on the text searched for, so "D1" still lists both
        // debtors and the second can be picked below.
        s->setSearchText(QStringLiteral("D1"));
        s->searchButtonClickHandler();
        QVERIFY(SignedInFixture::settle(s));
        const auto r = fx->server.last();
        QCOMPARE(r.path, QStringLiteral("/revezezazid/debtorList"));
        QCOMPARE(r.names(), QStringList({"dbtr_code", "app_secret", "comp_id"}));
        QCOMPARE(r.field("dbtr_code"), QStringLiteral("D1"));

        // Row 1 carries its number as the text "58", which has to reach the form as the int 58.
        s->listClickHandler(1);
        QCOMPARE(form->state(), QStringLiteral("normal"));
        QCOMPARE(form->txtDebtor(), QStringLiteral("D200 Other"));
        QCOMPARE(form->dbtr_no(), 58);
        // A second pick replaces name and number together, so the two always belong to the same
        // debtor.
        s->listClickHandler(0);
        QCOMPARE(form->txtDebtor(), QStringLiteral("D100 Example Trading"));
        QCOMPARE(form->dbtr_no(), 57);
    }

    void selectorKeepsItsSearchWhileTheFormLives()
    {
        auto *form = openForm();
        QVERIFY(pickFirstDebtor(form));
        LookupSelector *s = form->debtorSelector();

        // Cancelled: the debtor stays; open again: the same text and rows.
        form->txtDebtorClickHandler();
        s->cancelButtonClickHandler();
        QCOMPARE(form->state(), QStringLiteral("normal"));
        QCOMPARE(form->txtDebtor(), QStringLiteral("D100 Example Trading"));
        form->txtDebtorClickHandler();
        // The same object as before, not a new selector with equal contents; the search text and
        // the rows live in it.
        QCOMPARE(form->debtorSelector(), s);
        QCOMPARE(s->searchText(), QStringLiteral("D"));
        QCOMPARE(s->rows()->count(), 2);

        // A refused search and a search the server does not answer with success keep
        // the rows, and a tap on one still reports it.
        s->setSearchText(QString());
        // No reply is queued for the empty search. The next one is queued only after this alert is
        // closed, and so goes to the search for "zzz".
        s->searchButtonClickHandler();
        QCOMPARE(s->alert_detail(), QStringLiteral("Please enter Debtor"));
        s->alertCloseHandler();
        fx->server.queueJson({{"code", 404}});
        s->setSearchText(QStringLiteral("zzz"));
        s->searchButtonClickHandler();
        QVERIFY(SignedInFixture::settle(s));
        QCOMPARE(s->state(), QStringLiteral("empty"));
        QCOMPARE(s->alert_detail(), QStringLiteral("Debtor not found!"));
        s->emptyCloseHandler();
        // Still the two rows found for "D": neither the refused search nor the one without a
        // result clears them.
        QCOMPARE(s->rows()->count(), 2);
        QCOMPARE(form->state(), QStringLiteral("debtorSelect"));
        // Row 1 is D200 while the form holds D100, so the 58 checked next shows that the tap was
        // reported and is not left over.
        s->listClickHandler(1);
        QCOMPARE(form->dbtr_no(), 58);

        // The setting button closes a selector, as any state but "normal".
        form->txtDebtorClickHandler();
        form->settingButtonHandler();
        QCOMPARE(form->state(), QStringLiteral("normal"));
    }

    void dateSelectorFillsTheFieldItWasOpenedFor()
    {
        auto *form = openForm(accountsOf({101}), menuRecord("STARTOFTHISMONTH", "TODAY"));
        // Field 1 is the end date and field 0 the start date; current_text_input() remembers which
        // of them gets the picked day.
        form->txtDateClickHandler(1);
        QCOMPARE(form->state(), QStringLiteral("dateSelect"));
        QCOMPARE(form->current_text_input(), 1);
        // On opening, the selector's day is taken from the field's own text: the end date here,
        // and 2024-03-01 when field 0 is opened below.
        QCOMPARE(form->select_date(), QStringLiteral("2024-03-15"));
        // April has 30 days. The form keeps the text it is given as it is and neither rejects nor
        // moves it, and the start date stays untouched.
        form->dateSelectorSubmitHandler(QStringLiteral("2024-04-31"));
        QCOMPARE(form->state(), QStringLiteral("normal"));
        QCOMPARE(form->txtDateTo(), QStringLiteral("2024-04-31"));
        QCOMPARE(form->txtDateFrom(), QStringLiteral("2024-03-01"));

        form->txtDateClickHandler(0);
        QCOMPARE(form->select_date(), QStringLiteral("2024-03-01"));
        form->dateSelectorSubmitHandler(QStringLiteral("2024-02-29"));
        QCOMPARE(form->txtDateFrom(), QStringLiteral("2024-02-29"));
        QCOMPARE(form->txtDateTo(), QStringLiteral("2024-04-31"));
    }

    void submitChecksInOrder_data()
    {
        QTest::addColumn<bool>("withDebtor");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("message");
        // Both checks would fail for this row; the message shows that the debtor is looked at
        // before the range.
        QTest::newRow("no debtor, range reversed") << false << "2024-03-10"
                                                   << "2024-03-09"
                                                   << "Please enter debtor code/name";
        QTest::newRow("no debtor") << false << "2024-03-01"
                                   << "2024-03-09"
                                   << "Please enter debtor code/name";
        QTest::newRow("range reversed") << true << "2024-03-10"
                                        << "2024-03-09"
                                        << "Date from cannot greater than date to.";
        // The ends are compared character by character. "2024-3-05" and "2024-12-01" first differ
        // after "2024-", where "3" is greater than "1", so March counts as later than December.
        // Months and days need their leading zero for the order to be right.
        QTest::newRow("compared as texts") << true << "2024-3-05"
                                           << "2024-12-01"
                                           << "Date from cannot greater than date to.";
        // Only a start after the end is refused; a range of one day passes, which the empty
        // message stands for.
        QTest::newRow("equal ends pass") << true << "2024-03-09"
                                         << "2024-03-09"
                                         << "";
    }
    void submitChecksInOrder()
    {
        QFETCH(bool, withDebtor);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, message);
        auto *form = openForm();
        if (withDebtor)
            QVERIFY(pickFirstDebtor(form));
        // The dates go in through the selector's submit, which takes any text, so even the form
        // "2024-3-05" reaches the check unchanged.
        form->txtDateClickHandler(0);
        form->dateSelectorSubmitHandler(from);
        form->txtDateClickHandler(1);
        form->dateSelectorSubmitHandler(to);
        form->btnSubmitClickHandler();
        if (message.isEmpty()) {
            QCOMPARE(fx->nav.topName(), QStringLiteral("DebtorAgeingDetail_View"));
            return;
        }
        QCOMPARE(form->state(), QStringLiteral("alert"));
        QCOMPARE(form->alert_detail(), message);
        form->alertCloseHandler();
        QCOMPARE(form->state(), QStringLiteral("normal"));
        QCOMPARE(fx->nav.topName(), QStringLiteral("DebtorAgeingEnquiry_View"));
    }

    void handOverReachesTheDetailAndTheFormIsMadeAnewAfter()
    {
        auto *form = openForm(accountsOf({101, 102, 205}), menuRecord("STARTOFTHISMONTH", "TODAY"));
        QVERIFY(pickFirstDebtor(form));
        form->btnSubmitClickHandler();
        // The whole record is compared, so an extra or missing key fails. The debtor number stays
        // a number, while the account numbers are joined into one text.
        QCOMPARE(pushedRecord(),
                 QJsonObject({{"dbtr_no", 57},
                              {"dbtr_name", "D100 Example Trading"},
                              {"date_from", "2024-03-01"},
                              {"date_to", "2024-03-15"},
                              {"acct_no", "101,102,205"}}));
        auto *detail = qobject_cast<DebtorAgeingDetail_View *>(fx->nav.top());
        QVERIFY(detail);
        // Three requests by now: the accounts on opening, the debtor search and the balance of the
        // detail.
        QVERIFY(fx->server.waitForCount(3));
        const auto r = fx->server.last();
        QCOMPARE(r.path, QStringLiteral("/revezezazid/dbtrBalanceDetail"));
        QCOMPARE(
            r.names(),
            QStringList({"dbtr_no", "date_from", "date_to", "acct_no", "comp_id", "app_secret"}));
        // The debtor number travels as the text "57". The name is not among the fields sent; the
        // detail has it from the record alone.
        QCOMPARE(QStringList({r.field("dbtr_no"), r.field("date_from"), r.field("date_to"),
                              r.field("acct_no"), r.field("comp_id")}),
                 QStringList({"57", "2024-03-01", "2024-03-15", "101,102,205", "C1"}));
        QVERIFY(SignedInFixture::settle(detail));

        // Back on the form: made anew, the accounts asked again, the debtor gone.
        fx->server.queueJson(accountsOf({7}), 100);
        detail->backButtonHandler();
        // Fetched from the stack again, because the form that was submitted is not the one shown
        // now and its pointer must not be used.
        form = qobject_cast<DebtorAgeingEnquiry_View *>(fx->nav.top());
        QVERIFY(form);
        QCOMPARE(form->state(), QStringLiteral("loading"));
        QVERIFY(SignedInFixture::settle(form));
        // The fourth request is the new form asking for its accounts, and its reply replaces the
        // earlier numbers by "7".
        QCOMPARE(fx->server.count(), 4);
        QCOMPARE(fx->server.last().path, QStringLiteral("/revezezazid/getAcctNo"));
        QCOMPARE(form->txtDebtor(), QString());
        QCOMPARE(form->dbtr_no(), 0);
        // The range survives because the new form works it out again from the menu record's
        // tokens, not because the old fields were kept.
        QCOMPARE(form->txtDateFrom(), QStringLiteral("2024-03-01"));
        QCOMPARE(form->acct_string(), QStringLiteral("7"));
        // The selector belongs to its form: a new form starts without the search text and the rows
        // that the old one kept.
        QCOMPARE(form->debtorSelector()->rows()->count(), 0);
        QCOMPARE(form->debtorSelector()->searchText(), QString());
    }

    // ---- the detail

    void bucketLabelsFromTheEndDate_data()
    {
        QTest::addColumn<QString>("dateTo");
        QTest::addColumn<QStringList>("labels");
        // Seven labels for seven buckets: the month of the end date, the five before it, and a
        // last one that takes in the sixth month back and all older ones.
        QTest::newRow("2024-03-15")
            << "2024-03-15"
            << QStringList {"Mar 2024:", "Feb 2024:", "Jan 2024:",          "Dec 2023:",
                            "Nov 2023:", "Oct 2023:", "Sep 2023 and Older:"};
        // Going back from January has to change the year. Starting on the 31st, it must also land
        // in November and September, which have only 30 days, without skipping them.
        QTest::newRow("2024-01-31")
            << "2024-01-31"
            << QStringList {"Jan 2024:", "Dec 2023:", "Nov 2023:",          "Oct 2023:",
                            "Sep 2023:", "Aug 2023:", "Jul 2023 and Older:"};
        QTest::newRow("2024-12-01")
            << "2024-12-01"
            << QStringList {"Dec 2024:", "Nov 2024:", "Oct 2024:",          "Sep 2024:",
                            "Aug 2024:", "Jul 2024:", "Jun 2024 and Older:"};
        // No date can be made of month 13, so the labels fall back to wording that counts months
        // and names none.
        QTest::newRow("month 13 names no month")
            << "2024-13-01" << QStringList {"This month:",
                                            "1 month before:",
                                            "2 months before:",
                                            "3 months before:",
                                            "4 months before:",
                                            "5 months before:",
                                            "6 months before and Older:"};
    }
    void bucketLabelsFromTheEndDate()
    {
        QFETCH(QString, dateTo);
        QFETCH(QStringList, labels);
        // Held back for 200 ms, so that the labels are read while the detail is still loading.
        fx->server.queueJson({{"code", 200}, {"balances", QJsonArray()}}, 200);
        // The start date lies decades before the end dates, so a label worked out from it would be
        // noticed.
        auto *detail = fx->open<DebtorAgeingDetail_View>(QStringLiteral("DebtorAgeingDetail_View"),
                                                         {{"dbtr_no", 57},
                                                          {"dbtr_name", "D100"},
                                                          {"date_from", "1999-01-01"},
                                                          {"date_to", dateTo},
                                                          {"acct_no", "101"}});
        QVERIFY(detail);
        // Set before the request goes out, from the end date alone.
        QCOMPARE(detail->state(), QStringLiteral("loading"));
        QStringList shown;
        const QVariantList buckets = detail->buckets();
        for (const QVariant &b : buckets)
            shown << b.toMap().value("label").toString();
        QCOMPARE(shown, labels);
        // The order of the buckets is fixed, newest first and oldest last, and each carries the
        // names of its label and of its value.
        QCOMPARE(buckets.first().toMap().value("name").toString(), QStringLiteral("lblCurrent"));
        QCOMPARE(buckets.last().toMap().value("valueName").toString(),
                 QStringLiteral("lblFifthOlderMonth"));
    }

    void figuresAreTheLastBalanceRows_data()
    {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<QList<double>>("figures"); // total, then month0 to month6
        // Makes rows that cannot be confused: base 1 gives the total 10 and months 1 to 7, base
        // 100 gives 1000 and 100 to 106. A figure taken from the wrong row or month would show.
        const auto row = [](double base) {
            QJsonObject r {{"total_outstanding", base * 10}};
            for (int i = 0; i < 7; ++i)
                r.insert(QStringLiteral("month%1").arg(i), base + i);
            return r;
        };
        QTest::newRow("two rows show the second")
            << QJsonObject {{"code", 200}, {"balances", QJsonArray {row(1), row(100)}}}
            << QList<double> {1000, 100, 101, 102, 103, 104, 105, 106};
        // The parentheses matter: QList<double>(8, 0) is eight zeros, while braces would make a
        // list of the two values 8 and 0.
        QTest::newRow("no rows show zeros")
            << QJsonObject {{"code", 200}, {"balances", QJsonArray()}} << QList<double>(8, 0);
        // "-12.5" is read as a number although it is a text, "x" counts as 0, and the months 1 to
        // 5, which are absent, are 0 as well.
        QTest::newRow("texts and gaps")
            << QJsonObject {{"code", "200"},
                            {"balances",
                             QJsonArray {QJsonObject {
                                 {"total_outstanding", "-12.5"}, {"month0", "x"}, {"month6", 3}}}}}
            << QList<double> {-12.5, 0, 0, 0, 0, 0, 0, 3};
    }
    void figuresAreTheLastBalanceRows()
    {
        QFETCH(QJsonObject, reply);
        QFETCH(QList<double>, figures);
        fx->server.queueJson(reply);
        auto *detail = fx->open<DebtorAgeingDetail_View>(QStringLiteral("DebtorAgeingDetail_View"),
                                                         {{"dbtr_no", 57},
                                                          {"dbtr_name", "D100"},
                                                          {"date_from", "2024-03-01"},
                                                          {"date_to", "2024-03-15"},
                                                          {"acct_no", ""}});
        QVERIFY(SignedInFixture::settle(detail));
        QCOMPARE(detail->state(), QStringLiteral("normal"));
        // Starts with the total and then adds the months, in the order in which the expected
        // figures are listed.
        QList<double> shown {detail->total_outstanding()};
        for (int i = 0; i < DebtorAgeingDetail_View::kBuckets; ++i)
            shown << detail->month(i);
        QCOMPARE(shown, figures);
        QCOMPARE(fx->server.last().field("acct_no"), QString());
    }

    void failuresKeepTheLabelsAndZeros_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("message");
        QTest::newRow("not 200") << int(ScriptedServer::Fault::None) << "empty"
                                 << "Debtor not found!";
        QTest::newRow("fault") << int(ScriptedServer::Fault::HttpError) << "alert"
                               << "Fail, please try again.";
    }
    void failuresKeepTheLabelsAndZeros()
    {
        QFETCH(int, fault);
        QFETCH(QString, state);
        QFETCH(QString, message);
        // The refused reply carries a month0 of 5 on purpose: the 0.0 checked at the end shows
        // that figures are not taken from a reply whose code is not 200.
        if (fault == int(ScriptedServer::Fault::None))
            fx->server.queueJson(
                {{"code", 404}, {"balances", QJsonArray {QJsonObject {{"month0", 5}}}}});
        else
            fx->server.queueFault(ScriptedServer::Fault(fault));
        auto *detail = fx->open<DebtorAgeingDetail_View>(QStringLiteral("DebtorAgeingDetail_View"),
                                                         {{"dbtr_no", 1},
                                                          {"dbtr_name", "X"},
                                                          {"date_from", "2024-01-01"},
                                                          {"date_to", "2024-01-31"},
                                                          {"acct_no", "3000"}});
        QVERIFY(SignedInFixture::settle(detail));
        QCOMPARE(detail->state(), state);
        QCOMPARE(detail->alert_detail(), message);
        if (state == QLatin1String("empty"))
            detail->emptyCloseHandler();
        else
            detail->alertCloseHandler();
        // Closing the message leaves the detail open, and the count below shows that the request
        // is not repeated.
        QCOMPARE(detail->state(), QStringLiteral("normal"));
        QCOMPARE(fx->nav.topName(), QStringLiteral("DebtorAgeingDetail_View"));
        QCOMPARE(fx->server.count(), 1);
        // The label comes from the end date 2024-01-31 in the record, so it is there without a
        // usable reply.
        QCOMPARE(detail->label(0), QStringLiteral("Jan 2024:"));
        QCOMPARE(detail->month(0), 0.0);
        QCOMPARE(detail->lblOutstanding(), QStringLiteral("0.00"));
    }

    void figuresInTheDevicesLanguage_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("grouped") << "en_US" << 1234567.891 << "1,234,567.89";
        // As a double, 1.005 lies slightly below that value, and rounding the binary number would
        // give 1.00. The expected 1.01 needs rounding on the decimal digits.
        QTest::newRow("half up on the decimal") << "en_US" << 1.005 << "1.01";
        QTest::newRow("negative") << "en_US" << -2500.5 << "-2,500.50";
        // -0.004 rounds to zero, and the minus sign has to go with it, so "-0.00" would fail.
        QTest::newRow("no negative zero") << "en_US" << -0.004 << "0.00";
        // German swaps the two marks: a point between the thousands and a comma before the
        // decimals.
        QTest::newRow("comma decimals") << "de_DE" << 1234.5 << "1.234,50";
    }
    void figuresInTheDevicesLanguage()
    {
        QFETCH(QString, locale);
        QFETCH(double, value);
        QFETCH(QString, text);
        // numberFormatter is given no locale and follows the default one, so this must come before
        // the call; cleanup() sets it back.
        QLocale::setDefault(QLocale(locale));
        QCOMPARE(DebtorAgeingDetail_View::numberFormatter(value), text);
    }

    void lateReplyAfterBackChangesNothing()
    {
        // The reply comes 300 ms late, which leaves time to go back while the request is under
        // way.
        fx->server.queueJson({{"code", 200}, {"balances", QJsonArray()}}, 300);
        auto *detail = fx->open<DebtorAgeingDetail_View>(QStringLiteral("DebtorAgeingDetail_View"),
                                                         {{"dbtr_no", 1},
                                                          {"dbtr_name", "X"},
                                                          {"date_from", "2024-01-01"},
                                                          {"date_to", "2024-01-31"},
                                                          {"acct_no", "3000"}});
        // Going back before the request has reached the server would test a request never sent,
        // not a late reply.
        QVERIFY(fx->server.waitForCount(1));
        detail->backButtonHandler();
        // Longer than the 300 ms of the reply, so it has come in before the stack is checked.
        QTest::qWait(500);
        QCOMPARE(fx->nav.topName(), QStringLiteral("MainMenu_view"));
        // Only the menu is left: the late reply has neither brought the detail back nor opened
        // another screen.
        QCOMPARE(fx->nav.depth(), 1);
    }

private:
    std::unique_ptr<SignedInFixture> fx;
};

// Runs without a GUI application, which is enough because the slots call the handlers and show no
// window.
QTEST_GUILESS_MAIN(TestDebtorAgeing)
#include "tst_debtorageing.moc"
