#pragma once

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// The sign rule of the alert and confirm overlays: an overlay starts with the red sign;
// once told alertState false it shows the blue one for the rest of its life.
class AlertSignBase : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The base of the alert and confirm overlays")

    Q_PROPERTY(bool alertState READ alertState WRITE setAlertState NOTIFY alertStateChanged)
    Q_PROPERTY(bool alertBlue READ alertBlue NOTIFY alertBlueChanged)

public:
    explicit AlertSignBase(QQuickItem *parent = nullptr);

    bool alertState() const { return m_alertState; }
    void setAlertState(bool state);
    bool alertBlue() const { return m_alertBlue; }

signals:
    void alertStateChanged();
    void alertBlueChanged();

private:
    bool m_alertState = true;
    bool m_alertBlue = false;
};
