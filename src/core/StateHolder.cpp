/*
 * Runs a screen's state and the requests declared for it. send() first shows a cached reply if
 * there is one, then either stops because the server is cut off or posts the request; the handlers
 * set up by wire() update the cache, run the endpoint's reaction and end the loading state. The
 * bookkeeping is keyed by path: m_kept holds cached replies now on screen, m_fresh the requests
 * whose live reply was last stored, m_quiet the calls that show no loading. Endpoints must be
 * declared before they are sent, and once retired a holder sends nothing and ignores replies.
 */
#include "StateHolder.h"

#include "ModelLocator.h"
#include "RequestFields.h"
#include "ShareData.h"

#include "Clock.h"
#include "Platform.h"
#include "Reachability.h"

#include <QDateTime>
#include <QJsonArray>
#include <QTimer>

// An alert wins over a handler; a reaction with neither does nothing.
void StateHolder::Reaction::run(StateHolder *holder, const QJsonObject &reply) const
{
    if (m_hasAlert)
        holder->raise(m_alert);
    else if (m_handler)
        m_handler(reply);
}

// Works on a copy, because the declared reaction is used again for later faults and must keep its
// usual text.
StateHolder::Reaction StateHolder::Reaction::afterFault(const ServerRequest *request) const
{
    Reaction r = *this;
    if (r.m_hasAlert)
        r.m_alert.text = request->faultText(r.m_alert.text);
    return r;
}

namespace {

// The owner counts as well as the fields: the same list asked for by another user or company is a
// different request. Fields compare in order, so the same pairs in another order don't match.
bool sameRequest(const ReplyCache::Request &a, const ReplyCache::Request &b)
{
    return a.path == b.path && a.fields == b.fields && a.owner.server == b.owner.server &&
        a.owner.custId == b.owner.custId && a.owner.compId == b.owner.compId &&
        a.owner.userNo == b.owner.userNo;
}

// When a kept reply was stored: its time, with its day when that was not today.
QString keptTime(qint64 ms)
{
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(ms).toLocalTime();
    if (at.date() == Platform::clock().today())
        return at.toString(QStringLiteral("HH:mm"));
    return at.toString(QStringLiteral("d MMM HH:mm"));
}

} // namespace

StateHolder::StateHolder(QObject *parent)
    : QObject(parent)
{
    // The reachability object is shared, so the connection is tied to this holder and ends with
    // it.
    connect(&Platform::reachability(), &Reachability::changed, this,
            &StateHolder::reachabilityChanged);
}

StateHolder::~StateHolder()
{
    // The child requests still exist here, since QObject deletes children later; stopping them now
    // keeps them from reporting to a half-destroyed holder.
    retire();
}

void StateHolder::setState(const QString &state)
{
    if (m_retired)
        return;
    // The hook at the end runs even when the state is the same, so raising a second alert over a
    // first still completes a change; only the signal depends on a difference.
    const bool changed = m_state != state;
    m_state = state;
    if (changed)
        emit stateChanged();
    stateChangeCompleted(state);
}

void StateHolder::retire()
{
    if (m_retired)
        return;
    // Set before anything is stopped, so whatever runs during the shutdown finds setState(),
    // send() and raise() already closed.
    m_retired = true;
    // Panels it holds (a lookup selector) stop with it.
    const auto holders = findChildren<StateHolder *>();
    // findChildren() searches the whole tree, so a nested holder can be reached twice; its own
    // m_retired check makes the second call harmless.
    for (StateHolder *h : holders)
        h->retire();
    const auto requests = findChildren<ServerRequest *>();
    for (ServerRequest *r : requests)
        r->abort();
    const auto timers = findChildren<QTimer *>();
    for (QTimer *t : timers)
        t->stop();
    emit aliveChanged();
}

ServerRequest::Fields StateHolder::signedIn(const QStringList &names)
{
    return RequestFields::signedIn(names);
}

const ServerRequest *StateHolder::declaredRequest(const QString &path) const
{
    // Null for a path that was not declared. For a parallel endpoint this is the template, while
    // the calls go out on copies made in send().
    const auto it = m_endpoints.constFind(path);
    return it != m_endpoints.cend() ? it->request : nullptr;
}

