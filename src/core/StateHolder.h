#pragma once

#include "ReplyCache.h"
#include "ServerRequest.h"
#include "StateNames.h"

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QProperty>
#include <QSet>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <type_traits>

// What a screen and a panel share: one state name with the state to return to, the
// alert's text, close label and look, and the requests they own, declared once per
// endpoint. The overlays of the shared faces (StateOverlay, PopupAlert) bind to it.
//
// A request is declared, then sent by its path:
//
//     endpoint({.path = "debtorList",
//               .fields = [this] { return Fields{{"dbtr_code", m_text}} + signedIn({"app_secret",
//               "comp_id"}); }, .success = [this](const QJsonObject &reply) { takeRows(reply); },
//               .notSuccess = Alert{.text = "Debtor not found!", .empty = true}});
//     send("debtorList");
//
// Going out, it enters "loading" with "normal" to return to; the reply is judged by its
// `code`; a fault shows "Fail, please try again." unless the endpoint says otherwise.
// After the reaction, a screen still "loading" with nothing out returns to "normal".
class StateHolder : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The base of screens and panels")

    Q_PROPERTY(QString state READ state WRITE setState NOTIFY stateChanged)
    // Plain properties: each set notifies when the value changes.
    Q_PROPERTY(QString previous_state READ previous_state WRITE setPrevious_state NOTIFY
                   previous_stateChanged BINDABLE bindablePrevious_state)
    Q_PROPERTY(QString alert_detail READ alert_detail WRITE setAlert_detail NOTIFY
                   alert_detailChanged BINDABLE bindableAlert_detail)
    Q_PROPERTY(QString alert_close_string READ alert_close_string WRITE setAlert_close_string NOTIFY
                   alert_close_stringChanged BINDABLE bindableAlert_close_string)
    Q_PROPERTY(bool alert_success READ alert_success WRITE setAlert_success NOTIFY
                   alert_successChanged BINDABLE bindableAlert_success)
    Q_PROPERTY(bool alive READ alive NOTIFY aliveChanged)
    // The loading overlay shown without a state of its own: true while a request declared
    // with `overlay` is out.
    Q_PROPERTY(bool loadingOverlay READ loadingOverlay NOTIFY loadingOverlayChanged)
    // The line over the content while a kept reply shows ("As of 10:42", or why the rows
    // are not fresh) or the device is offline; "" otherwise. With cache_retry the line
    // offers "Try again" (cacheRetryHandler).
    Q_PROPERTY(QString cache_line READ cache_line NOTIFY cacheLineChanged)
    Q_PROPERTY(bool cache_retry READ cache_retry NOTIFY cacheLineChanged)
    Q_PROPERTY(bool offline READ offline NOTIFY cacheLineChanged)

