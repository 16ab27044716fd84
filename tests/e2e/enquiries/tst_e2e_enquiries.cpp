#include "DebtorAgeingDetail_View.h"
#include "DebtorAgeingEnquiry_View.h"
#include "DemoServerProcess.h"
#include "EnquiryScreens.h"
#include "MenuScreens.h"
#include "Navigator.h"
#include "SignedInDemo.h"
#include "StockBalanceEnquiry_View.h"
#include "TestEnvironment.h"

#include <QDateTime>
#include <QLocale>
#include <QTest>

#include <cmath>

// Signed in to the real demo server as the seeded manager: stock is searched and shown
// with the server's own columns, and one debtor's ageing is walked from the menu's form
// through the debtor selector to its figures, and back to a fresh form.
class TestE2eEnquiries : public SignedInDemo
{
    Q_OBJECT

public:
    TestE2eEnquiries()
        : SignedInDemo(EnquiryScreens::registerAll)
    { }

protected:
    void prepare(TestEnvironment &environment) override
    {
        // The demo server dates its invoices from the app's today (the test clock's); the
        // range does too.
        server.setToday(environment.clock.today());
    }

private:
    static bool settle(StateHolder *holder) { return DemoServerProcess::settle(holder); }

private slots:
    void searchStock()
    {
        QVERIFY2(server.openMenu(*nav, QStringLiteral("Stock Balance")),
                 qPrintable(server.errorText()));
        auto *stock = qobject_cast<StockBalanceEnquiry_View *>(nav->top());
        QVERIFY(stock);
        stock->setPrdt_code(QStringLiteral("claw hammer"));
        stock->searchButtonClickHandler();
        QVERIFY(settle(stock));
        QCOMPARE(stock->state(), QStringLiteral("normal"));
        ReplyTable *grid = stock->product_list();
        QVERIFY(grid->count() > 1);
        QCOMPARE(grid->caption(0), QStringLiteral("Code"));
        QCOMPARE(grid->caption(1), QStringLiteral("Description"));
        QCOMPARE(grid->caption(2), QStringLiteral("Balance"));
        for (int r = 0; r < grid->count(); ++r)
            QVERIFY2(grid->text(r, 1).contains(QStringLiteral("Claw Hammer")),
                     qPrintable(grid->text(r, 1)));
        QVERIFY(grid->numeric(2));

        // Nothing found: the grid keeps the hammers.
        const int hammers = grid->count();
        stock->setPrdt_code(QStringLiteral("no such product anywhere"));
        stock->searchButtonClickHandler();
        QVERIFY(settle(stock));
        QCOMPARE(stock->state(), QStringLiteral("empty"));
        QCOMPARE(stock->alert_detail(), QStringLiteral("No Product"));
        stock->emptyCloseHandler();
        QCOMPARE(grid->count(), hammers);
        nav->pop();
    }

    void walkOneDebtorsAgeing()
    {
        // The menu's record presets the range from the start of this month to today.
        QVERIFY2(server.openMenu(*nav, QStringLiteral("Debtor Ageing")),
                 qPrintable(server.errorText()));
        auto *form = qobject_cast<DebtorAgeingEnquiry_View *>(nav->top());
        QVERIFY(form);
        QVERIFY(settle(form));
        QCOMPARE(form->state(), QStringLiteral("normal"));
        QCOMPARE(form->acct_string(), QStringLiteral("3000,3010,3020"));

        form->txtDebtorClickHandler();
        LookupSelector *debtors = form->debtorSelector();
        debtors->setSearchText(QStringLiteral("Bintang"));
        debtors->searchButtonClickHandler();
        QVERIFY(settle(debtors));
        QCOMPARE(debtors->rows()->count(), 1);
        debtors->listClickHandler(0);
        QCOMPARE(form->state(), QStringLiteral("normal"));
        QCOMPARE(form->txtDebtor(), QStringLiteral("300-B001 Bintang Hardware Sdn Bhd"));
        QVERIFY(form->dbtr_no() > 0);
        const QString to = form->txtDateTo();

        form->btnSubmitClickHandler();
        auto *detail = qobject_cast<DebtorAgeingDetail_View *>(nav->top());
        QVERIFY(detail);
        QVERIFY(settle(detail));
        QCOMPARE(detail->state(), QStringLiteral("normal"));
        QCOMPARE(detail->dbtr_name(), QStringLiteral("300-B001 Bintang Hardware Sdn Bhd"));
        QCOMPARE(
            detail->label(0),
            QLocale::c().toString(QDate::fromString(to, Qt::ISODate), QStringLiteral("MMM yyyy:")));
        QVERIFY(detail->label(6).endsWith(QStringLiteral(" and Older:")));
        // The buckets add up to the total the server gives, and something is owed.
        double sum = 0;
        for (int i = 0; i < DebtorAgeingDetail_View::kBuckets; ++i)
            sum += detail->month(i);
        QVERIFY(detail->total_outstanding() > 0);
        QVERIFY2(
            std::abs(sum - detail->total_outstanding()) < 0.011,
            qPrintable(QStringLiteral("%1 against %2").arg(sum).arg(detail->total_outstanding())));

        // Back: a fresh form, its accounts asked again.
        detail->backButtonHandler();
        form = qobject_cast<DebtorAgeingEnquiry_View *>(nav->top());
        QVERIFY(form);
        QCOMPARE(form->state(), QStringLiteral("loading"));
        QVERIFY(settle(form));
        QCOMPARE(form->txtDebtor(), QString());
        QCOMPARE(form->acct_string(), QStringLiteral("3000,3010,3020"));
    }
};

QTEST_GUILESS_MAIN(TestE2eEnquiries)
#include "tst_e2e_enquiries.moc"
