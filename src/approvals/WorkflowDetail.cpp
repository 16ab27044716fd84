/*
 * Turns the choices in a workflow row into two rows of buttons and sends the one picked. The
 * constructor does all the reading from the row, since the properties it fills are declared
 * CONSTANT. A click stores the choice and asks for confirmation, and actionFields reads the stored
 * choice.
 */
#include "WorkflowDetail.h"

#include "IdValue.h"
#include "TextRules.h"

#include <QVariantMap>

WorkflowDetail::WorkflowDetail(Navigator *navigator, const QVariant &data, const Setup &setup)
    : ApprovalDetail(navigator, data, setup)
{
    m_wfId = rowText(QStringLiteral("wf_id"));
    m_choices = choicesOf(row());
    const int first = firstRowCount(int(m_choices.size()));
    for (int k = 0; k < m_choices.size(); ++k) {
        const QVariantMap button {{QStringLiteral("text"), m_choices.at(k).text},
                                  {QStringLiteral("number"), m_choices.at(k).number}};
        (k < first ? m_row1 : m_row2).append(button);
    }
    m_stateDescription =
        TextRules::replaceTokens(rowText(QStringLiteral("wf_workflow_state_desc")));
}

QList<WorkflowDetail::Choice> WorkflowDetail::choicesOf(const QJsonObject &row)
{
    QList<Choice> choices;
    for (int n = 1; n <= 5; ++n) {
        // Gaps do not renumber: with only wf_choice1 and wf_choice3 filled, the numbers are 1 and
        // 3, and the number is what the request sends as state.
        const QString text = IdValue::text(row.value(QStringLiteral("wf_choice%1").arg(n)));
        if (!text.isEmpty())
            choices.append({text, n});
    }
    return choices;
}

int WorkflowDetail::firstRowCount(int count)
{
    if (count <= 2)
        return count;
    // Three buttons split 2 and 1, four split 2 and 2, five split 3 and 2.
    return count == 5 ? 3 : 2;
}

void WorkflowDetail::choiceButtonClickHandler(int number)
{
    if (state() != StateName::normal)
        return;
    for (const Choice &c : std::as_const(m_choices)) {
        if (c.number != number)
            continue;
        // Set before decide, because actionFields takes both action and state from m_chosen. A
        // number that matches no choice never gets this far.
        m_chosen = c;
        emit chosenChanged();
        decide(QStringLiteral("Confirm select ") + c.text + QStringLiteral(" ?"));
        return;
    }
}

StateHolder::Fields WorkflowDetail::actionFields() const
{
    return signedIn({QStringLiteral("app_secret"), QStringLiteral("comp_id"),
                     QStringLiteral("user_no")}) +
        Fields {{QStringLiteral("wf_id"), m_wfId},
                {QStringLiteral("action"), m_chosen.text},
                {QStringLiteral("state"), QString::number(m_chosen.number)}} +
        signedIn({QStringLiteral("program_dir")});
}
