/*
 * Logs the frame's handler calls by name and passes each on to Screen, so a test can check both
 * the call and its effect. The overrides record before they forward, so callsChanged goes out
 * before the base handler has done its work.
 */
#include "TestScreen.h"

#include <QSizeF>

TestScreen::TestScreen(QObject *parent)
    : Screen(nullptr, QVariant(), parent)
{ }

void TestScreen::record(const QString &handler)
{
    m_calls.append(handler);
    emit callsChanged();
}

void TestScreen::clearCalls()
{
    m_calls.clear();
    m_sizes.clear();
    emit callsChanged();
}

void TestScreen::settingButtonHandler()
{
    record(QStringLiteral("settingButtonHandler"));
    Screen::settingButtonHandler();
}

void TestScreen::backButtonHandler()
{
    record(QStringLiteral("backButtonHandler"));
    Screen::backButtonHandler();
}

void TestScreen::mainAreaMoveHandler()
{
    record(QStringLiteral("mainAreaMoveHandler"));
    Screen::mainAreaMoveHandler();
}

void TestScreen::resizeHandler(qreal width, qreal height)
{
    // The size goes in before record() because both properties share callsChanged: a binding on
    // sizes reads the list again at that signal and would otherwise miss this entry.
    m_sizes.append(QSizeF(width, height));
    record(QStringLiteral("resizeHandler"));
    Screen::resizeHandler(width, height);
}

void TestScreen::logoutButtonHandler()
{
    record(QStringLiteral("logoutButtonHandler"));
    Screen::logoutButtonHandler();
}

void TestScreen::logoutYesHandler()
{
    record(QStringLiteral("logoutYesHandler"));
    Screen::logoutYesHandler();
}

void TestScreen::logoutNoHandler()
{
    record(QStringLiteral("logoutNoHandler"));
    Screen::logoutNoHandler();
}

void TestScreen::alertCloseHandler()
{
    record(QStringLiteral("alertCloseHandler"));
    Screen::alertCloseHandler();
}

void TestScreen::emptyCloseHandler()
{
    record(QStringLiteral("emptyCloseHandler"));
    Screen::emptyCloseHandler();
}
