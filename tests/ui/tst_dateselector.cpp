/*
 * Checks the date selector's logic with no face on it. Each case opens a DateSelectorBase on a
 * text such as "2024-03-05", plays a list of step words on it, and compares the year, month and
 * day texts and, in most tests, the dates sent by its submit signal. The step words become calls
 * in run, which the table of rules and the month-by-month test share. The last two tests call the
 * selector directly, for reopening on the same date and for the date in words.
 */
#include "DateSelectorBase.h"

#include <QDate>
#include <QSignalSpy>
#include <QTest>

// The date selector's rules, driven as the face drives them: writing `date`, the six step
// buttons, typing into a field and leaving it, and Set date.
class TestDateSelector : public QObject
{
    Q_OBJECT

    // Steps: "yearUp" ... "dayDown", "submit", "year=TEXT" / "month=TEXT" / "day=TEXT"
    // (typed, then the field loses the focus), "day:TEXT" (typed, the focus stays).
    static void run(DateSelectorBase &selector, const QStringList &steps)
    {
        // The steps run in list order on one selector, so each starts from what the one before
        // left. An unknown word fails the test, but QFAIL returns only from run, and the caller
        // still goes on to its comparisons.
        for (const QString &step : steps) {
            if (step == QLatin1String("yearUp"))
                selector.yearUp();
            else if (step == QLatin1String("yearDown"))
                selector.yearDown();
            else if (step == QLatin1String("monthUp"))
                selector.monthUp();
            else if (step == QLatin1String("monthDown"))
                selector.monthDown();
            else if (step == QLatin1String("dayUp"))
                selector.dayUp();
            else if (step == QLatin1String("dayDown"))
                selector.dayDown();
            else if (step == QLatin1String("submit"))
                selector.submitClickHandler();
            else if (step.startsWith(QLatin1String("year="))) {
                // Writing the text and checking it are two calls, as a field is checked when it
                // loses the focus. "year=" has five characters, so mid(5) of "year=2023" is
                // "2023"; a bare "year=" would write an empty text.
                selector.setTxtYear(step.mid(5));
                selector.verifyYear();
            } else if (step.startsWith(QLatin1String("month="))) {
                selector.setTxtMonth(step.mid(6));
                selector.verifyMonth();
            } else if (step.startsWith(QLatin1String("day="))) {
                // Unlike "day:", this form also calls verifyDate, so a refused day is already
                // replaced before the next step runs.
                selector.setTxtDate(step.mid(4));
                selector.verifyDate();
            } else if (step.startsWith(QLatin1String("day:")))
                selector.setTxtDate(step.mid(4));
            else
                QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
        }
    }

private slots:
    // Each row gives the date written, the steps, the three fields expected afterwards and the
    // dates sent, in order. An empty last list is a check too: nothing may be sent.
    void rules_data()
    {
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("shown"); // year|month|day
        QTest::addColumn<QStringList>("sent");
        using L = QStringList;
        QTest::newRow("opens as written") << "2024-03-05" << L {} << "2024|03|05" << L {};
        // Opening only splits the text: the 3 is not padded and day 45 stays until some step or
        // check touches it.
        QTest::newRow("opens without checks or zeros")
            << "2024-3-45" << L {} << "2024|3|45" << L {};
        QTest::newRow("submit sends the fields joined")
            << "2024-03-05" << L {"submit"} << "2024|03|05" << L {"2024-03-05"};

        // Years are not padded to four digits when stepped: 0999 + 1 gives 1000, and the "no year
        // 0" row shows a plain 0 after 1 - 1.
        QTest::newRow("year up and down, no leading zeros")
            << "0999-06-01" << L {"yearUp"} << "1000|06|01" << L {};
        QTest::newRow("year down") << "2024-06-01" << L {"yearDown"} << "2023|06|01" << L {};
        QTest::newRow("month up from 12 wraps, same year")
            << "2024-12-10" << L {"monthUp"} << "2024|01|10" << L {};
        QTest::newRow("month up from 09") << "2024-09-10" << L {"monthUp"} << "2024|10|10" << L {};
        // The month steps are not symmetrical: up from 12 goes to 01, but down from 01 stays
        // there. The year is not changed by either.
        QTest::newRow("month down from 01 stays")
            << "2024-01-10" << L {"monthDown"} << "2024|01|10" << L {};
        QTest::newRow("day up past the month wraps")
            << "2024-01-31" << L {"dayUp"} << "2024|01|01" << L {};
        QTest::newRow("day up from 29 in February of a leap year")
            << "2024-02-29" << L {"dayUp"} << "2024|02|01" << L {};
        QTest::newRow("day up from 28 in February of a leap year")
            << "2024-02-28" << L {"dayUp"} << "2024|02|29" << L {};
        QTest::newRow("day up from 28 in February of a common year")
            << "2023-02-28" << L {"dayUp"} << "2023|02|01" << L {};
        // Down from 01 reaches 31 only in a month that has a 31st. In April and February the day
        // remains 01, the same result that a typed 31 gives in April.
        QTest::newRow("day down from 01 in a month of 31")
            << "2024-03-01" << L {"dayDown"} << "2024|03|31" << L {};
        QTest::newRow("day down from 01 in a month of 30")
            << "2024-04-01" << L {"dayDown"} << "2024|04|01" << L {};
        QTest::newRow("day down from 01 in February")
            << "2024-02-01" << L {"dayDown"} << "2024|02|01" << L {};

        // A month outside 1 to 12, or an empty one, becomes 01, while a valid 7 is padded to 07.
        QTest::newRow("typed month 13") << "2024-03-05" << L {"month=13"} << "2024|01|05" << L {};
        QTest::newRow("typed month 7") << "2024-03-05" << L {"month=7"} << "2024|07|05" << L {};
        QTest::newRow("typed month 0") << "2024-03-05" << L {"month=0"} << "2024|01|05" << L {};
        QTest::newRow("emptied month") << "2024-03-05" << L {"month="} << "2024|01|05" << L {};
        // A typed day past the month's end goes to 01, not to the nearest valid day: 31 in April
        // gives 01, not 30. Days carried over by a month or year change follow another rule, in
        // the rows further down.
        QTest::newRow("typed day 31 in April")
            << "2024-04-05" << L {"day=31"} << "2024|04|01" << L {};
        QTest::newRow("typed day 9") << "2024-04-05" << L {"day=9"} << "2024|04|09" << L {};
        QTest::newRow("emptied day") << "2024-04-05" << L {"day="} << "2024|04|01" << L {};
        // Text that is no number survives both the check and dayUp, and it keeps submit from
        // sending.
        QTest::newRow("text that is no number is left as typed")
            << "2024-04-05" << L {"day=ab", "dayUp", "submit"} << "2024|04|ab" << L {};

        // A day past the month's end comes back to the month's last day.
        QTest::newRow("31, then month up, reads the 30th")
            << "2024-03-31" << L {"monthUp", "submit"} << "2024|04|30" << L {"2024-04-30"};
        QTest::newRow("31, then month down into February of a leap year")
            << "2024-03-31" << L {"monthDown"} << "2024|02|29" << L {};
        QTest::newRow("typed month 2 under day 30")
            << "2023-01-30" << L {"month=2"} << "2023|02|28" << L {};
        QTest::newRow("leap day, year up") << "2024-02-29" << L {"yearUp"} << "2025|02|28" << L {};
        // The first step to 2023 cuts 29 to 28, and the later ones do not restore it: 2020 is a
        // leap year, yet the day stays 28.
        QTest::newRow("leap day, year down four")
            << "2024-02-29" << L {"yearDown", "yearDown", "yearDown", "yearDown"} << "2020|02|28"
            << L {};
        QTest::newRow("leap day, typed common year")
            << "2024-02-29" << L {"year=2023"} << "2023|02|28" << L {};
        // Here no month or year change carries the day, so submit's own check treats the 29 as a
        // day past the end and makes it 01, not 28.
        QTest::newRow("no 29 February in a common year is handed on")
            << "2023-02-29" << L {"submit"} << "2023|02|01" << L {"2023-02-01"};
        QTest::newRow("typed day checked on submit without leaving the field")
            << "2024-04-05" << L {"day:31", "submit"} << "2024|04|01" << L {"2024-04-01"};
        QTest::newRow("a one-digit day typed is sent with two")
            << "2024-04-05" << L {"day:7", "submit"} << "2024|04|07" << L {"2024-04-07"};

        // An empty part after the last hyphen, or before the first in the next row, leaves that
        // field empty. Submit then neither fills it in nor sends.
        QTest::newRow("submit with the day empty sends nothing")
            << "2024-03-" << L {"submit"} << "2024|03|" << L {};
        QTest::newRow("submit with the year empty sends nothing")
            << "-03-05" << L {"submit"} << "|03|05" << L {};
        QTest::newRow("no year 0") << "1-03-05" << L {"yearDown", "submit"} << "0|03|05" << L {};
        QTest::newRow("each submit sends") << "2024-03-05" << L {"submit", "dayUp", "submit"}
                                           << "2024|03|06" << L {"2024-03-05", "2024-03-06"};
    }
    void rules()
    {
        QFETCH(QString, opened);
        QFETCH(QStringList, steps);
        QFETCH(QString, shown);
        QFETCH(QStringList, sent);

        // The spy is connected before the steps run, so it also holds what a submit in the middle
        // of the list sends.
        DateSelectorBase selector;
        QSignalSpy submitted(&selector, &DateSelectorBase::submit);
        selector.setDate(opened);
        run(selector, steps);

        // The three fields are joined with bars to be compared as one text, so a failure prints
        // all of them.
        QCOMPARE(selector.txtYear() + '|' + selector.txtMonth() + '|' + selector.txtDate(), shown);
        QStringList got;
        for (const QList<QVariant> &args : submitted)
            got << args.value(0).toString();
        QCOMPARE(got, sent);
    }

