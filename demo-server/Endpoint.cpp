/*
 * Checks a request's form fields against what the endpoint declared, and carries the reply back to
 * the HTTP server. Call::read() turns each text into a typed value in m_values, from which the
 * typed readers serve the handler. A reply is either written at once through Call::write() or put
 * off, in which case answerLater() moves the responder into a State shared by the copies of an
 * Answer. That State sends at most one reply, with a 500 of its own if it is destroyed before any
 * was sent.
 */
#include "Endpoint.h"

#include "ConnectionGate.h"
#include "FormFields.h"
#include "StrictText.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonDocument>
#include <QPointer>
#include <QTcpSocket>

namespace {

Field make(const QString &name, Field::Kind kind)
{
    Field f;
    f.name = name;
    f.kind = kind;
    return f;
}

const QByteArray kJson = QByteArrayLiteral("application/json");

} // namespace

Field Field::text(const QString &name)
{
    return make(name, Kind::Text).orEmpty();
}
Field Field::search(const QString &name)
{
    return make(name, Kind::Search).orEmpty();
}
Field Field::number(const QString &name)
{
    return make(name, Kind::Number);
}
Field Field::date(const QString &name)
{
    return make(name, Kind::Date);
}
Field Field::decimal(const QString &name)
{
    return make(name, Kind::Decimal);
}
Field Field::numberList(const QString &name)
{
    return make(name, Kind::NumberList).orEmpty();
}

// Like refusedAs(), this returns a changed copy, so calls can be chained and a Field used by
// several endpoints stays as it was.
Field Field::orEmpty() const
{
    Field f = *this;
    f.optional = true;
    return f;
}

Field Field::refusedAs(int code, const QString &message) const
{
    Field f = *this;
    f.refusalCode = code;
    f.refusalMessage = message;
    return f;
}

Reply::Reply(const QJsonObject &json)
    : m_type(kJson)
    , m_body(QJsonDocument(json).toJson(QJsonDocument::Compact))
{ }

// The code stands in the JSON body only; the HTTP status remains 200.
Reply Reply::message(int code, const QString &text)
{
    return Reply(QJsonObject {{"code", code}, {"message", text}});
}

Reply Reply::rows(const QString &key, const QJsonArray &rows, const QString &whenEmpty)
{
    if (rows.isEmpty())
        return message(404, whenEmpty);
    return Reply(QJsonObject {{"code", 200}, {key, rows}});
}

Reply Reply::bytes(const QByteArray &contentType, const QByteArray &body, int httpStatus)
{
    Reply r;
    r.m_status = httpStatus;
    r.m_type = contentType;
    r.m_body = body;
    return r;
}

Reply Reply::later()
{
    Reply r;
    r.m_later = true;
    return r;
}

struct Answer::State
{
    // Members are initialised in the order they are declared: the socket is asked of the responder
    // already moved in, and the hold is taken on that socket. Reordering the fields below would
    // break this.
    explicit State(QHttpServerResponder &&r)
        : responder(std::move(r))
        , socket(responder.socket())
        , hold(ConnectionGate::hold(socket))
    { }

    ~State()
    {
        if (!sent)
            write(
                Reply::message(500, QStringLiteral("The server could not complete the request.")));
    }

    void write(const Reply &reply)
    {
        // Set even when the client has gone, so that neither another send() nor the destructor
        // tries again.
        sent = true;
        // The HTTP server drops a socket whose client has gone; the responder must not
        // write to it then.
        if (socket && socket->state() == QAbstractSocket::ConnectedState)
            Call::write(responder, reply);
        // Ends the hold once the reply is dealt with, without waiting for the last copy of the
        // Answer to go.
        hold.reset();
    }

    QHttpServerResponder responder;
    QPointer<QTcpSocket> socket;
    ConnectionGate::Hold hold;
    bool sent = false;
};

Answer Answer::over(QHttpServerResponder &&responder)
{
    Answer answer;
    answer.d = std::make_shared<State>(std::move(responder));
    return answer;
}

