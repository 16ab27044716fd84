#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

class DemoDatabase;
class QUrlQuery;

// The HTML pages of the demo server: the report pages that the app's web view opens
// (address from the menu, with comp_id, user_no, app_secret and the report's own fields
// in the query) and the "about" page behind the menu's link. Every page fits a phone's
// 360 CSS pixels and spreads out on a tablet.
class ReportPages
{
public:
    struct Page
    {
        int status = 200;
        QByteArray html;
        // How long the page takes to prepare: the reply is held back this long.
        int delayMs = 0;
    };

    explicit ReportPages(DemoDatabase &db)
        : m_db(db)
    { }

    // "sales", "sales-by-store", "pending", "dashboard" or "stock-valuation" (which takes
    // slowMs to prepare), for a user of the company whose role's menu offers it. datefrom
    // and dateto ("YYYY-MM-DD") default to today, store ("ALL" or a store code) to every
    // store. The secret has been checked.
    Page report(const QString &name, const QUrlQuery &query, const QDate &today, int slowMs);
    static Page about();
    static Page refused();

private:
    QString sales(qint64 compId, const QString &from, const QString &to, bool *ok);
    QString salesByStore(qint64 compId, const QString &from, const QString &to,
                         const QString &store, bool *ok);
    QString pending(qint64 compId, bool *ok);
    QString dashboard(qint64 compId, const QDate &today, bool *ok);
    QString stockValuation(qint64 compId, bool *ok);

    DemoDatabase &m_db;
};