    // Every month of a common and a leap year ends on the calendar's last day: the day
    // steps wrap there, a typed day past it is refused, and a 31st carried into a shorter
    // month comes back to it.
    void everyMonthEndsOnItsLastDay_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        // Gives 24 rows, named "2023-01" to "2024-12"; the two years differ only in February, 28
        // days against 29.
        for (int year : {2023, 2024}) {
            for (int month = 1; month <= 12; ++month)
                QTest::addRow("%d-%02d", year, month) << year << month;
        }
    }
    void everyMonthEndsOnItsLastDay()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        // The expected length comes from QDate and not from the selector, so the two are checked
        // against each other.
        const int last = QDate(year, month, 1).daysInMonth();
        const QString ym = QStringLiteral("%1-%2-").arg(year).arg(month, 2, 10, QLatin1Char('0'));
        // Makes a new selector for each call, so no check inherits a day from the one before. It
        // returns only the day field.
        const auto shownDay = [&](const QString &opened, const QStringList &steps) {
            DateSelectorBase selector;
            selector.setDate(ym + opened);
            run(selector, steps);
            return selector.txtDate();
        };
        const QString lastText = QString::number(last);
        // For February 2023 the calls are: 27 up gives 28, 28 up gives 01, 01 down stays 01, typed
        // 28 stays, and typed 29 gives 01.
        QCOMPARE(shownDay(QString::number(last - 1), {"dayUp"}), lastText);
        QCOMPARE(shownDay(lastText, {"dayUp"}), QStringLiteral("01"));
        QCOMPARE(shownDay(QStringLiteral("01"), {"dayDown"}),
                 last == 31 ? QStringLiteral("31") : QStringLiteral("01"));
        QCOMPARE(shownDay(QStringLiteral("05"), {"day=" + lastText}), lastText);
        QCOMPARE(shownDay(QStringLiteral("05"), {"day=" + QString::number(last + 1)}),
                 QStringLiteral("01"));
        // A 31st carried into the month comes back to its last day, and is sent so.
        DateSelectorBase selector;
        QSignalSpy submitted(&selector, &DateSelectorBase::submit);
        selector.setDate(ym + QStringLiteral("31"));
        // Typing the same year again runs the year's check, which cuts the 31 to the last day.
        // Submit alone would take another path and make it 01, as the row for 29 February 2023
        // shows.
        run(selector, {"year=" + QString::number(year), "submit"});
        QCOMPARE(selector.txtDate(), lastText);
        QCOMPARE(submitted.count(), 1);
        QCOMPARE(submitted[0][0].toString(), ym + lastText);
    }

    // Reopening on the same date drops what was stepped meanwhile.
    void rewritingTheSameDateRefills()
    {
        // The steps move the fields to 04 and 06. Writing an equal date must still refill them, so
        // setDate cannot return early when its value is unchanged.
        DateSelectorBase selector;
        selector.setDate(QStringLiteral("2024-03-05"));
        selector.monthUp();
        selector.dayUp();
        selector.setDate(QStringLiteral("2024-03-05"));
        QCOMPARE(selector.txtMonth(), QStringLiteral("03"));
        QCOMPARE(selector.txtDate(), QStringLiteral("05"));
    }

    void dateInWords()
    {
        DateSelectorBase selector;
        selector.setDate(QStringLiteral("2024-03-05"));
        QCOMPARE(selector.dateInWords(), QStringLiteral("Tuesday, 5 March 2024"));
        // Setting the text runs no check, so 32 stays in the field. The words are then empty, and
        // dateValid is false.
        selector.setTxtDate(QStringLiteral("32"));
        QCOMPARE(selector.dateInWords(), QString());
        QVERIFY(!selector.dateValid());
    }
};

QTEST_MAIN(TestDateSelector)

#include "tst_dateselector.moc"
