#include "ApprovalDetail.h"

#include "IdValue.h"
#include "ShareData.h"

#include <QVariantMap>

namespace {

// The row object the list pushed; a map stands in as well.
QJsonObject rowOf(const QVariant &data)
{
    if (data.metaType() == QMetaType::fromType<QJsonObject>())
        return data.toJsonObject();
    return QJsonObject::fromVariantMap(data.toMap());
}

} // namespace

ApprovalDetail::ApprovalDetail(Navigator *navigator, const QVariant &data, const Setup &setup)
    : Screen(navigator, data)
    , m_setup(setup)
    , m_row(rowOf(data))
{
    setTitle(m_setup.title);

    ServerRequest *detail = request(m_setup.detailPath);
    connect(detail, &ServerRequest::sent, this, [this] { enterLoading(); });
    connect(detail, &ServerRequest::replied, this, &ApprovalDetail::onDetail);
    connect(detail, &ServerRequest::faulted, this,
            [this] { raise(faultText(), tryAgainLabel(), false, AfterAlert::Refetch); });

    ServerRequest *action = request(m_setup.actionPath);
    connect(action, &ServerRequest::sent, this, [this] { enterLoading(); });
    connect(action, &ServerRequest::replied, this, &ApprovalDetail::onAction);
    connect(action, &ServerRequest::faulted, this,
            [this] { raise(faultText(), tryAgainLabel(), false, AfterAlert::Return); });
}

void ApprovalDetail::start()
{
    sendDetail();
}

QString ApprovalDetail::rowText(const QString &field) const
{
    return IdValue::text(m_row.value(field));
}

void ApprovalDetail::sendDetail()
{
    ShareData *share = shareData();
    ServerRequest::Fields fields {ServerRequest::secretField(),
                                  {QStringLiteral("comp_id"), share->comp_id()}};
    for (const QString &field : std::as_const(m_setup.detailRowFields))
        fields.append({field, rowText(field)});
    request(m_setup.detailPath)->send(share->server(), fields);
}

QVariantList ApprovalDetail::rows() const
{
    QVariantList rows;
    for (const DetailRow &line : m_setup.rows) {
        if (!line.kinds.isEmpty() && !line.kinds.contains(m_kind))
            continue;
        rows.append(
            QVariantMap {{QStringLiteral("name"), line.name},
                         {QStringLiteral("caption"), m_captions.value(line.name, line.caption)},
                         {QStringLiteral("value"), m_values.value(line.name)},
                         {QStringLiteral("sized"), line.sized && m_setup.valueInset > 0}});
    }
    return rows;
}

void ApprovalDetail::setCaption(const QString &rowName, const QString &caption)
{
    m_captions.insert(rowName, caption);
    emit rowsChanged();
}

void ApprovalDetail::onDetail(const QJsonObject &reply)
{
    if (!alive())
        return;
    if (!ServerRequest::isSuccess(reply)) {
        raise(retrieveFailText(), tryAgainLabel(), false, AfterAlert::Refetch);
        return;
    }
    const QJsonValue header = reply.value(QLatin1String("doc_header"));
    if (!header.isObject()) {
        raise(m_setup.noDataText, backLabel(), false, AfterAlert::Leave);
        return;
    }
    const QJsonObject h = header.toObject();
    for (const DetailRow &line : std::as_const(m_setup.rows))
        m_values.insert(line.name, line.value ? line.value(reply, h) : QString());
    m_kind = m_setup.kindOf ? m_setup.kindOf(h) : QString();
    emit rowsChanged();
    detailArrived(reply, h);
    setState(QStringLiteral("normal"));
}

void ApprovalDetail::detailArrived(const QJsonObject &, const QJsonObject &) { }

void ApprovalDetail::askToConfirm(const QString &question)
{
    if (m_confirm != question) {
        m_confirm = question;
        emit confirm_detailChanged();
    }
    setPrevious_state(QStringLiteral("normal"));
    setState(QStringLiteral("confirm"));
}

void ApprovalDetail::confirmYesHandler()
{
    // The loading overlay replaces the question at once, so a second tap finds no question.
    if (state() != QLatin1String("confirm"))
        return;
    request(m_setup.actionPath)->send(shareData()->server(), actionFields());
}

void ApprovalDetail::confirmNoHandler()
{
    if (state() != QLatin1String("confirm"))
        return;
    setState(QStringLiteral("normal"));
}

void ApprovalDetail::onAction(const QJsonObject &reply)
{
    if (!alive())
        return;
    if (ServerRequest::isSuccess(reply))
        raise(m_setup.successText, backLabel(), true, AfterAlert::Leave);
    else
        raise(takenByOtherText(), backLabel(), false, AfterAlert::Leave);
}

void ApprovalDetail::raise(const QString &text, const QString &closeLabel, bool success,
                           AfterAlert after)
{
    if (!alive())
        return;
    m_afterAlert = after;
    setAlert_success(success);
    setAlert_close_string(closeLabel);
    showAlert(text);
}

void ApprovalDetail::alertCloseHandler()
{
    if (state() != QLatin1String("alert"))
        return;
    switch (m_afterAlert) {
    case AfterAlert::Leave:
        popScreen();
        break;
    case AfterAlert::Return:
        Screen::alertCloseHandler();
        break;
    case AfterAlert::Refetch:
        Screen::alertCloseHandler();
        sendDetail();
        break;
    }
}
