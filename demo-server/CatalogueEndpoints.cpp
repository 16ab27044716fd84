/*
 * Answers catalogue requests by running one parameterised query per request and turning its rows
 * into JSON, or into image bytes for a picture. install() ties each path to a handler; four of the
 * paths share lookup(), which is driven by a small table of names instead of four copies of the
 * same code. The handlers keep no state between requests and share only the database reference.
 * Each query is limited to the requested company, and a failed statement ends in the same 500
 * reply, kept apart from a search that finds nothing.
 */
#include "CatalogueEndpoints.h"

#include "DemoDatabase.h"
#include "DemoServer.h"
#include "EnquiryEndpoints.h"

#include <QFile>
#include <QJsonArray>
#include <QSqlQuery>

#include <cmath>

namespace {

Reply serverFault()
{
    return Reply::message(500, QStringLiteral("The server could not complete the request."));
}

// A null that still has the type double. Bound to the price placeholders in catalogue(), it
// reaches SQL as NULL and so switches the price condition off, which a 0 would not do.
const QVariant kNoPrice = QVariant(QMetaType(QMetaType::Double));

} // namespace

// One row of the table that drives lookup(). install() fills it by position, so the order of the
// members must match the initialisers there. The number and name strings serve both as SQL column
// names and as JSON keys, so changing one changes the query and the reply together.
struct CatalogueEndpoints::Lookup
{
    QString path;
    QString field; // the search field
    QString table;
    QString number; // column and reply field of the entry's number
    QString name; // column and reply field of the entry's name
    QString array;
    QString notFound;
};

void CatalogueEndpoints::install(DemoServer &server)
{
    const Field comp = Field::number(QStringLiteral("comp_id"));
    const QList<Lookup> lookups {
        {"prdtGroup", "prdt_group", "product_group", "grpinv_no", "grpinv", "groups",
         "No product group matches this search."},
        {"prdtBrand", "prdt_brand", "brand", "brnd_no", "brnd", "brands",
         "No brand matches this search."},
        {"prdtModel", "prdt_model", "model", "modl_no", "modl", "models",
         "No model matches this search."},
        {"prdtCategory", "prdt_category", "category", "cate_no", "cate", "categories",
         "No category matches this search."},
    };
    // Each handler captures its own copy of the entry, because the list is local to install() and
    // gone by the time a request arrives. It also captures this, so the object must outlive the
    // registered handlers.
    for (const Lookup &which : lookups)
        server.addEndpoint(which.path, {Field::search(which.field), comp},
                           [this, which](Call &call) { return lookup(call, which); });

    server.addEndpoint(QStringLiteral("prdtCatalogue"),
                       {Field::number(QStringLiteral("prdt_group")),
                        Field::number(QStringLiteral("prdt_brand")),
                        Field::number(QStringLiteral("prdt_model")),
                        Field::number(QStringLiteral("prdt_category")),
                        Field::decimal(QStringLiteral("prdt_price")).orEmpty(), comp},
                       [this](Call &call) { return catalogue(call); });
    server.addEndpoint(QStringLiteral("prdtCatalogueDetail"),
                       {Field::number(QStringLiteral("prdt_no")),
                        Field::decimal(QStringLiteral("prdt_price")).orEmpty(), comp},
                       [this](Call &call) { return detail(call); });
    server.addEndpoint(QStringLiteral("prdtPicture"),
                       {comp, Field::number(QStringLiteral("prdt_no"))},
                       [this](Call &call) { return picture(call); });
    server.addEndpoint(QStringLiteral("prdtCataloguePricing"),
                       {Field::text(QStringLiteral("prdt_code")), comp},
                       [this](Call &call) { return pricing(call); });
}

Reply CatalogueEndpoints::lookup(Call &call, const Lookup &which)
{
    // Table and column names come from the fixed list above, never from the request.
    bool ok = false;
    // For the brand entry this becomes SELECT brnd_no, brnd FROM brand, with brnd also used in the
    // LIKE and the ORDER BY, since arg() replaces each %2. Names cannot be bound as parameters, so
    // they are put into the text, while the company and the pattern are bound. The doubled
    // backslash is a single one in SQL and must stay the escape character that containing() uses.
    QSqlQuery q = m_db.run(QStringLiteral("SELECT %1, %2 FROM %3 WHERE comp_id = ?"
                                          " AND %2 LIKE ? ESCAPE '\\' ORDER BY %2")
                               .arg(which.number, which.name, which.table),
                           {call.number(QStringLiteral("comp_id")),
                            EnquiryEndpoints::containing(call.text(which.field).trimmed())},
                           &ok);
    if (!ok)
        return serverFault();
    QJsonArray rows;
    while (q.next())
        rows.append(QJsonObject {{which.name, q.value(1).toString()},
                                 {which.number, q.value(0).toLongLong()}});
    return Reply::rows(which.array, rows, which.notFound);
}

