/*
 * Shows one product: seven values known from the list row, then the detail records from the
 * server, and a picture if there is one. The constructor fills the seven values and registers the
 * picture request; start runs the base request and then asks for the picture. Arriving records go
 * into m_details, whose "lines" role calls linesOf to turn each record into captioned lines.
 * linesOf compares against the seven values, so these must be set before the lines are read.
 */
#include "ProductCatalogueDetail_View.h"

#include "IdValue.h"
#include "RequestFields.h"
#include "TextRules.h"
#include "TwoDecimals.h"

#include <QJsonDocument>
#include <QVariantMap>

namespace {

// Serves as the key that ties the registration in the constructor to the send in start, so both
// must use the same path.
const QString kPicturePath = QStringLiteral("prdtPicture");

// The seven values, from the row the list handed over.
struct Value
{
    const char *name;
    const char *caption;
    const char *rowField;
};
// The screen's name and the row's field can differ: the value prdt_name1 is filled from the row's
// prdt_desc.
constexpr Value kValues[] = {
    {"prdt_code", "Code", "prdt_code"},
    {"prdt_name1", "Name", "prdt_desc"},
    {"prdt_name2", "Second name", "prdt_name2"},
    {"prdt_group", "Group", "prdt_group"},
    {"prdt_brand", "Brand", "prdt_brand"},
    {"prdt_model", "Model", "prdt_model"},
    {"prdt_category", "Category", "prdt_category"},
};

// The fields a product's detail usually holds, in the order they read best; others follow
// under their own names. What names the product is left out where it only repeats one of
// the seven values above.
// Internal fields (the product's number, whether it has a picture) are not shown.
enum class Kind { Names, Text, Amount, Flag, Internal };
struct Known
{
    const char *field;
    const char *caption;
    Kind kind;
};
// The order here is the order of the lines on screen. A field added to this table also leaves the
// group of unlisted fields that linesOf puts at the end.
constexpr Known kKnown[] = {
    {"prdt_code", "Code", Kind::Names},
    {"prdt_name1", "Name", Kind::Names},
    {"prdt_name2", "Second name", Kind::Names},
    {"prdt_desc", "Description", Kind::Names},
    {"prdt_group", "Group", Kind::Names},
    {"prdt_brand", "Brand", Kind::Names},
    {"prdt_model", "Model", Kind::Names},
    {"prdt_category", "Category", Kind::Names},
    {"prdt_uom", "Unit", Kind::Text},
    {"prdt_price", "Price", Kind::Amount},
    {"prdt_bal", "Balance", Kind::Text},
    {"prdt_features", "Features", Kind::Text},
    {"prdt_no", "Product number", Kind::Internal},
    {"prdt_picture_exist", "Picture", Kind::Internal},
};

// Non-zero as a number; a true value counts, anything else (text that is no number,
// null, absent) does not.
bool nonZero(const QJsonValue &value)
{
    if (value.isBool())
        return value.toBool();
    const auto n = IdValue::asNumber(value);
    // n is tested first, because a value that is no number leaves nothing to dereference.
    return n && *n != 0;
}

QString shown(const QJsonValue &value, Kind kind)
{
    // Objects and arrays are handled before the kind is looked at, so a nested value appears as
    // compact JSON even in a field marked Amount.
    if (value.isObject())
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    if (value.isArray())
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    switch (kind) {
    case Kind::Amount:
        return TwoDecimals::forPeople(value);
    case Kind::Flag:
        return nonZero(value) ? QStringLiteral("Yes") : QStringLiteral("No");
    default:
        return IdValue::text(value);
    }
}

QVariantMap line(const QString &name, const QString &caption, const QString &value)
{
    // The whole value up to a cap; the face lays it out in pieces.
    return {{QStringLiteral("name"), name},
            {QStringLiteral("caption"), TextRules::cut(caption)},
            {QStringLiteral("value"), TextRules::cut(value, TextRules::kWholeChars)},
            {QStringLiteral("sized"), true}};
}

} // namespace

ProductCatalogueDetail_View::ProductCatalogueDetail_View(Navigator *navigator, const QVariant &data)
    : DetailScreen(navigator, data, detailSetup())
    , m_hasPicture(nonZero(row().value(QLatin1String("prdt_picture_exist"))))
    , m_details(new RowModel({{"lines",
                               [this](const QJsonObject &record) {
                                   return QVariant(linesOf(record));
                               }}},
                             this))
{
    // The values come from the row handed over, so they do not wait for the reply.
    for (const Value &v : kValues)
        setValue(QString::fromLatin1(v.name), rowText(QString::fromLatin1(v.rowField)));

    // The picture stays outside the screen's states: no loading overlay, no alert.
    endpoint({.path = kPicturePath,
              .fields =
                  [this] {
                      return RequestFields::signedIn(
                                 {QStringLiteral("app_secret"), QStringLiteral("comp_id")}) +
                          RequestFields::fromRow(row(), {QStringLiteral("prdt_no")});
                  },
              .fault = Reaction::ignore(),
              .loading = false,
              .bytes =
                  [this](const QByteArray &body) {
                      // Stored before the signal, so whoever reads the picture in response gets
                      // the new bytes.
                      m_picture = body;
                      emit pictureChanged();
                  },
              .maxBytes = kMaxPictureBytes,
              .cached = true});
}

