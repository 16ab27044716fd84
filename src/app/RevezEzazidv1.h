#pragma once

#include "AppLock.h"
#include "DeviceAuth.h"
#include "Navigator.h"

#include <QObject>
#include <QSize>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <memory>

class WaitingCounts;

class QQmlApplicationEngine;
class QQuickWindow;
class QScreen;

// The root of the client: it fixes the display settings, carries the embedded fonts,
// owns the screen stack, decides the size mode once, and names the splash screen as the
// first screen.
class RevezEzazidv1 : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application object is made by main()")
    Q_PROPERTY(Navigator *navigator READ navigator CONSTANT)
    Q_PROPERTY(AppLock *appLock READ appLock CONSTANT)
    // In plain numbers: the QML tools know no QSize property.
    Q_PROPERTY(int initialWidth READ initialWidth CONSTANT)
    Q_PROPERTY(int initialHeight READ initialHeight CONSTANT)

public:
    // Display settings, fixed at construction.
    static constexpr int kLayoutDpi = 240;
    static constexpr const char *kFirstScreen = "Init_View";
    // The change to it is warmed up out of sight while the splash shows (FirstScreenWarmUp),
    // so that it is smooth when it comes.
    static constexpr const char *kScreenAfterSplash = "CompanySelect_View";
    static constexpr const char *kLaunchImageScaling = "stretch";
    static constexpr bool kResizeForSoftKeyboard = true;

    explicit RevezEzazidv1(QObject *parent = nullptr);
    ~RevezEzazidv1() override;

    // Settings read when the application object and the window are made: call first.
    static void applyDisplaySettings();
    // The names that place the app's data folder.
    static void nameApplication();
    // "NAME|SERVER|CUSTOMER": that profile is kept from the first start, without touching
    // a profile the user already keeps.
    static void addDemoProfile(const QString &given);

    Navigator *navigator() { return &m_navigator; }
    AppLock *appLock() { return &m_lock; }

    // "small" when the application is shorter than 700 units (400 in landscape).
    static QString decideSizeMode(qreal widthUnits, qreal heightUnits);
    // Registers the embedded faces; returns the families that were registered.
    static QStringList registerFonts();
    // Every screen the stack can make, by name.
    static void registerScreens(Navigator &navigator);

    // The layout unit from the screen's density: REVEZ_DPI overrides the density class
    // reported by the device, so a desktop can stand in for a phone or a tablet.
    static void configureDensity(QScreen *screen);
    // REVEZ_WINDOW=WIDTHxHEIGHT (logical pixels) on a desktop; a phone's shape otherwise.
    QSize initialWindowSize() const;
    int initialWidth() const { return initialWindowSize().width(); }
    int initialHeight() const { return initialWindowSize().height(); }

    // Loads the window with the screen stack; after its first frame, registers the fonts
    // and warms up the screen after the splash. Null when the window cannot be made.
    QQuickWindow *showWindow(QQmlApplicationEngine &engine);

    // The window has been made: decide the size mode (once), then show the first screen.
    Q_INVOKABLE void applicationCreated(qreal widthPixels, qreal heightPixels);

    // Counts what waits in the menu's lists while signed in, and shows the desktop's
    // notifications; activating one brings the window forward with that list. The running
    // application's own: a test that makes a shell asks nothing it did not script.
    void startCounting(QQuickWindow *window);
    WaitingCounts *counts() const { return m_counts.get(); }

private:
    Navigator m_navigator;
    // Read as soon as the store's key is there; it asks once the splash has gone.
    AppLock m_lock;
    FprintdDeviceAuth m_deviceAuth;
    bool m_sizeModeDecided = false;
    std::unique_ptr<WaitingCounts> m_counts;
};
