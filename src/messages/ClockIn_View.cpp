#include "ClockIn_View.h"

#include "IdValue.h"

ClockIn_View::ClockIn_View(Navigator *navigator, const QVariant &data)
    : Screen(navigator, data)
{
    setTitle(QStringLiteral("Student Time Attendance"));
    setPrevious_state(QString());
    // A finger moving over the form does not close the setting panel here.
    setFrame({.moveCloses = false});
    endpoint({.path = clockInPath(),
              .fields =
                  [this] {
                      return signedIn({QStringLiteral("comp_id"), QStringLiteral("user_no")}) +
                          Fields {{QStringLiteral("customer_code"), QString::number(m_sentCode)}} +
                          signedIn({QStringLiteral("app_secret")});
                  },
              .success = [this](const QJsonObject &reply) { verdictHandler(reply, true); },
              .notSuccess = [this](const QJsonObject &reply) { verdictHandler(reply, false); },
              .fault = [this] { faultHandler(); },
              .loading = false,
              .overlay = true,
              .action = true});
}

void ClockIn_View::clockInButtonClickHandler()
{
    // While a request is out, m_sentTyped and m_sentCode belong to it; a second tap would
    // overwrite them and put the wrong identifier in the first one's status line.
    if (!clockInEnabled() || isBusy() || !alive())
        return;
    // Only a whole number in the 32-bit range is sent: anything else would record the
    // attendance of another student (0, or a number wrapped around).
    const std::optional<qint32> code = IdValue::wholeInt32(m_typed);
    if (!code) {
        setStatus(notWholeNumberText());
        return;
    }
    m_sentTyped = m_typed;
    m_sentCode = *code;
    send(clockInPath());
}

void ClockIn_View::verdictHandler(const QJsonObject &reply, bool accepted)
{
    const QString separator = QStringLiteral(" - ");
    // With 42 typed, an accepted reply reads "42 - name - message" and a refused one "42 -
    // message".
    QString status = m_sentTyped + separator;
    if (accepted)
        status += IdValue::text(reply.value(QLatin1String("customer_display_name"))) + separator;
    status += IdValue::text(reply.value(QLatin1String("message")));
    setVerdict(accepted ? QStringLiteral("Accepted") : QStringLiteral("Refused"));
    setStatus(status);
    // An empty field also turns clockInEnabled off, as both share one signal, so the same student
    // is not sent twice by a second tap.
    setTxtStudentID(QString());
}

void ClockIn_View::faultHandler()
{
    const ServerRequest *r = declaredRequest(clockInPath());
    // A reply of the JSON text null is no verdict: nothing changes.
    if (!r || r->lastFault() == ServerRequest::Fault::NullReply)
        return;
    setStatus(r->faultText(noConnectionText()));
}

void ClockIn_View::scannerButtonClickHandler()
{
    // Not opened while a request is out: its verdict empties the field and could wipe out a code
    // just scanned.
    if (isBusy() || !alive())
        return;
    setScannerOpen(true);
}

void ClockIn_View::scanDoneHandler(const QString &code)
{
    // The scanner is closed before the code is taken, so a further read of the same card, or one
    // arriving after a cancel, ends here.
    if (!m_scannerOpen)
        return;
    setScannerOpen(false);
    setTxtStudentID(code);
}

void ClockIn_View::scanCancelHandler()
{
    setScannerOpen(false);
}

bool ClockIn_View::backKeyHandler()
{
    // The scanner covers the screen: the key takes it away first.
    if (m_scannerOpen) {
        setScannerOpen(false);
        return true;
    }
    return Screen::backKeyHandler();
}
