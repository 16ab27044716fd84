#pragma once

#include <QDate>
#include <QString>

class DemoDatabase;

// A believable company group for the demo: customer DEMO01 with two companies, a manager
// and a clerk, a menu that uses every menu type and icon, pending workflow and master
// documents, leave applications, daily sales for the report pages, products with stock
// balances, debtors with invoices to age, broadcast messages, and
// the trainees of the group's skills academy, who clock in by their number. Dates are laid around
// the day of seeding, so the lists look current.
class DemoSeed
{
public:
    static constexpr qint64 kManager = 1;
    static constexpr qint64 kClerk = 2;

    // Fills an empty schema in one transaction; the users get the given password.
    static bool seed(DemoDatabase &db, const QString &password, const QDate &today);

private:
    static bool company(DemoDatabase &db, const QString &password);
    static bool menu(DemoDatabase &db);
    static bool workflow(DemoDatabase &db, const QDate &today);
    static bool master(DemoDatabase &db);
    static bool leave(DemoDatabase &db, const QDate &today);
    static bool sales(DemoDatabase &db, const QDate &today);
    static bool products(DemoDatabase &db); // ProductSeed.cpp
    static bool debtors(DemoDatabase &db, const QDate &today);
    static bool messages(DemoDatabase &db, const QDate &today);
    static bool students(DemoDatabase &db);
};
