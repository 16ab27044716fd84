/*
 * Shows the menu tree one level at a time from a flat array of records, each placed by the number
 * of its parent. A tap runs through menuListClickHandler to dispatch, which opens a link, pushes
 * the screen found by type in a table, or has openLevel build the next level. New levels end in
 * showLevel, which keeps m_level and the row model in step so that one index serves both. The
 * level to return to is kept in ShareData, written when a function screen is opened and read again
 * by start. Waiting counts are laid over the rows and refreshed when WaitingCounts reports a
 * change.
 */
#include "MainMenu_view.h"

#include "Browser.h"
#include "IdValue.h"
#include "ModelLocator.h"
#include "Navigator.h"
#include "Platform.h"
#include "ShareData.h"
#include "WaitingCounts.h"

#include <QHash>
#include <QUrl>

namespace {

// The parent number of the top level's records, and the value last_menu holds when a top-level
// leaf was opened.
const QString kRoot = QStringLiteral("root");
// Both the label of the back row and the text that taps and stepBack compare with, so the label
// and the tests have to change together.
const QString kBack = QStringLiteral("Back");
const QString kMainMenu = QStringLiteral("Main Menu");

// A screen with handsRecord set receives the tapped record as its data; the others start without
// data. openList turns down the types that need a record.
struct Target
{
    QString screen;
    bool handsRecord;
};

// What a tap on a record of each type opens; any other type opens a level.
const QHash<QString, Target> &dispatchTable()
{
    // Built on first use and kept, so iterators into it stay valid after the call. A type added
    // here also stops being a folder: dispatch no longer opens a level for it, and the counting no
    // longer looks beneath it.
    static const QHash<QString, Target> table {
        {QStringLiteral("workflow"), {QStringLiteral("WFList_View"), false}},
        {QStringLiteral("master_workflow"), {QStringLiteral("MasterWFList_View"), false}},
        {QStringLiteral("eleave"), {QStringLiteral("ELeaveList_View"), false}},
        {QStringLiteral("webview"), {QStringLiteral("RptDetail_View"), true}},
        {QStringLiteral("report_query"), {QStringLiteral("RptQuery_View"), true}},
        {QStringLiteral("stock_balance_enquiry"),
         {QStringLiteral("StockBalanceEnquiry_View"), true}},
        {QStringLiteral("debtor_ageing_enquiry"),
         {QStringLiteral("DebtorAgeingEnquiry_View"), true}},
        {QStringLiteral("product_catalogue"), {QStringLiteral("ProductCatalogue_View"), true}},
        {QStringLiteral("broadcast_message"), {QStringLiteral("MessageList_View"), false}},
        {QStringLiteral("clock_in"), {QStringLiteral("ClockIn_View"), false}},
    };
    return table;
}

bool isMissing(const QJsonValue &v)
{
    return v.isNull() || v.isUndefined();
}

// Identifiers match by value (7 and "7" are equal); a missing one matches nothing.
bool sameId(const QJsonValue &a, const QJsonValue &b)
{
    // Missing values are settled before the comparison, so a folder without a number does not
    // collect the records that lack a parent.
    return !isMissing(a) && !isMissing(b) && IdValue::same(a, b);
}

bool isRoot(const QJsonValue &id)
{
    return id.isString() && id.toString() == kRoot;
}

bool isBackRow(const QJsonObject &record)
{
    // Goes by the mark that backRow sets, not by the name, so a folder that happens to be called
    // Back is still opened as a folder.
    const auto back = IdValue::asNumber(record.value(QLatin1String("tmm_back")));
    return back && *back == 1;
}

} // namespace

