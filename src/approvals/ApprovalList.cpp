/*
 * Runs one decision over many ticked rows, one request at a time, and reopens a neighbouring row
 * after a fetch. Ticks and outcomes are keyed by the model's row, so a search that changes the
 * places shown does not disturb them. A confirmed choice is frozen into a list of steps; sendNext
 * sends the current step, stepEnded records its reply and queues the next, and finishRun sums up.
 * Closing the summary leaves the selection mode and fetches the list again.
 */
#include "ApprovalList.h"

#include "Navigator.h"
#include "ReplyCache.h"

#include <QMetaObject>
#include <QRegularExpression>

#include <algorithm>

ApprovalList::ApprovalList(Navigator *navigator, const QVariant &data, const Setup &setup,
                           const Batch &batch)
    : ListScreen(navigator, data, setup)
    , m_batch(batch)
{
    // One declared endpoint serves the whole run: the fields are read from the step at m_at when a
    // request is built, so m_at must not move until that step's reply has come.
    endpoint({.path = m_batch.actionPath,
              .fields =
                  [this] {
                      const Step &s = m_steps.at(m_at);
                      return m_batch.fields(s.row, s.choice, s.number, m_remark);
                  },
              .success = [this] { stepEnded(Outcome::Done); },
              .notSuccess = [this] { stepEnded(Outcome::TakenByOther); },
              .fault = [this] { stepEnded(Outcome::Failed); },
              .loading = false,
              .action = true});
    // Rows fetched again are other rows: their ticks go.
    connect(rows(), &QAbstractItemModel::modelReset, this, [this] {
        // A reset in the middle of a run must not wipe the ticks and outcomes that the run is
        // still filling in.
        if (!m_running)
            clearSelection();
    });
}

QString ApprovalList::selectedText() const
{
    return QStringLiteral("%1 selected").arg(m_selected.size());
}

void ApprovalList::marked()
{
    // isSelected and outcomeText are plain calls that a QML binding cannot watch; a binding that
    // also reads this number is worked out again when it changes.
    ++m_marks;
    emit selectionChanged();
}

void ApprovalList::setSelecting(bool on)
{
    if (m_selecting == on)
        return;
    m_selecting = on;
    if (!on)
        m_selected.clear();
    // Outcomes belong to the last run, so entering or leaving the mode drops them.
    m_outcomes.clear();
    marked();
}

void ApprovalList::clearSelection()
{
    m_selected.clear();
    m_outcomes.clear();
    marked();
}

void ApprovalList::selectButtonHandler()
{
    if (m_running || state() != QLatin1String("normal"))
        return;
    setSelecting(!m_selecting);
}

void ApprovalList::rowPressAndHoldHandler(int row)
{
    if (m_running || state() != QLatin1String("normal") || !listEnabled())
        return;
    // The argument is a place among the rows shown, while ticks are kept by model row; a negative
    // result means no row stands there.
    const int source = finder()->sourceRow(row);
    if (source < 0)
        return;
    // This comes before the tick, since it clears leftovers when the mode changes. The check after
    // it keeps a second long press from unticking the row.
    setSelecting(true);
    if (!m_selected.contains(source))
        toggle(source);
}

void ApprovalList::selectAllHandler()
{
    if (!m_selecting || m_running || state() != QLatin1String("normal"))
        return;
    const int shown = finder()->count();
    // With 5 rows shown and 3 ticked, all ends false and the 5 become ticked; with all 5 ticked
    // they are dropped. Ticked rows hidden by a search are left alone in both cases.
    bool all = shown > 0;
    for (int k = 0; k < shown && all; ++k)
        all = m_selected.contains(finder()->sourceRow(k));
    for (int k = 0; k < shown; ++k) {
        const int source = finder()->sourceRow(k);
        if (all)
            m_selected.remove(source);
        else
            m_selected.insert(source);
    }
    m_outcomes.clear();
    marked();
}

void ApprovalList::toggle(int source)
{
    // QSet::remove says whether the row was there, so one call both tests and unticks.
    if (!m_selected.remove(source))
        m_selected.insert(source);
    m_outcomes.clear();
    marked();
}

bool ApprovalList::isSelected(int row) const
{
    return m_selected.contains(finder()->sourceRow(row));
}

