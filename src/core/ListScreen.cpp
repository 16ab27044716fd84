/*
 * Declares one list request from the Setup and feeds its rows into a model, over which a finder
 * searches and sorts. Constructing the screen sends nothing: start() sends the first request and
 * refresh() the later ones, and successful replies of both end in listRowsHandler(). The
 * refreshing flag is shared between them: it blocks a second refresh, and it makes the reply
 * replace rows. A tap comes in as a place in the finder's list and is turned into a place in the
 * model before the detail screen is pushed.
 */
#include "ListScreen.h"

#include "Navigator.h"
#include "WaitingCounts.h"

ListScreen::ListScreen(Navigator *navigator, const QVariant &data, const Setup &setup)
    : Screen(navigator, data)
    , m_setup(setup)
    , m_rows(new RowModel(setup.roles, this))
    , m_finder(new RowFinder(m_rows, setup.find, this))
{
    setTitle(m_setup.title);
    // Handed over at each change, because this screen is discarded when a detail covers it;
    // start() of the screen made anew reads the choices back.
    connect(m_finder, &RowFinder::keptChanged, this, [this] {
        if (Navigator *nav = this->navigator())
            nav->keep(this, m_finder->kept());
    });
    endpoint(
        {.path = m_setup.path,
         .fields = [this] { return listFields(m_setup, screenData()); },
         .success = [this](const QJsonObject &reply) { listRowsHandler(reply, takeRows(reply)); },
         .notSuccess = emptyAlert(),
         .fault = m_setup.fault,
         .rows = m_setup.rowsField,
         .cached = m_setup.cached});
    // A refresh ends with whatever the request reports; the reaction has run by then.
    const ServerRequest *r = declaredRequest(m_setup.path);
    connect(r, &ServerRequest::replied, this, [this] { setRefreshing(false); });
    // Without this a failed refresh would leave the flag set, and refresh() would return early
    // from then on.
    connect(r, &ServerRequest::faulted, this, [this] { setRefreshing(false); });
}

ListScreen::Fields ListScreen::listFields(const Setup &setup, const QVariant &data)
{
    return setup.dataFields ? setup.dataFields(data) : signedIn(setup.fields);
}

void ListScreen::setRefreshing(bool refreshing)
{
    if (m_refreshing == refreshing)
        return;
    m_refreshing = refreshing;
    emit refreshingChanged();
}

void ListScreen::refreshHandler()
{
    if (state() != StateName::normal || !listEnabled())
        return;
    refresh();
}

void ListScreen::refreshButtonHandler()
{
    // An open panel is let through whatever the state; without one, only "normal" passes, so that
    // setState() below does not sweep away an alert or a loading overlay.
    if (!panelOpen() && state() != StateName::normal)
        return;
    setState(StateName::normal);
    refresh();
}

void ListScreen::refresh()
{
    if (!alive() || m_refreshing || isBusy() || declaredRequest(m_setup.path)->isBusy())
        return;
    // Raised before sending, so that the reply finds it set and replaces the rows.
    setRefreshing(true);
    send(m_setup.path, true);
}

ListScreen::Alert ListScreen::emptyAlert() const
{
    return Alert {.text = m_setup.emptyText, .closing = AfterClose::Leave, .empty = true};
}

void ListScreen::start()
{
    // A list made anew under a popped detail finds as it found before.
    if (Navigator *nav = navigator())
        m_finder->restore(nav->keptOf(this));
    send(m_setup.path);
}

// With 20 kept rows on show and 18 in the fresh reply, replacing leaves 18, where appending would
// show 38.
void ListScreen::listRowsHandler(const QJsonObject &reply, const JsonRows &rows)
{
    if (!alive())
        return;
    if (!ServerRequest::isSuccess(reply)) {
        raise(emptyAlert());
        return;
    }
    // A refresh shows the list as the server sends it now, and fresh rows take the place
    // of kept ones; the first fetch fills the empty list.
    if (m_refreshing || m_rows->count() > 0)
        m_rows->replace(rows);
    else
        m_rows->append(rows);
    // Comes after the model has changed, since the counts are taken from it.
    noteWaiting();
    setState(StateName::normal);
}

void ListScreen::keptWithdrawn(const QString &)
{
    m_rows->clear();
}

void ListScreen::noteWaiting()
{
    if (WaitingCounts *counts = WaitingCounts::current())
        counts->listed(m_setup.path, *m_rows);
}

void ListScreen::listClickHandler(int row)
{
    // Nothing is tappable under an overlay or while the setting panel is on its way.
    if (state() != StateName::normal || !listEnabled())
        return;
    // The two places differ once the list is narrowed: if a search leaves model rows 2 and 5 in
    // that order, a tap on shown row 1 gives 5. A negative result means that no row is shown
    // there.
    const int source = m_finder->sourceRow(row);
    if (source < 0)
        return;
    rowTapped(source, m_rows->rowAt(source));
}

void ListScreen::rowTapped(int, const QJsonObject &data)
{
    if (!m_setup.detailScreen.isEmpty())
        pushScreen(m_setup.detailScreen, QVariant(data));
}

void ListScreen::setScannerOpen(bool open)
{
    if (m_scannerOpen == open)
        return;
    m_scannerOpen = open;
    emit scannerOpenChanged();
}

void ListScreen::scannerButtonClickHandler()
{
    if (state() != QLatin1String("normal") || !alive())
        return;
    setScannerOpen(true);
}

void ListScreen::scanDoneHandler(const QString &code)
{
    // A code that arrives after a cancel, or a second one after the first, is dropped, as either
    // has closed the scanner.
    if (!m_scannerOpen)
        return;
    setScannerOpen(false);
    m_finder->setQuery(code);
}

void ListScreen::scanCancelHandler()
{
    setScannerOpen(false);
}

bool ListScreen::backKeyHandler()
{
    if (m_scannerOpen) {
        setScannerOpen(false);
        return true;
    }
    return Screen::backKeyHandler();
}
