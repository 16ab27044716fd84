#include "CodeFrames.h"
#include "CodeImages.h"
#include "CodeScanner.h"

#include <QGuiApplication>
#include <QMediaDevices>
#include <QSignalSpy>
#include <QTest>
#include <QVideoSink>

#include <memory>

using ZXing::BarcodeFormat;

namespace {

QVideoFrame codeFrame(const QString &text)
{
    return CodeImages::frame(
        CodeImages::scene(CodeImages::code(BarcodeFormat::QRCode, text, 200, 200)),
        QVideoFrameFormat::Format_NV12);
}

QVideoFrame emptyFrame()
{
    return CodeImages::frame(CodeImages::noCode(), QVideoFrameFormat::Format_NV12);
}

} // namespace

// The scanner's logic without a camera (this machine has none) and with frames handed
// to it as a camera's viewfinder would.
class TestCodeScanner : public QObject
{
    Q_OBJECT

private slots:
    void withoutCameraSaysSoAndReadsNothing();
    void firstCodeIsReportedOnceAndTheRestIgnored();
    void framesDuringARead_areDroppedNotQueued();
    void readUnderWayWhenStoppedOrDestroyed_isNotReported();
};

void TestCodeScanner::withoutCameraSaysSoAndReadsNothing()
{
    if (!QMediaDevices::videoInputs().isEmpty())
        QSKIP("this machine has a camera");
    CodeScanner scanner;
    QSignalSpy done(&scanner, &CodeScanner::done);
    QSignalSpy state(&scanner, &CodeScanner::stateChanged);
    QCOMPARE(scanner.state(), QStringLiteral("idle"));
    scanner.start();
    QCOMPARE(scanner.state(), QStringLiteral("unavailable"));
    QCOMPARE(scanner.message(), QStringLiteral("No camera found"));
    QCOMPARE(state.count(), 1);
    // Asking again, or stopping, changes nothing.
    scanner.start();
    scanner.stop();
    QCOMPARE(scanner.state(), QStringLiteral("unavailable"));
    QCOMPARE(scanner.message(), QStringLiteral("No camera found"));
    QCOMPARE(state.count(), 1);
    QTest::qWait(50);
    QCOMPARE(done.count(), 0);
}

void TestCodeScanner::firstCodeIsReportedOnceAndTheRestIgnored()
{
    CodeScanner scanner;
    QVideoSink viewfinder;
    scanner.setVideoSink(&viewfinder);
    QSignalSpy done(&scanner, &CodeScanner::done);

    viewfinder.setVideoFrame(emptyFrame());
    QTRY_VERIFY(!scanner.busy());
    QCOMPARE(done.count(), 0);
    viewfinder.setVideoFrame(codeFrame("STUDENT-1"));
    QTRY_COMPARE(done.count(), 1);
    QCOMPARE(done.at(0).at(0).toString(), QStringLiteral("STUDENT-1"));
    QCOMPARE(scanner.state(), QStringLiteral("done"));

    // The camera may still deliver a frame or two; a second code is not a second report.
    const int dropped = scanner.droppedFrames();
    viewfinder.setVideoFrame(codeFrame("STUDENT-2"));
    scanner.offerImage(
        CodeImages::scene(CodeImages::code(BarcodeFormat::Code128, "STUDENT-3", 300, 80)));
    QCOMPARE(scanner.droppedFrames(), dropped + 2);
    QVERIFY(!scanner.busy());
    QTest::qWait(50);
    QCOMPARE(done.count(), 1);
}

void TestCodeScanner::framesDuringARead_areDroppedNotQueued()
{
    CodeScanner scanner;
    QSignalSpy done(&scanner, &CodeScanner::done);
    QSignalSpy busy(&scanner, &CodeScanner::busyChanged);

    // The first frame has no code; the two that come while it is read have one each.
    scanner.offerFrame(emptyFrame());
    QVERIFY(scanner.busy());
    scanner.offerFrame(codeFrame("LATE-1"));
    scanner.offerFrame(codeFrame("LATE-2"));
    QCOMPARE(scanner.droppedFrames(), 2);
    QTRY_VERIFY(!scanner.busy());
    QTest::qWait(50);
    // Had they been queued, one would have been read by now.
    QCOMPARE(done.count(), 0);
    QCOMPARE(busy.count(), 2);

    // The next frame after the read is taken.
    scanner.offerFrame(codeFrame("NEXT"));
    QTRY_COMPARE(done.count(), 1);
    QCOMPARE(done.at(0).at(0).toString(), QStringLiteral("NEXT"));
}

void TestCodeScanner::readUnderWayWhenStoppedOrDestroyed_isNotReported()
{
    {
        CodeScanner scanner;
        QSignalSpy done(&scanner, &CodeScanner::done);
        scanner.offerFrame(codeFrame("CANCELLED"));
        // The user cancels while the frame is read.
        scanner.stop();
        QTRY_VERIFY(!scanner.busy());
        QTest::qWait(50);
        QCOMPARE(done.count(), 0);
        QCOMPARE(scanner.state(), QStringLiteral("idle"));
    }
    // Closed with a read under way: the read ends, its code goes nowhere.
    bool reported = false;
    QObject receiver;
    auto scanner = std::make_unique<CodeScanner>();
    connect(scanner.get(), &CodeScanner::done, &receiver, [&] { reported = true; });
    scanner->offerFrame(codeFrame("GONE"));
    QVERIFY(scanner->busy());
    scanner.reset();
    QTest::qWait(50);
    QVERIFY(!reported);
}

QTEST_MAIN(TestCodeScanner)
#include "tst_codescanner.moc"
