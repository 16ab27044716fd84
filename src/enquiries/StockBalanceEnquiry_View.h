#pragma once

#include "Exporter.h"
#include "ReplyTable.h"
#include "Screen.h"

// The stock balance enquiry: a search by product code or name, and the balances the
// server returns shown in a grid. Nothing is fetched until the first search; a search
// the server answers with anything but success keeps the rows of the one before, and
// closing either alert returns to the search.
class StockBalanceEnquiry_View : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the Navigator")
    Q_PROPERTY(QString prdt_code READ prdt_code WRITE setPrdt_code NOTIFY prdt_codeChanged)
    Q_PROPERTY(ReplyTable *product_list READ product_list CONSTANT)
    Q_PROPERTY(bool searched READ searched NOTIFY searchedChanged)
    // The scanner, open from the search field's button (a code read searches) or the
    // grid filter's (a code read filters), until a code is read or it is cancelled.
    Q_PROPERTY(bool scannerOpen READ scannerOpen NOTIFY scannerOpenChanged)
    Q_PROPERTY(Exporter *exporter READ exporter CONSTANT)

public:
    StockBalanceEnquiry_View(Navigator *navigator, const QVariant &data);

    QString prdt_code() const { return m_search; }
    void setPrdt_code(const QString &text);
    ReplyTable *product_list() const { return m_products; }
    // A search has been answered with rows (or with none) at least once.
    bool searched() const { return m_searched; }
    // The grid's rows as CSV, in the server's column order.
    Exporter *exporter() const { return m_exporter; }

    Q_INVOKABLE void searchButtonClickHandler();

    bool scannerOpen() const { return m_scanInto != ScanInto::Nothing; }
    // `into`: "search" (the product search, sent at once) or "filter" (the grid's).
    Q_INVOKABLE void scannerButtonClickHandler(const QString &into = QStringLiteral("search"));
    Q_INVOKABLE void scanDoneHandler(const QString &code);
    Q_INVOKABLE void scanCancelHandler();
    bool backKeyHandler() override;
    // A successful search's rows: they replace the grid's, and the search is ready again.
    void productsArrived(const JsonRows &rows);

    // The captions and writing of the fields the company's server sends.
    static QList<ReplyTable::Known> knownFields();
    // The grid's filter and sorts: code, name, balance and price.
    static FindSetup findSetup();

signals:
    void prdt_codeChanged();
    void searchedChanged();
    void scannerOpenChanged();

protected:
    // Kept rows for a search the server now finds nothing for go.
    void keptWithdrawn(const QString &path) override;

private:
    QString m_search;
    ReplyTable *m_products;
    bool m_searched = false;
    enum class ScanInto { Nothing, Search, Filter };
    ScanInto m_scanInto = ScanInto::Nothing;
    void setScanInto(ScanInto into);
    // The search whose rows the grid shows: it names the export.
    QString m_shownSearch;
    Exporter *m_exporter;
};
