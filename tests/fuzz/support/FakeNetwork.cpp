/*
 * Stands in for the network under fuzzing: requests made through the manager become replies held
 * in a pending list, and nothing arrives until the target answers one. A plan parsed from fuzz
 * text says how; playing it sets the header data, feeds the body into the reply's buffer piece by
 * piece and ends in the finishing step that abort uses too. Signals go out synchronously, so a
 * slot may delete or abort the reply while it plays, which is why a guarded self pointer and the
 * done flag are checked between emits.
 */
#include "FakeNetwork.h"

#include <QTimer>

#include <atomic>

namespace {

std::atomic<int> g_live {0};

// The error Qt's HTTP reply reports for a status, as it maps them.
QNetworkReply::NetworkError errorOfStatus(int status)
{
    switch (status) {
    case 401:
        return QNetworkReply::AuthenticationRequiredError;
    case 403:
        return QNetworkReply::ContentAccessDenied;
    case 404:
        return QNetworkReply::ContentNotFoundError;
    case 405:
        return QNetworkReply::ContentOperationNotPermittedError;
    case 407:
        return QNetworkReply::ProxyAuthenticationRequiredError;
    case 409:
        return QNetworkReply::ContentConflictError;
    case 410:
        return QNetworkReply::ContentGoneError;
    case 418:
        return QNetworkReply::ProtocolInvalidOperationError;
    case 500:
        return QNetworkReply::InternalServerError;
    case 501:
        return QNetworkReply::OperationNotImplementedError;
    case 503:
        return QNetworkReply::ServiceUnavailableError;
    default:
        // Codes without a case of their own fall through by range: 502 is an unknown server error,
        // 422 an unknown content error, and 302 counts as no error.
        if (status > 500)
            return QNetworkReply::UnknownServerError;
        if (status >= 400)
            return QNetworkReply::UnknownContentError;
        return QNetworkReply::NoError;
    }
}

// The whole word has to be a number that fits 64 bits: "12x" and an empty value both give the
// fallback.
qint64 number(const QByteArray &word, qint64 fallback)
{
    bool ok = false;
    const qint64 v = word.toLongLong(&ok);
    return ok ? v : fallback;
}

} // namespace

ReplyPlan ReplyPlan::parse(const QByteArray &text)
{
    ReplyPlan plan;
    const qsizetype nl = text.indexOf('\n');
    const QByteArray head = nl < 0 ? text : text.left(nl);
    plan.body = nl < 0 ? QByteArray() : text.mid(nl + 1);
    const QList<QByteArray> words = head.simplified().split(' ');
    // A first word that is no number gives 200, and the others are clamped: "1200" becomes 999 and
    // "-5" becomes 0, a refused connection.
    if (!words.isEmpty())
        plan.status = int(qBound<qint64>(0, number(words.first(), 200), qint64(999)));
    // Words without '=' and keys not matched below are passed over, and a repeated key takes its
    // last value.
    for (qsizetype i = 1; i < words.size(); ++i) {
        const QByteArray &w = words.at(i);
        const qsizetype eq = w.indexOf('=');
        if (eq < 0)
            continue;
        const QByteArray key = w.left(eq);
        const QByteArray value = w.mid(eq + 1);
        // An unreadable or negative cut becomes 0, not -1, so the word being there is enough to
        // drop the connection.
        if (key == "cut")
            plan.cut = qMax<qint64>(0, number(value, 0));
        else if (key == "chunk")
            plan.chunk = qBound<qint64>(0, number(value, 0), qint64(1) << 20);
        else if (key == "len")
            plan.length = number(value, -1);
        else if (key == "type")
            plan.contentType = value;
        else if (key == "rows")
            plan.rowsField = QString::fromUtf8(value);
    }
    return plan;
}

// Writes the optional words only where they differ from the defaults, so cut 10 alone gives "200
// cut=10". The type and rows values must hold no white space, since parse splits the line there.
QByteArray ReplyPlan::toText() const
{
    QByteArray head = QByteArray::number(status);
    if (cut >= 0)
        head += " cut=" + QByteArray::number(cut);
    if (chunk > 0)
        head += " chunk=" + QByteArray::number(chunk);
    if (length >= 0)
        head += " len=" + QByteArray::number(length);
    if (contentType != "application/json")
        head += " type=" + contentType;
    if (!rowsField.isEmpty())
        head += " rows=" + rowsField.toUtf8();
    return head + '\n' + body;
}

