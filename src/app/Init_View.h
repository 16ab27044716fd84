#pragma once

#include "Screen.h"

#include <QTimer>

// The splash screen: starts fetching the store's key and prunes stale remembered sign-ins
// once it is there; after 1.5 s gives way to the company selection screen, which becomes
// the bottom of the stack.
class Init_View : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the Navigator")
    Q_PROPERTY(qreal logo1HeightRatio READ logo1HeightRatio NOTIFY logoRatiosChanged)
    Q_PROPERTY(qreal logo2WidthRatio READ logo2WidthRatio NOTIFY logoRatiosChanged)

public:
    static constexpr int kSplashMs = 1500;

    Init_View(Navigator *navigator, const QVariant &data);

    void start() override;
    void resizeHandler(qreal width, qreal height) override;

    qreal logo1HeightRatio() const { return m_logo1; }
    qreal logo2WidthRatio() const { return m_logo2; }

signals:
    void logoRatiosChanged();

private:
    QTimer *m_timer;
    qreal m_logo1 = 0.6;
    qreal m_logo2 = 0.5;
};
