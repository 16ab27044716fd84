#include "StateHolder.h"

#include "ModelLocator.h"
#include "RequestFields.h"
#include "ShareData.h"

#include <QJsonArray>
#include <QTimer>

void StateHolder::Reaction::run(StateHolder *holder, const QJsonObject &reply) const
{
    if (m_hasAlert)
        holder->raise(m_alert);
    else if (m_handler)
        m_handler(reply);
}

StateHolder::Reaction StateHolder::Reaction::afterFault(const ServerRequest *request) const
{
    Reaction r = *this;
    if (r.m_hasAlert)
        r.m_alert.text = request->faultText(r.m_alert.text);
    return r;
}

StateHolder::StateHolder(QObject *parent)
    : QObject(parent)
{ }

StateHolder::~StateHolder()
{
    retire();
}

void StateHolder::setState(const QString &state)
{
    if (m_retired)
        return;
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
    m_retired = true;
    // Panels it holds (a lookup selector) stop with it.
    const auto holders = findChildren<StateHolder *>();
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
    const auto it = m_endpoints.constFind(path);
    return it != m_endpoints.cend() ? it->request : nullptr;
}

void StateHolder::endpoint(const Endpoint &e)
{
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

    if (!e.parallel)
        wire(r, path);
}

void StateHolder::wire(ServerRequest *r, const QString &path)
{
    connect(r, &ServerRequest::sent, this, [this, path] {
        if (m_endpoints.value(path).endpoint.loading && !m_quiet.contains(path))
            enterLoading();
        updateLoadingOverlay();
    });
    connect(r, &ServerRequest::replied, this, [this, path, r](const QJsonObject &reply) {
        if (m_retired)
            return;
        m_quiet.remove(path);
        updateLoadingOverlay();
        const Declared d = m_endpoints.value(path);
        if (!d.endpoint.rows.isEmpty())
            m_pendingRows = r->takeRows();
        const bool ok = ServerRequest::isSuccess(reply);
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
        react(path, d.endpoint.fault.afterFault(r), QJsonObject());
        settle(d);
    });
}

void StateHolder::updateLoadingOverlay()
{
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
    const QString outer = std::exchange(m_reacting, path);
    reaction.run(this, reply);
    m_reacting = outer;
}

// The loading overlay ends with the reply or the fault, whatever the reaction did.
void StateHolder::settle(const Declared &d)
{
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
    const Endpoint &e = it->endpoint;
    const QString server = e.server ? e.server() : ModelLocator::instance()->shareData()->server();
    ServerRequest *r = it->request;
    if (e.parallel) {
        // A call of its own, gone once it has reported.
        r = new ServerRequest(path, this);
        r->setReplyKind(it->request->replyKind());
        r->setRowsField(e.rows);
        wire(r, path);
        connect(r, &ServerRequest::replied, r, &QObject::deleteLater);
        connect(r, &ServerRequest::bytesReplied, r, &QObject::deleteLater);
        connect(r, &ServerRequest::faulted, r, &QObject::deleteLater);
    }
    if (quietly && !e.parallel)
        m_quiet.insert(path);
    else
        m_quiet.remove(path);
    r->send(server, e.fields ? e.fields() : Fields());
}

void StateHolder::raise(const Alert &alert, const QString &returnTo)
{
    if (m_retired)
        return;
    if (alert.empty) {
        m_emptyClosing = alert.closing;
        m_emptyAgain = m_reacting;
    } else {
        m_alertClosing = alert.closing;
        m_alertAgain = m_reacting;
    }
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
        setState(m_previous_state);
        if (!again.isEmpty())
            send(again);
        break;
    }
}
