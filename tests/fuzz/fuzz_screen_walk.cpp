// Every screen the application registers, walked over the in-memory network. An input is a
// script of steps, each starting on a line of its own with "@@ ":
//
//   @@ share            a JSON object: fields of the shared state record, by name
//   @@ menu             a JSON array: the signed-in user's menu
//   @@ push NAME        the rest: the screen's data as JSON (a row, a menu record, a reply)
//   @@ reply STATUS ... the oldest waiting request gets this answer (see ReplyPlan)
//   @@ tap NAME ARGS... a handler of the top screen, by name or by number
//   @@ set NAME         the rest: a new value for a property of the top screen
//                       (HOLDER.NAME, for both: of a panel the screen holds, such as
//                       "openSelector" or "debtorSelector")
//   @@ wait             the top screen's running timers fire
//   @@ back | pop | logout
//   @@ view on|off      a stack view shows the screens (faces that outlive their screen)
//   @@ release          the view's leaving faces are gone
//
// Screens are found by the names they are registered under, so a screen is walked as soon
// as the application registers it. Before the first input every registered screen is
// walked once with the usual kinds of answer.
#include "FakeNetwork.h"
#include "FuzzEnvironment.h"
#include "ModelLocator.h"
#include "Navigator.h"
#include "RevezEzazidv1.h"
#include "Screen.h"
#include "ServerRequest.h"
#include "ShareData.h"
#include "StateHolder.h"

#include <QAbstractItemModel>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

const QString kBottom = QStringLiteral("FuzzWalkBottom");
constexpr int kMaxSteps = 256;
constexpr int kMaxModelRows = 64;

struct Step
{
    QByteArray command;
    QList<QByteArray> args;
    QByteArray payload;
};

QList<Step> parseScript(const QByteArray &input)
{
    QList<Step> steps;
    qsizetype at = input.startsWith("@@ ") ? 0 : input.indexOf("\n@@ ");
    while (at >= 0 && steps.size() < kMaxSteps) {
        const qsizetype start = at + (input.at(at) == '\n' ? 4 : 3);
        const qsizetype next = input.indexOf("\n@@ ", start);
        const QByteArray section = input.mid(start, next < 0 ? -1 : next - start);
        const qsizetype nl = section.indexOf('\n');
        Step step;
        const QList<QByteArray> words =
            (nl < 0 ? section : section.left(nl)).simplified().split(' ');
        step.command = words.value(0);
        step.args = words.mid(1);
        step.payload = nl < 0 ? QByteArray() : section.mid(nl + 1);
        // A reply keeps its whole first line: the words are the reply's own.
        if (step.command == "reply")
            step.payload = (nl < 0 ? section : section.left(nl)).mid(6) + '\n' + step.payload;
        steps.append(step);
        at = next;
    }
    return steps;
}

// The names the application registers its screens under, sorted.
const QStringList &registeredScreens()
{
    static const QStringList names = [] {
        Navigator probe;
        RevezEzazidv1::registerScreens(probe);
        return probe.registeredNames();
    }();
    return names;
}

QString screenNamed(const QByteArray &word)
{
    const QString name = QString::fromUtf8(word);
    const QStringList &all = registeredScreens();
    if (all.contains(name) || all.isEmpty())
        return name;
    return all.at(int(qHash(word, 0) % size_t(all.size())));
}

QJsonValue jsonOf(const QByteArray &text)
{
    const QJsonDocument doc = QJsonDocument::fromJson("[" + text + "]");
    return doc.isArray() ? doc.array().at(0) : QJsonValue();
}

QList<QMetaMethod> handlersOf(const QObject *object)
{
    QList<QMetaMethod> out;
    const QMetaObject *mo = object->metaObject();
    for (int i = 0; i < mo->methodCount(); ++i) {
        const QMetaMethod m = mo->method(i);
        if (m.methodType() == QMetaMethod::Method && m.access() == QMetaMethod::Public)
            out.append(m);
    }
    return out;
}