public:
    using Fields = ServerRequest::Fields;

    // What closing an alert does: return to the state noted before it, send the request
    // that raised it again (after returning), or leave (a screen is popped; a panel
    // returns to "normal").
    enum class AfterClose { Return, SendAgain, Leave };

    // An alert to raise: its message, its close button's label ("" leaves the face's
    // own), what closing does, the success look (blue sign) and which overlay shows it
    // (false: state "alert"; true: state "empty").
    struct Alert
    {
        QString text;
        QString closeLabel = {};
        AfterClose closing = AfterClose::Return;
        bool success = false;
        bool empty = false;
    };

    // What a reply or a fault does: nothing, an alert, or a handler of the holder's own
    // (given the reply; a fault's handler gets an empty object).
    class Reaction
    {
    public:
        using Handler = std::function<void(const QJsonObject &)>;
        Reaction() = default;
        Reaction(const Alert &alert)
            : m_alert(alert)
            , m_hasAlert(true)
        { }
        template<typename F, std::enable_if_t<std::is_invocable_v<F, const QJsonObject &>, int> = 0>
        Reaction(F handler)
            : m_handler(std::move(handler))
        { }
        template<
            typename F,
            std::enable_if_t<std::is_invocable_v<F> && !std::is_invocable_v<F, const QJsonObject &>,
                             int> = 0>
        Reaction(F handler)
            : m_handler([h = std::move(handler)](const QJsonObject &) { h(); })
        { }

        static Reaction ignore() { return {}; }
        // The same reaction after a fault of this request: an alert says that the
        // server's certificate is not trusted when that was the fault.
        Reaction afterFault(const ServerRequest *request) const;
        bool isEmpty() const { return !m_handler && !m_hasAlert; }
        void run(StateHolder *holder, const QJsonObject &reply) const;

    private:
        Alert m_alert;
        Handler m_handler;
        bool m_hasAlert = false;
    };

    // One endpoint of the server, as the holder uses it.
    struct Endpoint
    {
        QString path;
        // The form fields, in the order they are sent; asked at every send.
        std::function<Fields()> fields = {};
        // A reply whose `code` is 200. Nothing given: the holder enters "normal".
        Reaction success = {};
        // Any other reply.
        Reaction notSuccess = {};
        // No usable reply: transport error, HTTP error, not JSON, time-out.
        Reaction fault = Alert {faultText()};
        // Whether going out shows the loading overlay (state "loading").
        bool loading = true;
        // With `loading` false: the loading overlay shows all the same while the request
        // is out (loadingOverlay), and the state is left alone (the clock-in).
        bool overlay = false;
        // Every send is a call of its own, so a call still out is not dropped by the next
        // (a read mark for each message opened). Only for requests without `loading`.
        bool parallel = false;
        // For list replies: the array under this field is kept as rows read on demand;
        // takeRows() hands them over in the success handler.
        QString rows = {};
        // For list replies whose face shows the rows' own fields: the first row's field
        // names are kept in the order the body gave them (JsonRows::fieldOrder()).
        bool fieldOrder = false;
        // For replies of raw bytes (a picture): given the body, no `code` is read, and
        // success and notSuccess are not used.
        std::function<void(const QByteArray &)> bytes = {};
        // The largest reply body taken (a picture's cap); 0: the request's own. A longer
        // body is a fault.
        qint64 maxBytes = 0;
        // The server address; the signed-in context's by default.
        std::function<QString()> server = {};
        // A list or detail request: its last good reply is kept on the device
        // (ReplyCache) and shown at once the next time it is sent, while the request still
        // goes out without the loading overlay; the fresh reply replaces it. A fault then
        // keeps the rows with a line that says so, and another reply drops what was kept.
        bool cached = false;
        // A decision the user makes (an approval, a read mark, a clock-in): tried while the
        // device is offline it says so and sends nothing; it is never kept to send later.
        bool action = false;
    };

    explicit StateHolder(QObject *parent = nullptr);
    ~StateHolder() override;

    QString state() const { return m_state; }
    QString previous_state() const { return m_previous_state; }
    QString alert_detail() const { return m_alert_detail; }
    QString alert_close_string() const { return m_alert_close_string; }
    bool alert_success() const { return m_alert_success; }
    QBindable<QString> bindablePrevious_state() { return &m_previous_state; }
    QBindable<QString> bindableAlert_detail() { return &m_alert_detail; }
    QBindable<QString> bindableAlert_close_string() { return &m_alert_close_string; }
    QBindable<bool> bindableAlert_success() { return &m_alert_success; }
    bool alive() const { return !m_retired; }
    bool loadingOverlay() const { return m_loadingOverlay; }
    QString cache_line() const;
    bool cache_retry() const;
    bool offline() const;

    // Entering a state takes effect at once; stateChangeCompleted() follows right after.
    void setState(const QString &state);
    void setPrevious_state(const QString &state) { m_previous_state = state; }
    void setAlert_detail(const QString &text) { m_alert_detail = text; }
    void setAlert_close_string(const QString &text) { m_alert_close_string = text; }
    void setAlert_success(bool success) { m_alert_success = success; }

    // The holder stops for good: every request, timer and panel it owns stops, late
    // replies have no effect, states no longer change.
    virtual void retire();

    // The close buttons of the two alert overlays: each does what the alert it shows
    // was raised with. An alert entered without raise() returns to previous_state; an
    // empty one leaves.
    Q_INVOKABLE virtual void alertCloseHandler();
    Q_INVOKABLE virtual void emptyCloseHandler();

    // The shared fault text of the requests.
    static QString faultText() { return QStringLiteral("Fail, please try again."); }
    static QString tryAgainLabel() { return QStringLiteral("Try Again"); }
    static QString backLabel() { return QStringLiteral("Back"); }
    static QString offlineActionText()
    {
        return QStringLiteral("You are offline. Try again when the connection is back.");
    }

    // The "Try again" of the line over kept rows after a fault: the request goes out again.
    Q_INVOKABLE void cacheRetryHandler();

    // Sends a declared endpoint with its fields as they are now. Quietly: the state is
    // left alone this once, whatever the endpoint's `loading` (a list refreshed in place,
    // with its own indicator); the reply and the fault react as ever.
    void send(const QString &path, bool quietly = false);
    // Raises an alert: notes the state to return to ("normal" unless given), the text,
    // label and look, and what closing will do; then enters "alert" or "empty".
    void raise(const Alert &alert, const QString &returnTo = StateName::normal);

    bool isBusy() const;

