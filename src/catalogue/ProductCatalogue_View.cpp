/*
 * Keeps the four catalogue filters and opens the product list with them. The screen's state names
 * the selector on show, and kKinds ties each filter to its state. A tap makes the selector if
 * needed and enters its state; its submit goes through readResult() into the filter's slot, and
 * the screen returns to normal. The search hands on the numbers, not the names.
 */
#include "ProductCatalogue_View.h"

#include "IdValue.h"

#include <QVariantMap>

namespace {

// Holds a filter's state name and the function that sets up its selector. The table below is
// indexed by the Filter value, so both must keep the same order.
struct FilterKind
{
    const char *state;
    LookupSelector::Setup (*setup)();
};

// In the order of the Filter enum.
constexpr FilterKind kKinds[] = {
    {"groupSelect", &LookupSelector::productGroup},
    {"brandSelect", &LookupSelector::brand},
    {"modelSelect", &LookupSelector::model},
    {"categorySelect", &LookupSelector::category},
};

} // namespace

ProductCatalogue_View::ProductCatalogue_View(Navigator *navigator, const QVariant &data)
    : Screen(navigator, data)
{
    setTitle(QStringLiteral("Product Catalogue"));
}

// A number outside the enum gives an empty string, so the table is not read beyond its four
// entries.
QString ProductCatalogue_View::selectState(int filter)
{
    return isFilter(filter) ? QString::fromLatin1(kKinds[filter].state) : QString();
}

LookupSelector *ProductCatalogue_View::openSelector() const
{
    for (int f = ProductGroup; f <= Category; ++f) {
        if (state() == selectState(f))
            return m_filters.at(f).selector;
    }
    return nullptr;
}

QVariantList ProductCatalogue_View::filters() const
{
    QVariantList out;
    for (const Slot &slot : m_filters)
        out.append(QVariantMap {{QStringLiteral("name"), slot.name},
                                {QStringLiteral("number"), slot.number}});
    return out;
}

CatalogueFilter ProductCatalogue_View::filter() const
{
    return {number(ProductGroup), number(Brand), number(Model), number(Category), m_prdt_price};
}

// "Hammers/////12" gives the name "Hammers" and the number 12. Splitting yields at least one piece
// even for an empty result, so first() has something to read; pieces after the second are ignored.
ProductCatalogue_View::Choice ProductCatalogue_View::readResult(const QString &result)
{
    const QStringList pieces = result.split(LookupSelector::separator());
    return {pieces.first(), IdValue::toInt32(pieces.value(1))};
}

// The early return also keeps the signals from being connected twice, which would deliver each
// result twice.
LookupSelector *ProductCatalogue_View::makeSelector(Filter filter)
{
    Slot &slot = m_filters[filter];
    if (slot.selector)
        return slot.selector;
    slot.selector = new LookupSelector(kKinds[filter].setup(), this);
    connect(slot.selector, &LookupSelector::submit, this,
            [this, filter](const QString &result) { chosen(filter, result); });
    connect(slot.selector, &LookupSelector::cancel, this, [this, filter] {
        if (state() == selectState(filter))
            setState(StateName::normal);
    });
    return slot.selector;
}

void ProductCatalogue_View::chosen(Filter filter, const QString &result)
{
    // Only the selector on show speaks for its filter.
    if (state() != selectState(filter))
        return;
    const Choice choice = readResult(result);
    m_filters[filter].name = choice.name;
    m_filters[filter].number = choice.number;
    emit filtersChanged();
    setState(StateName::normal);
}

void ProductCatalogue_View::filterClickHandler(int filter)
{
    if (!isFilter(filter) || state() != StateName::normal)
        return;
    // The selector is made before the state changes, because openSelector is read again on
    // stateChanged and must find it by then.
    makeSelector(Filter(filter));
    setState(selectState(filter));
}

void ProductCatalogue_View::clearButtonClickHandler(int filter)
{
    if (!isFilter(filter))
        return;
    Slot &slot = m_filters[filter];
    // A filter that is already empty is left alone, so no change is announced for it.
    if (slot.name.isEmpty() && slot.number == 0)
        return;
    slot.name.clear();
    slot.number = 0;
    emit filtersChanged();
}

void ProductCatalogue_View::searchButtonClickHandler()
{
    if (state() != StateName::normal)
        return;
    pushScreen(QStringLiteral("ProductCatalogueList_View"), QVariant(filter().toJson()));
}
