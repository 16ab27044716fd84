#pragma once

#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The alert overlay's event name and its picture rule: an overlay starts with the red
// sign; once told alertState false it shows the blue one for the rest of its life.
class PopupAlertBase : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString CLOSE READ closeEvent CONSTANT)
    Q_PROPERTY(bool alertState READ alertState WRITE setAlertState NOTIFY alertStateChanged)
    Q_PROPERTY(bool alertBlue READ alertBlue NOTIFY alertBlueChanged)

public:
    explicit PopupAlertBase(QQuickItem *parent = nullptr);

    static QString closeEvent() { return QStringLiteral("close"); }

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
