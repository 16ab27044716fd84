#pragma once

#include "DetailScreen.h"

// The detail screens of the approvals: a document for the row they were pushed with, and
// a decision, asked for once more in the confirm step, sent to the action endpoint. What
// each outcome says and what closing its alert does is one table, the same for the
// workflow, master and leave details; they differ in their Setup and decision controls.
class ApprovalDetail : public DetailScreen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the Navigator")

public:
    struct Setup
    {
        DetailScreen::Setup detail; // path, fields, rows; the failures are filled in here
        QString actionPath;
        QString successText;
    };

    ApprovalDetail(Navigator *navigator, const QVariant &data, const Setup &setup);

    static QString retrieveFailText()
    {
        return QStringLiteral("Retrieve data fail, please try again.");
    }
    static QString takenByOtherText() { return QStringLiteral("Action taken by other."); }
    // The detail request: the secret and the company, then the row's own fields.
    static std::function<Fields(const QJsonObject &)> detailFields(const QStringList &rowFields);

protected:
    virtual Fields actionFields() const = 0;
    // Asks `question`; yes sends the action.
    void decide(const QString &question);

private:
    static DetailScreen::Setup withFailures(DetailScreen::Setup detail);
    QString m_actionPath;
};
