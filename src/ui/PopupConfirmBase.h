#pragma once

#include "AlertSignBase.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

// The names of the confirm overlay's two events; its sign follows the rule of
// AlertSignBase (a question is given the blue one).
class PopupConfirmBase : public AlertSignBase
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString YES READ yesEvent CONSTANT)
    Q_PROPERTY(QString NO READ noEvent CONSTANT)

public:
    explicit PopupConfirmBase(QQuickItem *parent = nullptr);

    static QString yesEvent() { return QStringLiteral("yes"); }
    static QString noEvent() { return QStringLiteral("no"); }
};