// The panels a screen holds (its lookup selectors), as its properties give them.
QList<StateHolder *> holdersOf(const QObject *object)
{
    QList<StateHolder *> out;
    const QMetaObject *mo = object->metaObject();
    for (int i = 0; i < mo->propertyCount(); ++i) {
        const QMetaProperty p = mo->property(i);
        if (!(p.metaType().flags() & QMetaType::PointerToQObject))
            continue;
        auto *holder = qobject_cast<StateHolder *>(p.read(object).value<QObject *>());
        if (holder && holder != object && !out.contains(holder))
            out.append(holder);
    }
    return out;
}

// "NAME" is the screen itself; "HOLDER.NAME" a panel it holds, by its property's name.
// The member's name goes to `member`; null when the screen holds no such panel now.
QObject *targetOf(QObject *screen, const QByteArray &word, QByteArray *member)
{
    const qsizetype dot = word.indexOf('.');
    *member = dot < 0 ? word : word.mid(dot + 1);
    if (dot < 0)
        return screen;
    const int index = screen->metaObject()->indexOfProperty(word.left(dot).constData());
    if (index < 0)
        return nullptr;
    const QMetaProperty p = screen->metaObject()->property(index);
    if (!(p.metaType().flags() & QMetaType::PointerToQObject))
        return nullptr;
    return qobject_cast<StateHolder *>(p.read(screen).value<QObject *>());
}

// Calls a handler with arguments read from words, as a face would pass them.
void invoke(QObject *object, const QMetaMethod &method, const QList<QByteArray> &words)
{
    const int n = qMin(method.parameterCount(), 10);
    QVariant values[10];
    QGenericArgument args[10];
    const QList<QByteArray> types = method.parameterTypes();
    for (int i = 0; i < n; ++i) {
        const QMetaType type = method.parameterMetaType(i);
        QVariant v(QString::fromUtf8(words.value(i, "0")));
        if (!v.convert(type))
            v = QVariant(type);
        values[i] = v;
        args[i] = QGenericArgument(types.at(i).constData(), values[i].constData());
    }
    QVariant result(method.returnMetaType());
    QGenericReturnArgument ret;
    if (method.returnMetaType().id() != QMetaType::Void)
        ret = QGenericReturnArgument(method.typeName(), result.data());
    method.invoke(object, Qt::DirectConnection, ret, args[0], args[1], args[2], args[3], args[4],
                  args[5], args[6], args[7], args[8], args[9]);
}

void setValue(QObject *object, const QMetaProperty &property, const QJsonValue &value)
{
    const QMetaType type = property.metaType();
    QVariant v;
    if (type == QMetaType::fromType<QJsonArray>())
        v = QVariant::fromValue(value.toArray());
    else if (type == QMetaType::fromType<QJsonObject>())
        v = QVariant::fromValue(value.toObject());
    else if (type == QMetaType::fromType<QJsonValue>())
        v = QVariant::fromValue(value);
    else if (type == QMetaType::fromType<QVariant>())
        v = value.toVariant();
    else {
        v = value.toVariant();
        if (!v.convert(type))
            return;
    }
    property.write(object, v);
}

// A text property takes the bytes as typed; any other takes them as JSON.
void setFromText(QObject *object, const QMetaProperty &property, const QByteArray &text)
{
    if (property.metaType() == QMetaType::fromType<QString>())
        property.write(object, QString::fromUtf8(text));
    else
        setValue(object, property, jsonOf(text));
}

// What a face does when it draws: every property read, every row of a list asked for
// every role; the same for the panels the screen holds.
void readAll(QObject *object, bool withHolders = true)
{
    if (withHolders) {
        for (StateHolder *holder : holdersOf(object))
            readAll(holder, false);
    }
    const QMetaObject *mo = object->metaObject();
    for (int i = 0; i < mo->propertyCount(); ++i) {
        const QVariant v = mo->property(i).read(object);
        auto *model = qobject_cast<QAbstractItemModel *>(v.value<QObject *>());
        if (!model)
            continue;
        const QList<int> roles = model->roleNames().keys();
        const int rows = qMin(model->rowCount(), kMaxModelRows);
        for (int r = 0; r < rows; ++r) {
            const QModelIndex index = model->index(r, 0);
            for (int role : roles)
                model->data(index, role);
        }
        // The last row too: a long list is scrolled to its end.
        if (model->rowCount() > rows) {
            const QModelIndex last = model->index(model->rowCount() - 1, 0);
            for (int role : roles)
                model->data(last, role);
        }
    }
}