MainMenu_view::MainMenu_view(Navigator *navigator, const QVariant &data)
    : Screen(navigator, data)
    , m_menu(shareData()->menu())
    , m_rows(
          new RowModel({RowModel::text("tmm_name"),
                        {"icon",
                         [](const QJsonObject &record) -> QVariant {
                             return iconFor(IdValue::text(record.value(QLatin1String("tmm_icon"))));
                         }},
                        {"waiting",
                         [](const QJsonObject &record) -> QVariant {
                             // A row without the field reads as -1, the same as not known, which
                             // lets applyCounts leave uncounted rows unwritten.
                             return record.value(QLatin1String("waiting")).toInt(-1);
                         }},
                        {"waiting_text",
                         [](const QJsonObject &record) -> QVariant {
                             return waitingText(record.value(QLatin1String("waiting")).toInt(-1));
                         }}},
                       this))
{
    setTitle(kMainMenu);
    setPrevious_state(QString());
    // The back key and the bar's back button go one level up.
    setFrame({.backKey = Back::StepBack, .barBack = Back::StepBack});
    // Without a counting service neither signal is connected, and the rows keep their default of
    // -1.
    if (WaitingCounts *counts = WaitingCounts::current()) {
        connect(counts, &WaitingCounts::countsChanged, this, &MainMenu_view::applyCounts);
        connect(counts, &WaitingCounts::enabledChanged, this, &MainMenu_view::checkNewItemsChanged);
    }
}

void MainMenu_view::start()
{
    // The level shows at once with the counts known so far; newer ones come later.
    if (WaitingCounts *counts = WaitingCounts::current())
        counts->menuShown();
    const ShareData *share = shareData();
    const QString last = share->last_menu();
    if (last.isEmpty()) {
        showLevel(recordsOf(kRoot));
        return;
    }
    // The title was saved together with the level, so the two belong to the same place in the
    // menu.
    setTitle(share->last_menu_title());
    if (last == kRoot) {
        showLevel(recordsOf(kRoot));
        return;
    }
    // The remembered level is text while the menu may number its records with numbers; matching by
    // value still finds the children of 7 when the text is "7". The back row goes first because
    // stepBack looks for it there.
    QJsonArray rows {backRow(parentOf(last))};
    for (const QJsonValue &r : recordsOf(last))
        rows.append(r);
    showLevel(rows);
}

QString MainMenu_view::iconFor(const QString &tmmIcon)
{
    static const QHash<QString, QString> icons {
        {QStringLiteral("folder_graph"), QStringLiteral("IconFolderGraph.png")},
        {QStringLiteral("report"), QStringLiteral("IconGraph.png")},
        {QStringLiteral("folder"), QStringLiteral("IconFolder.png")},
        {QStringLiteral("link"), QStringLiteral("IconFolderLink.png")},
        {QStringLiteral("broadcast_message"), QStringLiteral("IconFolderMessage.png")},
        {QStringLiteral("workflow"), QStringLiteral("IconFolderWorkFlow.png")},
        {QStringLiteral("clock_in"), QStringLiteral("IconClockIn.png")},
        {QStringLiteral("enquiry"), QStringLiteral("IconFolderEnquiry.png")},
        {QStringLiteral("back"), QStringLiteral("IconFolderBack.png")},
    };
    const auto it = icons.constFind(tmmIcon);
    // The path is put in front only of a known picture, so an unknown icon gives an empty string
    // and not a bare folder address.
    return it == icons.cend() ? QString() : QStringLiteral("qrc:/assets/images/") + *it;
}

QJsonArray MainMenu_view::recordsOf(const QJsonValue &id) const
{
    QJsonArray rows;
    for (const QJsonValue &v : m_menu) {
        if (sameId(v.toObject().value(QLatin1String("tmm_parent")), id))
            rows.append(v);
    }
    return rows;
}

// The first record with this number decides. An unknown number and a record without a parent both
// give an empty string, so a back row gets a string rather than a missing value.
QJsonValue MainMenu_view::parentOf(const QJsonValue &id) const
{
    for (const QJsonValue &v : m_menu) {
        const QJsonObject record = v.toObject();
        if (sameId(record.value(QLatin1String("tmm_no")), id)) {
            const QJsonValue parent = record.value(QLatin1String("tmm_parent"));
            return isMissing(parent) ? QJsonValue(QString()) : parent;
        }
    }
    return QString();
}

QJsonObject MainMenu_view::backRow(const QJsonValue &parent)
{
    // The row has no type, so dispatch passes it on to openLevel. Its tmm_parent names the level
    // to show when it is tapped, not the level the row stands in.
    return QJsonObject {{QStringLiteral("tmm_name"), kBack},
                        {QStringLiteral("tmm_icon"), QStringLiteral("back")},
                        {QStringLiteral("tmm_back"), 1},
                        {QStringLiteral("tmm_parent"), parent}};
}