FakeReply::FakeReply(QNetworkAccessManager::Operation op, const QNetworkRequest &request,
                     QByteArray sentBody, QObject *parent)
    : QNetworkReply(parent)
    , m_sentBody(std::move(sentBody))
{
    ++g_live;
    setRequest(request);
    setUrl(request.url());
    setOperation(op);
    // Unbuffered, so reads go straight to readData and m_buffer rather than through a read-ahead
    // of QIODevice.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

FakeReply::~FakeReply()
{
    --g_live;
}

int FakeReply::liveCount()
{
    return g_live.load();
}

qint64 FakeReply::bytesAvailable() const
{
    return m_buffer.size() - m_pos + QNetworkReply::bytesAvailable();
}

qint64 FakeReply::readData(char *data, qint64 maxSize)
{
    const qint64 n = qMin<qint64>(maxSize, m_buffer.size() - m_pos);
    // -1 tells the reader that the data has ended; 0 means nothing yet, with more to come.
    if (n <= 0)
        return m_done ? -1 : 0;
    memcpy(data, m_buffer.constData() + m_pos, size_t(n));
    m_pos += n;
    return n;
}

void FakeReply::abort()
{
    if (m_done)
        return;
    finishWith(QNetworkReply::OperationCanceledError, QStringLiteral("Operation canceled"));
}

void FakeReply::finishWith(QNetworkReply::NetworkError error, const QString &text)
{
    // Set before any signal goes out, so a slot that calls abort or play again returns at once and
    // the ending is not emitted twice.
    m_done = true;
    QPointer<FakeReply> self(this);
    if (error != QNetworkReply::NoError) {
        setError(error, text);
        emit errorOccurred(error);
        if (!self)
            return;
    }
    setFinished(true);
    emit finished();
    if (self) {
        if (auto *manager = qobject_cast<QNetworkAccessManager *>(parent()))
            emit manager->finished(this);
    }
}

void FakeReply::play(const ReplyPlan &plan)
{
    if (m_done)
        return;
    QPointer<FakeReply> self(this);
    // Refused before any header exists, so neither the attributes nor metaDataChanged appear.
    if (plan.status == 0) {
        finishWith(QNetworkReply::ConnectionRefusedError, QStringLiteral("Connection refused"));
        return;
    }
    setAttribute(QNetworkRequest::HttpStatusCodeAttribute, plan.status);
    setAttribute(QNetworkRequest::HttpReasonPhraseAttribute, QByteArray("Fuzzed"));
    setRawHeader("Content-Type", plan.contentType);
    if (plan.length >= 0)
        setRawHeader("Content-Length", QByteArray::number(plan.length));
    emit metaDataChanged();
    if (!self || m_done)
        return;

    const QByteArray body = plan.cut >= 0 ? plan.body.left(plan.cut) : plan.body;
    // The total ignores the cut: a body of 10 bytes with cut 4 ends its progress at 4 of 10.
    const qint64 total = plan.length >= 0 ? plan.length : plan.body.size();
    // A network hands a large body over in large pieces: at most 4096 of them.
    const qsizetype fewest = body.size() / 4096 + 1;
    // The floor overrides small chunks: for a body of 1000000 bytes it is 245, so chunk=3 is
    // raised to 245 and gives 4082 pieces.
    const qsizetype step =
        plan.chunk > 0 ? qMax(plan.chunk, fewest) : qMax<qsizetype>(1, body.size());
    for (qsizetype at = 0; at < body.size(); at += step) {
        // Bytes already read stay in the buffer, so its size is also the count received so far.
        m_buffer += body.mid(at, step);
        emit readyRead();
        if (!self || m_done)
            return;
        emit downloadProgress(m_buffer.size(), total);
        if (!self || m_done)
            return;
    }
    // A cut ends as a dropped connection whatever the status, even when it lies beyond the end of
    // the body.
    if (plan.cut >= 0) {
        finishWith(QNetworkReply::RemoteHostClosedError, QStringLiteral("Connection closed"));
        return;
    }
    const QNetworkReply::NetworkError error = errorOfStatus(plan.status);
    finishWith(error, error == QNetworkReply::NoError ? QString() : QStringLiteral("HTTP error"));
}

// Drops deleted and finished entries off the front as it goes, but leaves the reply it returns in
// the list.
FakeReply *FakeNetwork::nextPending()
{
    while (!m_pending.isEmpty()) {
        FakeReply *reply = m_pending.constFirst().data();
        if (reply && !reply->isDone())
            return reply;
        m_pending.removeFirst();
    }
    return nullptr;
}

bool FakeNetwork::answerNext(const ReplyPlan &plan)
{
    FakeReply *reply = nextPending();
    if (!reply)
        return false;
    // Taken off before it plays, because slots may make new requests or answer others and so
    // change the list.
    m_pending.removeFirst();
    reply->play(plan);
    return true;
}

int FakeNetwork::pendingCount()
{
    int n = 0;
    for (const QPointer<FakeReply> &r : std::as_const(m_pending))
        n += r && !r->isDone();
    return n;
}

void FakeNetwork::cutAll()
{
    // Status 200 with cut 0: the headers arrive, then the connection closes without a body byte.
    // Requests that slots make meanwhile are cut too, so the loop ends only once they stop asking.
    ReplyPlan cut;
    cut.cut = 0;
    while (answerNext(cut)) { }
}

QNetworkReply *FakeNetwork::createRequest(Operation op, const QNetworkRequest &request,
                                          QIODevice *outgoingData)
{
    ++m_made;
    QByteArray sent;
    if (outgoingData)
        sent = outgoingData->readAll();
    // The manager is the parent and so owns the reply; the list's guarded pointer turns null if
    // the caller deletes it first.
    auto *reply = new FakeReply(op, request, sent, this);
    m_pending.append(reply);
    return reply;
}