void signIn()
{
    ShareData *share = ModelLocator::instance()->shareData();
    share->initialize();
    // What the reset leaves alone, so that no input leaves a trace for the next.
    share->setSize_mode(QStringLiteral("big"));
    share->setServer(QStringLiteral("fuzz.test:8080"));
    share->setCust_id(QStringLiteral("DEMO01"));
    share->setCompany_name(QStringLiteral("Demo Company"));
    share->setComp_id(QStringLiteral("1"));
    share->setUsername(QStringLiteral("manager"));
    share->setUser_no(1);
    share->setUser_role(1);
    share->setRole_name(QStringLiteral("Manager"));
    share->setProgram_dir(QStringLiteral("D:\\SMT\\TRD\\MGR"));
}

// One walk: a fresh stack over the application's registrations, a bottom screen of its
// own, and the screens it made, followed to their end.
class Walk
{
public:
    Walk()
    {
        FuzzEnvironment::resetDevice();
        signIn();
        RevezEzazidv1::registerScreens(m_nav);
        m_nav.registerScreen(kBottom, QUrl(), [](Navigator *nav, const QVariant &data) {
            return new Screen(nav, data);
        });
        QObject::connect(&m_nav, &Navigator::topChanged, &m_nav, [this] { onTop(); });
        m_nav.push(kBottom);
    }

    ~Walk()
    {
        FakeNetwork &net = FuzzEnvironment::network();
        // Whatever is still out loses its connection; the screens take the fault.
        net.cutAll();
        FuzzEnvironment::settle();
        m_nav.popToBottom();
        m_nav.setViewAttached(false);
        m_faces.clear();
        FuzzEnvironment::settle();
        FUZZ_CHECK(liveScreens() == 1,
                   "only the bottom screen is left after a logout, seen " +
                       QByteArray::number(liveScreens()));
        m_navOwner.reset();
        FuzzEnvironment::settle();
        FUZZ_CHECK(liveScreens() == 0, "no screen outlives its stack");
    }

    int liveScreens() const
    {
        int alive = 0;
        for (const QPointer<Screen> &s : std::as_const(m_screens))
            alive += !s.isNull();
        return alive;
    }

    Screen *top() const { return m_nav.top(); }

    void push(const QString &name, const QVariant &data)
    {
        m_nav.push(name, data);
        after();
    }

    void answer(const ReplyPlan &plan)
    {
        FuzzEnvironment::network().answerNext(plan);
        after();
    }

    void tap(const QMetaMethod &method, const QList<QByteArray> &words)
    {
        if (Screen *s = top())
            invoke(s, method, words);
        after();
    }

    // A handler of a panel the top screen holds.
    void tap(QObject *target, const QMetaMethod &method, const QList<QByteArray> &words)
    {
        if (target)
            invoke(target, method, words);
        after();
    }

    void step(const Step &st)
    {
        doStep(st);
        // REVEZ_FUZZ_TRACE=1: where each step of a seed leads, for whoever writes seeds.
        static const bool trace = qEnvironmentVariableIsSet("REVEZ_FUZZ_TRACE");
        if (trace) {
            fprintf(stderr, "@@ %s %s -> %s [%s] out=%d\n", st.command.constData(),
                    st.args.join(' ').constData(), qPrintable(m_nav.topName()),
                    qPrintable(top()->state()), FuzzEnvironment::network().pendingCount());
        }
    }