void StateHolder::endpoint(const Endpoint &e)
{
    // The path is the key for all bookkeeping, so a second declaration would replace the first
    // entry.
    Q_ASSERT_X(!m_endpoints.contains(e.path), "StateHolder::endpoint", qPrintable(e.path));
    Q_ASSERT_X(!e.parallel || (!e.loading && !e.overlay), "StateHolder::endpoint",
               "calls side by side show no loading overlay");
    // A child of the holder: it stops when the holder retires.
    auto *r = new ServerRequest(e.path, this);
    m_endpoints.insert(e.path, Declared {e, r});
    const QString path = e.path;
    if (e.bytes)
        r->setReplyKind(ServerRequest::ReplyKind::Bytes);
    if (!e.rows.isEmpty())
        r->setRowsField(e.rows,
                        e.fieldOrder ? JsonRows::FieldOrder::Kept : JsonRows::FieldOrder::Dropped);
    if (e.maxBytes > 0)
        r->setMaxBodyBytes(e.maxBytes);
    if (e.cached)
        r->setKeepBody(true);

    // The template of a parallel endpoint is not sent itself; send() wires each copy instead.
    if (!e.parallel)
        wire(r, path);
}

// The handlers look the endpoint up by path and copy the entry, so it stays valid whatever a
// reaction does to m_endpoints.
void StateHolder::wire(ServerRequest *r, const QString &path)
{
    connect(r, &ServerRequest::sent, this, [this, path] {
        // Kept rows show while the fresh ones are on their way.
        if (m_endpoints.value(path).endpoint.loading && !m_quiet.contains(path) &&
            !m_kept.contains(path))
            enterLoading();
        updateLoadingOverlay();
    });
    connect(r, &ServerRequest::replied, this, [this, path, r](const QJsonObject &reply) {
        if (m_retired)
            return;
        m_quiet.remove(path);
        updateLoadingOverlay();
        const Declared d = m_endpoints.value(path);
        // Set aside before the reaction, whose handler collects them with takeRows(reply).
        // Whatever it leaves is cleared afterwards, so the rows can't turn up in another reply's
        // reaction.
        if (!d.endpoint.rows.isEmpty())
            m_pendingRows = r->takeRows();
        const bool ok = ServerRequest::isSuccess(reply);
        if (d.endpoint.cached) {
            // A good reply is kept for next time; any other says there is nothing to keep.
            const ReplyCache::Request request = m_cacheRequests.value(path);
            if (ok) {
                ReplyCache::application().put(request, r->takeBody());
                m_fresh.insert(path, request);
            } else {
                ReplyCache::application().remove(request);
                m_fresh.remove(path);
            }
            // The cached rows are no longer what the screen shows. When the server now refuses,
            // keptWithdrawn() runs before the notSuccess reaction, so the old rows are dealt with
            // before an alert goes up.
            if (m_kept.remove(path) > 0) {
                emit cacheLineChanged();
                if (!ok)
                    keptWithdrawn(path);
            }
        }
        react(path, ok ? d.endpoint.success : d.endpoint.notSuccess, reply);
        m_pendingRows = JsonRows();
        settle(d);
    });
    connect(r, &ServerRequest::bytesReplied, this, [this, path](const QByteArray &body) {
        if (m_retired)
            return;
        m_quiet.remove(path);
        updateLoadingOverlay();
        const Declared d = m_endpoints.value(path);
        if (d.endpoint.cached) {
            // Raw bytes carry no code to check, so any body that arrives is stored.
            ReplyCache::application().put(m_cacheRequests.value(path), body);
            m_fresh.insert(path, m_cacheRequests.value(path));
            if (m_kept.remove(path) > 0)
                emit cacheLineChanged();
        }
        if (d.endpoint.bytes)
            d.endpoint.bytes(body);
        settle(d);
    });
    connect(r, &ServerRequest::faulted, this, [this, path, r] {
        if (m_retired)
            return;
        m_quiet.remove(path);
        updateLoadingOverlay();
        const Declared d = m_endpoints.value(path);
        const auto kept = m_kept.find(path);
        if (kept != m_kept.end()) {
            // The kept rows stay, with a line that says so, in place of the fault alert.
            kept->faulted = true;
            // Remembered so that the next reachability change can send it again without the user
            // asking.
            m_awaiting = path;
            emit cacheLineChanged();
            settle(d);
            return;
        }
        react(path, d.endpoint.fault.afterFault(r), QJsonObject());
        settle(d);
    });
}

