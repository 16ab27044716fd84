#pragma once

#include "RowModel.h"
#include "StateHolder.h"

#include <QString>

// A panel that finds entries of a server list by a search text and reports the one the
// user taps: the debtor selector and the four catalogue lookups are this one logic with
// their own Setup. Its host makes it once and keeps it as long as the host lives, so its
// search text and rows stay while it is hidden and shown again; the host lays its face
// over itself in a state of its own and leaves that state on "submit" or "cancel".
//
//     // In the host's logic:
//     m_debtors = new LookupSelector(LookupSelector::debtor(), this);
//     connect(m_debtors, &LookupSelector::submit, this, &Host::debtorChosen);
//     connect(m_debtors, &LookupSelector::cancel, this, [this] { setState("normal"); });
//
// States: "normal"; "alert" (the empty-field prompt, a fault); "loading"; "empty" (the
// not-found text). Closing either alert returns to "normal"; rows of an earlier search
// stay until a successful reply replaces them.
class LookupSelector : public StateHolder
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by its host screen")
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    Q_PROPERTY(RowModel *rows READ rows CONSTANT)
    Q_PROPERTY(QString fieldName READ fieldName CONSTANT)
    Q_PROPERTY(QString fieldLabel READ fieldLabel CONSTANT)
    // What to type, shown under the field while no rows are found yet.
    Q_PROPERTY(QString hint READ hint CONSTANT)
    Q_PROPERTY(QString listName READ listName CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)

public:
    struct Setup
    {
        QString path; // the lookup endpoint
        QString searchField; // the search text's field on the wire, sent first
        QString rowsField; // the reply's array of entries
        QString nameField; // an entry's name: shown, and first in the result text
        QString numberField; // an entry's number: last in the result text
        QString emptyFieldText; // the prompt when search is pressed with nothing typed
        QString notFoundText; // any reply whose `code` is not 200
        QString fieldName; // the search field's control name (objectName)
        QString fieldLabel; // its caption and accessible name
        QString listName; // the result list's control name
        QString title; // the panel's heading
    };

    // The five selectors of the enquiries and the catalogue.
    static Setup debtor();
    static Setup category();
    static Setup productGroup();
    static Setup brand();
    static Setup model();

    static QString separator() { return QStringLiteral("/////"); }

    explicit LookupSelector(const Setup &setup, QObject *parent = nullptr);

    QString searchText() const { return m_searchText; }
    void setSearchText(const QString &text);
    RowModel *rows() const { return m_rows; }
    QString fieldName() const { return m_setup.fieldName; }
    QString fieldLabel() const { return m_setup.fieldLabel; }
    QString hint() const
    {
        return QStringLiteral("Type part of the %1, then tap Find.")
            .arg(m_setup.fieldLabel.toLower());
    }
    QString listName() const { return m_setup.listName; }
    QString title() const { return m_setup.title; }
    const Setup &setup() const { return m_setup; }

    // The result text of a row: its name, the separator and its number, each as the reply
    // had it ("Tools/////12").
    QString resultText(int row) const;

    Q_INVOKABLE void searchButtonClickHandler();
    Q_INVOKABLE void listClickHandler(int row);
    Q_INVOKABLE void cancelButtonClickHandler();

signals:
    void searchTextChanged();
    // The pick, as its result text; the selector keeps its state, text and rows.
    void submit(const QString &result);
    void cancel();

private:
    Setup m_setup;
    QString m_searchText;
    RowModel *m_rows;
};
