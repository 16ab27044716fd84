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
// to "http://" + server + "/revezezazid/" + path; it reports sent() at once, then exactly
// one of replied() or faulted() later, on the same thread. A second send() or abort()
// drops the call that is out, which then reports nothing.
class ServerRequest : public QObject
{
    Q_OBJECT

public:
    using Field = QPair<QString, QString>;
    using Fields = QList<Field>;

    static constexpr qint64 kMaxBodyBytes = 32LL * 1024 * 1024;

    explicit ServerRequest(const QString &path, QObject *parent = nullptr);
    ~ServerRequest() override;

    QString path() const { return m_path; }

    // The request is made with the application's network manager unless one is given.
    void setNetworkAccessManager(QNetworkAccessManager *manager) { m_manager = manager; }

    // Time allowed for the whole exchange; the default comes from defaultTimeoutMs().
    void setTimeoutMs(int ms) { m_timeoutMs = ms; }
    int timeoutMs() const { return m_timeoutMs; }

    // 30 s unless the REVEZ_REQUEST_TIMEOUT_MS environment variable says otherwise.
    static int defaultTimeoutMs();

    // The `app_secret` field; appended at the end when the caller left it out.
    static Field secretField();

    static QString address(const QString &server, const QString &path);
    static QByteArray formBody(const Fields &fields);

    // The reply's `code` equals 200, a text counting by the number it spells.
    static bool isSuccess(const QJsonObject &reply);

    // What the reply body is: JSON text (replied() or faulted()), or raw bytes such as a
    // picture, handed over whole by bytesReplied() with no `code` read. The body cap and
    // the fault rules are the same for both.
    enum class ReplyKind { Json, Bytes };
    void setReplyKind(ReplyKind kind) { m_replyKind = kind; }
    ReplyKind replyKind() const { return m_replyKind; }

    // For list replies: the array under this field is kept as rows read on demand
    // (takeRows()), and the reply handed to replied() holds it empty.
    void setRowsField(const QString &field) { m_rowsField = field; }
    // The rows of the last reply, when a rows field is set.
    JsonRows takeRows() { return std::exchange(m_rows, JsonRows()); }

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
    void onTimeout();
    void fail();
    void drop();

    QString m_path;
    QNetworkAccessManager *m_manager = nullptr;
    QPointer<QNetworkReply> m_reply;
    QByteArray m_body;
    QTimer m_timer;
    int m_timeoutMs;
    QString m_rowsField;
    ReplyKind m_replyKind = ReplyKind::Json;
    JsonRows m_rows;
};
