// The reply reading of a server request: a reply goes in over the in-memory network (status,
// headers, a body in pieces, a cut connection, a call dropped midway), read as JSON or as
// raw bytes (a picture), and exactly one outcome must come out, the right one, with what
// the server sent.
#include "FakeNetwork.h"
#include "FuzzEnvironment.h"
#include "ServerRequest.h"
#include "ShareData.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

struct Outcome
{
    int sent = 0;
    int replied = 0;
    int faulted = 0;
    QJsonObject reply;
    QByteArray bytes;
    JsonRows rows;
};

// Words only this target reads from the plan's first line: "drop=N" drops the call after
// the Nth piece of the body, "pad=N" adds N blanks (up to 64 KiB) to the body, "pad=cap" one
// more than a reply may hold. A word the mutations rarely keep, so that replies past the
// cap stay a small share of the runs. "bytes": the request takes the body as raw bytes,
// as the picture request does.
struct Extras
{
    int dropAfter = -1;
    qsizetype pad = 0;
    bool bytes = false;
};

Extras extrasOf(const QByteArray &input)
{
    Extras e;
    const QByteArray head = input.left(input.indexOf('\n'));
    for (const QByteArray &w : head.simplified().split(' ')) {
        if (w.startsWith("drop="))
            e.dropAfter = qBound(0, w.mid(5).toInt(), 1 << 20);
        else if (w == "pad=cap")
            e.pad = ServerRequest::kMaxBodyBytes + 1;
        else if (w.startsWith("pad="))
            e.pad = qBound<qsizetype>(0, qsizetype(w.mid(4).toLongLong()), qsizetype(65536));
        else if (w == "bytes")
            e.bytes = true;
    }
    return e;
}

bool transportOk(const ReplyPlan &plan)
{
    return plan.status >= 200 && plan.status < 300 && plan.cut < 0;
}

Outcome run(const ReplyPlan &plan, int dropAfter, bool bytes = false)
{
    FakeNetwork &net = FuzzEnvironment::network();
    Outcome out;
    ServerRequest request(QStringLiteral("fuzz/endpoint"));
    if (bytes)
        request.setReplyKind(ServerRequest::ReplyKind::Bytes);
    if (!plan.rowsField.isEmpty())
        request.setRowsField(plan.rowsField);
    QObject::connect(&request, &ServerRequest::sent, [&] { ++out.sent; });
    QObject::connect(&request, &ServerRequest::replied, [&](const QJsonObject &o) {
        ++out.replied;
        out.reply = o;
        out.rows = request.takeRows();
    });
    QObject::connect(&request, &ServerRequest::bytesReplied, [&](const QByteArray &body) {
        ++out.replied;
        out.bytes = body;
    });
    QObject::connect(&request, &ServerRequest::faulted, [&] { ++out.faulted; });

    request.send(QStringLiteral("fuzz.test:8080"),
                 {{QStringLiteral("comp_id"), QStringLiteral("1")}});
    FUZZ_CHECK(out.sent == 1 && out.replied + out.faulted == 0, "sent at once, nothing else yet");
    FakeReply *reply = net.nextPending();
    FUZZ_CHECK(reply, "the request reached the network");
    FUZZ_CHECK(reply->sentBody().contains("app_secret=" + ShareData::appSecret().toUtf8()),
               reply->sentBody());

    int pieces = 0;
    if (dropAfter >= 0) {
        QObject::connect(reply, &QNetworkReply::readyRead, &request, [&] {
            if (pieces++ == dropAfter)
                request.abort();
        });
    }
    net.answerNext(plan);
    FuzzEnvironment::settle();
    FUZZ_CHECK(!request.isBusy(), "nothing is out once the reply has ended");
    if (dropAfter >= 0 && pieces > dropAfter) {
        FUZZ_CHECK(out.replied + out.faulted == 0, "a dropped call reports nothing");
        return out;
    }
    FUZZ_CHECK(out.replied + out.faulted == 1, plan.toText().left(200));
    if (!transportOk(plan))
        FUZZ_CHECK(out.faulted == 1, "an HTTP error, a refused or cut connection is a fault");
    if (plan.body.size() > ServerRequest::kMaxBodyBytes)
        FUZZ_CHECK(out.faulted == 1, "a body past the cap is a fault");

    // Over and done: dropping it now or destroying it reports nothing more.
    const int before = out.replied + out.faulted;
    request.abort();
    FuzzEnvironment::settle();
    FUZZ_CHECK(out.replied + out.faulted == before, "no report after the outcome");
    return out;
}

QJsonObject without(QJsonObject o, const QString &field)
{
    o.remove(field);
    return o;
}

// A well-formed JSON object over a sound connection must come through whole.
void checkFaithful(const ReplyPlan &plan, const QJsonObject &sent)
{
    const Outcome out = run(plan, -1);
    FUZZ_CHECK(out.replied == 1, "a JSON object is a reply: " + plan.body.left(200));
    if (plan.rowsField.isEmpty()) {
        FUZZ_CHECK(out.reply == sent, plan.body.left(200));
        return;
    }
    FUZZ_CHECK(without(out.reply, plan.rowsField) == without(sent, plan.rowsField),
               plan.body.left(200));
    const QJsonValue list = sent.value(plan.rowsField);
    if (!list.isArray())
        return;
    const QJsonArray rows = list.toArray();
    // Rows may come as their own list or stay in the reply.
    const qsizetype n =
        out.rows.isEmpty() ? out.reply.value(plan.rowsField).toArray().size() : out.rows.size();
    FUZZ_CHECK(n == rows.size(), "every row of the list arrives");
    for (qsizetype i = 0; i < out.rows.size() && i < 256; ++i)
        FUZZ_CHECK(out.rows.at(i) == rows.at(i).toObject(), "row " + QByteArray::number(i));
}

} // namespace

REVEZ_FUZZ_INITIALIZE

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = FuzzEnvironment::bytes(data, size);
    ReplyPlan plan = ReplyPlan::parse(input);
    const Extras extras = extrasOf(input);
    if (extras.pad > 0)
        plan.body += QByteArray(extras.pad, ' ');
    if (extras.bytes) {
        const Outcome out = run(plan, extras.dropAfter, true);
        // Over a sound connection, with a true length or none, the body comes through whole,
        // whatever it holds: a picture has no `code`.
        const bool trueLength = plan.length < 0 || plan.length == plan.body.size();
        if (extras.dropAfter < 0 && transportOk(plan) && trueLength &&
            plan.body.size() <= ServerRequest::kMaxBodyBytes) {
            FUZZ_CHECK(out.replied == 1, "a sound bytes reply is a reply");
            FUZZ_CHECK(out.bytes == plan.body, "the bytes as they were sent");
        }
        return 0;
    }
    run(plan, extras.dropAfter);

    if (!transportOk(plan) || plan.body.size() > (1 << 20))
        return 0;
    // The same content as a server's serialiser writes it: strict JSON, whatever reader
    // the client uses, with a true length.
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(plan.body, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return 0;
    ReplyPlan canonical = plan;
    canonical.body = doc.toJson(QJsonDocument::Compact);
    canonical.length = canonical.body.size();
    canonical.contentType = "application/json; charset=utf-8";
    // Texts Qt cannot write back as they came (lone surrogates) are no test of the reader.
    if (QJsonDocument::fromJson(canonical.body).object() != doc.object())
        return 0;
    checkFaithful(canonical, doc.object());
    return 0;
}
