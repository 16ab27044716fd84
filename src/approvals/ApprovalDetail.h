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
    // Opened from a list: whether a document stood before or after this one there.
    Q_PROPERTY(bool hasPrevious READ hasPrevious CONSTANT)
    Q_PROPERTY(bool hasNext READ hasNext CONSTANT)
    // After a decision went through, the success alert offers the next document.
    Q_PROPERTY(bool nextDocumentShown READ nextDocumentShown NOTIFY nextDocumentShownChanged)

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

    bool hasPrevious() const { return m_shownAt > 0; }
    bool hasNext() const { return m_shownAt >= 0 && m_shownAt + 1 < m_shownCount; }
    bool nextDocumentShown() const { return m_decided && hasNext(); }

    // "Previous" and "Next" (or a swipe): the list under this detail is fetched again and
    // opens the neighbouring document of the rows it shows. Only in "normal".
    Q_INVOKABLE void previousButtonHandler();
    Q_INVOKABLE void nextButtonHandler();
    // "Next document" beside the success alert's close: the list, fetched again, opens the
    // document that now stands where this one stood.
    Q_INVOKABLE void nextDocumentHandler();
    void alertSecondHandler() override { nextDocumentHandler(); }
    static QString nextDocumentLabel() { return QStringLiteral("Next document"); }

    // The detail request: the secret and the company, then the row's own fields.
    static std::function<Fields(const QJsonObject &)> detailFields(const QStringList &rowFields);

signals:
    void nextDocumentShownChanged();

protected:
    virtual Fields actionFields() const = 0;
    // Asks `question`; yes sends the action.
    void decide(const QString &question);

private:
    static DetailScreen::Setup withFailures(DetailScreen::Setup detail);
    void move(int step);
    QString m_actionPath;
    int m_shownAt = -1;
    int m_shownCount = 0;
    bool m_decided = false;
};
