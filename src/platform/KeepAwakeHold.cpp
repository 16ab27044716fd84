/*
 * Counts holds in one number for the whole process and switches the device only when it leaves or
 * returns to zero.
 */
#include "KeepAwakeHold.h"

#include "KeepAwake.h"
#include "Platform.h"

namespace {
int g_holds = 0;
} // namespace

KeepAwakeHold::~KeepAwakeHold()
{
    release();
}

void KeepAwakeHold::hold()
{
    // A repeated hold() on one object must not count twice.
    if (m_held)
        return;
    m_held = true;
    if (g_holds++ == 0)
        Platform::keepAwake().setAwake(true);
}

void KeepAwakeHold::release()
{
    if (!m_held)
        return;
    m_held = false;
    if (--g_holds == 0)
        Platform::keepAwake().setAwake(false);
}

int KeepAwakeHold::count()
{
    return g_holds;
}
