#pragma once

#include "ApprovalDetail.h"

// A workflow or master-data document: one button per server-given choice, laid out in two
// rows by their count, and the chosen action sent with the row's workflow identifier.
class WorkflowDetail : public ApprovalDetail
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the Navigator")
    Q_PROPERTY(QVariantList choiceRow1 READ choiceRow1 CONSTANT)
    Q_PROPERTY(QVariantList choiceRow2 READ choiceRow2 CONSTANT)
    Q_PROPERTY(QString wf_id READ wf_id CONSTANT)
    Q_PROPERTY(QString stateDescription READ stateDescription CONSTANT)
    Q_PROPERTY(QString chosenText READ chosenText NOTIFY chosenChanged)
    Q_PROPERTY(int chosenNumber READ chosenNumber NOTIFY chosenChanged)

public:
    struct Choice
    {
        QString text;
        int number; // the digit that ends the name of its field, 1 to 5
    };

    WorkflowDetail(Navigator *navigator, const QVariant &data, const Setup &setup);

    QVariantList choiceRow1() const { return m_row1; }
    QVariantList choiceRow2() const { return m_row2; }
    QString wf_id() const { return m_wfId; }
    QString stateDescription() const { return m_stateDescription; }
    QString chosenText() const { return m_chosen.text; }
    int chosenNumber() const { return m_chosen.number; }

    Q_INVOKABLE void choiceButtonClickHandler(int number);

    // The choices present in a row, in field order, each keeping its own number.
    static QList<Choice> choicesOf(const QJsonObject &row);
    // How many of `count` buttons stand in the first row.
    static int firstRowCount(int count);
    // The action request's fields, in order, for `choice` on the workflow row `row`: what
    // a decision on the detail sends, and what a run over selected rows sends for each.
    static Fields actionFieldsOf(const QJsonObject &row, const Choice &choice);

signals:
    void chosenChanged();

protected:
    Fields actionFields() const override;

private:
    QList<Choice> m_choices;
    QVariantList m_row1;
    QVariantList m_row2;
    QString m_wfId;
    QString m_stateDescription;
    Choice m_chosen {QString(), 0};
};