signals:
    void stateChanged();
    void previous_stateChanged();
    void alert_detailChanged();
    void alert_close_stringChanged();
    void alert_successChanged();
    void aliveChanged();
    void loadingOverlayChanged();
    void cacheLineChanged();

protected:
    // Runs after every completed state change.
    virtual void stateChangeCompleted(const QString &state) { Q_UNUSED(state); }
    // Kept rows that showed for this endpoint were answered by a reply that is not a
    // success: they go, before that reply's own reaction runs.
    virtual void keptWithdrawn(const QString &path) { Q_UNUSED(path); }
    // What AfterClose::Leave does; a screen pops itself.
    virtual void leave() { setState(StateName::normal); }

    // Declares an endpoint; its request is made now and reused for every send.
    void endpoint(const Endpoint &endpoint);
    // The rows of the list reply being handled (Endpoint::rows), or those in the reply
    // itself when it was handed in directly.
    JsonRows takeRows(const QJsonObject &reply);

    // "loading", with "normal" to return to: what a request going out enters.
    void enterLoading();
    // The request of a declared endpoint, for a handler that reads its last fault; null
    // for a path not declared.
    const ServerRequest *declaredRequest(const QString &path) const;

    static Fields signedIn(const QStringList &names);

private:
    struct Declared
    {
        Endpoint endpoint;
        ServerRequest *request;
    };
    void closeAlert(bool empty);
    void wire(ServerRequest *request, const QString &path);
    void updateLoadingOverlay();
    void react(const QString &path, const Reaction &reaction, const QJsonObject &reply);
    void settle(const Declared &d);
    // The kept reply of a cached endpoint, shown when there is one for these fields.
    void showKept(const QString &path, const Endpoint &e, const ReplyCache::Request &request);
    bool deliver(const QString &path, const Endpoint &e, const QByteArray &body);
    // A request that is not sent while the device is offline.
    void heldOffline(const QString &path, const Endpoint &e);
    // The device says it has no network for this server (Reachability::cutOff).
    bool offlineFor(const QString &server) const;
    void reachabilityChanged();

    QString m_state = StateName::normal;
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(StateHolder, QString, m_previous_state,
                                         QString(StateName::normal),
                                         &StateHolder::previous_stateChanged)
    Q_OBJECT_BINDABLE_PROPERTY(StateHolder, QString, m_alert_detail,
                               &StateHolder::alert_detailChanged)
    Q_OBJECT_BINDABLE_PROPERTY(StateHolder, QString, m_alert_close_string,
                               &StateHolder::alert_close_stringChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(StateHolder, bool, m_alert_success, false,
                                         &StateHolder::alert_successChanged)
    bool m_retired = false;
    bool m_loadingOverlay = false;

    QHash<QString, Declared> m_endpoints;
    // What each overlay's closing does, noted by raise(); reset when it closes.
    AfterClose m_alertClosing = AfterClose::Return;
    AfterClose m_emptyClosing = AfterClose::Leave;
    QString m_alertAgain;
    QString m_emptyAgain;
    // The endpoint whose reaction is running, so an alert it raises can send it again.
    QString m_reacting;
    JsonRows m_pendingRows;

    // Per cached endpoint: the request last sent, and the kept reply that shows.
    struct Kept
    {
        ReplyCache::Request request;
        qint64 storedMs = 0;
        bool faulted = false;
    };
    QHash<QString, ReplyCache::Request> m_cacheRequests;
    QHash<QString, Kept> m_kept;
    // The request whose fresh reply shows now, per cached endpoint.
    QHash<QString, ReplyCache::Request> m_fresh;
    // The cached endpoint whose kept rows show on the line (the last JSON one shown).
    QString m_linePath;
    // The cached endpoint to fetch again when the connection is back.
    QString m_awaiting;
    // Endpoints out quietly: their going out enters no "loading".
    QSet<QString> m_quiet;
};
