#include "ListScreen.h"

#include "Navigator.h"

ListScreen::ListScreen(Navigator *navigator, const QVariant &data, const Setup &setup)
    : Screen(navigator, data)
    , m_setup(setup)
    , m_rows(new RowModel(setup.roles, this))
    , m_finder(new RowFinder(m_rows, setup.find, this))
{
    setTitle(m_setup.title);
    connect(m_finder, &RowFinder::keptChanged, this, [this] {
        if (Navigator *nav = this->navigator())
            nav->keep(this, m_finder->kept());
    });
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
    // A list made anew under a popped detail finds as it found before.
    if (Navigator *nav = navigator())
        m_finder->restore(nav->keptOf(this));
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
    setState(QStringLiteral("normal"));
}

void ListScreen::listClickHandler(int row)
{
    // Nothing is tappable under an overlay or while the setting panel is on its way.
    if (state() != QLatin1String("normal") || !listEnabled())
        return;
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