QString ApprovalList::outcomeText(int row) const
{
    // Rows without an entry were not part of a run and read as None, which gives an empty text.
    return outcomeName(m_outcomes.value(finder()->sourceRow(row), Outcome::None));
}

QString ApprovalList::outcomeName(Outcome outcome)
{
    switch (outcome) {
    case Outcome::None:
        return QString();
    case Outcome::Done:
        return QStringLiteral("Done");
    case Outcome::TakenByOther:
        return QStringLiteral("Action taken by other.");
    case Outcome::Failed:
        return QStringLiteral("Failed");
    case Outcome::NotSent:
        return QStringLiteral("Not sent");
    }
    return QString();
}

// Unlike in rowPressAndHoldHandler, the row here is the model's row: it is ticked directly and
// turned into a shown place only for the detail.
void ApprovalList::rowTapped(int row, const QJsonObject &data)
{
    if (m_running)
        return;
    if (m_selecting) {
        toggle(row);
        return;
    }
    // The detail may move to its neighbours through the list: it reads where its row
    // stood from the list's keepings.
    if (Navigator *nav = navigator()) {
        // Starts from what the finder keeps and adds to it, and is stored before the base class
        // handles the tap.
        QVariantMap kept = finder()->kept();
        kept.insert(openedKey(), QVariant(data));
        kept.insert(openedAtKey(), finder()->shownRow(row));
        kept.insert(shownCountKey(), finder()->count());
        nav->keep(this, kept);
    }
    ListScreen::rowTapped(row, data);
}

void ApprovalList::openAfterFetch(const QJsonObject &opened, int shownAt, int step)
{
    // If the rows are already here, the row opens at once; otherwise the request waits for
    // rowsArrived. A second call replaces the first.
    m_pendingOpen = Pending {opened, shownAt, step};
    if (state() == QLatin1String("normal") && !isBusy())
        openPending();
}

void ApprovalList::rowsArrived()
{
    if (m_pendingOpen)
        openPending();
}

void ApprovalList::openPending()
{
    // A long list's search works on a worker: the rows shown are known once it is done.
    if (finder()->indexing()) {
        // The connection fires once, and the call starts again from the top, so a search that has
        // begun anew is waited for as well.
        connect(
            finder(), &RowFinder::indexingChanged, this, [this] { openPending(); },
            Qt::SingleShotConnection);
        return;
    }
    // Several waiting connections may end up here; the first takes the request and the others find
    // nothing.
    if (!m_pendingOpen)
        return;
    // Taken out before the row is opened, so a later fetch does not open it again.
    const Pending p = *m_pendingOpen;
    m_pendingOpen.reset();
    const QJsonValue id = p.opened.value(m_batch.key);
    int at = -1;
    for (int k = 0; k < finder()->count() && at < 0; ++k) {
        if (rows()->rowAt(finder()->sourceRow(k)).value(m_batch.key) == id)
            at = k;
    }
    // Gone (decided): the row now at its place is the next one.
    const int target = at >= 0 ? at + p.step : (p.step > 0 ? p.shownAt : p.shownAt - 1);
    // If the opened row stood at place 4 and is still there, a step of 1 gives 5. If it is gone, a
    // step of 1 gives 4 and a step of -1 gives 3. At place 0 a step back gives -1, and nothing
    // opens.
    const int source = finder()->sourceRow(target);
    if (target < 0 || source < 0)
        return;
    rowTapped(source, rows()->rowAt(source));
}

QList<int> ApprovalList::selectedInOrder() const
{
    // As the list shows them; a ticked row that a later search hides comes after, in the
    // order sent.
    QList<int> order;
    const int shown = finder()->count();
    for (int k = 0; k < shown; ++k) {
        const int source = finder()->sourceRow(k);
        if (m_selected.contains(source))
            order.append(source);
    }
    // A shorter list means some ticked rows are hidden. QSet has no fixed order, so these are
    // sorted by model row to make the run's order predictable.
    if (order.size() < m_selected.size()) {
        QList<int> hidden;
        for (int source : m_selected) {
            if (finder()->shownRow(source) < 0)
                hidden.append(source);
        }
        std::sort(hidden.begin(), hidden.end());
        order += hidden;
    }
    return order;
}

