#include "ModelLocator.h"

ModelLocator::ModelLocator()
    : m_shareData(new ShareData(this))
{ }

ModelLocator *ModelLocator::instance()
{
    // Lives as long as the application; never handed to an engine to own.
    static ModelLocator *locator = new ModelLocator;
    return locator;
}

ModelLocator *ModelLocator::create(QQmlEngine *, QJSEngine *)
{
    ModelLocator *locator = instance();
    QJSEngine::setObjectOwnership(locator, QJSEngine::CppOwnership);
    return locator;
}

AppLock *ModelLocator::appLock() const
{
    return AppLock::installed();
}