void StateHolder::updateLoadingOverlay()
{
    // Worked out afresh from all declared requests: with two overlay calls out, the end of one
    // leaves the overlay up until the other is done.
    bool shown = false;
    for (const Declared &d : std::as_const(m_endpoints))
        shown = shown || (d.endpoint.overlay && d.request->isBusy());
    if (shown == m_loadingOverlay)
        return;
    m_loadingOverlay = shown;
    emit loadingOverlayChanged();
}

void StateHolder::react(const QString &path, const Reaction &reaction, const QJsonObject &reply)
{
    // Reactions can nest: a handler for A that sends a cached B runs B's reaction inside its own.
    // Restoring the outer path lets an alert raised later in A's handler resend A, not B.
    const QString outer = std::exchange(m_reacting, path);
    reaction.run(this, reply);
    m_reacting = outer;
}

// The loading overlay ends with the reply or the fault, whatever the reaction did.
void StateHolder::settle(const Declared &d)
{
    // Leaves the state alone if the reaction already moved on, for example to an alert, or if
    // another loading request is still out.
    if (d.endpoint.loading && m_state == StateName::loading && !isBusy())
        setState(StateName::normal);
}

bool StateHolder::isBusy() const
{
    for (const Declared &d : m_endpoints) {
        if (d.endpoint.loading && d.request->isBusy())
            return true;
    }
    return false;
}

JsonRows StateHolder::takeRows(const QJsonObject &reply)
{
    // The rows can be taken once per reaction; taking them empties the holder's copy.
    JsonRows rows = std::exchange(m_pendingRows, JsonRows());
    if (rows.isEmpty()) {
        // A reply handed in directly carries its rows itself.
        for (const Declared &d : std::as_const(m_endpoints)) {
            if (!d.endpoint.rows.isEmpty() && reply.value(d.endpoint.rows).isArray())
                return JsonRows(reply.value(d.endpoint.rows).toArray());
        }
    }
    return rows;
}

void StateHolder::send(const QString &path, bool quietly)
{
    if (m_retired)
        return;
    const auto it = m_endpoints.constFind(path);
    Q_ASSERT_X(it != m_endpoints.cend(), "StateHolder::send", qPrintable(path));
    if (it == m_endpoints.cend())
        return;
    // A copy: showing what was kept runs the holder's own reactions.
    const Endpoint e = it->endpoint;
    ServerRequest *r = it->request;
    // An endpoint may name its own server; otherwise the shared one is read at each send, so a
    // changed registration applies to the next call.
    const QString server = e.server ? e.server() : ModelLocator::instance()->shareData()->server();
    const Fields fields = e.fields ? e.fields() : Fields();
    if (e.cached) {
        ReplyCache::Request request {ReplyCache::signedInOwner(), path, fields};
        // The owner takes the server really used, so replies from an endpoint's own server aren't
        // filed under the shared one.
        request.owner.server = server;
        m_cacheRequests.insert(path, request);
        // Comes before the offline check, so cached rows appear without a network too. The
        // reaction it runs may close the screen, hence the second look at m_retired.
        showKept(path, e, request);
        if (m_retired)
            return;
    }
    if (offlineFor(server)) {
        heldOffline(path, e);
        return;
    }
    if (e.parallel) {
        // A call of its own, gone once it has reported.
        const ServerRequest::ReplyKind kind = r->replyKind();
        r = new ServerRequest(path, this);
        r->setReplyKind(kind);
        r->setRowsField(e.rows);
        wire(r, path);
        // deleteLater() rather than delete, because the request is still emitting the signal at
        // this point.
        connect(r, &ServerRequest::replied, r, &QObject::deleteLater);
        connect(r, &ServerRequest::bytesReplied, r, &QObject::deleteLater);
        connect(r, &ServerRequest::faulted, r, &QObject::deleteLater);
    }
    // Must be settled before the request is sent: sent() is emitted at once, and its handler reads
    // m_quiet to decide on the loading state.
    if (quietly && !e.parallel)
        m_quiet.insert(path);
    else
        m_quiet.remove(path);
    r->send(server, fields);
}

