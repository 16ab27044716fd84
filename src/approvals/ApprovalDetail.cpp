#include "ApprovalDetail.h"

#include "ApprovalList.h"
#include "Navigator.h"
#include "ReplyCache.h"
#include "RequestFields.h"

DetailScreen::Setup ApprovalDetail::withFailures(DetailScreen::Setup detail)
{
    detail.notSuccess = Alert {retrieveFailText(), tryAgainLabel(), AfterClose::SendAgain};
    detail.fault = Alert {faultText(), tryAgainLabel(), AfterClose::SendAgain};
    detail.noRecord.closeLabel = backLabel();
    detail.noRecord.closing = AfterClose::Leave;
    return detail;
}

ApprovalDetail::ApprovalDetail(Navigator *navigator, const QVariant &data, const Setup &setup)
    : DetailScreen(navigator, data, withFailures(setup.detail))
    , m_actionPath(setup.actionPath)
{
    // Where the row stood in the list that pushed it, when that list says.
    if (Navigator *nav = this->navigator()) {
        const QList<Navigator::Entry> entries = nav->entries();
        if (entries.size() >= 2) {
            const QVariantMap &kept = entries.at(entries.size() - 2).kept;
            if (kept.contains(ApprovalList::openedAtKey()) &&
                recordOf(kept.value(ApprovalList::openedKey())) == dataRecord()) {
                m_shownAt = kept.value(ApprovalList::openedAtKey()).toInt();
                m_shownCount = kept.value(ApprovalList::shownCountKey()).toInt();
            }
        }
    }
    // Once decided (here or by another), nothing kept shows the document still waiting: the
    // user's kept lists and details go, and the next ones are fetched as they are now.
    const auto decided = [this](const Alert &alert, bool done) {
        return [this, alert, done] {
            ReplyCache::application().clearUser(ReplyCache::signedInOwner());
            if (done) {
                m_decided = true;
                emit nextDocumentShownChanged();
            }
            raise(alert);
        };
    };
    const Alert success {.text = setup.successText,
                         .closeLabel = backLabel(),
                         .closing = AfterClose::Leave,
                         .success = true,
                         .secondLabel = hasNext() ? nextDocumentLabel() : QString()};
    endpoint({.path = setup.actionPath,
              .fields = [this] { return actionFields(); },
              .success = decided(success, true),
              .notSuccess = decided({takenByOtherText(), backLabel(), AfterClose::Leave}, false),
              .fault = Alert {faultText(), tryAgainLabel(), AfterClose::Return},
              .action = true});
}

void ApprovalDetail::decide(const QString &question)
{
    askToConfirm(question, [this] { send(m_actionPath); });
}

std::function<StateHolder::Fields(const QJsonObject &)>
ApprovalDetail::detailFields(const QStringList &rowFields)
{
    return [rowFields](const QJsonObject &row) {
        return RequestFields::signedIn({QStringLiteral("app_secret"), QStringLiteral("comp_id")}) +
            RequestFields::fromRow(row, rowFields);
    };
}

void ApprovalDetail::previousButtonHandler()
{
    if (state() == QLatin1String("normal") && hasPrevious())
        move(-1);
}

void ApprovalDetail::nextButtonHandler()
{
    if (state() == QLatin1String("normal") && hasNext())
        move(1);
}

void ApprovalDetail::nextDocumentHandler()
{
    if (state() == QLatin1String("alert") && nextDocumentShown())
        move(1);
}

void ApprovalDetail::move(int step)
{
    Navigator *nav = navigator();
    if (!nav || !alive())
        return;
    const QJsonObject opened = dataRecord();
    const int shownAt = m_shownAt;
    // Popping retires this screen: nothing of it is read after.
    nav->pop();
    if (auto *list = qobject_cast<ApprovalList *>(nav->top()))
        list->openAfterFetch(opened, shownAt, step);
}
