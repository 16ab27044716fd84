/*
 * Searches a server list by a typed text and reports the tapped entry as one joined text. Whatever
 * differs between the lookups is in the Setup, so the code below has no branch for a particular
 * one. The search button sends the request, a successful reply replaces the rows, and a tap turns
 * one of those rows into the text that submit() carries. Searching and tapping work only in
 * "normal"; cancelling works in any state.
 */
#include "LookupSelector.h"

#include "IdValue.h"

// The eleven values fill Setup by position and all are strings, so a swapped pair still compiles;
// keep them in the order of the struct's members. The same holds for the four functions below.
LookupSelector::Setup LookupSelector::debtor()
{
    return {QStringLiteral("debtorList"),
            QStringLiteral("dbtr_code"),
            QStringLiteral("debtors"),
            QStringLiteral("dbtr"),
            QStringLiteral("dbtr_no"),
            QStringLiteral("Please enter Debtor"),
            QStringLiteral("Debtor not found!"),
            QStringLiteral("txtDebtor"),
            QStringLiteral("Debtor code or name"),
            QStringLiteral("LstDebtor"),
            QStringLiteral("Find a debtor")};
}

// The label also makes the hint: "Category name" is put in lower case, giving "Type part of the
// category name, then tap Find."
LookupSelector::Setup LookupSelector::category()
{
    return {QStringLiteral("prdtCategory"),
            QStringLiteral("prdt_category"),
            QStringLiteral("categories"),
            QStringLiteral("cate"),
            QStringLiteral("cate_no"),
            QStringLiteral("Please enter Product Category"),
            QStringLiteral("Category not found!"),
            QStringLiteral("txtCategory"),
            QStringLiteral("Category name"),
            QStringLiteral("LstBrand"),
            QStringLiteral("Find a category")};
}

// Request and reply use different names: the text goes out as prdt_group, while an entry is read
// through grpinv and grpinv_no.
LookupSelector::Setup LookupSelector::productGroup()
{
    return {QStringLiteral("prdtGroup"),
            QStringLiteral("prdt_group"),
            QStringLiteral("groups"),
            QStringLiteral("grpinv"),
            QStringLiteral("grpinv_no"),
            QStringLiteral("Please enter Product Group"),
            QStringLiteral("Group not found!"),
            QStringLiteral("txtGroup"),
            QStringLiteral("Product group name"),
            QStringLiteral("LstGroup"),
            QStringLiteral("Find a group")};
}

LookupSelector::Setup LookupSelector::brand()
{
    return {QStringLiteral("prdtBrand"),        QStringLiteral("prdt_brand"),
            QStringLiteral("brands"),           QStringLiteral("brnd"),
            QStringLiteral("brnd_no"),          QStringLiteral("Please enter Product Brand"),
            QStringLiteral("Brand not found!"), QStringLiteral("txtBrand"),
            QStringLiteral("Brand name"),       QStringLiteral("LstBrand"),
            QStringLiteral("Find a brand")};
}

LookupSelector::Setup LookupSelector::model()
{
    return {QStringLiteral("prdtModel"),        QStringLiteral("prdt_model"),
            QStringLiteral("models"),           QStringLiteral("modl"),
            QStringLiteral("modl_no"),          QStringLiteral("Please enter Product Model"),
            QStringLiteral("Model not found!"), QStringLiteral("txtModel"),
            QStringLiteral("Model name"),       QStringLiteral("LstBrand"),
            QStringLiteral("Find a model")};
}

// The model's one role is called "name" whatever field it reads, so a face can use the same role
// for every lookup.
LookupSelector::LookupSelector(const Setup &setup, QObject *parent)
    : StateHolder(parent)
    , m_setup(setup)
    , m_rows(new RowModel({RowModel::text("name", setup.nameField)}, this))
{
    // The fields come from a function that reads m_searchText when it is called, so a request
    // carries the text typed by then and not the empty one of construction.
    endpoint({.path = m_setup.path,
              .fields =
                  [this] {
                      return Fields {{m_setup.searchField, m_searchText}} +
                          signedIn({QStringLiteral("app_secret"), QStringLiteral("comp_id")});
                  },
              .success =
                  [this](const QJsonObject &reply) {
                      // The rows go in before the state turns "normal", so that the face does not
                      // come back showing the earlier search's rows.
                      m_rows->replace(takeRows(reply));
                      setState(StateName::normal);
                  },
              .notSuccess = Alert {.text = m_setup.notFoundText, .empty = true},
              .rows = m_setup.rowsField});
}

void LookupSelector::setSearchText(const QString &text)
{
    // An unchanged text emits nothing, which keeps a field bound both ways to searchText from
    // looping.
    if (m_searchText == text)
        return;
    m_searchText = text;
    emit searchTextChanged();
}

// An entry with the name "Bolts" and the number 7 gives "Bolts/////7". A name may hold slashes
// itself, so the number is what follows the last separator.
QString LookupSelector::resultText(int row) const
{
    const QJsonObject entry = m_rows->rowAt(row);
    return IdValue::text(entry.value(m_setup.nameField)) + separator() +
        IdValue::text(entry.value(m_setup.numberField));
}

void LookupSelector::searchButtonClickHandler()
{
    if (state() != StateName::normal)
        return;
    // Only the empty text is refused: blanks are sent as typed.
    if (m_searchText.isEmpty()) {
        raise(Alert {m_setup.emptyFieldText});
        return;
    }
    send(m_setup.path);
}

void LookupSelector::listClickHandler(int row)
{
    // The model's count is the limit, so resultText() is not asked for a row that the current
    // search did not find.
    if (state() != StateName::normal || row < 0 || row >= m_rows->count())
        return;
    emit submit(resultText(row));
}

void LookupSelector::cancelButtonClickHandler()
{
    emit cancel();
}
