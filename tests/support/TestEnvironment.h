#pragma once

#include "PlatformDoubles.h"
#include "Screen.h"

#include <QTemporaryDir>

// Everything a logic test needs around it: test-mode paths, a private data folder, a key
// vault in memory, a clock that stands still, a browser that only records, a network that
// is there until told otherwise, and a fresh shared state record. Undone when it goes.
class TestEnvironment
{
public:
    TestEnvironment();
    ~TestEnvironment();

    QString dataDir() const { return m_dir.path(); }

    QTemporaryDir m_dir;
    MemoryKeyVault vault;
    FixedClock clock {1767225600000LL}; // 2026-01-01 00:00 UTC
    RecordingBrowser browser;
    FakeKeepAwake keepAwake;
    FakeReachability reachability;
};

// Stands in for a screen in navigation tests: it is made, records its data, and counts
// how often it was started.
class StubScreen : public Screen
{
    Q_OBJECT
public:
    StubScreen(Navigator *navigator, const QVariant &data)
        : Screen(navigator, data)
    { }
    void start() override { ++starts; }
    int starts = 0;
};