    void doStep(const Step &st)
    {
        ShareData *share = ModelLocator::instance()->shareData();
        const QByteArray &c = st.command;
        if (c == "share") {
            const QJsonObject fields = jsonOf(st.payload).toObject();
            const QMetaObject *mo = share->metaObject();
            for (auto it = fields.begin(); it != fields.end(); ++it) {
                const int index = mo->indexOfProperty(it.key().toUtf8().constData());
                if (index >= 0 && mo->property(index).isWritable())
                    setValue(share, mo->property(index), it.value());
            }
        } else if (c == "menu") {
            share->setMenu(jsonOf(st.payload).toArray());
        } else if (c == "push") {
            const QJsonValue data = jsonOf(st.payload);
            push(screenNamed(st.args.value(0)),
                 data.isObject() ? QVariant(data.toObject()) : data.toVariant());
            return;
        } else if (c == "reply") {
            answer(ReplyPlan::parse(st.payload));
            return;
        } else if (c == "tap") {
            Screen *s = top();
            if (!s)
                return;
            QByteArray which;
            QObject *target = targetOf(s, st.args.value(0), &which);
            if (!target)
                return;
            const QList<QMetaMethod> handlers = handlersOf(target);
            if (handlers.isEmpty())
                return;
            bool numeric = false;
            const int number = which.toInt(&numeric);
            qsizetype pick = -1;
            for (qsizetype i = 0; i < handlers.size() && pick < 0; ++i) {
                if (handlers.at(i).name() == which)
                    pick = i;
            }
            if (pick < 0)
                pick = numeric ? qsizetype(uint(number) % uint(handlers.size()))
                               : qsizetype(qHash(which, 0) % size_t(handlers.size()));
            tap(target, handlers.at(pick), st.args.mid(1));
            return;
        } else if (c == "set") {
            Screen *s = top();
            if (!s)
                return;
            // Only the screen's (or panel's) own fields, the ones its face binds to controls;
            // the frame's state is the logic's to change.
            QByteArray name;
            QObject *target = targetOf(s, st.args.value(0), &name);
            if (!target)
                return;
            const int own = target == s ? Screen::staticMetaObject.propertyCount()
                                        : StateHolder::staticMetaObject.propertyCount();
            const QMetaObject *mo = target->metaObject();
            const int index = mo->indexOfProperty(name.constData());
            if (index >= own && mo->property(index).isWritable())
                setFromText(target, mo->property(index), st.payload);
        } else if (c == "wait") {
            fireTimers();
        } else if (c == "back") {
            m_nav.backKey();
        } else if (c == "pop") {
            m_nav.pop();
        } else if (c == "logout") {
            m_nav.popToBottom();
        } else if (c == "view") {
            m_nav.setViewAttached(st.args.value(0) != "off");
            if (m_nav.viewAttached())
                showFace();
        } else if (c == "release") {
            // The faces of screens that have left go; the top's stays.
            Screen *current = top();
            m_faces.erase(std::remove_if(m_faces.begin(), m_faces.end(),
                                         [current](const Face &f) { return f.screen != current; }),
                          m_faces.end());
            m_nav.releaseRetired();
        }
        after();
    }

private:
    struct Face
    {
        std::shared_ptr<QObject> face;
        QPointer<Screen> screen;
    };

    void onTop()
    {
        if (Screen *s = m_nav.top())
            m_screens.append(s);
        if (m_nav.viewAttached())
            showFace();
    }

    void showFace()
    {
        Screen *s = m_nav.top();
        if (!s)
            return;
        auto face = std::make_shared<QObject>();
        m_nav.faceShown(face.get(), s);
        m_faces.append(Face {face, s});
    }

    void fireTimers()
    {
        Screen *s = top();
        if (!s)
            return;
        QList<QPointer<QTimer>> running;
        for (QTimer *t : s->findChildren<QTimer *>()) {
            if (t->isActive())
                running.append(t);
        }
        std::sort(running.begin(), running.end(),
                  [](const QPointer<QTimer> &a, const QPointer<QTimer> &b) {
                      return a->remainingTime() < b->remainingTime();
                  });
        for (const QPointer<QTimer> &t : running) {
            if (!t || !t->isActive())
                continue;
            if (t->isSingleShot())
                t->stop();
            QMetaObject::invokeMethod(t.data(), "timeout", Qt::DirectConnection);
        }
    }

