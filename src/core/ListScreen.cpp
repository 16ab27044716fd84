#include "ListScreen.h"

ListScreen::ListScreen(Navigator *navigator, const QVariant &data, const Setup &setup)
    : Screen(navigator, data)
    , m_setup(setup)
    , m_rows(new RowModel(setup.roles, this))
{
    setTitle(m_setup.title);
    endpoint(
        {.path = m_setup.path,
         .fields =
             [this] {
                 return m_setup.dataFields ? m_setup.dataFields(screenData())
                                           : signedIn(m_setup.fields);
             },
         .success = [this](const QJsonObject &reply) { listRowsHandler(reply, takeRows(reply)); },
         .notSuccess = emptyAlert(),
         .fault = m_setup.fault,
         .rows = m_setup.rowsField});
}

ListScreen::Alert ListScreen::emptyAlert() const
{
    return Alert {.text = m_setup.emptyText, .closing = AfterClose::Leave, .empty = true};
}

void ListScreen::start()
{
    send(m_setup.path);
}

void ListScreen::listRowsHandler(const QJsonObject &reply, const JsonRows &rows)
{
    if (!alive())
        return;
    if (!ServerRequest::isSuccess(reply)) {
        raise(emptyAlert());
        return;
    }
    m_rows->append(rows);
    setState(StateName::normal);
}

void ListScreen::listClickHandler(int row)
{
    // Nothing is tappable under an overlay or while the setting panel is on its way.
    if (state() != StateName::normal || !listEnabled())
        return;
    if (row < 0 || row >= m_rows->count())
        return;
    rowTapped(row, m_rows->rowAt(row));
}

void ListScreen::rowTapped(int, const QJsonObject &data)
{
    if (!m_setup.detailScreen.isEmpty())
        pushScreen(m_setup.detailScreen, QVariant(data));
}