QList<QPair<QString, int>> ApprovalList::choicesOf(const QJsonObject &row) const
{
    // A choices function takes precedence over the fixed list, whose entries carry the number 0.
    if (m_batch.choices)
        return m_batch.choices(row);
    QList<QPair<QString, int>> fixed;
    for (const QString &text : m_batch.fixed)
        fixed.append({text, 0});
    return fixed;
}

QStringList ApprovalList::batchChoices() const
{
    const QList<int> order = selectedInOrder();
    if (order.isEmpty())
        return {};
    // In the first row's order; a choice that any other row lacks is not offered.
    QStringList common;
    for (const auto &c : choicesOf(rows()->rowAt(order.first())))
        common.append(c.first);
    for (int k = 1; k < order.size() && !common.isEmpty(); ++k) {
        QStringList here;
        for (const auto &c : choicesOf(rows()->rowAt(order.at(k))))
            here.append(c.first);
        // Removes in place, which keeps the first row's order. If the first row allows A, B and C
        // and the second C and A, what remains is A and C; the loop ends early once nothing is
        // left.
        common.erase(std::remove_if(common.begin(), common.end(),
                                    [&here](const QString &t) { return !here.contains(t); }),
                     common.end());
    }
    return common;
}

void ApprovalList::setBatchRemark(const QString &remark)
{
    if (m_remark == remark)
        return;
    m_remark = remark;
    emit batchRemarkChanged();
}

void ApprovalList::batchChoiceHandler(const QString &choice)
{
    if (!m_selecting || m_running || state() != QLatin1String("normal") || !batchEnabled() ||
        !batchChoices().contains(choice))
        return;
    const qsizetype n = m_selected.size();
    // The arguments fill only the literal, so a percent sign in the choice stays as it is. One row
    // gives "1 document?", three give "3 documents?".
    askToConfirm(choice + QStringLiteral(" %1 document%2?").arg(n).arg(n == 1 ? "" : "s"),
                 [this, choice] { startRun(choice); });
}

void ApprovalList::startRun(const QString &choice)
{
    m_steps.clear();
    // Each row is copied into its step, so the run no longer depends on the model or the ticks.
    // The number is looked up per row, because the same choice text may carry a different number
    // in another row.
    for (int source : selectedInOrder()) {
        const QJsonObject row = rows()->rowAt(source);
        int number = 0;
        for (const auto &c : choicesOf(row)) {
            if (c.first == choice) {
                number = c.second;
                break;
            }
        }
        m_steps.append({source, row, choice, number});
    }
    m_outcomes.clear();
    m_at = 0;
    m_stop = false;
    m_summary.clear();
    m_running = true;
    setListEnabled(true);
    marked();
    emit runChanged();
    sendNext();
}

void ApprovalList::sendNext()
{
    // Also reached through the event loop from stepEnded, so the state is checked again at the
    // time of the call.
    if (!alive() || !m_running)
        return;
    // m_at may have moved since the last signal, and the progress text is worked out from it.
    emit runChanged();
    send(m_batch.actionPath);
    // Held back (the device is offline): this one and the rest are not sent.
    if (m_running && !declaredRequest(m_batch.actionPath)->isBusy())
        finishRun(offlineActionText());
}

void ApprovalList::stepEnded(Outcome outcome)
{
    if (!m_running || m_at >= m_steps.size())
        return;
    // The outcome is stored before m_at moves on. From then on m_at counts the answered steps,
    // which is how finishRun tells which ones were not sent.
    m_outcomes.insert(m_steps.at(m_at).source, outcome);
    ++m_at;
    marked();
    // Tested before the stop flag, so a fault on the last or a stopped step still leads the
    // summary.
    if (outcome == Outcome::Failed)
        finishRun(faultText());
    else if (m_stop || m_at >= m_steps.size())
        finishRun(QString());
    else
        // The next request leaves once this reply's handling is over.
        QMetaObject::invokeMethod(this, &ApprovalList::sendNext, Qt::QueuedConnection);
}

void ApprovalList::stopButtonHandler()
{
    if (m_running && !m_stop) {
        // Only a flag: the request that is out runs to its reply, and stepEnded then ends the run.
        m_stop = true;
        emit runChanged();
    }
}

