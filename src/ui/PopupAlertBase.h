#pragma once

#include "AlertSignBase.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

// The alert overlay's event name; its sign follows the rule of AlertSignBase.
class PopupAlertBase : public AlertSignBase
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString CLOSE READ closeEvent CONSTANT)

public:
    explicit PopupAlertBase(QQuickItem *parent = nullptr);

    static QString closeEvent() { return QStringLiteral("close"); }
};
