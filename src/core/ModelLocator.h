/*
 * C++ code reaches the shared record through instance(), while the QML engine calls create(),
 * which returns that same object marked as C++-owned so the engine never deletes it.
 */
#pragma once

#include "ShareData.h"

#include <QObject>
#include <QQmlEngine>
#include <QtQml/qqmlregistration.h>

// The one application-wide locator of the shared state record.
class ModelLocator : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(ShareData *shareData READ shareData CONSTANT)

public:
    static ModelLocator *instance();
    static ModelLocator *create(QQmlEngine *, QJSEngine *);

    ShareData *shareData() const { return m_shareData; }

private:
    ModelLocator();
    ShareData *m_shareData;
};
