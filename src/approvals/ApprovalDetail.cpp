/*
 * Builds the alerts and the action request that approval details share. The constructor passes its
 * setup through withFailures to the base screen, then declares the action endpoint; decide later
 * sends to that same path once the user confirms. Request fields are built when the request is
 * made, by actionFields of the derived screen.
 */
#include "ApprovalDetail.h"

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
    // Once decided (here or by another), nothing kept shows the document still waiting: the
    // user's kept lists and details go, and the next ones are fetched as they are now.
    const auto decided = [this](const Alert &alert) {
        // The alert is held by value because the handler runs on a reply, long after the
        // constructor's temporaries are gone. The fault outcome skips this wrapper, so a failed
        // request leaves the kept replies in place.
        return [this, alert] {
            ReplyCache::application().clearUser(ReplyCache::signedInOwner());
            raise(alert);
        };
    };
    endpoint({.path = setup.actionPath,
              .fields = [this] { return actionFields(); },
              .success = decided({setup.successText, backLabel(), AfterClose::Leave, true}),
              .notSuccess = decided({takenByOtherText(), backLabel(), AfterClose::Leave}),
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
        // The row's own fields are added after the signed-in ones.
        return RequestFields::signedIn({QStringLiteral("app_secret"), QStringLiteral("comp_id")}) +
            RequestFields::fromRow(row, rowFields);
    };
}
