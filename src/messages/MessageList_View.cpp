/*
 * Lists messages through ListScreen, which listSetup tells what to fetch, show, search and sort
 * by, and opens a tapped one in a sliding reading panel. rowTapped marks an unread message on the
 * server and in its row, copies its fields for the panel and then changes the state. Once the
 * panel is open a short timer runs, during which finger moves are ignored; later a move closes it.
 * The back key closes it without regard to the timer.
 */
#include "MessageList_View.h"

#include "IdValue.h"

namespace {

const QString kRead = QStringLiteral("msg_read");

} // namespace

// listSetup runs before this class's own members exist, so it must not use them. The background
// starts with the colour of a message that has no level.
MessageList_View::MessageList_View(Navigator *navigator, const QVariant &data)
    : ListScreen(navigator, data, listSetup())
    , m_moveDelay(new QTimer(this))
    , m_background(levelColour(QJsonValue()))
{
    // The reading panel is a second sliding panel; the setting button opens the first.
    setFrame({.panelStates = {StateName::setting, StateName::reading}});
    // Runs once per start, so isActive turns false by itself when the delay is over.
    m_moveDelay->setSingleShot(true);
    m_moveDelay->setInterval(kMoveCloseDelayMs);
    // The mark goes out beside whatever else is out and is never reported: the row shows
    // the message read at once, and the next list fetched says what the server kept.
    endpoint({.path = readMarkPath(),
              .fields =
                  [this] {
                      // The message number is read from m_markId when the fields are put together,
                      // so it has to be set before the request is sent.
                      return signedIn({QStringLiteral("comp_id"), QStringLiteral("user_no")}) +
                          Fields {{QStringLiteral("msg_id"), m_markId}} +
                          signedIn({QStringLiteral("app_secret")});
                  },
              .success = Reaction::ignore(),
              .notSuccess = Reaction::ignore(),
              .fault = Reaction::ignore(),
              .loading = false,
              .parallel = true,
              .action = true});
}

ListScreen::Setup MessageList_View::listSetup()
{
    Setup s;
    s.title = QStringLiteral("Messages");
    s.path = QStringLiteral("message/getMessageList");
    s.cached = true;
    s.rowsField = QStringLiteral("message_list");
    s.emptyText = QStringLiteral("No Message right now, thank you.");
    s.roles = {RowModel::text("msg_title"),
               RowModel::text("msg_sender_name"),
               {"read",
                [](const QJsonObject &row) -> QVariant {
                    return isRead(row.value(kRead));
                }},
               {"colour", [](const QJsonObject &row) -> QVariant {
                    return levelColour(row.value(QLatin1String("msg_important")));
                }}};
    // The inner function keeps a pointer to the name and not a copy of it, so it is to be called
    // with string literals, which last as long as the program.
    const auto field = [](const char *name) {
        return [key = QLatin1String(name)](const QJsonObject &row) {
            return IdValue::text(row.value(key));
        };
    };
    // Found by the title, the text and the sender; chips by level and by read or unread.
    s.find.texts = [](const QJsonObject &row) {
        QStringList texts;
        for (const char *name : {"msg_title", "msg_message", "msg_sender_name"})
            texts.append(IdValue::text(row.value(QLatin1String(name))));
        return texts;
    };
    // Date sorts by the whole start date, not by the shortened form the panel shows.
    s.find.sorts = {{QStringLiteral("Date"), field("msg_startdate")},
                    {QStringLiteral("Title"), field("msg_title")},
                    {QStringLiteral("Sender"), field("msg_sender_name")}};
    s.find.chips = {
        {QStringLiteral("Level"),
         [](const QJsonObject &row) {
             const QString level = IdValue::text(row.value(QLatin1String("msg_important")));
             return level.isEmpty() ? QString() : level;
         },
         [](const QString &level) {
             return QStringLiteral("Level ") + level;
         }},
        {QStringLiteral("Read"), [](const QJsonObject &row) {
             return isRead(row.value(kRead)) ? QStringLiteral("Read") : QStringLiteral("Unread");
         }}};
    return s;
}

// The number 1 and the text "1" both count as read. Anything else, including a missing value, true
// or "01", is unread.
bool MessageList_View::isRead(const QJsonValue &msgRead)
{
    if (msgRead.isDouble())
        return msgRead.toDouble() == 1;
    return msgRead.isString() && msgRead.toString() == QLatin1String("1");
}

QColor MessageList_View::levelColour(const QJsonValue &level)
{
    static const QColor colours[] = {QColor(0xc7, 0xd4, 0xe1), QColor(0x94, 0xb8, 0xda),
                                     QColor(0xf2, 0xbe, 0xbe)};
    const auto n = IdValue::asNumber(level);
    // Levels 2 and 3 take the second and third colour. A level of 1, 4 or none at all falls to the
    // first, so the index stays within the three entries.
    if (n && (*n == 2 || *n == 3))
        return colours[int(*n) - 1];
    return colours[0];
}

QString MessageList_View::shortDate(const QJsonValue &date)
{
    // Cuts a time off the end: "2024-05-17 08:30:00" becomes "2024-05-17". A shorter text is
    // returned whole.
    return IdValue::text(date).left(10);
}

void MessageList_View::stateChangeCompleted(const QString &state)
{
    // The delay counts from the end of the change to the reading state, not from the tap. Any
    // other state stops it, so no old delay is left running.
    if (state == StateName::reading)
        m_moveDelay->start();
    else
        m_moveDelay->stop();
    ListScreen::stateChangeCompleted(state);
}

void MessageList_View::rowTapped(int row, const QJsonObject &data)
{
    // A message already read sends no mark. For an unread one the number is stored before send,
    // and the row gets the number 1, which isRead accepts.
    if (!isRead(data.value(kRead))) {
        m_markId = IdValue::text(data.value(QLatin1String("msg_id")));
        send(readMarkPath());
        rows()->setField(row, kRead, 1);
        noteWaiting();
    }
    // The panel shows these copies, so the open message does not depend on its row staying in the
    // list.
    m_background = levelColour(data.value(QLatin1String("msg_important")));
    m_sender = IdValue::text(data.value(QLatin1String("msg_sender_name")));
    m_title = IdValue::text(data.value(QLatin1String("msg_title")));
    m_message = IdValue::text(data.value(QLatin1String("msg_message")));
    m_start = shortDate(data.value(QLatin1String("msg_startdate")));
    m_end = shortDate(data.value(QLatin1String("msg_enddate")));
    m_dayCount = IdValue::text(data.value(QLatin1String("msg_day_count")));
    // Announced before the state changes, so that the panel has the new message when it starts to
    // slide in.
    emit readingChanged();
    setState(StateName::reading);
}

void MessageList_View::mainAreaMoveHandler()
{
    // A move that is part of the tap which opened the panel must not close it.
    if (state() == StateName::reading) {
        // While the delay runs the move is swallowed. In the reading state the base class does not
        // see it either way.
        if (!m_moveDelay->isActive())
            setState(StateName::normal);
        return;
    }
    ListScreen::mainAreaMoveHandler();
}

bool MessageList_View::backKeyHandler()
{
    // Covers the setting panel as well as the reading panel. With neither open, false tells the
    // caller that the key was not used here.
    if (isPanelState(state())) {
        setState(StateName::normal);
        return true;
    }
    return false;
}
