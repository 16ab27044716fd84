#pragma once

#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QRectF>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The rules of the embedded web view: one native web view, made with the component (from
// the face's `nativeView`), placed over the page area and loading `url` on `start`, taken
// off the screen by `hide`, dropped for good by `End`. Once started, a resize makes a
// new native view and starts again, so the page at `url` comes back at the new size.
// The native view's load notices come back through pageLoaded and pageFailed and go out
// as "done" and "fail", one for one, while the view is the current one.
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

    Q_INVOKABLE void start();
    Q_INVOKABLE void hide();
    Q_INVOKABLE void End();

    // The face relays the native view's notices; those of a view already replaced or
    // dropped are ignored.
    Q_INVOKABLE void pageLoaded(QObject *view);
    Q_INVOKABLE void pageFailed(QObject *view);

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

    QString m_url;
    qreal m_actionBarHeight = 90;
    bool m_started = false;
    bool m_ended = false;
    bool m_shown = false;
    bool m_rebuildPending = false;
    QRectF m_pageArea;
    QPointer<QQmlComponent> m_nativeView;
    QPointer<QQuickItem> m_view;
};