Reply CatalogueEndpoints::catalogue(Call &call)
{
    // Each filter value is bound twice, once for the test against 0 and once for the comparison,
    // because the placeholders are positional.
    const auto chosen = [&call](const char *field) {
        return call.number(QString::fromLatin1(field));
    };
    // A price, when one is given, is the most a product may cost.
    const QVariant price = call.has(QStringLiteral("prdt_price"))
        ? QVariant(call.decimal(QStringLiteral("prdt_price")))
        : kNoPrice;
    bool ok = false;
    // The values must follow the order of the question marks: the company, four pairs of filters,
    // then the price twice. A brand of 3 gives (3 = 0 OR p.brnd_no = 3), while 0 makes the first
    // half true and lets through products of any brand or none. The price limit is inclusive. The
    // left joins keep a product without a brand, model or category, but the inner join drops one
    // without a product group.
    QSqlQuery q = m_db.run(
        QStringLiteral("SELECT p.prdt_no, p.prdt_code, p.prdt_desc, p.prdt_name2, g.grpinv,"
                       " b.brnd, m.modl, c.cate, p.price, p.picture_flag FROM product p"
                       " JOIN product_group g ON g.grpinv_no = p.grpinv_no"
                       " LEFT JOIN brand b ON b.brnd_no = p.brnd_no"
                       " LEFT JOIN model m ON m.modl_no = p.modl_no"
                       " LEFT JOIN category c ON c.cate_no = p.cate_no"
                       " WHERE p.comp_id = ? AND p.in_catalogue = 1"
                       " AND (? = 0 OR p.grpinv_no = ?) AND (? = 0 OR p.brnd_no = ?)"
                       " AND (? = 0 OR p.modl_no = ?) AND (? = 0 OR p.cate_no = ?)"
                       " AND (? IS NULL OR p.price <= ?)"
                       " ORDER BY g.grpinv, b.brnd, p.prdt_desc"),
        {call.number(QStringLiteral("comp_id")), chosen("prdt_group"), chosen("prdt_group"),
         chosen("prdt_brand"), chosen("prdt_brand"), chosen("prdt_model"), chosen("prdt_model"),
         chosen("prdt_category"), chosen("prdt_category"), price, price},
        &ok);
    if (!ok)
        return serverFault();
    QJsonArray rows;
    while (q.next()) {
        rows.append(QJsonObject {{"prdt_no", q.value(0).toLongLong()},
                                 {"prdt_code", q.value(1).toString()},
                                 {"prdt_desc", q.value(2).toString()},
                                 {"prdt_name2", q.value(3).toString()},
                                 {"prdt_group", q.value(4).toString()},
                                 {"prdt_brand", q.value(5).toString()},
                                 {"prdt_model", q.value(6).toString()},
                                 {"prdt_category", q.value(7).toString()},
                                 {"prdt_price", q.value(8).toDouble()},
                                 {"prdt_picture_exist", q.value(9).toInt()}});
    }
    return Reply::rows(QStringLiteral("catalogues"), rows,
                       QStringLiteral("No product matches these filters."));
}

Reply CatalogueEndpoints::detail(Call &call)
{
    bool ok = false;
    // There is no in_catalogue condition here, so a product that catalogue() leaves out can still
    // be opened by its number. The company is part of the condition, so another company's product
    // number gives the same 404 as an unknown one.
    QSqlQuery q = m_db.run(
        QStringLiteral("SELECT p.prdt_no, p.prdt_code, p.prdt_desc, p.prdt_name2, g.grpinv,"
                       " b.brnd, m.modl, c.cate, p.prdt_uom, p.price, p.balance, p.features,"
                       " p.picture_flag FROM product p"
                       " JOIN product_group g ON g.grpinv_no = p.grpinv_no"
                       " LEFT JOIN brand b ON b.brnd_no = p.brnd_no"
                       " LEFT JOIN model m ON m.modl_no = p.modl_no"
                       " LEFT JOIN category c ON c.cate_no = p.cate_no"
                       " WHERE p.prdt_no = ? AND p.comp_id = ?"),
        {call.number(QStringLiteral("prdt_no")), call.number(QStringLiteral("comp_id"))}, &ok);
    if (!ok)
        return serverFault();
    if (!q.next())
        return Reply::message(404, QStringLiteral("No such product."));
    // The indexes follow the SELECT list, so a column added in its middle shifts those after it.
    // The description in column 2 is sent under two keys, prdt_name1 and prdt_desc.
    const QJsonObject row {
        {"prdt_no", q.value(0).toLongLong()},      {"prdt_code", q.value(1).toString()},
        {"prdt_name1", q.value(2).toString()},     {"prdt_name2", q.value(3).toString()},
        {"prdt_desc", q.value(2).toString()},      {"prdt_group", q.value(4).toString()},
        {"prdt_brand", q.value(5).toString()},     {"prdt_model", q.value(6).toString()},
        {"prdt_category", q.value(7).toString()},  {"prdt_uom", q.value(8).toString()},
        {"prdt_price", q.value(9).toDouble()},     {"prdt_bal", q.value(10).toDouble()},
        {"prdt_features", q.value(11).toString()}, {"prdt_picture_exist", q.value(12).toInt()}};
    // The single row is still wrapped in an array, so a client reads details as a list.
    return QJsonObject {{"code", 200}, {"details", QJsonArray {row}}};
}

