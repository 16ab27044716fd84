#pragma once

#include "CatalogueFilter.h"
#include "LookupSelector.h"
#include "Screen.h"

#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <array>

// The catalogue's entry: four filters (product group, brand, model, category), each chosen
// in its lookup selector and cleared by its own button, and the search that opens the
// product list with the chosen numbers. It sends nothing itself. A selector is made the
// first time it is opened and kept while the screen lives, with its text and rows.
//
// States: "normal", "setting", "logout", and one per selector: "groupSelect",
// "brandSelect", "modelSelect", "categorySelect".
class ProductCatalogue_View : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the Navigator")

    // The chosen names, shown in the fields; empty when nothing is chosen.
    Q_PROPERTY(QString productGroupName READ productGroupName NOTIFY filtersChanged)
    Q_PROPERTY(QString brandName READ brandName NOTIFY filtersChanged)
    Q_PROPERTY(QString modelName READ modelName NOTIFY filtersChanged)
    Q_PROPERTY(QString categoryName READ categoryName NOTIFY filtersChanged)
    // The chosen numbers; only these are handed on.
    Q_PROPERTY(int product_group_no READ product_group_no NOTIFY filtersChanged)
    Q_PROPERTY(int brand_no READ brand_no NOTIFY filtersChanged)
    Q_PROPERTY(int model_no READ model_no NOTIFY filtersChanged)
    Q_PROPERTY(int category_no READ category_no NOTIFY filtersChanged)
    Q_PROPERTY(QString prdt_price READ prdt_price CONSTANT)
    // The four filters in their order, each { name, number }, for the face.
    Q_PROPERTY(QVariantList filters READ filters NOTIFY filtersChanged)
    // The selector whose state is current; null in every other state.
    Q_PROPERTY(LookupSelector *openSelector READ openSelector NOTIFY stateChanged)

public:
    // The filters, in the order the screen lays them out.
    enum Filter { ProductGroup, Brand, Model, Category };
    Q_ENUM(Filter)

    ProductCatalogue_View(Navigator *navigator, const QVariant &data);

    QString name(Filter filter) const { return m_filters.at(filter).name; }
    qint32 number(Filter filter) const { return m_filters.at(filter).number; }
    QString productGroupName() const { return name(ProductGroup); }
    QString brandName() const { return name(Brand); }
    QString modelName() const { return name(Model); }
    QString categoryName() const { return name(Category); }
    int product_group_no() const { return number(ProductGroup); }
    int brand_no() const { return number(Brand); }
    int model_no() const { return number(Model); }
    int category_no() const { return number(Category); }
    QString prdt_price() const { return m_prdt_price; }
    QVariantList filters() const;

    // The filter's selector once it has been opened; null before.
    Q_INVOKABLE LookupSelector *selector(int filter) const
    {
        return isFilter(filter) ? m_filters.at(filter).selector : nullptr;
    }
    LookupSelector *openSelector() const;
    // The state that shows the filter's selector.
    Q_INVOKABLE static QString selectState(int filter);

    // What the search hands on.
    CatalogueFilter filter() const;

    // A selector's result text as the filter keeps it: the text before the first
    // "/////" as the name; the piece after it as a 32-bit number (blanks ignored, a
    // fraction dropped), 0 when it is missing or no number.
    struct Choice
    {
        QString name;
        qint32 number = 0;
    };
    static Choice readResult(const QString &result);

    // A tap on a filter's field opens its selector.
    Q_INVOKABLE void filterClickHandler(int filter);
    // Empties the filter's name and sets its number back to 0.
    Q_INVOKABLE void clearButtonClickHandler(int filter);
    // Pushes the product list with the chosen numbers; no filter has to be chosen.
    Q_INVOKABLE void searchButtonClickHandler();

signals:
    void filtersChanged();

private:
    struct Slot
    {
        QString name;
        qint32 number = 0;
        LookupSelector *selector = nullptr;
    };
    static bool isFilter(int filter) { return filter >= ProductGroup && filter <= Category; }
    LookupSelector *makeSelector(Filter filter);
    void chosen(Filter filter, const QString &result);

    std::array<Slot, 4> m_filters;
    // Handed on as it is: nothing on the screen changes it.
    const QString m_prdt_price;
};