void Answer::send(const Reply &reply)
{
    // An Answer without a State comes from a second answerLater() and does nothing. Ignoring
    // later() here leaves the real reply still to be sent.
    if (d && !d->sent && !reply.isLater())
        d->write(reply);
}

Call::Call(const QHttpServerRequest &request, QHttpServerResponder &responder)
    : m_request(request)
    , m_responder(responder)
{ }

std::optional<Reply> Call::read(const FormFields &form, const QList<Field> &fields)
{
    for (const Field &field : fields) {
        const QString text = form.value(field.name);
        const auto refuse = [&field] {
            return Reply::message(field.refusalCode,
                                  field.refusalMessage.isEmpty()
                                      ? QStringLiteral("Invalid %1.").arg(field.name)
                                      : field.refusalMessage);
        };
        // An optional field left empty is not stored, so has() is false for it and its reader
        // gives the default value.
        if (text.isEmpty()) {
            if (!field.optional)
                return refuse();
            continue;
        }
        // Remains invalid unless the text reads as its kind, which is what the check after the
        // switch relies on. A number that reads as 0 is still a valid QVariant and is accepted.
        QVariant value;
        switch (field.kind) {
        case Field::Kind::Text:
            value = text;
            break;
        case Field::Kind::Search:
            if (!StrictText::hasControlCharacter(text))
                value = text;
            break;
        case Field::Kind::Number:
            if (const auto n = StrictText::wholeNumber(text))
                value = *n;
            break;
        case Field::Kind::Date:
            if (const auto d = StrictText::isoDate(text))
                value = *d;
            break;
        case Field::Kind::Decimal:
            if (const auto x = StrictText::decimal(text))
                value = *x;
            break;
        case Field::Kind::NumberList:
            if (const auto list = StrictText::numberList(text))
                value = QVariant::fromValue(*list);
            break;
        }
        if (!value.isValid())
            return refuse();
        m_values.insert(field.name, value);
    }
    return std::nullopt;
}

// A name that was not stored gives the empty text rather than an error, and the other readers fall
// back in the same way. A misspelt or undeclared name therefore goes unnoticed; has() tells an
// absent value from a zero.
QString Call::text(const QString &name) const
{
    return m_values.value(name).toString();
}

qint64 Call::number(const QString &name) const
{
    return m_values.value(name).toLongLong();
}

QDate Call::date(const QString &name) const
{
    return m_values.value(name).toDate();
}

double Call::decimal(const QString &name) const
{
    return m_values.value(name).toDouble();
}

QList<qint64> Call::numbers(const QString &name) const
{
    return m_values.value(name).value<QList<qint64>>();
}

bool Call::has(const QString &name) const
{
    return m_values.contains(name);
}

QHostAddress Call::peer() const
{
    return m_request.remoteAddress();
}

QString Call::host() const
{
    // HTTP header names ignore case. The first match counts, and without one the empty text makes
    // addressSeenBy() fall back to the listening address.
    for (const auto &header : m_request.headers()) {
        if (header.first.compare("host", Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(header.second);
    }
    return QString();
}

bool Call::isTaken() const
{
    return m_taken;
}

// The responder can be moved out only once, so a second call gets an empty Answer. The flag also
// tells addEndpoint() that somebody holds the reply.
Answer Call::answerLater()
{
    Answer answer;
    if (!m_taken) {
        m_taken = true;
        answer = Answer::over(std::move(m_responder));
    }
    return answer;
}

void Call::write(QHttpServerResponder &responder, const Reply &reply)
{
    const auto status = static_cast<QHttpServerResponder::StatusCode>(reply.httpStatus());
    // The gate closes the connection once this reply is out; the reply says so.
    if (ConnectionGate::closesAfterReply(responder.socket()))
        responder.write(reply.body(),
                        {{"Content-Type", reply.contentType()}, {"Connection", "close"}}, status);
    else
        responder.write(reply.body(), reply.contentType(), status);
}
