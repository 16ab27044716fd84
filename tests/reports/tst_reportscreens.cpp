/*
 * Opens the report form and the report viewer on the navigation stack of a signed-in fixture and
 * checks their states, signals and the record passed between them. Calls to the handlers stand in
 * for taps and for the web view's answers. Submitting the form pushes the viewer with an address
 * and a range; the viewer builds the full address after a delay and asks for the web view by
 * signals, which spies count because no page is loaded here. The clock that decides "today" is set
 * by hand, but the viewer's delays pass in real time, so its tests wait on the event loop.
 */
#include "KeepAwakeHold.h"
#include "ModelLocator.h"
#include "ReportScreens.h"
#include "RptDetail_View.h"
#include "RptQuery_View.h"
#include "ShareData.h"
#include "SignedInFixture.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTimeZone>

// The report query form and the report viewer's rules, without faces: the preset range,
// the selector hand-off, the range check and the record handed to the viewer; the
// viewer's delays, alerts and leaving. The web view itself is driven in
// tst_reportviewer.
class TestReportScreens : public QObject
{
    Q_OBJECT

    std::unique_ptr<SignedInFixture> fx;

    // Today is the given local date, at noon.
    void setToday(const QString &date)
    {
        // Noon in local time is far from midnight on both sides, and it exists even on days when a
        // clock change skips midnight.
        const QDateTime noon(QDate::fromString(date, Qt::ISODate), QTime(12, 0));
        fx->env.clock.setNowMs(noon.toMSecsSinceEpoch());
    }

    static QJsonObject menuRecord(const QString &start, const QString &end)
    {
        QJsonObject r {{"tmm_no", 211},
                       {"tmm_name", "Monthly Sales"},
                       {"tmm_type", "report_query"},
                       {"tmm_url", "http://reports.example/sales?x=1"}};
        // Null and empty differ here: a null text leaves the field out, while "" puts it in with
        // an empty value, and the preset rows use both.
        if (!start.isNull())
            r.insert("tmm_rpt_start_date", start);
        if (!end.isNull())
            r.insert("tmm_rpt_end_date", end);
        return r;
    }

    RptQuery_View *openQuery(const QJsonObject &record)
    {
        return fx->open<RptQuery_View>("RptQuery_View", record);
    }

private slots:
    void init()
    {
        // The fixture has to exist before setToday(), which writes to its clock.
        fx = std::make_unique<SignedInFixture>(ReportScreens::registerAll);
        setToday("2024-03-06");
    }
    // KeepAwakeHold::count() is static, so a viewer left open by one test could still be counted
    // in the next; the fixture therefore goes after each.
    void cleanup() { fx.reset(); }

