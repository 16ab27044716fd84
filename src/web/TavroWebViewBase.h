#pragma once

#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QRectF>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QTimer;

// The rules of the embedded web view: one native web view, made with the component (from
// the face's `nativeView`), placed over the page area and loading `url` on `start`, taken
// off the screen by `hide`, dropped for good by `End`. Once started, a resize makes a
// new native view and starts again, so the page at `url` comes back at the new size.
// The native view's load notices come back through pageLoaded and pageFailed and go out
// as "done" and "fail", one for one, while the view is the current one.
//
// A page always ends in "done" or "fail": a load not finished within `loadLimit` ms of
// its start, a renderer that ends, a load the engine stops (as it does a redirect to ftp)
// and a main-frame navigation the engine asks about to any scheme but http(s) fail at once, and the
// next start gets a fresh native view, so a renderer stuck in a script is not asked again. The
// page's own console is not logged: it may carry the address, and the address carries the
// application secret.
class TavroWebViewBase : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString DONE READ doneEvent CONSTANT)
    Q_PROPERTY(QString FAIL READ failEvent CONSTANT)
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged)
    // The height, in layout units, of the holder's bar: the page area begins below it.
    Q_PROPERTY(qreal _action_bar_height READ actionBarHeight WRITE setActionBarHeight NOTIFY
                   actionBarHeightChanged)
    Q_PROPERTY(bool started READ started NOTIFY startedChanged)
    Q_PROPERTY(bool ended READ ended NOTIFY endedChanged)
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
    // The page area of the last start, in device pixels of the whole screen.
    Q_PROPERTY(QRectF pageArea READ pageArea NOTIFY pageAreaChanged)
    Q_PROPERTY(
        QQmlComponent *nativeView READ nativeView WRITE setNativeView NOTIFY nativeViewChanged)
    Q_PROPERTY(QQuickItem *view READ view NOTIFY viewChanged)
    // How long a load may take, from its start to "done", before it is a failure.
    Q_PROPERTY(int loadLimit READ loadLimit WRITE setLoadLimit NOTIFY loadLimitChanged)

public:
    explicit TavroWebViewBase(QQuickItem *parent = nullptr);
    ~TavroWebViewBase() override;

    static QString doneEvent() { return QStringLiteral("done"); }
    static QString failEvent() { return QStringLiteral("fail"); }

    QString url() const { return m_url; }
    void setUrl(const QString &url);
    qreal actionBarHeight() const { return m_actionBarHeight; }
    void setActionBarHeight(qreal height);
    bool started() const { return m_started; }
    bool ended() const { return m_ended; }
    bool shown() const { return m_shown; }
    QRectF pageArea() const { return m_pageArea; }
    QQmlComponent *nativeView() const { return m_nativeView; }
    void setNativeView(QQmlComponent *component);
    QQuickItem *view() const { return m_view; }

    // How much the desktop engine enlarges a page, so that it reads at the screen's
    // density as on a phone: 1.5 layout units a page pixel, never below 1.
    static qreal pageZoom();

    static constexpr int kLoadLimitMs = 30000;
    // The native view (and with the first one the engine, some 80 ms of work) is made this
    // long after the component's first frame: past the screen's move, before its holder
    // starts it. A start before then makes it at once.
    static constexpr int kPrepareDelayMs = 300;
    int loadLimit() const { return m_loadLimit; }
    void setLoadLimit(int ms);

    // What a screen reader calls the page: its title, unless the engine made one of the
    // address (a page without a title) or it carries the query; then `fallback`.
    Q_INVOKABLE static QString pageName(const QString &title, const QUrl &url,
                                        const QString &fallback);
    // A main-frame navigation the view takes: http and https only.
    static bool allowedScheme(const QUrl &url);

    Q_INVOKABLE void start();
    Q_INVOKABLE void hide();
    Q_INVOKABLE void End();

    // The face relays the native view's notices; those of a view already replaced or
    // dropped are ignored.
    Q_INVOKABLE void pageLoaded(QObject *view);
    Q_INVOKABLE void pageFailed(QObject *view);
    // A load of the view began (its first, a link, a reload): the load limit runs anew.
    Q_INVOKABLE void pageStarted(QObject *view);

signals:
    void done();
    void fail();
    void urlChanged();
    void actionBarHeightChanged();
    void startedChanged();
    void endedChanged();
    void shownChanged();
    void pageAreaChanged();
    void nativeViewChanged();
    void viewChanged();
    void loadLimitChanged();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void createView();
    void disposeView();
    void placeView();
    void zoomPage(QQuickItem *view);
    void setShown(bool shown);
    // After a resize: a new native view at the new size, loading `url` again. Run once
    // for all the changes of one layout pass.
    void rebuild();
    // The desktop engine's page item, once it is there: its renderer, navigations and
    // console.
    void watchPage(QQuickItem *view);
    // Waits for the first frame of the window the component is in, then makes the view.
    void prepareAfterFirstFrame();
    Q_INVOKABLE void rendererEnded();
    Q_INVOKABLE void navigationAsked(QObject *request);
    Q_INVOKABLE void consoleMessage() { }
    // A failure found here rather than reported by the view: "fail", and a fresh view for
    // the next start.
    void failHere();

    QString m_url;
    qreal m_actionBarHeight = 90;
    bool m_started = false;
    bool m_ended = false;
    bool m_shown = false;
    bool m_rebuildPending = false;
    QRectF m_pageArea;
    QPointer<QQmlComponent> m_nativeView;
    QPointer<QQuickItem> m_view;
    QPointer<QQuickItem> m_watched;
    QTimer *m_loadTimer;
    int m_loadLimit = kLoadLimitMs;
};
