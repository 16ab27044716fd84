// The reply cache under SIGKILL: a writer that keeps replies (and now and then rewrites the
// profile list) is killed at random moments a thousand times. After each kill every
// profile is there, every kept reply opens whole, and nothing half written is left once
// the cache has been opened again.

#include "KeyVault.h"
#include "ReplyCache.h"
#include "SealedStore.h"
#include "TestEnvironment.h"
#include "cls_LocalStore.h"

#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>
#include <QThread>

class TestReplyCacheKill : public QObject
{
    Q_OBJECT

private slots:
    void killedWriterLosesNoProfileAndLeavesNoTornEntry()
    {
        TestEnvironment env;
        const QString data = env.dataDir();
        const QString storeDir = data + "/store";
        const QString replies = data + "/replies";
        const QString keyDir = data + "/keys";
        DeviceKeyVault vault(keyDir, storeDir, nullptr);
        vault.fetch();
        QCOMPARE(vault.state(), KeyVault::State::Ready);
        const int profiles = 50;
        {
            QJsonArray all;
            for (int i = 0; i < profiles; ++i) {
                all.append(QJsonObject {{"company_name", "gen-0"},
                                        {"server_address", QStringLiteral("host-%1").arg(i)},
                                        {"cust_id", QStringLiteral("C%1").arg(i)},
                                        {"login_list", QJsonArray()}});
            }
            QVERIFY(SealedStore(storeDir, vault)
                        .write(cls_LocalStore::kEntry,
                               QJsonDocument(all).toJson(QJsonDocument::Compact)));
        }

        const int kills = 1000;
        int inTemp = 0;
        qint64 cycleUs = 0;
        for (int round = 0; round < kills; ++round) {
            const qint64 first = qint64(round + 1) * 1000000;
            QProcess writer;
            writer.start(QStringLiteral(CACHE_WRITER_PATH), {data, keyDir, QString::number(first)});
            QVERIFY(writer.waitForStarted());
            // Once it has written, kill it at a uniform moment within one round of writes
            // (timed in the first round).
            QByteArray out;
            QElapsedTimer clock;
            while (!out.contains('\n')) {
                QVERIFY2(writer.waitForReadyRead(20000), "the writer stopped writing");
                out += writer.readAllStandardOutput();
            }
            if (cycleUs == 0) {
                clock.start();
                const qsizetype lines = out.count('\n');
                while (out.count('\n') < lines + 8) {
                    QVERIFY(writer.waitForReadyRead(20000));
                    out += writer.readAllStandardOutput();
                }
                cycleUs = qMax<qint64>(1, clock.nsecsElapsed() / 1000 / 8);
            }
            QThread::usleep(QRandomGenerator::global()->bounded(quint64(cycleUs)));
            const qint64 pid = writer.processId();
            writer.kill(); // SIGKILL
            QVERIFY(writer.waitForFinished());
            QCOMPARE(writer.exitStatus(), QProcess::CrashExit);
            out += writer.readAllStandardOutput();
            QList<QByteArray> lines = out.split('\n');
            lines.removeLast();
            const qint64 reported = lines.last().toLongLong();
            QVERIFY(reported >= first);

            if (!QDir(replies)
                     .entryList({QStringLiteral("*.tmp-%1-*").arg(pid)}, QDir::Files)
                     .isEmpty())
                ++inTemp;

            // Every profile is there.
            const QJsonArray list = cls_LocalStore(storeDir, vault).readCompanies();
            QVERIFY(!cls_LocalStore::takeUnreadableNotice());
            QCOMPARE(list.size(), profiles);

            // Every reply the index knows opens whole, and is the slot's own.
            ReplyCache reader(replies, vault);
            for (int slot = 0; slot < 8; ++slot) {
                const ReplyCache::Request request {{"host", "C0", "C1", QString::number(slot)},
                                                   "workflow/getWorkflowList",
                                                   {{"comp_id", "C1"}}};
                const ReplyCache::Hit hit = reader.find(request);
                if (!hit.found)
                    continue;
                const QJsonObject row = QJsonDocument::fromJson(hit.body)
                                            .object()
                                            .value("wf_list")
                                            .toArray()
                                            .at(0)
                                            .toObject();
                QCOMPARE(row.value("slot").toInt(), slot);
                QVERIFY(qint64(row.value("gen").toDouble()) <= reported + 1);
            }
            // Once opened again, what is left is whole entries and the index, nothing else.
            reader.flush();
            const QStringList files = QDir(replies).entryList(QDir::Files | QDir::Hidden);
            QCOMPARE(files.size(), reader.count() + 1);
            for (const QString &name : files) {
                QFile f(replies + "/" + name);
                QVERIFY(f.open(QIODevice::ReadOnly));
                QByteArray plain;
                QVERIFY2(SealedStore::open(vault.key(), name, f.readAll(), &plain),
                         qPrintable(name));
            }
        }
        qInfo("%d kills, %d while a reply was being written", kills, inTemp);
        QVERIFY2(inTemp > 0, "no kill landed while a reply was being written");
    }
};

QTEST_GUILESS_MAIN(TestReplyCacheKill)
#include "tst_replycache_kill.moc"