    // After every step: the work a step queued runs, and the stack is in a sound state.
    void after()
    {
        FuzzEnvironment::settle();
        Screen *s = top();
        FUZZ_CHECK(m_nav.depth() >= 1, "the bottom screen stays");
        FUZZ_CHECK(s, "a screen is on top: " + m_nav.topName().toUtf8());
        FUZZ_CHECK(s->alive(), "the top screen is alive");
        FUZZ_CHECK(s->screenName() == m_nav.topName(), "the top screen is the top entry's");
        readAll(s);
        // A screen that has left the stack (still around while its face leaves) has stopped
        // all its requests, so no late reply can reach it.
        for (const QPointer<Screen> &other : std::as_const(m_screens)) {
            if (!other || other == s)
                continue;
            for (const ServerRequest *r : other->findChildren<ServerRequest *>())
                FUZZ_CHECK(!r->isBusy(),
                           "a request of " + other->screenName().toUtf8() +
                               " is out after it left the stack");
        }
        const int out = FuzzEnvironment::network().pendingCount();
        FUZZ_CHECK(out <= 4, "a screen has few requests out at once: " + QByteArray::number(out));
    }

    std::unique_ptr<Navigator> m_navOwner = std::make_unique<Navigator>();
    Navigator &m_nav = *m_navOwner;
    QList<QPointer<Screen>> m_screens;
    QList<Face> m_faces;
};

ReplyPlan reply(int status, const QByteArray &body, qsizetype cut = -1)
{
    ReplyPlan plan;
    plan.status = status;
    plan.body = body;
    plan.cut = cut;
    return plan;
}

// Every registered screen, pushed signed in with a record and with none, each request
// answered the usual ways, every handler tapped once, then popped.
void sweep()
{
    const QList<ReplyPlan> answers {
        reply(200, R"({"code":200})"),
        reply(200, R"({"code":"200","message":"ok","list":[{}],"menu":[{}]})"),
        reply(200, R"({"code":500,"message":"Server says no"})"),
        reply(200, "<html>not json</html>"),
        reply(500, R"({"code":200})"),
        reply(0, QByteArray()),
        reply(200, R"({"code":200,"message":"cut short)", 10),
    };
    const QList<QVariant> records {
        QVariant(),
        QVariant(QJsonObject {{QStringLiteral("tmm_no"), 1},
                              {QStringLiteral("tmm_name"), QStringLiteral("Sweep")},
                              {QStringLiteral("tmm_type"), QStringLiteral("folder")}}),
    };
    for (const QString &name : registeredScreens()) {
        for (const QVariant &record : records) {
            for (const ReplyPlan &plan : answers) {
                Walk walk;
                walk.push(name, record);
                for (int i = 0; i < 3; ++i)
                    walk.answer(plan);
                Screen *pushed = walk.top();
                for (const QMetaMethod &m : handlersOf(pushed)) {
                    if (walk.top() != pushed)
                        break;
                    walk.tap(m, {});
                    walk.answer(plan);
                    // The panels it holds by now (a selector opened by that tap), likewise.
                    QList<QPointer<StateHolder>> holders;
                    if (walk.top() == pushed) {
                        for (StateHolder *holder : holdersOf(pushed))
                            holders.append(holder);
                    }
                    for (const QPointer<StateHolder> &holder : std::as_const(holders)) {
                        const QList<QMetaMethod> methods =
                            holder ? handlersOf(holder) : QList<QMetaMethod>();
                        for (const QMetaMethod &hm : methods) {
                            if (!holder || walk.top() != pushed)
                                break;
                            walk.tap(holder, hm, {});
                            walk.answer(plan);
                        }
                    }
                }
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv);
    if (registeredScreens().isEmpty())
        fuzzFail("the application registers screens the walk can find");
    fprintf(stderr, "screen walk: %s\n", qPrintable(registeredScreens().join(QLatin1Char(' '))));
    sweep();
    FuzzEnvironment::settle();
    FUZZ_CHECK(FakeReply::liveCount() == 0, "every reply of the sweep went");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = FuzzEnvironment::bytes(data, size);
    {
        Walk walk;
        for (const Step &step : parseScript(input))
            walk.step(step);
    }
    FuzzEnvironment::settle();
    FUZZ_CHECK(FakeReply::liveCount() == 0,
               "every reply went with its request: " + QByteArray::number(FakeReply::liveCount()));
    return 0;
}
