/*
 * Drives a detail view from its Setup: the constructor registers the endpoint, start() sends it,
 * and onDetail() stores the record's values by row name. rows() builds the view's list afresh from
 * these at each read, so a change to values, captions or kind must be followed by rowsChanged.
 * Values from the record and those set by the screen share m_values, told apart only by whether
 * the row has a `value` function.
 */
#include "DetailScreen.h"

#include "IdValue.h"
#include "TwoDecimals.h"

#include <QVariantMap>

DetailScreen::ValueOf DetailScreen::field(const char *name)
{
    // The lambda keeps the bare pointer, so the name must outlive the row, as a string literal
    // does.
    return [name](const QJsonObject &, const QJsonObject &record) {
        return IdValue::text(record.value(QLatin1String(name)));
    };
}

DetailScreen::ValueOf DetailScreen::amount(const char *name)
{
    return [name](const QJsonObject &, const QJsonObject &record) {
        return TwoDecimals::format(record.value(QLatin1String(name)));
    };
}

DetailScreen::ValueOf DetailScreen::replyField(const char *name)
{
    return [name](const QJsonObject &reply, const QJsonObject &) {
        return IdValue::text(reply.value(QLatin1String(name)));
    };
}

DetailScreen::DetailScreen(Navigator *navigator, const QVariant &data, const Setup &setup)
    : Screen(navigator, data)
    , m_setup(setup)
    , m_row(dataRecord())
{
    setTitle(m_setup.title);
    endpoint({.path = m_setup.path,
              .fields = [this] { return m_setup.fields ? m_setup.fields(m_row) : Fields(); },
              .success = [this](const QJsonObject &reply) { onDetail(reply); },
              .notSuccess = m_setup.notSuccess,
              .fault = m_setup.fault,
              .cached = m_setup.cached});
}

void DetailScreen::start()
{
    send(m_setup.path);
}

QString DetailScreen::rowText(const QString &field) const
{
    return IdValue::text(m_row.value(field));
}

QVariantList DetailScreen::rows() const
{
    QVariantList rows;
    for (const Row &line : m_setup.rows) {
        // m_kind is empty until a record arrives, so rows with named kinds stay hidden until then.
        if (!line.kinds.isEmpty() && !line.kinds.contains(m_kind))
            continue;
        rows.append(
            QVariantMap {{QStringLiteral("name"), line.name},
                         {QStringLiteral("caption"), m_captions.value(line.name, line.caption)},
                         {QStringLiteral("value"), m_values.value(line.name)},
                         {QStringLiteral("sized"), line.sized && m_setup.valueInset > 0}});
    }
    return rows;
}

void DetailScreen::setCaption(const QString &rowName, const QString &caption)
{
    m_captions.insert(rowName, caption);
    emit rowsChanged();
}

void DetailScreen::setValue(const QString &rowName, const QString &value)
{
    // On a row with a `value` function, the next record overwrites this.
    m_values.insert(rowName, value);
    emit rowsChanged();
}

void DetailScreen::onDetail(const QJsonObject &reply)
{
    // With an empty recordField the reply itself is the record, and noRecord is never raised.
    const QJsonValue record =
        m_setup.recordField.isEmpty() ? QJsonValue(reply) : reply.value(m_setup.recordField);
    if (!record.isObject()) {
        raise(m_setup.noRecord);
        return;
    }
    const QJsonObject r = record.toObject();
    for (const Row &line : std::as_const(m_setup.rows)) {
        if (line.value)
            m_values.insert(line.name, line.value(reply, r));
    }
    m_kind = m_setup.kindOf ? m_setup.kindOf(r) : QString();
    // Values and kind are both in place before the signal, so rows() shows a matching pair;
    // recordArrived() can then read value() before the state turns normal.
    emit rowsChanged();
    recordArrived(reply, r);
    setState(StateName::normal);
}

void DetailScreen::keptWithdrawn(const QString &path)
{
    if (path != m_setup.path)
        return;
    for (const Row &line : std::as_const(m_setup.rows)) {
        if (line.value)
            m_values.remove(line.name);
    }
    m_kind.clear();
    emit rowsChanged();
}

void DetailScreen::recordArrived(const QJsonObject &, const QJsonObject &) { }