void MainMenu_view::showLevel(const QJsonArray &rows)
{
    // The order matters: applyCounts walks m_level and writes to m_rows by the same index, so both
    // must hold the new level first. The signal goes last, when the counts are in place.
    m_level = rows;
    m_rows->replace(JsonRows(m_level));
    applyCounts();
    emit levelChanged();
}

bool MainMenu_view::countsOffered() const
{
    return WaitingCounts::current() != nullptr;
}

bool MainMenu_view::checkNewItems() const
{
    WaitingCounts *counts = WaitingCounts::current();
    return counts && counts->enabled();
}

void MainMenu_view::setCheckNewItems(bool on)
{
    WaitingCounts *counts = WaitingCounts::current();
    // Setting the present value again does nothing. This setter emits no signal itself;
    // checkNewItemsChanged is passed on from WaitingCounts.
    if (!counts || !alive() || counts->enabled() == on)
        return;
    counts->setEnabled(on);
}

QString MainMenu_view::waitingText(int count)
{
    // Zero and -1 both give no text, while 3 gives "3 waiting".
    return count > 0 ? QString::number(count) + QStringLiteral(" waiting") : QString();
}

void MainMenu_view::applyCounts()
{
    if (!alive())
        return;
    // Only rows whose count differs are written. The counts go into the row model and not into
    // m_level, so a record handed to a function screen does not carry them.
    for (int i = 0; i < m_level.size(); ++i) {
        const int n = waitingOf(m_level.at(i).toObject());
        if (m_rows->rowAt(i).value(QLatin1String("waiting")).toInt(-1) != n)
            m_rows->setField(i, QStringLiteral("waiting"), n);
    }
}

int MainMenu_view::waitingOf(const QJsonObject &record) const
{
    const WaitingCounts *counts = WaitingCounts::current();
    if (!counts || isBackRow(record))
        return -1;
    // A counted type is asked for first, since it may also be in the dispatch table. A link or
    // another function screen has no count, and what remains is a folder whose contents are
    // summed.
    const QString type = IdValue::text(record.value(QLatin1String("tmm_type")));
    if (counts->types().contains(type))
        return counts->count(type);
    if (type == QLatin1String("link") || dispatchTable().contains(type))
        return -1;
    QList<QJsonValue> seen;
    return waitingUnder(record.value(QLatin1String("tmm_no")), seen);
}

// The sum of the known counts beneath a folder, through its folders; -1 when none is known.
int MainMenu_view::waitingUnder(const QJsonValue &folder, QList<QJsonValue> &seen) const
{
    if (isMissing(folder))
        return -1;
    for (const QJsonValue &s : std::as_const(seen)) {
        if (sameId(s, folder))
            return -1; // a menu that names itself as its own ancestor
    }
    // Entries are not taken out again on the way up, so a folder reached by two paths adds to the
    // sum once.
    seen.append(folder);
    // Used without a check: waitingOf, where the walk starts, has already returned when there is
    // no counting service.
    const WaitingCounts *counts = WaitingCounts::current();
    int sum = -1;
    for (const QJsonValue &v : recordsOf(folder)) {
        const QJsonObject record = v.toObject();
        const QString type = IdValue::text(record.value(QLatin1String("tmm_type")));
        int n = -1;
        if (counts->types().contains(type))
            n = counts->count(type);
        else if (type != QLatin1String("link") && !dispatchTable().contains(type))
            n = waitingUnder(record.value(QLatin1String("tmm_no")), seen);
        // Unknown counts are skipped. With children of -1, 0 and 3 the sum goes from -1 to 0 and
        // then 3; with only unknown ones it stays at -1, which keeps "nothing known" apart from
        // "none waiting".
        if (n >= 0)
            sum = std::max(sum, 0) + n;
    }
    return sum;
}

