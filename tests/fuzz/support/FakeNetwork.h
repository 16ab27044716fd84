#pragma once

#include <QByteArray>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QString>

// How the in-memory server answers one request. Written as a first line of words and then
// the body: "200", "500 type=text/html", "200 chunk=3 cut=10", "0" (no connection at all),
// "200 len=99999999" (a length header that lies).
struct ReplyPlan
{
    int status = 200; // 0: the connection is refused before any answer
    qsizetype cut = -1; // the connection drops after this many body bytes
    qsizetype chunk = 0; // the body arrives in pieces of this size (0: at once)
    qint64 length = -1; // a Content-Length header, true or not
    QByteArray contentType = "application/json";
    QString rowsField; // for the reader target: the list field to ask for
    QByteArray body;

    // The first line up to '\n' holds the words; everything after it is the body.
    static ReplyPlan parse(const QByteArray &text);
    QByteArray toText() const;
};

// A reply that plays a ReplyPlan when told to, emitting what Qt's HTTP reply emits, in the
// same order: metaDataChanged, readyRead and downloadProgress per piece, errorOccurred,
// finished.
class FakeReply : public QNetworkReply
{
    Q_OBJECT

public:
    FakeReply(QNetworkAccessManager::Operation op, const QNetworkRequest &request,
              QByteArray sentBody, QObject *parent);
    ~FakeReply() override;

    void abort() override;
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;

    void play(const ReplyPlan &plan);
    bool isDone() const { return m_done; }
    QByteArray sentBody() const { return m_sentBody; }

    // Replies alive in the whole process: a screen or request that forgets one leaks it.
    static int liveCount();

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    void finishWith(QNetworkReply::NetworkError error, const QString &text);

    QByteArray m_sentBody;
    QByteArray m_buffer;
    qsizetype m_pos = 0;
    bool m_done = false;
};

// The application's network manager with the wire replaced: every request waits, pending,
// until the fuzz target answers it.
class FakeNetwork : public QNetworkAccessManager
{
    Q_OBJECT

public:
    using QNetworkAccessManager::QNetworkAccessManager;

    // The oldest request still waiting for its answer, or none.
    FakeReply *nextPending();
    // Answers the oldest waiting request; false when none waits.
    bool answerNext(const ReplyPlan &plan);
    int pendingCount();
    int requestCount() const { return m_made; }
    // Every waiting request loses its connection.
    void cutAll();

protected:
    QNetworkReply *createRequest(Operation op, const QNetworkRequest &request,
                                 QIODevice *outgoingData) override;

private:
    QList<QPointer<FakeReply>> m_pending;
    int m_made = 0;
};