DetailScreen::Setup ProductCatalogueDetail_View::detailSetup()
{
    Setup s;
    s.title = QStringLiteral("Product");
    s.path = QStringLiteral("prdtCatalogueDetail");
    s.cached = true;
    s.fields = [](const QJsonObject &row) {
        return RequestFields::fromRow(row,
                                      {QStringLiteral("prdt_no"), QStringLiteral("prdt_price")}) +
            RequestFields::signedIn({QStringLiteral("comp_id"), QStringLiteral("app_secret")});
    };
    // The reply itself carries the rows.
    s.recordField = QString();
    s.rowsField = QStringLiteral("details");
    const Alert noProduct {.text = QStringLiteral("No Product, thank you."),
                           .closing = AfterClose::Leave,
                           .empty = true};
    // An answer without a record and an answer that is not a success share one alert, which leaves
    // the screen when closed; a fault gets its own text.
    s.noRecord = noProduct;
    s.notSuccess = noProduct;
    s.fault = Alert {faultText()};
    s.valueInset = 180;
    // The rows get no value function, because the constructor sets their values by the same names.
    for (const Value &v : kValues)
        s.rows.append({QString::fromLatin1(v.name), QString::fromLatin1(v.caption), {}});
    return s;
}

void ProductCatalogueDetail_View::start()
{
    DetailScreen::start();
    // Products whose row has 0, nothing or no number in prdt_picture_exist cause no picture
    // request.
    if (m_hasPicture)
        send(kPicturePath);
}

void ProductCatalogueDetail_View::recordArrived(const QJsonObject &reply, const QJsonObject &)
{
    showDetails(takeRows(reply));
}

void ProductCatalogueDetail_View::showDetails(const JsonRows &rows)
{
    // Replaces rather than appends, so a further reply does not double the records.
    m_details->replace(rows);
}

namespace {

const Known *knownField(const QString &field)
{
    for (const Known &k : kKnown) {
        // An exact match in a short table; the pointer returned refers to static data, so callers
        // may keep it and must not free it.
        if (field == QLatin1String(k.field))
            return &k;
    }
    return nullptr;
}

} // namespace

QString ProductCatalogueDetail_View::captionOf(const QString &field)
{
    const Known *k = knownField(field);
    return k ? QString::fromLatin1(k->caption) : field;
}

QVariantList ProductCatalogueDetail_View::linesOf(const QJsonObject &record) const
{
    QStringList above;
    // Read from the screen's values rather than from the record, since the aim is to spot what is
    // already visible.
    for (const Value &v : kValues)
        above << value(QString::fromLatin1(v.name));
    QVariantList lines;
    for (const Known &k : kKnown) {
        const QString name = QString::fromLatin1(k.field);
        if (!record.contains(name) || k.kind == Kind::Internal)
            continue;
        const QString text = shown(record.value(name), k.kind);
        // The text is compared with all seven values, not just its own counterpart: a prdt_desc of
        // "Desk lamp" is dropped when the Name above reads "Desk lamp". Fields of other kinds stay
        // even if their text happens to match.
        if (k.kind == Kind::Names && above.contains(text))
            continue;
        lines.append(line(name, QString::fromLatin1(k.caption), text));
    }
    for (auto it = record.constBegin(); it != record.constEnd(); ++it) {
        // The lookup also finds internal fields and names dropped as repeats, so what the first
        // loop left out does not return here under its raw name. The remaining fields follow in
        // the key order of QJsonObject.
        if (!knownField(it.key()))
            lines.append(line(it.key(), it.key(), shown(it.value(), Kind::Text)));
    }
    return lines;
}

QVariantList ProductCatalogueDetail_View::detailRows() const
{
    QVariantList out;
    for (int i = 0; i < m_details->count(); ++i) {
        const QVariantList lines = linesOf(m_details->rowAt(i));
        // A record that yields no lines, such as one holding only prdt_no, is skipped. The
        // QVariant wrapper keeps each record's lines as one nested entry; appending the bare list
        // would join all records into one flat list.
        if (!lines.isEmpty())
            out.append(QVariant(lines));
    }
    return out;
}

void ProductCatalogueDetail_View::pricingButtonClickHandler()
{
    // Ignored while the screen is in another state, such as one showing an alert, so that pricing
    // is not pushed on top of it.
    if (state() != StateName::normal)
        return;
    // The name travels beside the code only for the pricing screen to say which product
    // it is for; its request sends the code alone.
    pushScreen(
        QStringLiteral("ProductCataloguePricing_View"),
        QVariant(QJsonObject {{QStringLiteral("prdt_code"), rowText(QStringLiteral("prdt_code"))},
                              {QStringLiteral("prdt_name"), value(QStringLiteral("prdt_name1"))}}));
}