void StateHolder::showKept(const QString &path, const Endpoint &e,
                           const ReplyCache::Request &request)
{
    // The rows on the screen are already this request's fresh ones (a list refreshed).
    const auto fresh = m_fresh.constFind(path);
    // Delivering the cached copy here would only replace live rows with the same or older ones.
    if (fresh != m_fresh.cend() && sameRequest(*fresh, request))
        return;
    const auto shown = m_kept.find(path);
    if (shown != m_kept.end()) {
        // Sent again for the same rows (Try again): they stay as they are.
        if (sameRequest(shown->request, request)) {
            // Clears the failure note and the retry offer while the new attempt is out.
            shown->faulted = false;
            emit cacheLineChanged();
            return;
        }
        // The fields or the owner differ, so the old reply's time must not be shown for the new
        // rows.
        m_kept.erase(shown);
        emit cacheLineChanged();
    }
    ReplyCache &cache = ReplyCache::application();
    const ReplyCache::Hit hit = cache.find(request);
    if (!hit.found)
        return;
    // A body that no longer reads as a successful reply is dropped from the cache, and the call
    // goes on as if nothing had been stored.
    if (!deliver(path, e, hit.body)) {
        cache.remove(request);
        return;
    }
    if (m_retired)
        return;
    m_kept.insert(path, {request, hit.storedMs, false});
    // Only replies with rows or fields own the cache line; a cached picture leaves it to the list
    // it belongs with.
    if (!e.bytes)
        m_linePath = path;
    emit cacheLineChanged();
}

bool StateHolder::deliver(const QString &path, const Endpoint &e, const QByteArray &body)
{
    // Bytes go straight to their handler; JSON is split and run through the same success reaction
    // as a live reply, so a handler needs no separate path for cached data.
    if (e.bytes) {
        e.bytes(body);
        return true;
    }
    QJsonObject head;
    JsonRows rows;
    const bool read = e.rows.isEmpty()
        ? JsonRows::readReply(body, &head)
        : JsonRows::splitReply(body, e.rows, &head, &rows,
                               e.fieldOrder ? JsonRows::FieldOrder::Kept
                                            : JsonRows::FieldOrder::Dropped);
    if (!read || !ServerRequest::isSuccess(head))
        return false;
    m_pendingRows = rows;
    react(path, e.success, head);
    m_pendingRows = JsonRows();
    return true;
}

bool StateHolder::offlineFor(const QString &server) const
{
    return Platform::reachability().cutOff(server);
}

void StateHolder::heldOffline(const QString &path, const Endpoint &e)
{
    if (e.action) {
        // A decision says it was not sent (a mark that is never reported sends nothing).
        if (!e.fault.isEmpty()) {
            // Closing the alert must not bring back a confirmation or a loading state for
            // something that wasn't sent. From confirm over normal it returns to normal; from any
            // other state it returns to that state.
            const bool passing =
                m_state == QLatin1String("loading") || m_state == QLatin1String("confirm");
            raise(Alert {offlineActionText()}, passing ? m_previous_state : m_state);
        }
        return;
    }
    // One path is remembered, so a later cached call held offline takes the place of an earlier
    // one.
    if (e.cached)
        m_awaiting = path;
    if (m_kept.contains(path))
        return;
    // Nothing to show: the same as a request that found no network.
    react(path, e.fault, QJsonObject());
    // No request went out, so settle() won't run for it; a loading state the screen entered itself
    // is ended here.
    if (m_state == QLatin1String("loading") && !isBusy())
        setState(QStringLiteral("normal"));
}