bool MainMenu_view::openList(Navigator &navigator, const QString &type)
{
    ShareData *share = ModelLocator::instance()->shareData();
    const QJsonArray menu = share->menu();
    const auto target = dispatchTable().constFind(type);
    // Only a screen name is handed to the navigator below, so a type whose screen expects its
    // record is refused.
    if (target == dispatchTable().cend() || target->handsRecord)
        return false;
    // The first record of the type in menu order decides which level is remembered.
    for (const QJsonValue &v : menu) {
        const QJsonObject record = v.toObject();
        if (IdValue::text(record.value(QLatin1String("tmm_type"))) != type)
            continue;
        const QJsonValue parent = record.value(QLatin1String("tmm_parent"));
        // Back from the list, the menu shows the leaf's level under that level's title.
        QString title = kMainMenu;
        for (const QJsonValue &f : menu) {
            const QJsonObject folder = f.toObject();
            if (!isRoot(parent) && sameId(folder.value(QLatin1String("tmm_no")), parent)) {
                title = IdValue::text(folder.value(QLatin1String("tmm_name")));
                break;
            }
        }
        // The remembered level changes only after the navigator has accepted the screen; a refusal
        // leaves the old one in place.
        if (!navigator.pushAbove(QStringLiteral("MainMenu_view"), target->screen))
            return false;
        share->setLast_menu(IdValue::text(parent));
        share->setLast_menu_title(title);
        return true;
    }
    return false;
}

void MainMenu_view::openLevel(const QJsonObject &record)
{
    QJsonArray rows;
    QJsonValue levelId;
    if (isBackRow(record)) {
        // From a folder 2 inside a folder 1 of the top level, the back row carries 1: level 1 is
        // shown with a new back row to the root. Tapping that one shows the root, which gets none.
        levelId = record.value(QLatin1String("tmm_parent"));
        if (!isRoot(levelId))
            rows.append(backRow(parentOf(levelId)));
    } else {
        // A folder, also one of the top level, leads back to the level that holds it.
        rows.append(backRow(record.value(QLatin1String("tmm_parent"))));
        levelId = record.value(QLatin1String("tmm_no"));
    }
    for (const QJsonValue &r : recordsOf(levelId))
        rows.append(r);
    showLevel(rows);
}

void MainMenu_view::menuListClickHandler(int row)
{
    // The list takes no taps while the setting panel is sliding in or open.
    if (!alive() || !listEnabled() || row < 0 || row >= m_level.size())
        return;
    // Held as a copy, because opening a level replaces m_level while the record is still in use.
    const QJsonObject record = m_level.at(row).toObject();
    // Saved before setTitle overwrites it: this is the title of the level being left, which start
    // puts back on return.
    shareData()->setLast_menu_title(title());
    const QString name = IdValue::text(record.value(QLatin1String("tmm_name")));
    setTitle(name == kBack ? kMainMenu : name);
    dispatch(record);
}

QHash<QString, QString> MainMenu_view::dispatchScreens()
{
    QHash<QString, QString> screens;
    for (auto it = dispatchTable().cbegin(); it != dispatchTable().cend(); ++it)
        screens.insert(it.key(), it->screen);
    return screens;
}

void MainMenu_view::dispatch(const QJsonObject &record)
{
    const QString type = IdValue::text(record.value(QLatin1String("tmm_type")));
    if (type == QLatin1String("link")) {
        // A link returns to its level like every other dispatched record.
        shareData()->setLast_menu(IdValue::text(record.value(QLatin1String("tmm_parent"))));
        // Only web addresses go to the browser: a server-sent address must not start
        // some other handler on the device.
        const QString text = IdValue::text(record.value(QLatin1String("tmm_url"))).trimmed();
        const QUrl url(text);
        const QString scheme = url.scheme().toLower();
        // An address without a host is dropped as well, and the tap then has no effect.
        if (url.isValid() && !url.host().isEmpty() &&
            (scheme == QLatin1String("http") || scheme == QLatin1String("https")))
            Platform::browser().openUrl(url);
        return;
    }
    const auto it = dispatchTable().constFind(type);
    // Back rows, folders and records of an unknown type all arrive here and open a level.
    if (it == dispatchTable().cend()) {
        openLevel(record);
        return;
    }
    // Stored before the push, since this screen may be discarded once another covers it.
    shareData()->setLast_menu(IdValue::text(record.value(QLatin1String("tmm_parent"))));
    pushScreen(it->screen, it->handsRecord ? QVariant(record) : QVariant());
}

void MainMenu_view::stepBack()
{
    if (!m_level.isEmpty()) {
        const QJsonObject first = m_level.first().toObject();
        // A back row at the top of the list means there is a level above; without one this is the
        // top level and the logout question follows.
        if (IdValue::text(first.value(QLatin1String("tmm_name"))) == kBack) {
            openLevel(first);
            return;
        }
    }
    // The question is already up: asking again would make its "no" lead back to itself.
    if (state() == StateName::logout)
        return;
    logoutButtonHandler();
}