void ApprovalList::finishRun(const QString &fault)
{
    const bool faulted = !fault.isEmpty();
    int done = 0, taken = 0, failed = 0, notSent = 0;
    for (int k = 0; k < m_steps.size(); ++k) {
        const int source = m_steps.at(k).source;
        // With 12 steps stopped after 11 replies, m_at is 11, so only the step at index 11 is
        // marked as not sent.
        if (k >= m_at)
            m_outcomes.insert(source, Outcome::NotSent);
        switch (m_outcomes.value(source)) {
        case Outcome::Done:
            ++done;
            break;
        case Outcome::TakenByOther:
            ++taken;
            break;
        case Outcome::Failed:
            ++failed;
            break;
        default:
            ++notSent;
        }
    }
    // Every step holds the same choice, so the first one speaks for the run. The done count is
    // shown even when it is 0; the others appear only when above 0.
    QStringList parts {QStringLiteral("%1 %2").arg(done).arg(doneText(m_steps.first().choice))};
    if (taken)
        parts.append(QStringLiteral("%1 taken by other").arg(taken));
    if (failed)
        parts.append(QStringLiteral("%1 failed").arg(failed));
    if (notSent)
        parts.append(QStringLiteral("%1 not sent").arg(notSent));
    m_summary = parts.join(QStringLiteral(", "));
    m_running = false;
    m_stop = false;
    // Leaves the refetch to alertCloseHandler, so the outcomes can be read on the rows until the
    // alert is closed.
    m_refetch = true;
    marked();
    emit runChanged();
    // Once decided (here or by another), nothing kept shows the documents still waiting.
    if (done + taken > 0)
        ReplyCache::application().clearUser(ReplyCache::signedInOwner());
    const QString text = faulted ? fault + QLatin1Char(' ') + m_summary : m_summary;
    raise(Alert {.text = text,
                 .closeLabel = QStringLiteral("OK"),
                 .success = !faulted && taken == 0 && notSent == 0});
}

void ApprovalList::alertCloseHandler()
{
    // The base class closes the alert first. If the state is not normal after that, m_refetch
    // stays set for a later close.
    ListScreen::alertCloseHandler();
    if (!m_refetch || state() != QLatin1String("normal"))
        return;
    // The list as the server sends it now, the way a decision on a detail ends.
    m_refetch = false;
    setSelecting(false);
    refreshHandler();
}

bool ApprovalList::backKeyHandler()
{
    // During a run the back key acts as Stop and is used up, so the screen stays until the run
    // ends. Next it leaves the selection mode, and only then does the base class handle it.
    if (m_running) {
        stopButtonHandler();
        return true;
    }
    if (m_selecting && state() == QLatin1String("normal")) {
        setSelecting(false);
        return true;
    }
    return ListScreen::backKeyHandler();
}

QString ApprovalList::progressText() const
{
    if (!m_running || m_steps.isEmpty())
        return QString();
    // After the last reply m_at equals the number of steps; the cap keeps 12 steps from reading
    // "13 of 12".
    return QStringLiteral("%1 %2 of %3")
        .arg(doingText(m_steps.first().choice))
        .arg(std::min(m_at + 1, int(m_steps.size())))
        .arg(m_steps.size());
}

namespace {

bool oneWord(const QString &text)
{
    // Letters only: a choice with a space, digit or sign, or an empty one, gets the neutral
    // wording, so the callers may read its first character.
    static const QRegularExpression word(QStringLiteral("^[A-Za-z]+$"));
    return word.match(text).hasMatch();
}

} // namespace

QString ApprovalList::doingText(const QString &choice)
{
    if (!oneWord(choice))
        return QStringLiteral("Sending");
    // "APPROVE" becomes "Approve", loses its e and ends as "Approving"; "agree" keeps its double e
    // and gives "Agreeing".
    QString w = choice.at(0).toUpper() + choice.mid(1).toLower();
    if (w.endsWith(QLatin1Char('e')) && !w.endsWith(QLatin1String("ee")))
        w.chop(1);
    return w + QStringLiteral("ing");
}

QString ApprovalList::doneText(const QString &choice)
{
    if (!oneWord(choice))
        return QStringLiteral("sent");
    const QString w = choice.toLower();
    // "Approve" gives "approved" and "Reject" gives "rejected".
    return w + (w.endsWith(QLatin1Char('e')) ? QStringLiteral("d") : QStringLiteral("ed"));
}
