/*
 * Keeps a count and a next asking time for each list, and sends a list's request only once that
 * time has come. checkSession() compares the signed-in identity with the one last seen and, when
 * it differs, drops the counts and builds a new probe with one endpoint per offered list. askDue()
 * sends through that probe, and the answer comes back to counted() or faulted(), which set both
 * the count and the next time. Rows that a list screen already holds enter through listed() and
 * counted(), so they put off the next request as a reply would.
 */
#include "WaitingCounts.h"

#include "Clock.h"
#include "ModelLocator.h"
#include "Notifier.h"
#include "Platform.h"
#include "ShareData.h"
#include "StateHolder.h"
#include "cls_LocalStore.h"

#include <QJsonObject>
#include <QRandomGenerator>

namespace {

// Set by setCurrent() and not owned; the destructor clears it only if it still points at the
// object going away, so a successor stays in place.
WaitingCounts *g_current = nullptr;

// The session's requests: one declared endpoint per list, never showing a state.
class CountProbe : public StateHolder
{
public:
    using StateHolder::declaredRequest;
    using StateHolder::endpoint;
    using StateHolder::takeRows;
};

qint64 jitter()
{
    // bounded() excludes its upper end, so the 1 makes kJitterMs itself possible: 0 to 30000 ms.
    return qint64(QRandomGenerator::global()->bounded(int(WaitingCounts::kJitterMs) + 1));
}

} // namespace

WaitingCounts::WaitingCounts(Notifier *notifier, QObject *parent)
    : QObject(parent)
    , m_notifier(notifier)
{
    m_wake.setInterval(kWakeMs);
    connect(&m_wake, &QTimer::timeout, this, &WaitingCounts::tick);
    ShareData *share = ModelLocator::instance()->shareData();
    // Signing out (the company selection's reset) or in again starts afresh at once.
    for (auto signal :
         {&ShareData::comp_idChanged, &ShareData::menuChanged, &ShareData::serverChanged,
          &ShareData::cust_idChanged, &ShareData::user_noChanged, &ShareData::user_roleChanged})
        connect(share, signal, this, &WaitingCounts::checkSession);
    if (m_notifier) {
        connect(m_notifier, &Notifier::activated, this, [this](const QString &key) {
            // A notification can be activated after signing out or for a key that is no list here;
            // neither opens anything.
            if (m_tracks.contains(key) && !m_session.isEmpty())
                emit openRequested(key);
        });
        connect(m_notifier, &Notifier::availableChanged, this, &WaitingCounts::updateTimer);
    }
}

WaitingCounts::~WaitingCounts()
{
    if (g_current == this)
        g_current = nullptr;
    // Deleted here rather than by QObject's destructor, which runs after the members are gone: the
    // probe's callbacks hold `this` and use m_tracks.
    delete m_probe.data();
}

WaitingCounts *WaitingCounts::current()
{
    return g_current;
}

void WaitingCounts::setCurrent(WaitingCounts *counts)
{
    g_current = counts;
}

void WaitingCounts::addSource(const Source &source)
{
    m_sources.append(source);
    m_tracks.insert(source.type, Track());
    // With the key emptied, checkSession() sees a change while signed in and rebuilds the probe,
    // now with this list's endpoint; the counts had so far start over.
    m_session.clear();
    checkSession();
}

QStringList WaitingCounts::types() const
{
    QStringList types;
    for (const Source &s : m_sources)
        types.append(s.type);
    return types;
}

int WaitingCounts::count(const QString &type) const
{
    // An unknown type yields a default Track, so -1.
    return m_tracks.value(type).count;
}

qint64 WaitingCounts::backOffMs(int faults)
{
    if (faults <= 0)
        return 0;
    qint64 ms = kIntervalMs;
    // One fault gives 5 minutes, three give 20; five double to 80 and are cut to 60. The loop ends
    // at the limit, so a long run of faults cannot overflow.
    for (int i = 1; i < faults && ms < kMaxBackOffMs; ++i)
        ms *= 2;
    return std::min(ms, kMaxBackOffMs);
}

