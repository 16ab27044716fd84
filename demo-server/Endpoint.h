#pragma once

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

class FormFields;
class QHttpServerRequest;
class QHttpServerResponder;

// One form field that an endpoint reads, and how its text must read. A field that does not
// read as its kind refuses the whole request before the handler runs.
struct Field
{
    enum class Kind { Text, Search, Number, Date, Decimal, NumberList };

    QString name;
    Kind kind = Kind::Text;
    // An absent or empty value is allowed; it reads as 0, an invalid date or the empty list.
    bool optional = false;
    int refusalCode = 400;
    QString refusalMessage; // "Invalid <name>." unless set

    // Any text; an absent field reads as the empty text.
    static Field text(const QString &name);
    // Typed text to look for: any text without control characters (the database's pattern
    // match would end at a NUL and match everything); absent, the empty text.
    static Field search(const QString &name);
    static Field number(const QString &name);
    static Field date(const QString &name);
    static Field decimal(const QString &name);
    static Field numberList(const QString &name);

    Field orEmpty() const;
    Field refusedAs(int code, const QString &message) const;
};

// What an endpoint answers: JSON text by default, or bytes of another type (a picture).
class Reply
{
public:
    Reply(const QJsonObject &json); // NOLINT: every JSON object is a reply
    // {"code": code, "message": text}
    static Reply message(int code, const QString &text);
    // A list reply, {"code": 200, key: rows}; no rows are {"code": 404, "message": whenEmpty},
    // which the app shows as its empty state.
    static Reply rows(const QString &key, const QJsonArray &rows, const QString &whenEmpty);
    static Reply bytes(const QByteArray &contentType, const QByteArray &body, int httpStatus = 200);
    // The handler took an Answer and replies through it later.
    static Reply later();

    bool isLater() const { return m_later; }
    int httpStatus() const { return m_status; }
    QByteArray contentType() const { return m_type; }
    QByteArray body() const { return m_body; }

private:
    Reply() = default;
    int m_status = 200;
    QByteArray m_type;
    QByteArray m_body;
    bool m_later = false;
};

// A reply that a handler sends after it has returned. Copies share it; the first send()
// counts. When the last copy goes unsent, the client gets a server fault rather than
// silence. Nothing is written once the client has gone.
class Answer
{
public:
    // Takes over a responder of the HTTP server.
    static Answer over(QHttpServerResponder &&responder);
    void send(const Reply &reply);

private:
    friend class Call;
    struct State;
    std::shared_ptr<State> d;
};

// One request to an endpoint, its fields already checked: the typed readers give the
// values of the fields the endpoint declared.
class Call
{
public:
    Call(const QHttpServerRequest &request, QHttpServerResponder &responder);

    // Reads the fields; the refusal of the first that does not read as its kind, if any.
    std::optional<Reply> read(const FormFields &form, const QList<Field> &fields);

    QString text(const QString &name) const;
    qint64 number(const QString &name) const;
    QDate date(const QString &name) const;
    double decimal(const QString &name) const;
    QList<qint64> numbers(const QString &name) const;
    // The field came with a value that is not empty.
    bool has(const QString &name) const;

    QHostAddress peer() const;
    // The Host header as the client sent it.
    QString host() const;

    // Takes over the reply; the handler then returns Reply::later().
    Answer answerLater();
    bool isTaken() const;

    static void write(QHttpServerResponder &responder, const Reply &reply);

private:
    const QHttpServerRequest &m_request;
    QHttpServerResponder &m_responder;
    QHash<QString, QVariant> m_values;
    bool m_taken = false;
};
