#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>

#include "Screen.h"

// The screen stack. It keeps entries (a screen's name and the data it was pushed with);
// only the top entry has a live screen. Pushing discards the covered screen, popping
// makes the new top anew from its entry. Screens are made from their names by the
// factories registered here.
class Navigator : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the application")

    Q_PROPERTY(Screen *top READ top NOTIFY topChanged)
    Q_PROPERTY(QUrl topFace READ topFace NOTIFY topChanged)
    Q_PROPERTY(QString topName READ topName NOTIFY topChanged)
    Q_PROPERTY(int depth READ depth NOTIFY topChanged)
    Q_PROPERTY(bool viewAttached READ viewAttached WRITE setViewAttached NOTIFY viewAttachedChanged)

public:
    enum Operation { Push, Pop, Replace };
    Q_ENUM(Operation)

    struct Entry
    {
        QString name;
        QVariant data;
        // What the screen keeps while it is covered (a list's search), given back when it
        // is made anew from the entry; gone with the entry.
        QVariantMap kept = {};
    };

    using Factory = std::function<Screen *(Navigator *, const QVariant &)>;

    explicit Navigator(QObject *parent = nullptr);
    ~Navigator() override;

    void registerScreen(const QString &name, const QUrl &face, Factory factory);
    template<typename T>
    void registerScreen(const QString &name, const QUrl &face)
    {
        registerScreen(name, face, [](Navigator *nav, const QVariant &data) -> Screen * {
            return new T(nav, data);
        });
    }
    // The one way a screen is registered: known by its class name, its face the QML file of
    // that name under the module's views, so that a name and its face cannot drift apart:
    //     navigator.registerView<WFList_View>(QStringLiteral("Revez.Approvals"));
    // registers "WFList_View" with qrc:/qt/qml/Revez/Approvals/Views/WFList_View.qml.
    template<typename T>
    void registerView(const QString &module)
    {
        const QString name = QString::fromLatin1(T::staticMetaObject.className());
        registerScreen<T>(name, faceUrl(module, name));
    }
    static QUrl faceUrl(const QString &module, const QString &name);
    // The face registered for a name; the fallback's when the name has none of its own.
    QUrl faceOf(const QString &name) const;

    // Made for any name that has no factory of its own (a function still to come).
    void setFallback(const QUrl &face, Factory factory);
    bool isRegistered(const QString &name) const { return m_factories.contains(name); }
    // Every name a screen is registered under, sorted.
    QStringList registeredNames() const;

    Screen *top() const { return m_top; }
    QUrl topFace() const;
    // A screen of that name that is not on the stack and has not done its start-up work:
    // for drawing its face ahead of time. The caller owns it.
    Screen *makeDetached(const QString &name);
    QString topName() const;
    int depth() const { return m_entries.size(); }
    QList<Entry> entries() const { return m_entries; }

    void push(const QString &name, const QVariant &data = QVariant());
    void pop();
    void replaceTop(const QString &name, const QVariant &data = QVariant());
    void popToBottom();
    // Drops every screen above the topmost entry named `below` (none of them is made
    // again) and pushes `name` over it; false, and nothing moves, when no entry has that
    // name.
    bool pushAbove(const QString &below, const QString &name, const QVariant &data = QVariant());

    // The hardware back key: the top screen may take it; otherwise the stack pops.
    Q_INVOKABLE void backKey();

    // While a view shows the screens, a discarded screen lives on until the view has
    // finished its transition (releaseRetired()), so the leaving face never reads a
    // deleted object. It has stopped all its work already.
    bool viewAttached() const { return m_viewAttached; }
    void setViewAttached(bool attached);
    Q_INVOKABLE void releaseRetired();
    // The view tells which face shows a screen: a discarded screen then goes when its
    // face has gone.
    Q_INVOKABLE void faceShown(QObject *face, Screen *screen);

    static Navigator *of(const QObject *screen);

    // The top screen's keepings for its entry; a screen that is not the top keeps nothing.
    void keep(const Screen *screen, const QVariantMap &kept);
    QVariantMap keptOf(const Screen *screen) const;

signals:
    void topChanged(Navigator::Operation operation);
    void exitRequested();
    void viewAttachedChanged();

private:
    struct Registration
    {
        QUrl face;
        Factory factory;
    };

    void retireTop();
    void makeTop(Operation operation);

    QHash<QString, Registration> m_factories;
    Registration m_fallback;
    QList<Entry> m_entries;
    QPointer<Screen> m_top;
    QList<QPointer<Screen>> m_retired;
    QSet<const Screen *> m_withFace;
    bool m_viewAttached = false;
};
