#include "Reachability.h"

#include <QNetworkInformation>

DeviceReachability::DeviceReachability(QObject *parent)
    : Reachability(parent)
{
    if (!QNetworkInformation::loadDefaultBackend() &&
        !QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
        return;
    QNetworkInformation *info = QNetworkInformation::instance();
    if (!info)
        return;
    connect(info, &QNetworkInformation::reachabilityChanged, this, &DeviceReachability::update);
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
