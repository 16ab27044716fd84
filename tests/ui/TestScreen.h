#pragma once

#include "Screen.h"

#include <QStringList>
#include <QVariantList>

// A screen logic that QML tests can make: it records which frame handlers the face
// called (and then does what the frame does), and lets a test reach the list flag and
// the slide requests directly.
class TestScreen : public Screen
{
    Q_OBJECT
    Q_PROPERTY(QStringList calls READ calls NOTIFY callsChanged)
    Q_PROPERTY(QVariantList sizes READ sizes NOTIFY callsChanged)

public:
    explicit TestScreen(QObject *parent = nullptr);

    QStringList calls() const { return m_calls; }
    QVariantList sizes() const { return m_sizes; }

    Q_INVOKABLE void clearCalls();
    Q_INVOKABLE int count(const QString &handler) const { return m_calls.count(handler); }
    Q_INVOKABLE void setList(bool enabled) { setListEnabled(enabled); }
    Q_INVOKABLE void requestSlideIn() { emit playSlideIn(); }
    Q_INVOKABLE void requestSlideOut() { emit playSlideOut(); }

    void settingButtonHandler() override;
    void backButtonHandler() override;
    void mainAreaMoveHandler() override;
    void resizeHandler(qreal width, qreal height) override;
    void logoutButtonHandler() override;
    void logoutYesHandler() override;
    void logoutNoHandler() override;
    void alertCloseHandler() override;
    void emptyCloseHandler() override;

signals:
    void callsChanged();

private:
    void record(const QString &handler);

    QStringList m_calls;
    QVariantList m_sizes;
};
