/*
 * Tells whether a server address lies on the device, and follows Qt's network information to keep
 * m_offline current. Until the delayed load succeeds, the device counts as online.
 */
#include "Reachability.h"

#include <QHostAddress>
#include <QNetworkInformation>
#include <QTimer>
#include <QUrl>

bool Reachability::onDevice(const QString &server)
{
    QString address = server.trimmed();
    if (!address.contains(QLatin1String("://")))
        address.prepend(QLatin1String("http://"));
    const QString host = QUrl(address).host();
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    // Only literal addresses are parsed; other names are not looked up and count as elsewhere.
    const QHostAddress ip(host);
    return !ip.isNull() && ip.isLoopback();
}

DeviceReachability::DeviceReachability(QObject *parent)
    : Reachability(parent)
{
    QTimer::singleShot(kLoadDelayMs, this, &DeviceReachability::load);
}

void DeviceReachability::load()
{
    if (!QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
        return;
    QNetworkInformation *info = QNetworkInformation::instance();
    if (!info)
        return;
    connect(info, &QNetworkInformation::reachabilityChanged, this, &DeviceReachability::update);
    // The signal reports later changes only, so the present state is read once here.
    update();
}

void DeviceReachability::update()
{
    const QNetworkInformation *info = QNetworkInformation::instance();
    const bool offline =
        info && info->reachability() == QNetworkInformation::Reachability::Disconnected;
    if (offline == m_offline)
        return;
    m_offline = offline;
    emit changed();
}
