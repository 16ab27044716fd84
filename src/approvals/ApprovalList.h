#pragma once

#include "ListScreen.h"

#include <QList>
#include <QSet>
#include <QVariantList>

#include <optional>

// A list of documents that wait for the user's decision, which can also decide on many at
// once. "Select" (or a long press on a row) enters the selection mode: a tap then ticks a
// row instead of opening it, "Select all" ticks the rows shown (after any search or chip),
// and the bar offers the decisions every ticked row allows. A decision, once confirmed, is
// sent for one document at a time in the order shown, each request built by the detail
// screen's own builder from that row; the bar shows how far it got, "Stop" ends it after
// the request that is out. Each row shows its outcome; a fault ends the run. The summary
// comes last, and closing it fetches the list again. Left unused, the list is a ListScreen.
class ApprovalList : public ListScreen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the Navigator")
    Q_PROPERTY(bool selecting READ selecting NOTIFY selectionChanged)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY selectionChanged)
    // "12 selected".
    Q_PROPERTY(QString selectedText READ selectedText NOTIFY selectionChanged)
    // Bumped whenever a row's tick or outcome changes, for the rows' bindings.
    Q_PROPERTY(int marks READ marks NOTIFY selectionChanged)
    // The decisions every ticked row allows, by their text.
    Q_PROPERTY(QStringList batchChoices READ batchChoices NOTIFY selectionChanged)
    // The leave list's decisions need the one remark sent with every row.
    Q_PROPERTY(bool needsRemark READ needsRemark CONSTANT)
    Q_PROPERTY(QString batchRemark READ batchRemark WRITE setBatchRemark NOTIFY batchRemarkChanged)
    Q_PROPERTY(bool batchEnabled READ batchEnabled NOTIFY batchRemarkChanged)
    Q_PROPERTY(bool running READ running NOTIFY runChanged)
    // "Approving 3 of 12" while a run goes on.
    Q_PROPERTY(QString progressText READ progressText NOTIFY runChanged)
    // The last run's summary: "10 approved, 1 taken by other, 1 not sent".
    Q_PROPERTY(QString summaryText READ summaryText NOTIFY runChanged)

public:
    // What one row's request is, for a decision; the detail screen's own builder.
    using ActionFields = std::function<Fields(const QJsonObject &row, const QString &choice,
                                              int number, const QString &remark)>;
    struct Batch
    {
        QString actionPath;
        ActionFields fields;
        // The decisions of a row, each with the number it is sent with; empty: `fixed`.
        std::function<QList<QPair<QString, int>>(const QJsonObject &row)> choices = {};
        QStringList fixed = {}; // the same decisions for every row (leave)
        bool needsRemark = false;
        QString key = QStringLiteral("wf_id"); // what tells one document from another
    };

    // A row's outcome in the run.
    enum class Outcome { None, Done, TakenByOther, Failed, NotSent };

    ApprovalList(Navigator *navigator, const QVariant &data, const Setup &setup,
                 const Batch &batch);

    bool selecting() const { return m_selecting; }
    int selectedCount() const { return int(m_selected.size()); }
    QString selectedText() const;
    int marks() const { return m_marks; }
    QStringList batchChoices() const;
    bool needsRemark() const { return m_batch.needsRemark; }
    QString batchRemark() const { return m_remark; }
    void setBatchRemark(const QString &remark);
    bool batchEnabled() const { return !m_batch.needsRemark || !m_remark.isEmpty(); }
    bool running() const { return m_running; }
    QString progressText() const;
    QString summaryText() const { return m_summary; }

    // "Select": enters the selection mode, or leaves it (every tick is dropped).
    Q_INVOKABLE void selectButtonHandler();
    // A long press on the row shown at `row`: enters the selection mode with it ticked.
    Q_INVOKABLE void rowPressAndHoldHandler(int row);
    // Ticks every row shown, or drops every tick when all of them are ticked already.
    Q_INVOKABLE void selectAllHandler();
    Q_INVOKABLE bool isSelected(int row) const;
    // The outcome of the row shown at `row`: "", "Done", "Action taken by other.",
    // "Failed" or "Not sent".
    Q_INVOKABLE QString outcomeText(int row) const;
    // A decision of the bar: asks "Approve 12 documents?"; yes starts the run.
    Q_INVOKABLE void batchChoiceHandler(const QString &choice);
    Q_INVOKABLE void stopButtonHandler();
    bool backKeyHandler() override;
    void alertCloseHandler() override;

    static QString outcomeName(Outcome outcome);

    // Moving from a detail to its neighbour in the list as shown: the list, made anew
    // under the popped detail, fetches its rows, then opens the row `step` places from
    // `opened` (found again by its `key` field; when it is gone, the row now standing at
    // its place counts as the next). Nothing is opened when there is no such row.
    void openAfterFetch(const QJsonObject &opened, int shownAt, int step);
    // What a list keeps for the detail it pushed: the row, where it stood, how many rows
    // were shown.
    static QString openedKey() { return QStringLiteral("opened"); }
    static QString openedAtKey() { return QStringLiteral("openedAt"); }
    static QString shownCountKey() { return QStringLiteral("shownCount"); }
    // "Approving", "approved": the decision's text as the progress and summary say it.
    static QString doingText(const QString &choice);
    static QString doneText(const QString &choice);

signals:
    void selectionChanged();
    void batchRemarkChanged();
    void runChanged();

protected:
    void rowTapped(int row, const QJsonObject &data) override;
    void rowsArrived() override;

private:
    struct Step
    {
        int source;
        QJsonObject row;
        QString choice;
        int number;
    };
    void toggle(int source);
    void setSelecting(bool on);
    void clearSelection();
    QList<int> selectedInOrder() const;
    QList<QPair<QString, int>> choicesOf(const QJsonObject &row) const;
    void startRun(const QString &choice);
    void sendNext();
    void stepEnded(Outcome outcome);
    // Ends the run; a fault's text leads the summary.
    void finishRun(const QString &fault);
    void marked();

    Batch m_batch;
    bool m_selecting = false;
    QSet<int> m_selected; // the model's rows
    QHash<int, Outcome> m_outcomes;
    int m_marks = 0;
    QString m_remark;
    bool m_running = false;
    bool m_stop = false;
    bool m_refetch = false;
    QList<Step> m_steps;
    int m_at = 0;
    QString m_summary;
    struct Pending
    {
        QJsonObject opened;
        int shownAt = -1;
        int step = 0;
    };
    std::optional<Pending> m_pendingOpen;
    void openPending();
};
