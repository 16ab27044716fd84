#pragma once

#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The names of the confirm overlay's two events.
class PopupConfirmBase : public QQuickItem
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
