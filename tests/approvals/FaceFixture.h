#pragma once

#include "Navigator.h"
#include "ScriptedServer.h"

#include <QObject>
#include <QVariantMap>

#include <memory>

// The real approval screens for the face tests: a navigator over a main menu stand-in and
// a scripted server the screens fetch from. Retired screens live until the next reset, as
// they do under a view, so a face never reads a deleted logic.
class FaceFixture : public QObject
{
    Q_OBJECT

public:
    explicit FaceFixture(QObject *parent = nullptr);
    ~FaceFixture() override;

    Q_INVOKABLE void reset();
    // Pushes the screen (with the row as its data) and hands back its logic.
    Q_INVOKABLE QObject *open(const QString &name, const QVariantMap &row = QVariantMap());
    Q_INVOKABLE void queueJson(const QVariantMap &reply, int delayMs = 0);
    Q_INVOKABLE void queueFault();
    Q_INVOKABLE QString topName() const;
    Q_INVOKABLE QVariantMap topData() const;
    Q_INVOKABLE int requestCount() const;
    Q_INVOKABLE QString lastPath() const;
    Q_INVOKABLE QString lastField(const QString &name) const;
    Q_INVOKABLE void setSizeMode(const QString &mode);

private:
    std::unique_ptr<ScriptedServer> m_server;
    std::unique_ptr<Navigator> m_navigator;
};
