/*
 * Builds the signed-in state that screen tests run in and lets QML tests drive it. Constructing a
 * SignedInFixture starts the scripted server, fills the process-wide shared record and readies the
 * navigator. The face variant owns at most one such fixture: calls that act on the server or the
 * screens obtain it through fx(), which makes it on first use, while the queries about screens and
 * requests look at m_fx directly and give an empty value or zero when there is none.
 */
#include "SignedInFixture.h"

#include "LookupSelector.h"
#include "ModelLocator.h"
#include "ShareData.h"
#include "cls_LocalStore.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QTest>

namespace {

// Writes the session fields straight into the shared record, so no sign-in request goes out or
// counts among those the server records.
void signIn(const QString &server)
{
    ShareData *share = ModelLocator::instance()->shareData();
    share->setServer(server);
    share->setComp_id(QStringLiteral("C1"));
    share->setUser_no(15);
    share->setUser_role(3);
    share->setProgram_dir(QStringLiteral("PD"));
    share->setCompany_name(QStringLiteral("Head office"));
    share->setUsername(QStringLiteral("ann"));
    share->setRole_name(QStringLiteral("Manager"));
}

} // namespace

// The member env is declared before server and nav, so the shared record is already initialised
// and the platform doubles are in place when this body runs.
SignedInFixture::SignedInFixture(const Registrar &registerScreens, const QString &bottom)
{
    // The outcome is only kept in started; construction goes on either way.
    started = server.start();
    signIn(server.address());
    nav.setFallback(
        QUrl(), [](Navigator *n, const QVariant &d) -> Screen * { return new StubScreen(n, d); });
    // An empty Registrar is allowed, but calling one would throw, hence the test.
    if (registerScreens)
        registerScreens(nav);
    // Pushed after the registration, so that the bottom screen gets its own factory where it has
    // one, not the stub.
    if (!bottom.isEmpty())
        nav.push(bottom);
}

void SignedInFixture::addProfile(const QString &name, const QString &custId, const QString &at)
{
    cls_LocalStore().writeCompanies(
        {{QStringLiteral("company_name"), name},
         {QStringLiteral("server_address"), at.isEmpty() ? server.address() : at},
         {QStringLiteral("cust_id"), custId}});
}

// A holder that is already idle passes at once, so the request has to be under way before this is
// called. False means the time ran out.
bool SignedInFixture::settle(StateHolder *holder, int timeoutMs)
{
    return QTest::qWaitFor(
        [holder] { return holder->state() != QLatin1String("loading") && !holder->isBusy(); },
        timeoutMs);
}

SignedInFaceFixture::SignedInFaceFixture(const SignedInFixture::Registrar &registerScreens,
                                         const QString &bottom, QObject *parent)
    : QObject(parent)
    , m_registrar(registerScreens)
    , m_bottom(bottom)
{ }

SignedInFaceFixture::~SignedInFaceFixture() = default;

// After release() the next call here builds a new fixture.
SignedInFixture &SignedInFaceFixture::fx()
{
    if (!m_fx)
        reset();
    return *m_fx;
}

void SignedInFaceFixture::reset()
{
    // The old fixture must be gone before the new one is made. Its environment clears the global
    // Platform slots as it is destroyed, and would otherwise take out the doubles the new one had
    // just installed.
    m_fx.reset();
    m_fx = std::make_unique<SignedInFixture>(
        [this](Navigator &nav) {
            // Retired screens stay until the face that shows them has gone.
            nav.setViewAttached(true);
            // The fixture always receives this lambda, so its own check for an empty registrar
            // cannot cover m_registrar.
            if (m_registrar)
                m_registrar(nav);
        },
        m_bottom);
}

QObject *SignedInFaceFixture::open(const QString &name, const QVariantMap &row)
{
    // An empty row is passed as an invalid QVariant, not as an empty object.
    fx().nav.push(name, row.isEmpty() ? QVariant() : QVariant(QJsonObject::fromVariantMap(row)));
    return m_fx->nav.top();
}

void SignedInFaceFixture::queueJson(const QVariantMap &reply, int delayMs)
{
    fx().server.queueJson(QJsonObject::fromVariantMap(reply), delayMs);
}

void SignedInFaceFixture::queueFault()
{
    fx().server.queueFault(ScriptedServer::Fault::HttpError);
}