void WaitingCounts::checkSession()
{
    const ShareData *share = ModelLocator::instance()->shareData();
    QString session;
    QStringList offered;
    if (!share->comp_id().isEmpty() && !share->menu().isEmpty()) {
        for (const QJsonValue &v : share->menu()) {
            const QString type = v.toObject().value(QLatin1String("tmm_type")).toString();
            if (m_tracks.contains(type) && !offered.contains(type))
                offered.append(type);
        }
        // The session is one text of everything that makes the counts belong to someone, so a
        // change in any part, the offered types and their order included, starts afresh. A menu
        // that offers none of the lists leaves it empty, the same as signed out.
        if (!offered.isEmpty())
            session = QStringList {share->server(),
                                   share->cust_id(),
                                   share->comp_id(),
                                   ShareData::numberText(share->user_no()),
                                   ShareData::numberText(share->user_role()),
                                   offered.join(QLatin1Char(','))}
                          .join(QLatin1Char('\n'));
    }
    if (session == m_session)
        return;
    // Comes before the assignments, because it empties m_session and m_offered itself.
    resetSession();
    m_session = session;
    m_offered = offered;
    if (!m_session.isEmpty()) {
        auto *probe = new CountProbe;
        probe->setParent(this);
        for (const Source &source : std::as_const(m_sources)) {
            if (!m_offered.contains(source.type))
                continue;
            // The callbacks run after this loop has ended, so they take copies instead of
            // referring into m_sources, which addSource() can reallocate.
            const QString type = source.type;
            const auto waits = source.waits;
            probe->endpoint(
                {.path = source.list.path,
                 .fields = [list = source.list] { return ListScreen::listFields(list); },
                 .success =
                     [this, probe, type, waits](const QJsonObject &reply) {
                         const JsonRows rows = probe->takeRows(reply);
                         int n = int(rows.size());
                         if (waits) {
                             n = 0;
                             for (qsizetype i = 0; i < rows.size(); ++i)
                                 n += waits(rows.at(i)) ? 1 : 0;
                         }
                         counted(type, n);
                     },
                 // The list's own reading: nothing to list.
                 .notSuccess = [this, type] { counted(type, 0); },
                 .fault = [this, type] { faulted(type); },
                 .loading = false,
                 .rows = source.list.rowsField});
        }
        // askDue() casts this back to CountProbe, so no other kind of StateHolder may be stored
        // here.
        m_probe = probe;
    }
    updateTimer();
}

void WaitingCounts::resetSession()
{
    if (m_probe) {
        m_probe->retire();
        // The deletion waits for the event loop, but m_probe is null at once, so nothing more is
        // sent through the old session's probe.
        m_probe->deleteLater();
        m_probe = nullptr;
    }
    m_session.clear();
    m_offered.clear();
    // Makes enabled() read the setting again, for the next profile.
    m_enabled = -1;
    bool changed = false;
    for (auto it = m_tracks.begin(); it != m_tracks.end(); ++it) {
        changed = changed || it->count >= 0;
        *it = Track();
        if (m_notifier)
            m_notifier->withdraw(it.key());
    }
    // Sent once, after all tracks are cleared, so a listener never reads a mix of old and new
    // counts.
    if (changed)
        emit countsChanged();
    emit enabledChanged();
}

bool WaitingCounts::enabled()
{
    if (m_enabled < 0) {
        // Signed out there is no profile to read; the answer is not kept, so the store is still
        // consulted after signing in.
        if (m_session.isEmpty())
            return true;
        const ShareData *share = ModelLocator::instance()->shareData();
        m_enabled = cls_LocalStore().readCheckNewItems(share->cust_id(), share->server()) ? 1 : 0;
    }
    return m_enabled == 1;
}

void WaitingCounts::setEnabled(bool on)
{
    // First, so that the setting is written for the profile signed in now.
    checkSession();
    if (m_session.isEmpty() || enabled() == on)
        return;
    const ShareData *share = ModelLocator::instance()->shareData();
    cls_LocalStore().writeCheckNewItems(share->cust_id(), share->server(), on);
    m_enabled = on ? 1 : 0;
    if (!on) {
        // Off: nothing more goes out, and nothing stays that was had before.
        const auto requests =
            m_probe ? m_probe->findChildren<ServerRequest *>() : QList<ServerRequest *>();
        for (ServerRequest *r : requests)
            r->abort();
        // The times stay: switching off and on again asks no sooner than it would have.
        bool changed = false;
        for (auto it = m_tracks.begin(); it != m_tracks.end(); ++it) {
            changed = changed || it->count >= 0;
            it->count = -1;
            if (m_notifier)
                m_notifier->withdraw(it.key());
        }
        if (changed)
            emit countsChanged();
    }
    emit enabledChanged();
    updateTimer();
    if (on)
        askDue();
}

bool WaitingCounts::isAsking() const
{
    if (!m_probe)
        return false;
    const auto requests = m_probe->findChildren<ServerRequest *>();
    for (const ServerRequest *r : requests) {
        if (r->isBusy())
            return true;
    }
    return false;
}

