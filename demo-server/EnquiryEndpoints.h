#pragma once

#include "Endpoint.h"

#include <QString>

class DemoDatabase;
class DemoServer;

// The enquiries: stock balances by product code or name ("stockBalanceEnquiry"), the
// company's debtor accounts ("getAcctNo"), debtors by code or name ("debtorList") and one
// debtor's balance aged by month as at an end date ("dbtrBalanceDetail").
class EnquiryEndpoints
{
public:
    explicit EnquiryEndpoints(DemoDatabase &db)
        : m_db(db)
    { }

    void install(DemoServer &server);

    Reply stockBalance(Call &call);
    Reply accounts(Call &call);
    Reply debtorList(Call &call);
    Reply debtorAgeing(Call &call);

    // A LIKE pattern that finds text holding the search, taken literally ("%" and "_"
    // included); match with ESCAPE '\'.
    static QString containing(const QString &search);
    static QString startingWith(const QString &search);

private:
    DemoDatabase &m_db;
};
