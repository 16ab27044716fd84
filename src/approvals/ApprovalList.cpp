/*
 * Fetches a list and turns each outcome into a screen state: loading once the request is sent,
 * normal with the rows, empty with the setup's text, or an alert whose closing sends the request
 * again. The constructor connects the request's signals, so they are in place before start() sends
 * it. The methods find the request again by the setup's path, so they all have to use that same
 * path.
 */
#include "ApprovalList.h"

#include "ShareData.h"

#include <QJsonArray>

ApprovalList::ApprovalList(Navigator *navigator, const QVariant &data, const Setup &setup)
    : Screen(navigator, data)
    , m_setup(setup)
    , m_rows(new ApprovalRowModel(this))
{
    setTitle(m_setup.title);
    ServerRequest *list = request(m_setup.path);
    list->setRowsField(m_setup.listField);
    connect(list, &ServerRequest::sent, this, [this] { enterLoading(); });
    connect(list, &ServerRequest::replied, this, &ApprovalList::listResultHandler);
    connect(list, &ServerRequest::faulted, this, &ApprovalList::listFaultHandler);
}

void ApprovalList::start()
{
    sendList();
}

void ApprovalList::sendList()
{
    ShareData *share = shareData();
    request(m_setup.path)
        ->send(share->server(),
               {{QStringLiteral("comp_id"), share->comp_id()},
                {QStringLiteral("user_no"), ShareData::numberText(share->user_no())},
                {QStringLiteral("role_no"), ShareData::numberText(share->user_role())},
                ServerRequest::secretField()});
}

void ApprovalList::listResultHandler(const QJsonObject &reply)
{
    // Rows that came over the wire wait in the request; a reply handed in directly
    // carries them itself.
    JsonRows rows = request(m_setup.path)->takeRows();
    // A missing field, or one that is not an array, gives no rows here.
    if (rows.isEmpty())
        rows = JsonRows(reply.value(m_setup.listField).toArray());
    listRowsHandler(reply, rows);
}

void ApprovalList::listRowsHandler(const QJsonObject &reply, const JsonRows &rows)
{
    if (!alive())
        return;
    if (!ServerRequest::isSuccess(reply)) {
        showEmpty(m_setup.emptyText);
        return;
    }
    // Rows are added to those already held. A retry after a fault repeats none, because the fault
    // path adds none. A successful reply without rows also ends in normal, with an empty list: the
    // empty text depends on the reply's status, not on the row count.
    m_rows->append(rows);
    setState(QStringLiteral("normal"));
}

void ApprovalList::listFaultHandler()
{
    if (!alive())
        return;
    setAlert_success(false);
    setAlert_close_string(retryLabel());
    showAlert(faultText());
}

void ApprovalList::alertCloseHandler()
{
    // Once the state has moved on, a second close does not send another request.
    if (state() != QLatin1String("alert"))
        return;
    Screen::alertCloseHandler();
    sendList();
}

void ApprovalList::listClickHandler(int row)
{
    // Nothing is tappable under an overlay or while the setting panel is on its way.
    if (state() != QLatin1String("normal") || !listEnabled())
        return;
    // rowAt() answers a bad index with an empty object, so without this check the detail screen
    // would be pushed with no row data.
    if (row < 0 || row >= m_rows->count())
        return;
    pushScreen(m_setup.detailScreen, QVariant(m_rows->rowAt(row)));
}
