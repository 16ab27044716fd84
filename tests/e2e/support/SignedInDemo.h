#pragma once

#include "DemoServerProcess.h"
#include "Navigator.h"
#include "TestEnvironment.h"

#include <QObject>

#include <initializer_list>
#include <memory>

// The start every end-to-end walk of an area shares: a test environment, the real demo
// server's process, signed in as the seeded manager, and a stack of the main menu and the
// area's screens. A walk derives from it and names its area's registrar; its own slots run
// after this initTestCase and before this cleanupTestCase.
class SignedInDemo : public QObject
{
    Q_OBJECT

protected:
    explicit SignedInDemo(DemoServerProcess::Registrar area);

    // Called before the server starts, for a walk that sets its environment (the clock).
    virtual void prepare(TestEnvironment &) { }

    std::unique_ptr<TestEnvironment> env;
    DemoServerProcess server;
    std::unique_ptr<Navigator> nav;

private slots:
    void initTestCase();
    void cleanupTestCase();

private:
    DemoServerProcess::Registrar m_area;
};