bool WaitingCounts::mayAsk(bool menuShown) const
{
    // Only a known "off" refuses here. While the setting is unread (-1) this lets it pass, and
    // askDue() settles it with enabled().
    if (m_session.isEmpty() || !m_probe || m_enabled == 0)
        return false;
    return m_foreground || menuShown || (m_notifier && m_notifier->available());
}

void WaitingCounts::menuShown()
{
    checkSession();
    // Not while the menu's first frame is made: the counts come when they come.
    QMetaObject::invokeMethod(
        this, [this] { askDue(true); }, Qt::QueuedConnection);
}

void WaitingCounts::listed(const QString &path, const RowModel &rows)
{
    checkSession();
    if (m_session.isEmpty() || !enabled())
        return;
    // Lists are matched by request path, so sources that share one are each counted, with their
    // own `waits`.
    for (const Source &source : std::as_const(m_sources)) {
        if (source.list.path != path || !m_offered.contains(source.type))
            continue;
        int n = rows.count();
        if (source.waits) {
            n = 0;
            for (int i = 0; i < rows.count(); ++i)
                n += source.waits(rows.rowAt(i)) ? 1 : 0;
        }
        counted(source.type, n);
    }
}

void WaitingCounts::setApplicationState(Qt::ApplicationState state)
{
    // Inactive, hidden and suspended all count as background, so a move between them changes
    // nothing.
    const bool foreground = state == Qt::ApplicationActive;
    if (foreground == m_foreground)
        return;
    m_foreground = foreground;
    updateTimer();
    if (m_foreground)
        askDue();
}

void WaitingCounts::tick()
{
    askDue();
}

void WaitingCounts::askDue(bool menuShown)
{
    checkSession();
    if (!mayAsk(menuShown) || !enabled())
        return;
    const qint64 now = Platform::clock().nowMs();
    for (const Source &source : std::as_const(m_sources)) {
        if (!m_offered.contains(source.type))
            continue;
        // A new Track is due at 0, that is at once. The time moves on only with an answer or a
        // fault, so a list still being asked stays due and is held back by the busy check that
        // follows.
        if (now < m_tracks.value(source.type).dueMs)
            continue;
        // One at a time for each list.
        if (static_cast<CountProbe *>(m_probe.data())->declaredRequest(source.list.path)->isBusy())
            continue;
        ask(source);
    }
}

void WaitingCounts::ask(const Source &source)
{
    m_probe->send(source.list.path);
}

void WaitingCounts::counted(const QString &type, int count)
{
    Track &t = m_tracks[type];
    t.faults = 0;
    // An answer at 12:00:00 makes the list due between 12:05:00 and 12:05:30; while the timer
    // runs, its next wake-up after that asks.
    t.dueMs = Platform::clock().nowMs() + kIntervalMs + jitter();
    // Read before setCount() overwrites it. In the background 2 then 3 notifies, 3 then 3 does
    // not, and neither does a count after a fault, since faulted() left -1.
    const int before = t.count;
    setCount(type, count);
    if (!m_notifier)
        return;
    if (count <= 0) {
        m_notifier->withdraw(type);
        return;
    }
    // The first count of a session is where it starts from; only growth is news.
    if (before >= 0 && count > before && !m_foreground && m_notifier->available()) {
        for (const Source &s : std::as_const(m_sources)) {
            if (s.type == type && s.message)
                m_notifier->show(type, notificationTitle(), s.message(count));
        }
    }
}

void WaitingCounts::faulted(const QString &type)
{
    Track &t = m_tracks[type];
    ++t.faults;
    // The third fault in a row waits 20 minutes plus the random part; counted() sets the run back
    // to 0.
    t.dueMs = Platform::clock().nowMs() + backOffMs(t.faults) + jitter();
    setCount(type, -1);
}

void WaitingCounts::setCount(const QString &type, int count)
{
    Track &t = m_tracks[type];
    if (t.count == count)
        return;
    t.count = count;
    emit countsChanged();
}

void WaitingCounts::updateTimer()
{
    const bool wake = mayAsk();
    // Starting a running timer would begin its interval again, so repeated calls could keep
    // putting off the wake-up.
    if (wake && !m_wake.isActive())
        m_wake.start();
    else if (!wake)
        m_wake.stop();
}

QString WaitingCounts::notificationTitle() const
{
    const ShareData *share = ModelLocator::instance()->shareData();
    // Read as each notification is shown, so the title follows the current session.
    return share->comp_name().isEmpty() ? share->company_name() : share->comp_name();
}
