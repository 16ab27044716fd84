#pragma once

#include "JsonRows.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QTimer>

class QNetworkAccessManager;
class QNetworkReply;

// One endpoint of the business server, owned by the screen that calls it and reused for
// every call to that endpoint. send() posts the fields form-encoded, in the given order,
// to baseAddress(server) + path; it reports sent() at once, then exactly one of replied()
// or faulted() later, on the same thread. A second send() or abort() drops the call that
// is out, which then reports nothing. A request goes out once: it is never sent again or
// redirected behind the user's back.
class ServerRequest : public QObject
{
    Q_OBJECT

public:
    using Field = QPair<QString, QString>;
    using Fields = QList<Field>;

    // The largest reply body taken; a longer one is a fault, found while it streams in.
    static constexpr qint64 kMaxBodyBytes = 32LL * 1024 * 1024;
    static constexpr qint64 kReadBufferBytes = 256LL * 1024;

    // Why the last call faulted.
    // NullReply: the body is the JSON text null, which some servers send for "no answer".
    enum class Fault {
        None,
        Network,
        Untrusted,
        TimedOut,
        TooLarge,
        HttpStatus,
        NotJson,
        NullReply
    };
    Q_ENUM(Fault)

    explicit ServerRequest(const QString &path, QObject *parent = nullptr);
    ~ServerRequest() override;

    QString path() const { return m_path; }

    // The request is made with the application's network manager unless one is given.
    void setNetworkAccessManager(QNetworkAccessManager *manager) { m_manager = manager; }

    // The largest body this request takes (kMaxBodyBytes unless set lower, as for a
    // picture); a longer one is a fault, found while it streams in.
    void setMaxBodyBytes(qint64 bytes)
    {
        m_maxBody = bytes > 0 ? qMin(bytes, kMaxBodyBytes) : kMaxBodyBytes;
    }
    qint64 maxBodyBytes() const { return m_maxBody; }

    // Time allowed for the whole exchange; the default comes from defaultTimeoutMs().
    void setTimeoutMs(int ms) { m_timeoutMs = ms; }
    int timeoutMs() const { return m_timeoutMs; }

    // 30 s unless the REVEZ_REQUEST_TIMEOUT_MS environment variable says otherwise.
    static int defaultTimeoutMs();

    // The `app_secret` field; appended at the end when the caller left it out.
    static Field secretField();

    // The base of every address on a server, from the address as the user typed it:
    // "http://" + server + "/revezezazid/". A server typed with "https://" is reached over
    // TLS with the platform's certificate checks, and one typed with "http://" keeps it.
    static QString baseAddress(const QString &server);
    static QString address(const QString &server, const QString &path);
    static QByteArray formBody(const Fields &fields);

    // The reply's `code` is 200: the number, or a text that spells it with nothing but
    // leading zeros or a zero fraction around it ("200", "0200", "200.00").
    static bool isSuccess(const QJsonObject &reply);

    // What the reply body is: JSON text (replied() or faulted()), or raw bytes such as a
    // picture, handed over whole by bytesReplied() with no `code` read. The body cap and
    // the fault rules are the same for both.
    enum class ReplyKind { Json, Bytes };
    void setReplyKind(ReplyKind kind) { m_replyKind = kind; }
    ReplyKind replyKind() const { return m_replyKind; }
    Fault lastFault() const { return m_fault; }
    // What the alert says after a fault: the screen's own text, except when the server's
    // certificate did not verify.
    QString faultText(const QString &usual) const;
    static QString untrustedText();

    // For list replies: the array under this field is kept as rows read on demand
    // (takeRows()), and the reply handed to replied() holds it empty. With
    // FieldOrder::Kept the rows also know the first row's field names in the body's
    // order (JsonRows::fieldOrder()).
    void setRowsField(const QString &field,
                      JsonRows::FieldOrder order = JsonRows::FieldOrder::Dropped)
    {
        m_rowsField = field;
        m_fieldOrder = order;
    }
    // The rows of the last reply, when a rows field is set.
    JsonRows takeRows() { return std::exchange(m_rows, JsonRows()); }

    // The body of the last JSON reply is kept, whole, for takeBody() (a reply to cache).
    void setKeepBody(bool keep) { m_keepBody = keep; }
    QByteArray takeBody() { return std::exchange(m_lastBody, QByteArray()); }

    void send(const QString &server, const Fields &fields);
    void abort();
    bool isBusy() const { return !m_reply.isNull(); }

signals:
    void sent();
    void replied(const QJsonObject &reply);
    void bytesReplied(const QByteArray &body);
    void faulted();

private:
    void onReadyRead();
    void onFinished();
    bool tooLong(QNetworkReply *reply);
    void reserveBody(QNetworkReply *reply);
    void fail(Fault why);
    void logFault(Fault why) const;
    void drop();

    QString m_path;
    QNetworkAccessManager *m_manager = nullptr;
    QPointer<QNetworkReply> m_reply;
    QByteArray m_body;
    bool m_bodyReserved = false;
    QTimer m_timer;
    int m_timeoutMs;
    qint64 m_maxBody = kMaxBodyBytes;
    Fault m_fault = Fault::None;
    bool m_untrusted = false;
    QString m_rowsField;
    JsonRows::FieldOrder m_fieldOrder = JsonRows::FieldOrder::Dropped;
    ReplyKind m_replyKind = ReplyKind::Json;
    JsonRows m_rows;
    bool m_keepBody = false;
    QByteArray m_lastBody;
};
