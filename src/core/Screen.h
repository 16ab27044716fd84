#pragma once

#include "StateHolder.h"
#include "Units.h"

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>

class Navigator;
class ShareData;

// The frame every screen's logic stands on: beside the states, alerts and requests of
// StateHolder, the action bar height, the setting panel's slides and the main list that
// they disable, the setting panel's labels, the logout question, the confirm step, the
// resize and back-key rules. The handlers are what the face calls. The common variant is
// built in; a screen whose setting button, back keys or logout go their own way says so
// once, as data (Frame), in its constructor:
//
//     setFrame({.panelStates = {"add", "edit"}, .setting = SettingButton::ClosesOrOpens,
//               .backKey = Back::ExitAtRest, .barBack = Back::Nothing, .logout = false});
class Screen : public StateHolder
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Screens are made by the Navigator")

    Q_PROPERTY(int action_bar_height READ action_bar_height NOTIFY action_bar_heightChanged)
    Q_PROPERTY(bool listEnabled READ listEnabled NOTIFY listEnabledChanged)
    Q_PROPERTY(bool panelOpen READ panelOpen NOTIFY stateChanged)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(QString screenName READ screenName CONSTANT)
    Q_PROPERTY(QVariant screenData READ screenData CONSTANT)
    Q_PROPERTY(ShareData *shareData READ shareData CONSTANT)
    Q_PROPERTY(QStringList settingLabels READ settingLabels NOTIFY settingLabelsChanged)
    Q_PROPERTY(QString logoutQuestion READ logoutQuestion CONSTANT)
    Q_PROPERTY(bool logoutShown READ logoutShown CONSTANT)
    Q_PROPERTY(QString confirm_detail READ confirm_detail NOTIFY confirm_detailChanged)

public:
    // What the setting button does: OpensOrCloses, in "normal" open the panel, in any other
    // state enter "normal" (the common variant); ClosesOrOpens, with the panel open enter
    // "normal", in any other state open it.
    enum class SettingButton { OpensOrCloses, ClosesOrOpens };
    // What a back key or the bar's back button does: pop the screen; leave the application
    // from "normal" or "loading" and enter "normal" from any other state; take the
    // screen's own step back (stepBack()); or nothing.
    enum class Back { Pop, ExitAtRest, StepBack, Nothing };

    struct Frame
    {
        // The states in which the sliding panel is open; the setting button opens the first.
        QStringList panelStates = {StateName::setting};
        SettingButton setting = SettingButton::OpensOrCloses;
        // Whether a finger moving over the main area closes the open panel.
        bool moveCloses = true;
        Back backKey = Back::Pop;
        Back barBack = Back::Pop;
        // Whether the setting panel offers the logout.
        bool logout = true;
    };

    explicit Screen(Navigator *navigator, const QVariant &data = QVariant(),
                    QObject *parent = nullptr);
    ~Screen() override;

    int action_bar_height() const { return m_action_bar_height; }
    bool listEnabled() const { return m_listEnabled; }
    bool panelOpen() const { return isPanelState(state()); }
    QString title() const { return m_title; }
    QString screenName() const { return m_screenName; }
    QVariant screenData() const { return m_data; }
    // The data as the record it was pushed with (a row, a menu record); a map stands in
    // as well, anything else is an empty record.
    QJsonObject dataRecord() const { return recordOf(m_data); }
    // Pushed data as a record, for a screen's setup that reads it before the screen is made.
    static QJsonObject recordOf(const QVariant &data);
    ShareData *shareData() const;
    Navigator *navigator() const;
    // The question the confirm overlay asks in state "confirm".
    QString confirm_detail() const { return m_confirm; }

    // What the setting panel says of the signed-in context: company, user, role, server.
    virtual QStringList settingLabels() const;
    QString logoutQuestion() const { return QStringLiteral("Do you want to log out?"); }
    bool logoutShown() const { return m_frame.logout; }
    const Frame &frame() const { return m_frame; }

    void setTitle(const QString &title);
    void setScreenName(const QString &name) { m_screenName = name; }

    // Start-up work, run once the screen is the top of the stack.
    virtual void start() { }

    // Frame handlers, called by the face.
    Q_INVOKABLE virtual void settingButtonHandler();
    Q_INVOKABLE virtual void backButtonHandler();
    Q_INVOKABLE virtual void mainAreaMoveHandler();
    Q_INVOKABLE virtual void resizeHandler(qreal width, qreal height);
    // The hardware back key. True when the screen took it; otherwise the stack pops.
    Q_INVOKABLE virtual bool backKeyHandler();
    Q_INVOKABLE virtual void logoutButtonHandler();
    Q_INVOKABLE virtual void logoutYesHandler();
    Q_INVOKABLE virtual void logoutNoHandler();
    // The confirm overlay's answers: yes runs what askToConfirm() was given, no returns to
    // the state noted there. Either does nothing unless the question is up.
    Q_INVOKABLE void confirmYesHandler();
    Q_INVOKABLE void confirmNoHandler();

    // The face reports its slides.
    Q_INVOKABLE void slideInStarted();
    Q_INVOKABLE void slideOutFinished();

    static int rowHeight(const QString &sizeMode) { return Units::instance()->rowUnits(sizeMode); }

signals:
    void action_bar_heightChanged();
    void listEnabledChanged();
    void titleChanged();
    void settingLabelsChanged();
    void confirm_detailChanged();
    // Asks the face to play the setting panel's opening or closing slide.
    void playSlideIn();
    void playSlideOut();

protected:
    // The frame's rules of this screen; the common variant unless set.
    void setFrame(const Frame &frame) { m_frame = frame; }
    // States in which the sliding panel is open.
    bool isPanelState(const QString &state) const { return m_frame.panelStates.contains(state); }
    // Back::StepBack: the screen's own step back (the main menu goes one level up).
    virtual void stepBack() { }
    void stateChangeCompleted(const QString &state) override;
    // Leaving after an alert pops the screen.
    void leave() override { popScreen(); }

    // The confirm step: shows `question` in state "confirm"; yes runs `onYes` (most often
    // send(actionPath), whose loading overlay replaces the question at once, so one
    // confirmation acts once); no returns to `returnTo`.
    void askToConfirm(const QString &question, std::function<void()> onYes,
                      const QString &returnTo = StateName::normal);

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
    // Takes a back key or the bar's back button by its rule; true when the screen took it.
    bool goBack(Back rule);

    Frame m_frame;
    QPointer<Navigator> m_navigator;
    QVariant m_data;
    QString m_screenName;
    int m_action_bar_height = 70;
    bool m_listEnabled = true;
    QString m_title;
    QString m_confirm;
    std::function<void()> m_confirmYes;
};