void SignedInFaceFixture::queueJsonFor(const QString &path, const QVariantMap &reply, int delayMs)
{
    fx().server.queueJsonFor(path, QJsonObject::fromVariantMap(reply), delayMs);
}

// A width or height of zero or less sends the plain text, still labelled image/png, so the
// receiver gets a picture reply it cannot decode.
void SignedInFaceFixture::queuePictureFor(const QString &path, int width, int height, int delayMs)
{
    QByteArray bytes = "not a picture";
    if (width > 0 && height > 0) {
        QImage picture(width, height, QImage::Format_RGB32);
        picture.fill(QColor(200, 60, 40));
        // QBuffer does not truncate when opened for writing, so the text is dropped first.
        bytes.clear();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
    }
    fx().server.queueTextFor(path, bytes, delayMs, 200, "image/png");
}

QString SignedInFaceFixture::topName() const
{
    return m_fx ? m_fx->nav.topName() : QString();
}

// Data that is not a JSON object, such as that of a screen pushed without a row, comes out as an
// empty map.
QVariantMap SignedInFaceFixture::topData() const
{
    if (!m_fx)
        return QVariantMap();
    const auto entries = m_fx->nav.entries();
    return entries.isEmpty() ? QVariantMap()
                             : entries.constLast().data.toJsonObject().toVariantMap();
}

int SignedInFaceFixture::depth() const
{
    return m_fx ? m_fx->nav.depth() : 0;
}

int SignedInFaceFixture::requestCount() const
{
    return m_fx ? m_fx->server.count() : 0;
}

QString SignedInFaceFixture::lastPath() const
{
    return m_fx ? m_fx->server.last().path : QString();
}

QString SignedInFaceFixture::lastField(const QString &name) const
{
    return m_fx ? m_fx->server.last().field(name) : QString();
}

// Needs the fixture to exist already: building one, by reset() or on first use, sets the mode back
// to "big".
void SignedInFaceFixture::setSizeMode(const QString &mode)
{
    ModelLocator::instance()->shareData()->setSize_mode(mode);
}

QObject *SignedInFaceFixture::lookupSelector(const QString &kind)
{
    static const QHash<QString, LookupSelector::Setup (*)()> setups {
        {QStringLiteral("debtor"), &LookupSelector::debtor},
        {QStringLiteral("category"), &LookupSelector::category},
        {QStringLiteral("group"), &LookupSelector::productGroup},
        {QStringLiteral("brand"), &LookupSelector::brand},
        {QStringLiteral("model"), &LookupSelector::model},
    };
    // An unknown kind yields a null function pointer, and so a null object for QML.
    const auto setup = setups.value(kind);
    if (!setup)
        return nullptr;
    // The selector is given the screen on top at this moment, which is the bottom one only while
    // nothing lies over it.
    return new LookupSelector(setup(), fx().nav.top());
}

void SignedInFaceFixture::setShared(const QVariantMap &fields)
{
    ShareData *share = ModelLocator::instance()->shareData();
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        QVariant value = it.value();
        // Only the key "server" has this shorthand; the same word under another key is stored as
        // it is.
        if (it.key() == QLatin1String("server") && value.toString() == QLatin1String("scripted"))
            value = fx().server.address();
        else if (it.key() == QLatin1String("menu"))
            value = QVariant(QJsonArray::fromVariantList(value.toList()));
        // A value that cannot be converted to the field's type also ends here, and the remaining
        // fields are still set.
        if (!share->setProperty(it.key().toLatin1().constData(), value))
            qWarning("Fixture.setShared: the shared state record has no field %s",
                     qPrintable(it.key()));
    }
}

void SignedInFaceFixture::addProfile(const QString &name, const QString &custId)
{
    fx().addProfile(name, custId);
}

void SignedInFaceFixture::remember(const QString &custId, const QVariantList &logins)
{
    cls_LocalStore().writeLogin(custId, fx().server.address(), QJsonArray::fromVariantList(logins));
}

// Unlike addProfile(), this does not build a fixture.
int SignedInFaceFixture::storedCount() const
{
    return int(cls_LocalStore().readCompanies().size());
}

void SignedInFaceFixture::lockKeychain()
{
    fx().env.vault.lock();
}

void SignedInFaceFixture::unlockKeychain()
{
    fx().env.vault.unlock();
}
