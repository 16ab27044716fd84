#pragma once

#include "ApprovalRowModel.h"
#include "Screen.h"

#include <QJsonObject>

// The list screens of the approvals: fetch the pending rows when made, show them, and
// push the detail screen with the tapped row. The workflow, master workflow and e-leave
// lists differ only in the data of their Setup.
class ApprovalList : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the Navigator")
    Q_PROPERTY(ApprovalRowModel *rows READ rows CONSTANT)

public:
    struct Setup
    {
        QString path; // the list endpoint
        QString listField; // the reply's array of rows
        QString emptyText; // shown when the server has nothing to list
        QString detailScreen; // pushed with the tapped row
        QString title;
    };

    ApprovalList(Navigator *navigator, const QVariant &data, const Setup &setup);

    void start() override;


    ApprovalRowModel *rows() const { return m_rows; }
    const Setup &setup() const { return m_setup; }

    Q_INVOKABLE void listClickHandler(int row);
    // The fault alert's closing fetches the list again.
    void alertCloseHandler() override;

    // The list reply, as the request reports it.
    void listResultHandler(const QJsonObject &reply);
    // The reply with its list apart, as the request hands it over.
    void listRowsHandler(const QJsonObject &reply, const JsonRows &rows);
    void listFaultHandler();

    static QString faultText() { return QStringLiteral("Fail, please try again."); }
    static QString retryLabel() { return QStringLiteral("Try Again"); }

private:
    void sendList();

    Setup m_setup;
    ApprovalRowModel *m_rows;
};
