#pragma once

#include <QJsonValue>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <initializer_list>

// The demo server's SQLite file: its schema and the few writes that more than one piece
// needs (users and their company memberships). Every statement takes its values as bound
// parameters. A column whose values travel to the client as a number in some rows and as
// text in others has no declared type, so SQLite keeps each value in the form it was
// stored in.
class DemoDatabase
{
public:
    static constexpr int kSchemaVersion = 8;

    DemoDatabase();
    ~DemoDatabase();
    DemoDatabase(const DemoDatabase &) = delete;
    DemoDatabase &operator=(const DemoDatabase &) = delete;

    bool open(const QString &filePath);
    void close();
    QString lastError() const { return m_error; }

    // True once a seed has been committed: a seed that broke off half-way does not count.
    bool isSeeded();
    // Drops every table and makes the schema anew, empty.
    bool recreate();
    bool markSeeded();

    bool transaction();
    bool commit();
    void rollback();

    // A statement prepared with its values bound in order, executed; check isActive() or
    // the return of exec() through ok.
    QSqlQuery run(const QString &sql, std::initializer_list<QVariant> values, bool *ok = nullptr);

    // A new user with a salted hash of the password; returns the user number, or -1.
    qint64 addUser(const QString &username, const QString &password, const QString &fullName);
    bool addMembership(qint64 userNo, qint64 compId, qint64 roleNo, const QString &programDir);

    // A stored value in the form the client gets it: NULL as null, integers and reals as
    // numbers, text as text.
    static QJsonValue toJson(const QVariant &value);

    QSqlDatabase connection() const { return QSqlDatabase::database(m_name, false); }

private:
    bool execAll(const QStringList &statements);

    QString m_name;
    QString m_error;
};
