#include "ReplyTable.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

// The grid's column widths as the table sizes them from its rows, and which cells then
// take two lines.
class TestReplyTable : public QObject
{
    Q_OBJECT

    static constexpr qreal kPadding = 10;

    static QFont font(bool bold)
    {
        QFont f;
        f.setPixelSize(20);
        f.setBold(bold);
        return f;
    }
    // One column "name" with these values (fields are read in name order).
    static JsonRows rows(const QStringList &names)
    {
        QJsonArray a;
        for (const QString &n : names)
            a.append(QJsonObject {{QStringLiteral("name"), n}, {QStringLiteral("qty"), 1}});
        return JsonRows(a);
    }
    static qreal advance(const QString &text, bool bold = false)
    {
        return QFontMetricsF(font(bold)).horizontalAdvance(text) + kPadding;
    }
    static QList<qreal> size(ReplyTable &t, qreal least, qreal most, qreal room)
    {
        return t.sizeColumns(
            ReplyTable::Sizing {font(false), font(true), kPadding, least, most, room});
    }
    static bool wraps(const ReplyTable &t, int row, int column)
    {
        return t.data(t.index(row, column), ReplyTable::WrapsRole).toBool();
    }

private slots:
    void widthsFollowTheLongestTextWithinBounds_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<qreal>("least");
        QTest::addColumn<qreal>("most");
        // The name column's width: "text" its longest value's, "caption" its caption's,
        // "least" or "most" the bound.
        QTest::addColumn<QString>("expected");
        const QString longText = QStringLiteral("A very long product name that no column holds");
        QTest::newRow("longest value") << QStringList {"Hammer", "Measuring tape 5m", "Saw"}
                                       << qreal(20) << qreal(1000) << QStringLiteral("text");
        QTest::newRow("caption wider than the values")
            << QStringList {"A", "B"} << qreal(20) << qreal(1000) << QStringLiteral("caption");
        QTest::newRow("narrow values, wide least")
            << QStringList {"A"} << qreal(400) << qreal(1000) << QStringLiteral("least");
        QTest::newRow("a value wider than most")
            << QStringList {"Saw", longText} << qreal(20) << qreal(150) << QStringLiteral("most");
        QTest::newRow("no rows") << QStringList {} << qreal(20) << qreal(1000) << QString();
    }
    void widthsFollowTheLongestTextWithinBounds()
    {
        QFETCH(QStringList, names);
        QFETCH(qreal, least);
        QFETCH(qreal, most);
        QFETCH(QString, expected);
        ReplyTable t({{QStringLiteral("name"), QStringLiteral("Name")}});
        t.replace(rows(names));
        // A room of 1 leaves nothing to share out.
        const QList<qreal> widths = size(t, least, most, 1);
        if (names.isEmpty()) {
            QVERIFY(widths.isEmpty());
            return;
        }
        QCOMPARE(widths.size(), 2);
        QString widest;
        for (const QString &n : names)
            widest = n.size() > widest.size() ? n : widest;
        const qreal want = expected == "text" ? advance(widest)
            : expected == "caption"           ? advance(QStringLiteral("Name"), true)
            : expected == "least"             ? least
                                              : most;
        QCOMPARE(widths.at(0), want);
        // A cell wraps exactly when its text is wider than its column.
        for (int r = 0; r < names.size(); ++r)
            QCOMPARE(wraps(t, r, 0), advance(names.at(r)) > widths.at(0));
    }

    void roomToSpareIsSharedOut()
    {
        ReplyTable t({{QStringLiteral("name"), QStringLiteral("Name")}});
        t.replace(rows({QStringLiteral("Measuring tape 5m")}));
        const QList<qreal> natural = size(t, 20, 1000, 1);
        const QList<qreal> filled = size(t, 20, 1000, 1000);
        QCOMPARE(filled.at(0) + filled.at(1), qreal(1000));
        QCOMPARE(filled.at(0) / filled.at(1), natural.at(0) / natural.at(1));
        // Wider than the room: the grid scrolls, nothing shrinks.
        QCOMPARE(size(t, 20, 1000, natural.at(0)), natural);
    }

    void cellsWrapUntilSizedAndAfterEveryReply()
    {
        ReplyTable t({});
        t.replace(rows({QStringLiteral("Hacksaw blade")}));
        QVERIFY(wraps(t, 0, 0));
        size(t, 20, 1000, 1);
        QVERIFY(!wraps(t, 0, 0));
        // A narrower sizing tells the shown cells.
        QSignalSpy changed(&t, &QAbstractItemModel::dataChanged);
        size(t, 20, 20, 1);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.at(0).at(2).value<QList<int>>(), QList<int> {ReplyTable::WrapsRole});
        QVERIFY(wraps(t, 0, 0));
        // The same sizing again changes nothing.
        size(t, 20, 20, 1);
        QCOMPARE(changed.size(), 1);
        // A new reply is sized afresh, from its own rows.
        t.replace(rows({QStringLiteral("Claw hammer with a long handle")}));
        QVERIFY(wraps(t, 0, 0));
        const QList<qreal> widths = size(t, 20, 1000, 1);
        QCOMPARE(widths.at(0), advance(QStringLiteral("Claw hammer with a long handle")));
        QVERIFY(!wraps(t, 0, 0));
    }
};

QTEST_MAIN(TestReplyTable)
#include "tst_replytable.moc"
