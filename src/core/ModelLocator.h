#pragma once

#include "AppLock.h"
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
    // The app's lock, once the app has made it; null in a program without one.
    Q_PROPERTY(AppLock *appLock READ appLock NOTIFY appLockChanged)

public:
    static ModelLocator *instance();
    static ModelLocator *create(QQmlEngine *, QJSEngine *);

    ShareData *shareData() const { return m_shareData; }
    AppLock *appLock() const;

signals:
    void appLockChanged();

private:
    ModelLocator();
    ShareData *m_shareData;
};
