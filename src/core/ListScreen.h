#pragma once

#include "RowFinder.h"
#include "RowModel.h"
#include "Screen.h"

#include <QJsonObject>
#include <QStringList>

#include <functional>

// A screen that fetches a list when it is made, shows its rows, and pushes a detail screen
// with the tapped row. Everything a list screen is told of is in its Setup:
//
//     ListScreen::Setup s;
//     s.title = "Workflow";
//     s.path = "workflow/getWorkflowList";
//     s.rowsField = "wf_list";
//     s.emptyText = "No Workflow right now, thank you.";
//     s.detailScreen = "WFDetail_View";
//     s.roles = {RowModel::text("doc_title")};
//
// A reply with `code` 200 appends its rows in order and enters "normal"; any other reply
// shows `emptyText` in the empty alert, whose closing leaves; a fault shows "Fail, please
// try again." with "Try Again", whose closing sends the list request again (unless the
// Setup's `fault` says otherwise). Rows are not tappable under an overlay or while the
// setting panel is on its way.
class ListScreen : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the Navigator")
    Q_PROPERTY(RowModel *rows READ rows CONSTANT)
    // The rows as the list shows them: searched, sorted and narrowed by chips when the
    // setup's `find` says how, else the rows themselves.
    Q_PROPERTY(RowFinder *finder READ finder CONSTANT)
    // The scanner over the list (a grid's Filter): open from its button until a code is
    // read (which goes into the search) or it is cancelled.
    Q_PROPERTY(bool scannerOpen READ scannerOpen NOTIFY scannerOpenChanged)
    // The list is being fetched again in place (pull-to-refresh): the face shows its small
    // indicator at the top, not the loading overlay.
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY refreshingChanged)

public:
    struct Setup
    {
        QString title;
        QString path; // the list endpoint
        QString rowsField; // the reply's array of rows
        // The list request's fields, in order, from the signed-in context.
        QStringList fields = {QStringLiteral("comp_id"), QStringLiteral("user_no"),
                              QStringLiteral("role_no"), QStringLiteral("app_secret")};
        // The list request's fields from the screen's data (a filter, a record), in
        // order; when given, `fields` is not used.
        std::function<Fields(const QVariant &data)> dataFields = {};
        // No usable reply; by default closing the alert sends the list request again.
        Reaction fault = Alert {faultText(), tryAgainLabel(), AfterClose::SendAgain};
        QString emptyText; // shown when the server has nothing to list
        QString detailScreen; // pushed with the tapped row; "" when rowTapped() decides
        QList<RowModel::Role> roles;
        // The last good list is kept on the device and shown at once the next time
        // (StateHolder::Endpoint::cached).
        bool cached = false;
        // What the list is searched, sorted and narrowed by (SearchIndex.h); nothing by
        // default. What the user chose is kept while a detail covers the screen and is
        // gone when the screen is left.
        FindSetup find = {};
    };

    ListScreen(Navigator *navigator, const QVariant &data, const Setup &setup);

    void start() override;

    RowModel *rows() const { return m_rows; }
    RowFinder *finder() const { return m_finder; }
    const Setup &setup() const { return m_setup; }
    bool refreshing() const { return m_refreshing; }

    // The list request's fields, in order, as a screen of this setup sends them.
    static Fields listFields(const Setup &setup, const QVariant &data = QVariant());

    bool scannerOpen() const { return m_scannerOpen; }
    Q_INVOKABLE void scannerButtonClickHandler();
    // A code read: it fills the search, which finds at once.
    Q_INVOKABLE void scanDoneHandler(const QString &code);
    Q_INVOKABLE void scanCancelHandler();
    // The open scanner takes the back key first.
    bool backKeyHandler() override;

    // A tap on the row shown at `row` (which may stand elsewhere in rows()).
    Q_INVOKABLE void listClickHandler(int row);
    // A drag down past the top of the list: the list request goes out again, quietly; its
    // reply replaces the rows, its fault and its other replies take the usual paths. Only
    // in "normal", with nothing out.
    Q_INVOKABLE void refreshHandler();
    // The same from the setting panel ("Refresh", for a screen reader): the panel closes
    // first.
    Q_INVOKABLE void refreshButtonHandler();

    // The list reply with its rows apart, as the request hands it over.
    void listRowsHandler(const QJsonObject &reply, const JsonRows &rows);

signals:
    void refreshingChanged();

protected:
    // Tells the application's counts (WaitingCounts) what the list holds now.
    void noteWaiting();
    // A row was tapped in "normal" with the list enabled (`row` is its place in rows());
    // pushes the detail screen.
    virtual void rowTapped(int row, const QJsonObject &data);
    void keptWithdrawn(const QString &path) override;

signals:
    void scannerOpenChanged();

private:
    Alert emptyAlert() const;
    void setScannerOpen(bool open);
    void setRefreshing(bool refreshing);
    void refresh();

    Setup m_setup;
    RowModel *m_rows;
    RowFinder *m_finder;
    bool m_scannerOpen = false;
    bool m_refreshing = false;
};
