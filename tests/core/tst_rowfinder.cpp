/*
 * Runs RowFinder over a small RowModel and compares the model row numbers it shows, its chip
 * counts and its texts with tables worked out by hand. Most tests follow one path: fill the model,
 * build the finder with setup(), choose a query, sort or chips, then read the result through
 * shown() and chipCount(). Some reverse the first steps, so that rows arrive or change under a
 * finder already connected. Two tests cover work done on a worker thread and need the event loop
 * to run before the result is there. TextMatch, which folds texts and marks the hits, is tested
 * directly.
 */
#include "RowFinder.h"
#include "RowModel.h"
#include "TextMatch.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

// The search, sort and chips of a list over a RowModel: which rows a query leaves, in which
// order, with which chip counts; and that with nothing chosen the rows are the model's own.
class TestRowFinder : public QObject
{
    Q_OBJECT

    static QJsonArray rows()
    {
        // A negative amount stands for none: the key is left out altogether, so that the sort
        // meets a row without the field. The numbers in the comments at the ends of the rows are
        // the model rows used in all the expected lists, so reordering or inserting rows here
        // breaks those tables.
        const auto row = [](const char *title, const char *state, const char *no, double amount,
                            const char *level) {
            QJsonObject o {
                {"doc_title", title}, {"state", state}, {"hd_transno", no}, {"level", level}};
            if (amount >= 0)
                o.insert("amount", amount);
            return o;
        };
        return {row("Café au lait order", "Pending", "PO-0012", 30, "1"), // 0
                row("CAFE supplies", "Approved", "PO-0120", 12.5, "2"), // 1
                row("Office chairs", "Pending", "INV-7", -1, "1"), // 2
                row("Crème brûlée pans", "Rejected", "PO-3001", 30, "3"), // 3
                row("<b>Hot</b> &amp; cold", "Pending", "X-1", 5, "2"), // 4
                row("Pay run 2024", "Approved", "PAY-2024-01", 1000, "1")}; // 5
    }
    // The functions given to the finder read the raw JSON row, not the model's roles. The models
    // below declare only doc_title, and yet state and hd_transno can be searched, sorted or
    // counted.
    static FindSetup setup()
    {
        FindSetup s;
        s.texts = [](const QJsonObject &r) {
            return QStringList {r.value("doc_title").toString(), r.value("state").toString(),
                                r.value("hd_transno").toString()};
        };
        // Each sort gives two choices after "As sent": choice 1 is title ascending, 2 title
        // descending, 3 amount ascending, 4 amount descending. The order of the entries here thus
        // fixes the numbers used in sorts_data().
        s.sorts = {{"Title",
                    [](const QJsonObject &r) {
                        return r.value("doc_title").toString();
                    }},
                   {"Amount",
                    [](const QJsonObject &r) {
                        // The key is text even for a number. The last argument, true, goes with
                        // the numeric order expected of this sort: as plain text 1000 would come
                        // before 12.5 and 5 would come last. An empty key marks a row without an
                        // amount.
                        return r.contains("amount") ? QString::number(r.value("amount").toDouble())
                                                    : QString();
                    },
                    true}};
        // The position in this list is the group number that toggleChip() and chipCount() take: 0
        // for the state, 1 for the level.
        s.chips = {{"State",
                    [](const QJsonObject &r) {
                        return r.value("state").toString();
                    }},
                   {"Level", [](const QJsonObject &r) {
                        return r.value("level").toString();
                    }}};
        return s;
    }
    // Translates what the finder shows, in its order, into row numbers of the model, so one
    // comparison covers both the selection and the sorting.
    static QList<int> shown(const RowFinder &f)
    {
        QList<int> out;
        for (int i = 0; i < f.rowCount(); ++i)
            out.append(f.sourceRow(i));
        return out;
    }
    // Returns -1 when no such chip is offered, which differs from a chip offered with a count of
    // 0. The tests rely on that difference.
    static int chipCount(const RowFinder &f, int group, const QString &value)
    {
        for (const QVariant &c : f.chips()) {
            const QVariantMap chip = c.toMap();
            if (chip.value("group").toInt() == group && chip.value("value").toString() == value)
                return chip.value("count").toInt();
        }
        return -1;
    }

private slots:
    void folding_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("folded");
        QTest::newRow("accents and case") << "Crème BRÛLÉE" << QByteArray("creme brulee");
        // The text holds a plain e followed by a combining accent, two code points for one letter.
        // It must fold to the same bytes as the single character é, or the two spellings would not
        // find each other.
        QTest::newRow("decomposed accent") << QString("cafe\u0301") << QByteArray("cafe");
        // The sign ½ stays one character, the bytes C2 BD in UTF-8. A compatibility decomposition
        // would break it up into 1, a fraction slash and 2, and a search for 12 could then be
        // misled.
        QTest::newRow("digits and signs as typed") << "PO-0012 ½" << QByteArray("po-0012 \xc2\xbd");
        QTest::newRow("line break reads as a blank") << "a\nb" << QByteArray("a b");
        QTest::newRow("greek lower case") << "ΣΟΦΊΑ" << QString("σοφια").toUtf8();
    }
    void folding()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, folded);
        QCOMPARE(TextMatch::fold(text), folded);
    }

    // The table of queries against the rows above.
    void queries_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QList<int>>("expected");
        // The numbers are rows of rows(). A row matches when each word of the query occurs
        // somewhere in one of its three texts; the words may be found in different texts.
        QTest::newRow("nothing typed: every row as sent") << "" << QList<int> {0, 1, 2, 3, 4, 5};
        QTest::newRow("blanks only") << "   " << QList<int> {0, 1, 2, 3, 4, 5};
        QTest::newRow("plain word finds the accented") << "cafe" << QList<int> {0, 1};
        QTest::newRow("accented word finds the plain") << "CAFÉ" << QList<int> {0, 1};
        QTest::newRow("two accents") << "brulee" << QList<int> {3};
        QTest::newRow("every word must match") << "cafe pending" << QList<int> {0};
        QTest::newRow("words in any order") << "pending cafe" << QList<int> {0};
        QTest::newRow("one word missing") << "cafe rejected" << QList<int> {};
        QTest::newRow("digits as typed") << "0012" << QList<int> {0};
        QTest::newRow("digits inside a number") << "12" << QList<int> {0, 1};
        // The query is compared as text, not as a number: 012 is inside both PO-0012 and PO-0120,
        // while 0012 above is only inside the first.
        QTest::newRow("leading zeros count") << "012" << QList<int> {0, 1};
        QTest::newRow("identifier with its dash") << "pay-2024" << QList<int> {5};
        QTest::newRow("markup typed is text") << "<b>" << QList<int> {4};
        QTest::newRow("an entity typed is text") << "&amp;" << QList<int> {4};
        // Row 0 has a title ending in "order" and the state "Pending". Joining its texts without a
        // separator would give a false hit here.
        QTest::newRow("never across two texts") << "orderpending" << QList<int> {};
        QTest::newRow("nothing found") << "xyz" << QList<int> {};
    }
    void queries()
    {
        QFETCH(QString, query);
        QFETCH(QList<int>, expected);
        RowModel model({RowModel::text("doc_title")});
        model.replace(JsonRows(rows()));
        RowFinder finder(&model, setup());
        finder.setQuery(query);
        QCOMPARE(shown(finder), expected);
        QCOMPARE(finder.count(), expected.size());
        // A query of blanks counts as no search, so there is no "6 of 6 shown". The message for no
        // match quotes the query trimmed but otherwise as typed, not folded.
        if (query.trimmed().isEmpty()) {
            QCOMPARE(finder.countText(), QString());
        } else {
            QCOMPARE(finder.countText(), QString("%1 of 6 shown").arg(expected.size()));
            QCOMPARE(finder.noMatchText(), QString("No row matches \"%1\"").arg(query.trimmed()));
        }
    }

    // Typing letter by letter, the narrowing search (over the hits before) gives what a
    // fresh search gives; deleting a letter widens again.
    void typingNarrowsAndWidens()
    {
        RowModel model({RowModel::text("doc_title")});
        model.replace(JsonRows(rows()));
        RowFinder finder(&model, setup());
        // The query grows and shrinks in turn. After "po-00" has left only row 0, going back to
        // "po-0" must bring row 1 back, which a search among the previous hits alone could not do.
        // A second word, as in "po-0 pend", narrows just as a further letter does.
        const QList<QPair<QString, QList<int>>> steps = {
            {"p", {0, 1, 2, 3, 4, 5}}, {"po", {0, 1, 3}},
            {"po-0", {0, 1}},          {"po-00", {0}},
            {"po-0", {0, 1}},          {"po-0 pend", {0}},
            {"po", {0, 1, 3}},         {"", {0, 1, 2, 3, 4, 5}}};
        for (const auto &step : steps) {
            finder.setQuery(step.first);
            QCOMPARE(shown(finder), step.second);
        }
    }

    void sorts_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("as sent") << 0 << "" << QList<int> {0, 1, 2, 3, 4, 5};
        // The titles compare by their folded form, so "Café au lait order" stands directly before
        // "CAFE supplies". Row 4 comes first because its title begins with <, which sorts before
        // the letters.
        QTest::newRow("title ascending, folded") << 1 << "" << QList<int> {4, 0, 1, 3, 2, 5};
        QTest::newRow("title descending") << 2 << "" << QList<int> {5, 2, 3, 1, 0, 4};
        // Equal amounts keep the order sent; a row with none comes last both ways.
        QTest::newRow("amount ascending") << 3 << "" << QList<int> {4, 1, 0, 3, 5, 2};
        // This is not the ascending list reversed: rows 0 and 3 both have 30 and stay in the order
        // 0, 3, and row 2, without an amount, stays last.
        QTest::newRow("amount descending") << 4 << "" << QList<int> {5, 0, 3, 1, 4, 2};
        // The search leaves rows 0, 1 and 3 with the amounts 30, 12.5 and 30, which in descending
        // order gives 0, 3, 1.
        QTest::newRow("sorted and searched") << 4 << "po" << QList<int> {0, 3, 1};
    }
    void sorts()
    {
        QFETCH(int, choice);
        QFETCH(QString, query);
        QFETCH(QList<int>, expected);
        RowModel model({RowModel::text("doc_title")});
        model.replace(JsonRows(rows()));
        RowFinder finder(&model, setup());
        QCOMPARE(finder.sortChoices(),
                 QStringList({"As sent", "Title ascending", "Title descending", "Amount ascending",
                              "Amount descending"}));
        finder.setSortChoice(choice);
        finder.setQuery(query);
        QCOMPARE(shown(finder), expected);
    }

    // A chip's count is of the rows the search and the other groups' chips leave; chips
    // of one group add up, groups narrow each other.
    void chips()
    {
        RowModel model({RowModel::text("doc_title")});
        model.replace(JsonRows(rows()));
        RowFinder finder(&model, setup());
        QCOMPARE(chipCount(finder, 0, "Pending"), 3);
        QCOMPARE(chipCount(finder, 0, "Approved"), 2);
        QCOMPARE(chipCount(finder, 1, "1"), 3);

        finder.toggleChip(0, "Pending");
        QCOMPARE(shown(finder), QList<int>({0, 2, 4}));
        QCOMPARE(finder.countText(), QString("3 of 6 shown"));
        // The level counts are of the pending rows; the state counts not of themselves.
        QCOMPARE(chipCount(finder, 1, "1"), 2);
        // Only row 3 has level 3, and it is rejected. The chip is still offered, with 0, rather
        // than disappearing.
        QCOMPARE(chipCount(finder, 1, "3"), 0);
        QCOMPARE(chipCount(finder, 0, "Approved"), 2);

        // Within a group the chips widen the choice: pending rows 0, 2, 4 plus approved rows 1, 5.
        // The level chip after it cuts across both and leaves rows 1 and 4.
        finder.toggleChip(0, "Approved");
        QCOMPARE(shown(finder), QList<int>({0, 1, 2, 4, 5}));
        finder.toggleChip(1, "2");
        QCOMPARE(shown(finder), QList<int>({1, 4}));
        finder.setQuery("cafe");
        QCOMPARE(shown(finder), QList<int>({1}));
        // The search leaves rows 0 and 1, and level 2 leaves row 1, which is approved, so no
        // pending row is counted. The level count below ignores the level chip itself and finds
        // row 0.
        QCOMPARE(chipCount(finder, 0, "Pending"), 0);
        QCOMPARE(chipCount(finder, 1, "1"), 1);

        finder.clear();
        QCOMPARE(finder.query(), QString());
        QCOMPARE(shown(finder), QList<int>({0, 1, 2, 3, 4, 5}));
        QVERIFY(!finder.narrowed());
    }

    // A group with more values than a few is no small set: it offers no chip.
    void tooManyValuesOfferNoChips()
    {
        QJsonArray many;
        // Thirteen different states are one too many, and after removeLast() twelve are offered
        // again. The limit holds for each group by itself: the single level is offered all along,
        // with a count of 13.
        for (int i = 0; i < 13; ++i)
            many.append(
                QJsonObject {{"doc_title", "D"}, {"state", QString("S%1").arg(i)}, {"level", "1"}});
        RowModel model({RowModel::text("doc_title")});
        model.replace(JsonRows(many));
        RowFinder finder(&model, setup());
        QCOMPARE(chipCount(finder, 0, "S0"), -1);
        QCOMPARE(chipCount(finder, 1, "1"), 13);
        many.removeLast();
        model.replace(JsonRows(many));
        QCOMPARE(chipCount(finder, 0, "S0"), 1);
    }

    // With nothing chosen the finder is the model: rows arrive, change and go as the
    // model's do, and a changed row's chip counts follow.
    void nothingChosenIsTheModel()
    {
        RowModel model({RowModel::text("doc_title")});
        RowFinder finder(&model, setup());
        // A spy records only signals sent after it was made, so it has to exist before append().
        // Six rows appended together must arrive as one insertion, not as six.
        QSignalSpy inserted(&finder, &QAbstractItemModel::rowsInserted);
        model.append(rows());
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(finder.rowCount(), 6);
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(finder.sourceRow(i), i);
            // Qt::UserRole + 1 is a role number of the model. The finder has to pass roles through
            // unchanged, or a view bound to it would read other values than from the model.
            QCOMPARE(finder.data(finder.index(i), Qt::UserRole + 1),
                     model.data(model.index(i), Qt::UserRole + 1));
        }
        QCOMPARE(chipCount(finder, 0, "Rejected"), 1);
        QSignalSpy changed(&finder, &QAbstractItemModel::dataChanged);
        // Row 3 was the only rejected row. With row 2 changed as well the count goes to 2, through
        // a change signal and without a reset.
        model.setField(2, "state", "Rejected");
        QCOMPARE(changed.count(), 1);
        QCOMPARE(chipCount(finder, 0, "Rejected"), 2);
        model.clear();
        QCOMPARE(finder.rowCount(), 0);
    }

    // A row changed under a chosen chip (a message read under "Unread") stays in view
    // until the user changes the search; the counts follow at once.
    void changedRowStaysUntilTheNextSearch()
    {
        RowModel model({RowModel::text("doc_title")});
        model.replace(JsonRows(rows()));
        RowFinder finder(&model, setup());
        finder.toggleChip(0, "Pending");
        QCOMPARE(shown(finder), QList<int>({0, 2, 4}));
        QSignalSpy reset(&finder, &QAbstractItemModel::modelReset);
        model.setField(2, "state", "Approved");
        // A reset would make a view rebuild its rows and lose its place, so the change must come
        // through without one.
        QCOMPARE(reset.count(), 0);
        QCOMPARE(shown(finder), QList<int>({0, 2, 4}));
        QCOMPARE(chipCount(finder, 0, "Pending"), 2);
        QCOMPARE(chipCount(finder, 0, "Approved"), 3);
        // Row 2, "Office chairs", also contains an o. It drops out now only because its state no
        // longer fits the chip, which this query shows.
        finder.setQuery("o");
        QCOMPARE(shown(finder), QList<int>({0, 4}));
    }

    // New rows for a search typed before (a list fetched again): the search holds.
    void searchHoldsOverNewRows()
    {
        RowModel model({RowModel::text("doc_title")});
        RowFinder finder(&model, setup());
        finder.setQuery("cafe");
        QCOMPARE(finder.rowCount(), 0);
        model.replace(JsonRows(rows()));
        QCOMPARE(shown(finder), QList<int>({0, 1}));
        QJsonArray fewer = rows();
        // With the first row removed the old row 1 moves up to 0. The expected 0 is therefore
        // "CAFE supplies", not the row that was 0 before.
        fewer.removeAt(0);
        model.replace(JsonRows(fewer));
        QCOMPARE(shown(finder), QList<int>({0}));
    }

    // A long list is read on a worker: until then a search shows nothing and says it is
    // searching, then the rows it finds.
    void longListIndexedOnAWorker()
    {
        QJsonArray many;
        // Ten rows more than kInlineRows put the list over the size that is read at once. Odd rows
        // are pending, so their number is the size divided by two, rounded down.
        for (int i = 0; i < RowFinder::kInlineRows + 10; ++i)
            many.append(QJsonObject {{"doc_title", QString("Doc %1").arg(i)},
                                     {"state", i % 2 ? "Pending" : "Approved"},
                                     {"hd_transno", QString("T%1").arg(i)},
                                     {"level", "1"}});
        RowModel model({RowModel::text("doc_title")});
        RowFinder finder(&model, setup());
        // No other number in the list contains this one's digits, so exactly one row is expected.
        // The query is set before the rows arrive and has to wait for the index.
        const int wanted = RowFinder::kInlineRows + 7;
        finder.setQuery(QString("doc %1").arg(wanted));
        model.replace(JsonRows(many));
        QVERIFY(finder.indexing());
        QCOMPARE(finder.rowCount(), 0);
        QCOMPARE(finder.countText(), QString("Searching…"));
        // The check has to run the event loop while it waits, since the worker's result is taken
        // over there. A plain QVERIFY would fail.
        QTRY_VERIFY(!finder.indexing());
        QCOMPARE(shown(finder), QList<int>({wanted}));
        QCOMPARE(finder.countText(), QString("1 of %1 shown").arg(many.size()));
        finder.setQuery("");
        QCOMPARE(finder.rowCount(), int(many.size()));
        QCOMPARE(chipCount(finder, 0, "Pending"), int(many.size()) / 2);
    }

    // A very long list is searched on a worker: the rows shown stay until it is done, a
    // search typed meanwhile is the one that counts, and one more letter looks among the
    // hits found.
    void searchOnAWorker()
    {
        RowModel model({RowModel::text("doc_title")});
        model.replace(JsonRows(rows()));
        RowFinder finder(&model, setup());
        // Lowers the limit so that six rows are already enough for the worker, while a search
        // among two rows is still done directly.
        finder.setWorkerMatchRows(2);
        finder.setQuery("p");
        QVERIFY(finder.indexing());
        QCOMPARE(finder.countText(), QString("Searching…"));
        QCOMPARE(finder.rowCount(), 6);
        // Neither query waits for the one before. The results for "p" and "po" must not be shown,
        // however late they arrive.
        finder.setQuery("po");
        finder.setQuery("po-0");
        QTRY_VERIFY(!finder.indexing());
        QCOMPARE(shown(finder), QList<int>({0, 1}));
        QCOMPARE(finder.countText(), QString("2 of 6 shown"));
        // Narrowing among two hits is done at once.
        finder.setQuery("po-00");
        QVERIFY(!finder.indexing());
        QCOMPARE(shown(finder), QList<int>({0}));
        // Cleared while a search is out: the late result changes nothing.
        finder.setQuery("cafe");
        QVERIFY(finder.indexing());
        finder.setQuery("");
        QVERIFY(!finder.indexing());
        // Gives the abandoned search time to deliver its result. Without the wait the test would
        // pass before a late result could do harm.
        QTest::qWait(50);
        QCOMPARE(finder.rowCount(), 6);
        QVERIFY(!finder.narrowed());
    }

    void keptAndRestored()
    {
        RowModel model({RowModel::text("doc_title")});
        model.replace(JsonRows(rows()));
        RowFinder finder(&model, setup());
        QSignalSpy kept(&finder, &RowFinder::keptChanged);
        finder.setQuery("po");
        finder.setSortChoice(2);
        finder.toggleChip(0, "Pending");
        // One signal for each of the three choices, so a listener that stores kept() misses none
        // and stores none twice.
        QCOMPARE(kept.count(), 3);

        RowModel again({RowModel::text("doc_title")});
        RowFinder restored(&again, setup());
        // The choices are restored while the model is still empty. They must be held although no
        // row offers the chip "Pending" yet, and take effect when the rows arrive: "po" leaves
        // rows 0, 1 and 3, and the chip leaves row 0.
        restored.restore(finder.kept());
        again.replace(JsonRows(rows()));
        QCOMPARE(restored.query(), QString("po"));
        QCOMPARE(restored.sortChoice(), 2);
        QCOMPARE(shown(restored), shown(finder));
        QCOMPARE(shown(restored), QList<int>({0}));
    }

    // The server's text is escaped before the emphasis: nothing of it is read as markup.
    void markup_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("styled");
        QTest::newRow("no query") << "<b>Tea</b> &amp;"
                                  << ""
                                  << "&lt;b&gt;Tea&lt;/b&gt; &amp;amp;";
        // Hits are found in the text as sent and the pieces are escaped afterwards. Searching the
        // escaped text would find letters inside the entities, such as the "amp" that escaping
        // adds.
        QTest::newRow("markup in the text") << "<b>Hot</b> &amp; cold"
                                            << "cold"
                                            << "&lt;b&gt;Hot&lt;/b&gt; &amp;amp; <b>cold</b>";
        QTest::newRow("the markup searched for") << "<b>Hot</b>"
                                                 << "<b>"
                                                 << "<b>&lt;b&gt;</b>Hot&lt;/b&gt;";
        QTest::newRow("an entity searched for") << "Tom &amp; Jo"
                                                << "&amp;"
                                                << "Tom <b>&amp;amp;</b> Jo";
        QTest::newRow("accent kept in the bold") << "Café au lait"
                                                 << "cafe"
                                                 << "<b>Café</b> au lait";
        // The hit covers four letters, but the combining accent after the e belongs to the last of
        // them. The bold must end after the accent, or it would be torn from its letter.
        QTest::newRow("decomposed accent stays with its letter")
            << QString("cafe\u0301!") << "CAFÉ" << QString("<b>cafe\u0301</b>!");
        // The hits overlap, bcd at 1 to 3 and cde at 2 to 4. They are merged into one bold
        // stretch, as separate ones would nest or repeat letters.
        QTest::newRow("two words, overlapping") << "abcdef"
                                                << "bcd cde"
                                                << "a<b>bcde</b>f";
        QTest::newRow("every match") << "po po"
                                     << "po"
                                     << "<b>po</b> <b>po</b>";
        QTest::newRow("no match") << "x\"y"
                                  << "z"
                                  << "x&quot;y";
    }
    void markup()
    {
        QFETCH(QString, text);
        QFETCH(QString, query);
        QFETCH(QString, styled);
        QCOMPARE(TextMatch::markup(text, query), styled);
    }
};

// Runs with a QCoreApplication and no display. QTest finds the tests through the meta-object, as
// private slots; rows(), setup() and the other static helpers stand outside that section and so
// are not run as tests.
QTEST_GUILESS_MAIN(TestRowFinder)
#include "tst_rowfinder.moc"