    void presetFromTheRecordsWords_data()
    {
        QTest::addColumn<QString>("today");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        // A null text leaves the field out of the record.
        QTest::newRow("no words") << "2024-03-06" << QString() << QString() << "2024-03-06"
                                  << "2024-03-06";
        QTest::newRow("empty words") << "2024-03-06"
                                     << ""
                                     << ""
                                     << "2024-03-06"
                                     << "2024-03-06";
        QTest::newRow("this month, leap February") << "2024-02-10"
                                                   << "STARTOFTHISMONTH"
                                                   << "ENDOFTHISMONTH"
                                                   << "2024-02-01"
                                                   << "2024-02-29";
        // The seven days include today, so the start lies six days back: from 1 January 2024 to 26
        // December 2023.
        QTest::newRow("last seven days across the year") << "2024-01-01"
                                                         << "7DAYSBEFORE"
                                                         << "TODAY"
                                                         << "2023-12-26"
                                                         << "2024-01-01";
        // Each end of the range is worked out by itself: the missing start becomes today, and the
        // end is the 28th because 2023 is no leap year.
        QTest::newRow("only an end") << "2023-02-10" << QString() << "ENDOFTHISMONTH"
                                     << "2023-02-10"
                                     << "2023-02-28";
        // A literal date in the record is not taken over. Like an unknown word it gives today, so
        // the end is 6 March and not 1 January.
        QTest::newRow("unknown and literal words are today") << "2024-03-06"
                                                             << "YESTERDAY"
                                                             << "2024-01-01"
                                                             << "2024-03-06"
                                                             << "2024-03-06";
    }
    void presetFromTheRecordsWords()
    {
        QFETCH(QString, today);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, from);
        QFETCH(QString, to);
        // Must come before openQuery(), because the form works out its preset when it is made.
        setToday(today);
        RptQuery_View *q = openQuery(menuRecord(start, end));
        QVERIFY(q);
        QCOMPARE(q->txtDateFrom(), from);
        QCOMPARE(q->txtDateTo(), to);
        // Until a field is tapped the selector's date is today, whatever the preset range says.
        QCOMPARE(q->select_date(), today);
        QCOMPARE(q->state(), QStringLiteral("normal"));
        QCOMPARE(q->title(), QStringLiteral("Monthly Sales"));
    }

    // Each field opens the selector on its own date, and the pick lands in that field only.
    void theSelectorFillsTheFieldItWasOpenedFor()
    {
        // With today at 6 March the words give 1 and 31 March, two different dates, so a selector
        // opened on the wrong field would show.
        RptQuery_View *q = openQuery(menuRecord("STARTOFTHISMONTH", "ENDOFTHISMONTH"));
        q->txtDateClickHandler(1);
        QCOMPARE(q->state(), QStringLiteral("dateSelect"));
        // Field 0 is the start of the range and field 1 its end.
        QCOMPARE(q->current_text_input(), 1);
        QCOMPARE(q->select_date(), QStringLiteral("2024-03-31"));
        q->dateSelectorSubmitHandler("2024-04-15");
        QCOMPARE(q->state(), QStringLiteral("normal"));
        QCOMPARE(q->txtDateTo(), QStringLiteral("2024-04-15"));
        QCOMPARE(q->txtDateFrom(), QStringLiteral("2024-03-01"));

        q->txtDateClickHandler(0);
        QCOMPARE(q->current_text_input(), 0);
        QCOMPARE(q->select_date(), QStringLiteral("2024-03-01"));
        q->dateSelectorSubmitHandler("2024-02-29");
        QCOMPARE(q->txtDateFrom(), QStringLiteral("2024-02-29"));
        QCOMPARE(q->txtDateTo(), QStringLiteral("2024-04-15"));

        // The setting button closes the selector without a choice; a late pick fills nothing.
        q->txtDateClickHandler(1);
        // With the selector open this button only closes it; from "normal" the same handler opens
        // the setting panel, as theRangeAlertAlwaysClosesToNormal() relies on.
        q->settingButtonHandler();
        QCOMPARE(q->state(), QStringLiteral("normal"));
        q->dateSelectorSubmitHandler("2030-01-01");
        QCOMPARE(q->txtDateTo(), QStringLiteral("2024-04-15"));
    }

    // The form refuses a range only when the start is greater than the end, so equal dates pass.
    // For zero-padded ISO dates the order of the texts is the order of the dates. The last row
    // lacks the padding: as dates, 5 March would come before 1 December and pass, but as texts it
    // is refused.
    void rangeCheck_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("opens");
        QTest::newRow("start after end") << "2024-03-10"
                                         << "2024-03-09" << false;
        QTest::newRow("equal dates pass") << "2024-03-09"
                                          << "2024-03-09" << true;
        QTest::newRow("a month's range") << "2024-03-01"
                                         << "2024-03-31" << true;
        // Compared as texts: "3" is after "1" at the sixth character.
        QTest::newRow("texts, not dates") << "2024-3-05"
                                          << "2024-12-01" << false;
    }
    void rangeCheck()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, opens);
        const QJsonObject record = menuRecord("TODAY", "TODAY");
        RptQuery_View *q = openQuery(record);
        // The setters put the texts in directly, without the selector, which lets a row use a form
        // the preset would not produce.
        q->setTxtDateFrom(from);
        q->setTxtDateTo(to);
        q->btnSubmitClickHandler();
        if (!opens) {
            QCOMPARE(fx->nav.topName(), QStringLiteral("RptQuery_View"));
            QCOMPARE(q->state(), QStringLiteral("alert"));
            QCOMPARE(q->alert_detail(), QStringLiteral("Date from cannot greater than date to."));
            q->alertCloseHandler();
            QCOMPARE(q->state(), QStringLiteral("normal"));
            // A refused range stays in the fields, so the user can correct it instead of starting
            // over.
            QCOMPARE(q->txtDateFrom(), from);
            QCOMPARE(q->txtDateTo(), to);
            return;
        }
        QCOMPARE(fx->nav.topName(), QStringLiteral("RptDetail_View"));
        // Exactly two fields go on: the address unchanged and the range as query text.
        const QJsonObject handed = fx->nav.entries().constLast().data.toJsonObject();
        // The number, name and type of the menu record are dropped. The parameters begin with "&",
        // which is why the viewer's full address holds "&&" in the row for the query form's range.
        QCOMPARE(handed,
                 (QJsonObject {{"tmm_url", "http://reports.example/sales?x=1"},
                               {"tmm_parameters", "&datefrom=" + from + "&dateto=" + to}}));
    }

    // The alert closes to "normal" even when it came up over an open setting panel.
    void theRangeAlertAlwaysClosesToNormal()
    {
        // The words give a start of 6 March and an end of 29 February, six days earlier in a leap
        // year, so submitting is sure to raise the alert.
        RptQuery_View *q = openQuery(menuRecord("TODAY", "7DAYSBEFORE"));
        q->settingButtonHandler();
        QCOMPARE(q->state(), QStringLiteral("setting"));
        q->btnSubmitClickHandler();
        QCOMPARE(q->state(), QStringLiteral("alert"));
        q->alertCloseHandler();
        QCOMPARE(q->state(), QStringLiteral("normal"));
    }

    // Back from the viewer makes the form anew: the picked range gives way to the preset.
    void theFormIsMadeAnewAfterTheViewer()
    {
        RptQuery_View *q = openQuery(menuRecord("7DAYSBEFORE", "TODAY"));
        q->txtDateClickHandler(0);
        // The picked start differs from the preset one, 29 February, so the last checks can tell a
        // new form from one that was kept.
        q->dateSelectorSubmitHandler("2024-01-15");
        q->btnSubmitClickHandler();
        QCOMPARE(fx->nav.topName(), QStringLiteral("RptDetail_View"));
        QCOMPARE(
            fx->nav.entries().constLast().data.toJsonObject().value("tmm_parameters").toString(),
            QStringLiteral("&datefrom=2024-01-15&dateto=2024-03-06"));
        fx->nav.backKey();
        // The form is fetched from the stack again, because q points to the earlier one, which may
        // be gone by now.
        auto *again = qobject_cast<RptQuery_View *>(fx->nav.top());
        QVERIFY(again);
        QCOMPARE(again->txtDateFrom(), QStringLiteral("2024-02-29"));
        QCOMPARE(again->txtDateTo(), QStringLiteral("2024-03-06"));
        QCOMPARE(again->state(), QStringLiteral("normal"));
    }

    void theViewerOpensTheAddressAfterASecond_data()
    {
        QTest::addColumn<QJsonObject>("record");
        QTest::addColumn<QString>("url");
        // Company, user and secret come in this order ahead of the record's own parameters, and
        // the first two must match the user the fixture signs in. Qt Test runs data functions
        // before init(), so fx cannot be used here and only static calls will do.
        const QString mine = "comp_id=C1&user_no=15&app_secret=" + ShareData::appSecret();
        QTest::newRow("a menu record without parameters ends with the secret")
            << QJsonObject {{"tmm_url", "http://srv/r/pending"}, {"tmm_name", "Pending"}}
            << "http://srv/r/pending?" + mine;
        // handOver() is static, so the record is made without opening a form. The viewer joins the
        // parameters with an "&" of its own, and theirs makes it two.
        QTest::newRow("the query form's range")
            << RptQuery_View::handOver({{"tmm_url", "https://srv/r/sales"}}, "2024-03-01",
                                       "2024-03-31")
            << "https://srv/r/sales?" + mine + "&&datefrom=2024-03-01&dateto=2024-03-31";
        // The address already has a "?", so the viewer's part is joined with "&" instead of a
        // second "?".
        QTest::newRow("an address with a query of its own")
            << QJsonObject {{"tmm_url", "http://srv/r/sales?store=KL01"}, {"tmm_parameters", "x=1"}}
            << "http://srv/r/sales?store=KL01&" + mine + "&x=1";
    }
    void theViewerOpensTheAddressAfterASecond()
    {
        QFETCH(QJsonObject, record);
        QFETCH(QString, url);
        // Started before the screen is opened, so the measured time covers the whole delay and a
        // slow machine can only make it longer.
        QElapsedTimer opened;
        opened.start();
        auto *v = fx->open<RptDetail_View>("RptDetail_View", record);
        QVERIFY(v);
        // The spy can be attached after opening because the signal comes only when the start delay
        // has run out.
        QSignalSpy starts(v, &RptDetail_View::startWebView);
        QCOMPARE(v->state(), QStringLiteral("loading"));
        QTRY_COMPARE_WITH_TIMEOUT(starts.count(), 1, RptDetail_View::kStartDelayMs + 5000);
        // Not before its second, however slowly the machine runs (a coarse timer may
        // fire up to 5 % early).
        QVERIFY(opened.elapsed() >= RptDetail_View::kStartDelayMs * 95 / 100);
        QCOMPARE(v->reportUrl(), url);
        // Starting the web view does not end "loading"; that takes webViewDoneHandler() and a
        // further delay.
        QCOMPARE(v->state(), QStringLiteral("loading"));
    }

    // The rows fail on different grounds, namely a missing, an empty and a blank address, a local
    // file and a bare word without a host, yet end in the same alert.
    void aRecordWithoutAUsableAddressSaysInvalidUrlAndLeaves_data()
    {
        QTest::addColumn<QJsonObject>("record");
        QTest::newRow("no address") << QJsonObject {{"tmm_name", "Branch Targets"}};
        QTest::newRow("empty address") << QJsonObject {{"tmm_url", ""}};
        QTest::newRow("blank address") << QJsonObject {{"tmm_url", "   "}};
        QTest::newRow("not a web address") << QJsonObject {{"tmm_url", "file:///etc/passwd"}};
        QTest::newRow("no host") << QJsonObject {{"tmm_url", "sales"}};
    }
    void aRecordWithoutAUsableAddressSaysInvalidUrlAndLeaves()
    {
        QFETCH(QJsonObject, record);
        auto *v = fx->open<RptDetail_View>("RptDetail_View", record);
        QSignalSpy starts(v, &RptDetail_View::startWebView);
        QTRY_COMPARE_WITH_TIMEOUT(v->state(), QStringLiteral("alert"), 3000);
        QCOMPARE(v->alert_detail(), QStringLiteral("Invalid URL"));
        QCOMPARE(starts.count(), 0);
        // Closing this alert leaves the viewer, since an unusable address cannot be tried again.
        // After "Fail to load" the same handler loads the page once more.
        v->alertCloseHandler();
        QCOMPARE(fx->nav.topName(), QStringLiteral("MainMenu_view"));
    }

    // "done" ends the loading overlay two seconds later; "fail" hides the page and says so,
    // and closing that alert loads the same address again.
    void doneShowsThePageAfterTwoSecondsFailRetries()
    {
        auto *v =
            fx->open<RptDetail_View>("RptDetail_View", {{"tmm_url", "http://srv/r/dashboard"}});
        QSignalSpy starts(v, &RptDetail_View::startWebView);
        QSignalSpy hides(v, &RptDetail_View::hideWebView);
        QTRY_COMPARE_WITH_TIMEOUT(starts.count(), 1, 3000);
        const QString first = v->reportUrl();

        v->webViewFailHandler();
        QCOMPARE(hides.count(), 1);
        QCOMPARE(v->state(), QStringLiteral("alert"));
        QCOMPARE(v->alert_detail(), QStringLiteral("Fail to load"));
        v->alertCloseHandler();
        QCOMPARE(v->state(), QStringLiteral("loading"));
        // The count is already 2 when the handler returns, so a retry skips the delay that
        // precedes the first start.
        QCOMPARE(starts.count(), 2);
        QCOMPARE(v->reportUrl(), first);

        QElapsedTimer done;
        done.start();
        v->webViewDoneHandler();
        // Right after "done" the overlay is still up; the state changes only when the show delay
        // has passed.
        QCOMPARE(v->state(), QStringLiteral("loading"));
        QTRY_COMPARE_WITH_TIMEOUT(v->state(), QStringLiteral("normal"),
                                  RptDetail_View::kShowDelayMs + 5000);
        QVERIFY(done.elapsed() >= RptDetail_View::kShowDelayMs * 95 / 100);

        // A page that fails after one came: the alert stays, the earlier delay does not
        // take it away.
        v->webViewDoneHandler();
        v->webViewFailHandler();
        // Waits 300 ms beyond the show delay, so a timer left over from the "done" just before
        // would have fired and replaced the alert.
        QTest::qWait(RptDetail_View::kShowDelayMs + 300);
        QCOMPARE(v->state(), QStringLiteral("alert"));
    }

    // Back ends the web view before the screen goes, in every state, and the device is let
    // go; a delay that ends later changes nothing.
    void backEndsTheWebViewFirst_data()
    {
        QTest::addColumn<QString>("when");
        QTest::newRow("before the start") << "waiting";
        QTest::newRow("loading the page") << "started";
        QTest::newRow("after done, before it shows") << "done";
        QTest::newRow("alert") << "alert";
        QTest::newRow("normal") << "normal";
    }
    void backEndsTheWebViewFirst()
    {
        QFETCH(QString, when);
        auto *v =
            fx->open<RptDetail_View>("RptDetail_View", {{"tmm_url", "http://srv/r/dashboard"}});
        // The hold is taken as soon as the viewer opens, before the web view starts, so leaving
        // early has to release it too.
        QVERIFY(KeepAwakeHold::count() == 1 && fx->env.keepAwake.isAwake());
        QSignalSpy starts(v, &RptDetail_View::startWebView);
        QString onEnd;
        // The slot runs inside the emission, so it notes which screen is on top at that very
        // moment. Had the viewer been popped first, it would note the main menu.
        connect(v, &RptDetail_View::endWebView, this, [&] { onEnd = fx->nav.topName(); });
        if (when != "waiting")
            QTRY_COMPARE_WITH_TIMEOUT(starts.count(), 1, 3000);
        if (when == "done" || when == "normal")
            v->webViewDoneHandler();
        if (when == "normal")
            QTRY_COMPARE_WITH_TIMEOUT(v->state(), QStringLiteral("normal"), 3000);
        if (when == "alert")
            v->webViewFailHandler();
        const QString before = v->state();
        // The viewer may be deleted once it has left the stack; the guarded pointer then turns
        // null and the last check is skipped.
        QPointer<RptDetail_View> left(v);

        // Both ways out are covered by sharing them among the rows: "alert" and "started" leave by
        // the button, the others by the back key, whose handler returns true to say it dealt with
        // the key.
        const bool button = when == "alert" || when == "started";
        if (button)
            v->backButtonHandler();
        else
            QVERIFY(v->backKeyHandler());
        QCOMPARE(onEnd, QStringLiteral("RptDetail_View"));
        QCOMPARE(fx->nav.topName(), QStringLiteral("MainMenu_view"));
        QCOMPARE(KeepAwakeHold::count(), 0);
        QVERIFY(!fx->env.keepAwake.isAwake());

        // This outlasts the shorter start delay as well, so in the "waiting" row a start that was
        // still pending would have shown up in the count.
        QTest::qWait(RptDetail_View::kShowDelayMs + 300);
        QCOMPARE(fx->nav.topName(), QStringLiteral("MainMenu_view"));
        // A depth of 1 shows that the viewer was popped once and that no late delay pushed or
        // popped anything more.
        QCOMPARE(fx->nav.depth(), 1);
        QCOMPARE(starts.count(), when == "waiting" ? 0 : 1);
        if (left)
            QCOMPARE(left->state(), before);
    }

    // Two viewers in a row hold the device once each; the second one's leaving lets go.
    void keepAwakeFollowsTheViewer()
    {
        auto *v = fx->open<RptDetail_View>("RptDetail_View", {{"tmm_url", "http://srv/r/pending"}});
        QVERIFY(v);
        QVERIFY(fx->env.keepAwake.isAwake());
        // With the second viewer on top the count is 1, not 2, so holds do not add up as viewers
        // are stacked.
        fx->nav.push("RptDetail_View", QJsonObject {{"tmm_url", "http://srv/r/sales"}});
        QCOMPARE(KeepAwakeHold::count(), 1);
        QVERIFY(fx->env.keepAwake.isAwake());
        // Both viewers go in one step, and the count must reach 0, or the device would be kept
        // awake with no report open.
        fx->nav.popToBottom();
        QCOMPARE(KeepAwakeHold::count(), 0);
        QVERIFY(!fx->env.keepAwake.isAwake());
    }
};

// No window system is needed, as the screens run without faces; the core application still
// supplies the event loop that drives their timers.
QTEST_GUILESS_MAIN(TestReportScreens)
#include "tst_reportscreens.moc"
