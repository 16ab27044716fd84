#pragma once

#include "ServerRequest.h"
#include "Units.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class Navigator;
class ShareData;

// The frame every screen's logic stands on: its state name with the state to return to,
// the alert's text and look, the action bar height, the setting panel's slides and the
// main list that they disable, the logout question, the resize and back-key rules.
// The handlers are what the face calls; the common variant is built in and screens
// override what their own rules change.
class Screen : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Screens are made by the Navigator")

    Q_PROPERTY(QString state READ state WRITE setState NOTIFY stateChanged)
    Q_PROPERTY(QString previous_state READ previous_state WRITE setPrevious_state NOTIFY previous_stateChanged)
    Q_PROPERTY(QString alert_detail READ alert_detail WRITE setAlert_detail NOTIFY alert_detailChanged)
    Q_PROPERTY(QString alert_close_string READ alert_close_string WRITE setAlert_close_string NOTIFY alert_close_stringChanged)
    Q_PROPERTY(bool alert_success READ alert_success WRITE setAlert_success NOTIFY alert_successChanged)
    Q_PROPERTY(int action_bar_height READ action_bar_height NOTIFY action_bar_heightChanged)
    Q_PROPERTY(bool listEnabled READ listEnabled NOTIFY listEnabledChanged)
    Q_PROPERTY(bool panelOpen READ panelOpen NOTIFY stateChanged)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(QString screenName READ screenName CONSTANT)
    Q_PROPERTY(QVariant screenData READ screenData CONSTANT)
    Q_PROPERTY(ShareData *shareData READ shareData CONSTANT)
    Q_PROPERTY(bool alive READ alive NOTIFY aliveChanged)
    Q_PROPERTY(QStringList settingLabels READ settingLabels NOTIFY settingLabelsChanged)
    Q_PROPERTY(QString logoutQuestion READ logoutQuestion CONSTANT)

public:
    explicit Screen(Navigator *navigator, const QVariant &data = QVariant(),
                    QObject *parent = nullptr);
    ~Screen() override;

    QString state() const { return m_state; }
    QString previous_state() const { return m_previous_state; }
    QString alert_detail() const { return m_alert_detail; }
    QString alert_close_string() const { return m_alert_close_string; }
    bool alert_success() const { return m_alert_success; }
    int action_bar_height() const { return m_action_bar_height; }
    bool listEnabled() const { return m_listEnabled; }
    bool panelOpen() const { return isPanelState(m_state); }
    QString title() const { return m_title; }
    QString screenName() const { return m_screenName; }
    QVariant screenData() const { return m_data; }
    ShareData *shareData() const;
    bool alive() const { return !m_retired; }
    Navigator *navigator() const;

    // What the setting panel says of the signed-in context: company, user, role, server.
    virtual QStringList settingLabels() const;
    QString logoutQuestion() const { return QStringLiteral("Do you want to log out?"); }

    // Entering a state takes effect at once; the reaction to the completed change (the
    // panel's slides) follows right after.
    void setState(const QString &state);
    void setPrevious_state(const QString &state);
    void setAlert_detail(const QString &text);
    void setAlert_close_string(const QString &text);
    void setAlert_success(bool success);
    void setTitle(const QString &title);
    void setScreenName(const QString &name) { m_screenName = name; }

    // Start-up work, run once the screen is the top of the stack.
    virtual void start() { }
    // The screen leaves the stack: every request and timer it owns stops for good.
    virtual void retire();

    // Frame handlers, called by the face.
    Q_INVOKABLE virtual void settingButtonHandler();
    Q_INVOKABLE virtual void backButtonHandler();
    Q_INVOKABLE virtual void mainAreaMoveHandler();
    Q_INVOKABLE virtual void resizeHandler(qreal width, qreal height);
    // The hardware back key. True when the screen took it; otherwise the stack pops.
    Q_INVOKABLE virtual bool backKeyHandler() { return false; }
    Q_INVOKABLE virtual void logoutButtonHandler();
    Q_INVOKABLE virtual void logoutYesHandler();
    Q_INVOKABLE virtual void logoutNoHandler();
    Q_INVOKABLE virtual void alertCloseHandler();
    Q_INVOKABLE virtual void emptyCloseHandler();

    // The face reports its slides.
    Q_INVOKABLE void slideInStarted();
    Q_INVOKABLE void slideOutFinished();

    static int rowHeight(const QString &sizeMode) { return Units::instance()->rowUnits(sizeMode); }

signals:
    void stateChanged();
    void previous_stateChanged();
    void alert_detailChanged();
    void alert_close_stringChanged();
    void alert_successChanged();
    void action_bar_heightChanged();
    void listEnabledChanged();
    void titleChanged();
    void aliveChanged();
    void settingLabelsChanged();
    // Asks the face to play the setting panel's opening or closing slide.
    void playSlideIn();
    void playSlideOut();

protected:
    // States in which the sliding panel is open.
    virtual bool isPanelState(const QString &state) const { return state == QLatin1String("setting"); }
    // Runs after every completed state change.
    virtual void stateChangeCompleted(const QString &state);

    // The common steps of a request: going out enters "loading" with "normal" to return
    // to; a failure shows the alert.
    void enterLoading();
    void showAlert(const QString &detail, const QString &returnTo = QStringLiteral("normal"));
    void showEmpty(const QString &detail);

    // An endpoint owned by this screen; it stops when the screen leaves the stack.
    ServerRequest *request(const QString &path);

    // Stack moves; they do nothing once the screen has left the stack.
    void pushScreen(const QString &name, const QVariant &data = QVariant());
    void popScreen();
    void replaceScreen(const QString &name, const QVariant &data = QVariant());
    void returnToBottom();
    void exitApplication();

    void setListEnabled(bool enabled);
    void setAction_bar_height(int height);

private:
    bool mayMove() const;

    QPointer<Navigator> m_navigator;
    QVariant m_data;
    QString m_screenName;
    QString m_state = QStringLiteral("normal");
    QString m_previous_state = QStringLiteral("normal");
    QString m_alert_detail;
    QString m_alert_close_string;
    bool m_alert_success = false;
    int m_action_bar_height = 70;
    bool m_listEnabled = true;
    QString m_title;
    bool m_retired = false;
};
