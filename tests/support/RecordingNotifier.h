#pragma once

#include "Notifier.h"

#include <QList>
#include <QStringList>

// Test double: notifications that are only recorded, with a service that answers or not
// as the test says. activate() stands for a user's tap on one.
class RecordingNotifier : public Notifier
{
    Q_OBJECT

public:
    struct Shown
    {
        QString key;
        QString title;
        QString body;
    };

    explicit RecordingNotifier(bool available = true, QObject *parent = nullptr)
        : Notifier(parent)
        , m_available(available)
    { }

    bool available() const override { return m_available; }
    void setAvailable(bool available)
    {
        m_available = available;
        emit availableChanged();
    }
    void show(const QString &key, const QString &title, const QString &body) override
    {
        shown.append({key, title, body});
    }
    void withdraw(const QString &key) override { withdrawn.append(key); }
    void activate(const QString &key) { emit activated(key); }

    QList<Shown> shown;
    QStringList withdrawn;

private:
    bool m_available;
};
