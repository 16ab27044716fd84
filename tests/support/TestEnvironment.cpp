/*
 * Puts the test doubles into the process-wide Platform slots and clears the slots on destruction.
 * Only one environment may live at a time, since the end of one empties the slots for both.
 */
#include "TestEnvironment.h"

#include "ModelLocator.h"
#include "Platform.h"
#include "ReplyCache.h"
#include "ShareData.h"
#include "Units.h"

#include <QStandardPaths>

TestEnvironment::TestEnvironment()
{
    QStandardPaths::setTestModeEnabled(true);
    Platform::setDataDir(m_dir.path());
    Platform::setKeyVault(&vault);
    Platform::setClock(&clock);
    Platform::setBrowser(&browser);
    Platform::setKeepAwake(&keepAwake);
    Platform::setReachability(&reachability);
    ShareData *share = ModelLocator::instance()->shareData();
    // Comes after the doubles are installed, and before the size mode so that "big" stands.
    share->initialize();
    share->setSize_mode(QStringLiteral("big"));
}

TestEnvironment::~TestEnvironment()
{
    // Its writes land in this environment's folder, before that goes.
    ReplyCache::release();
    Platform::setReachability(nullptr);
    Platform::setKeyVault(nullptr);
    Platform::setClock(nullptr);
    Platform::setBrowser(nullptr);
    Platform::setKeepAwake(nullptr);
    Platform::setDataDir(QString());
}