Reply CatalogueEndpoints::picture(Call &call)
{
    bool ok = false;
    QSqlQuery q = m_db.run(
        QStringLiteral("SELECT picture, picture_format FROM product"
                       " WHERE prdt_no = ? AND comp_id = ?"),
        {call.number(QStringLiteral("prdt_no")), call.number(QStringLiteral("comp_id"))}, &ok);
    if (!ok)
        return serverFault();
    // An unknown product and one whose picture column is NULL both give an empty name, and so the
    // same 404 below.
    const QString name = q.next() ? q.value(0).toString() : QString();
    // isValid() is true only if next() above landed on a row, so no value is read without one. Any
    // format other than "jpeg" is treated as PNG, for the file extension and the content type
    // alike.
    const bool jpeg = q.isValid() && q.value(1).toString() == QLatin1String("jpeg");
    // The names are the seed's own drawings; a picture that was never drawn is missing here
    // as it would be on a real server.
    QFile file(QStringLiteral(":/pictures/%1.%2").arg(name, jpeg ? "jpg" : "png"));
    // The empty name is tested first, so no file is opened for it.
    if (name.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        // Only the body and content type of this message are used; bytes() sends them with 404
        // given explicitly.
        const Reply none = Reply::message(404, QStringLiteral("This product has no picture."));
        return Reply::bytes(none.contentType(), none.body(), 404);
    }
    return Reply::bytes(jpeg ? QByteArrayLiteral("image/jpeg") : QByteArrayLiteral("image/png"),
                        file.readAll());
}

Reply CatalogueEndpoints::pricing(Call &call)
{
    bool ok = false;
    // One row per unit of the product, smallest number of units first. The join repeats the
    // product's balance on each row, where it is converted to that unit.
    QSqlQuery q = m_db.run(
        QStringLiteral("SELECT l.uom, l.units, l.price, l.price_a, l.price_b, l.price_c, l.price_d,"
                       " l.price_e, l.price_f, p.balance FROM price_level l"
                       " JOIN product p ON p.prdt_no = l.prdt_no"
                       " WHERE p.prdt_code = ? AND p.comp_id = ? ORDER BY l.units"),
        {call.text(QStringLiteral("prdt_code")), call.number(QStringLiteral("comp_id"))}, &ok);
    if (!ok)
        return serverFault();
    QJsonArray rows;
    while (q.next()) {
        // The balance is given in whole units of this level, rounded down: a balance of 50 with 12
        // units to the level gives 50 / 12 = 4.17, sent as 4.
        QJsonObject row {{"prdt_uom", q.value(0).toString()},
                         {"prdt_price", q.value(2).toDouble()},
                         {"prdt_bal", std::floor(q.value(9).toDouble() / q.value(1).toInt())}};
        // A level that is not offered is left out of the row.
        for (int level = 0; level < 6; ++level) {
            // Columns 3 to 8 hold price_a to price_f, so level 0 reads column 3 into prdt_price_A
            // and level 5 reads column 8 into prdt_price_F. Only NULL counts as not offered; a
            // stored price of 0 is sent.
            if (!q.value(3 + level).isNull())
                row.insert(QStringLiteral("prdt_price_") + QChar(u'A' + level),
                           q.value(3 + level).toDouble());
        }
        rows.append(row);
    }
    // An unknown product code and a product without price levels both arrive here with no rows and
    // share this message.
    return Reply::rows(QStringLiteral("pricing"), rows,
                       QStringLiteral("No pricing for this product."));
}
