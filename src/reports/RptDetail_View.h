#pragma once

#include "KeepAwakeHold.h"
#include "Screen.h"

#include <QJsonObject>

// The report viewer: a page of the server in the embedded web view, below a bar of its
// own (back and the logo). It opens the record's address with the signed-in company, user
// and secret added, shows the loading overlay until the page has come, says "Fail to
// load" and tries again when that alert closes, and "Invalid URL" (then leaves) for a
// record without a usable address. Leaving ends the web view first, in every state. The
// device stays awake while a report shows.
//
// The face holds the web view: it loads `reportUrl` on startWebView(), takes it off the
// screen on hideWebView() and drops it on endWebView(), and reports the view's "done" and
// "fail" to webViewDoneHandler() and webViewFailHandler().
//
// States: "loading", "normal" and "alert".
class QTimer;

class RptDetail_View : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the Navigator")

    Q_PROPERTY(QJsonObject parameters READ parameters CONSTANT)
    Q_PROPERTY(QString reportUrl READ reportUrl NOTIFY reportUrlChanged)
    // What the page is called where it has no title of its own: the menu row's name.
    Q_PROPERTY(QString reportName READ reportName CONSTANT)

public:
    // From the screen's start to the web view's start, and from a page's "done" to the
    // end of the loading overlay.
    static constexpr int kStartDelayMs = 1000;
    static constexpr int kShowDelayMs = 2000;

    RptDetail_View(Navigator *navigator, const QVariant &data);
    ~RptDetail_View() override;

    QJsonObject parameters() const { return m_parameters; }
    QString reportUrl() const { return m_url; }
    QString reportName() const;

    static QString invalidUrlText() { return QStringLiteral("Invalid URL"); }
    static QString failText() { return QStringLiteral("Fail to load"); }
    // An address the web view can open as a page: http or https, with a host.
    static bool usableAddress(const QString &address);

    void start() override;
    void retire() override;

    Q_INVOKABLE void webViewDoneHandler();
    Q_INVOKABLE void webViewFailHandler();
    // After "Fail to load" the page is loaded again; after "Invalid URL" the screen leaves.
    Q_INVOKABLE void alertCloseHandler() override;
    Q_INVOKABLE void backButtonHandler() override;
    Q_INVOKABLE bool backKeyHandler() override;

signals:
    void reportUrlChanged();
    void startWebView();
    void hideWebView();
    void endWebView();

private:
    void openPage();
    void leaveScreen();

    QJsonObject m_parameters;
    QString m_url;
    QTimer *m_startDelay;
    QTimer *m_showDelay;
    KeepAwakeHold m_awake;
    bool m_retryOnClose = false;
    bool m_ended = false;
};