void StateHolder::reachabilityChanged()
{
    // The line's wording depends on being offline, so it is announced even when nothing is
    // waiting.
    emit cacheLineChanged();
    if (m_retired || m_awaiting.isEmpty())
        return;
    // Back online: what could not be fetched goes out again.
    const auto it = m_endpoints.constFind(m_awaiting);
    if (it == m_endpoints.cend() ||
        offlineFor(it->endpoint.server ? it->endpoint.server()
                                       : ModelLocator::instance()->shareData()->server()))
        return;
    // Emptied before the call, since send() may put the path back if it is held again.
    send(std::exchange(m_awaiting, QString()));
}

void StateHolder::cacheRetryHandler()
{
    const auto kept = m_kept.constFind(m_linePath);
    if (kept == m_kept.cend() || !kept->faulted)
        return;
    // This send replaces the automatic one; otherwise a reachability change would send the path
    // again.
    m_awaiting.clear();
    send(m_linePath);
}

bool StateHolder::offline() const
{
    return offlineFor(ModelLocator::instance()->shareData()->server());
}

QString StateHolder::cache_line() const
{
    const auto kept = m_kept.constFind(m_linePath);
    // Being offline takes precedence over a failed call: with both true the line says offline, and
    // cache_retry() offers no retry.
    const bool off = offline();
    if (kept == m_kept.cend())
        return off ? QStringLiteral("You are offline.") : QString();
    const QString at = keptTime(kept->storedMs);
    if (kept->faulted && !off)
        return QStringLiteral("Could not reach the server. Showing what was here at %1.").arg(at);
    if (off)
        return QStringLiteral("You are offline. Showing what was here at %1.").arg(at);
    return QStringLiteral("As of %1").arg(at);
}

bool StateHolder::cache_retry() const
{
    const auto kept = m_kept.constFind(m_linePath);
    return kept != m_kept.cend() && kept->faulted && !offline();
}

void StateHolder::raise(const Alert &alert, const QString &returnTo)
{
    if (m_retired)
        return;
    if (alert.empty) {
        m_emptyClosing = alert.closing;
        // The path whose reaction is running, or empty outside a reaction, in which case SendAgain
        // has nothing to send. The two overlays keep separate values, so one doesn't overwrite the
        // other's.
        m_emptyAgain = m_reacting;
    } else {
        m_alertClosing = alert.closing;
        m_alertAgain = m_reacting;
    }
    // The texts and the return state are in place before the state changes, so the overlay opens
    // with its own content.
    setAlert_success(alert.success);
    setAlert_close_string(alert.closeLabel);
    setAlert_detail(alert.text);
    setPrevious_state(returnTo);
    setState(alert.empty ? StateName::empty : StateName::alert);
}

void StateHolder::enterLoading()
{
    setPrevious_state(StateName::normal);
    setState(StateName::loading);
}

void StateHolder::alertCloseHandler()
{
    closeAlert(false);
}

void StateHolder::emptyCloseHandler()
{
    closeAlert(true);
}

void StateHolder::closeAlert(bool empty)
{
    // A stray close with no such overlay up does nothing.
    if (m_state != (empty ? StateName::empty : StateName::alert))
        return;
    // Back to the defaults before acting, because leaving or sending may raise a new alert whose
    // choice must not be overwritten: an empty overlay leaves, an alert returns.
    const AfterClose closing = std::exchange(empty ? m_emptyClosing : m_alertClosing,
                                             empty ? AfterClose::Leave : AfterClose::Return);
    const QString again = std::exchange(empty ? m_emptyAgain : m_alertAgain, QString());
    switch (closing) {
    case AfterClose::Leave:
        leave();
        break;
    case AfterClose::Return:
        setState(m_previous_state);
        break;
    case AfterClose::SendAgain:
        // The old state comes back first; after send() it would overwrite the loading state the
        // new call has just entered.
        setState(m_previous_state);
        if (!again.isEmpty())
            send(again);
        break;
    }
}
