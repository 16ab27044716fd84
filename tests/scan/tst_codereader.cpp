/*
 * Checks CodeReader::read on drawn pictures and on camera frames. Each _data function fills a
 * table, and Qt Test runs the function of the matching name once per row, which fetches the
 * columns by name. Picture rows carry the text to expect, or an empty string for no code. Frame
 * rows differ only in pixel format, as the picture and its text stay the same.
 */
#include "CodeFrames.h"
#include "CodeImages.h"
#include "CodeReader.h"

#include <QGuiApplication>
#include <QTest>

// The reader against pictures made with the code library's writer, placed in a
// photo-like scene as a camera would see them.
class TestCodeReader : public QObject
{
    Q_OBJECT

private slots:
    void readsPictures_data();
    void readsPictures();
    void readsFrames_data();
    void readsFrames();
};

void TestCodeReader::readsPictures_data()
{
    using namespace CodeImages;
    using ZXing::BarcodeFormat;
    QTest::addColumn<QImage>("image");
    QTest::addColumn<QString>("expected"); // empty: no code to find

    const QImage code128 = code(BarcodeFormat::Code128, "STU-004217", 360, 90);
    const QImage qr = code(BarcodeFormat::QRCode, "student:20230117", 200, 200);
    const QImage ean = code(BarcodeFormat::EAN13, "4006381333931", 300, 100);

    QTest::newRow("Code 128") << scene(code128) << "STU-004217";
    QTest::newRow("QR") << scene(qr) << "student:20230117";
    QTest::newRow("EAN-13") << scene(ean) << "4006381333931";
    QTest::newRow("QR, blurred") << blurred(scene(qr), 2) << "student:20230117";
    // The wider code, 480 by 120, gets a scene of 800 by 600 in place of the default 640 by 480.
    QTest::newRow("Code 128, blurred")
        << blurred(scene(code(BarcodeFormat::Code128, "STU-004217", 480, 120), {800, 600}), 1)
        << "STU-004217";
    QTest::newRow("QR, turned 35 degrees") << rotated(scene(qr), 35) << "student:20230117";
    // A quarter turn lays the bars on their sides, so a scan along the picture's rows alone would
    // not cross them.
    QTest::newRow("Code 128, held upright") << rotated(scene(code128), 90) << "STU-004217";
    QTest::newRow("EAN-13, upside down") << rotated(scene(ean), 180) << "4006381333931";
    // Text in other scripts survives the trip.
    QTest::newRow("QR, Thai text")
        << scene(code(BarcodeFormat::QRCode, QStringLiteral("รหัส 42"), 200, 200))
        << QStringLiteral("รหัส 42");
    // A saved picture of a code with a see-through background.
    QImage transparent(qr.size(), QImage::Format_ARGB32);
    // Grey below 128 becomes opaque black, the rest 0, which is fully transparent black. The
    // colour is then black everywhere and only the alpha tells the code from its background.
    for (int y = 0; y < qr.height(); ++y)
        for (int x = 0; x < qr.width(); ++x)
            transparent.setPixel(x, y, qGray(qr.pixel(x, y)) < 128 ? qRgba(0, 0, 0, 255) : 0);
    QTest::newRow("QR on a see-through background") << transparent << "student:20230117";

    QTest::newRow("no code") << noCode() << QString();
    QTest::newRow("blank") << QImage(QSize(320, 240), QImage::Format_RGB32) << QString();
    QTest::newRow("null picture") << QImage() << QString();
    // So blurred that the bars run together: nothing, rather than a wrong text.
    QTest::newRow("Code 128, beyond reading") << blurred(scene(code128), 8) << QString();
}

void TestCodeReader::readsPictures()
{
    QFETCH(QImage, image);
    QFETCH(QString, expected);
    const std::optional<QString> text = CodeReader::read(image);
    if (expected.isEmpty()) {
        // On failure the message shows the text that was wrongly read.
        QVERIFY2(!text, qPrintable(text.value_or(QString())));
    } else {
        // QVERIFY leaves the function when it fails, so the line below never dereferences an empty
        // result.
        QVERIFY(text);
        QCOMPARE(*text, expected);
    }
}

void TestCodeReader::readsFrames_data()
{
    // The format travels as a plain int and is cast back in readsFrames().
    QTest::addColumn<int>("format");
    using F = QVideoFrameFormat;
    QTest::newRow("Y8") << int(F::Format_Y8);
    QTest::newRow("NV12") << int(F::Format_NV12);
    QTest::newRow("YUV420P") << int(F::Format_YUV420P);
    // UYVY and YUYV hold the same samples in a different order: brightness sits in the odd bytes
    // of the first and the even bytes of the second.
    QTest::newRow("UYVY") << int(F::Format_UYVY);
    QTest::newRow("YUYV") << int(F::Format_YUYV);
    // Each sample takes two bytes here, not one.
    QTest::newRow("P010") << int(F::Format_P010);
    QTest::newRow("BGRA8888") << int(F::Format_BGRA8888);
    QTest::newRow("ARGB8888") << int(F::Format_ARGB8888);
    QTest::newRow("RGBX8888") << int(F::Format_RGBX8888);
    // Compressed: read through a decoded copy.
    QTest::newRow("JPEG") << int(F::Format_Jpeg);
}

void TestCodeReader::readsFrames()
{
    QFETCH(int, format);
    const QImage picture =
        CodeImages::scene(CodeImages::code(ZXing::BarcodeFormat::QRCode, "frame-77", 180, 180));
    const QVideoFrame frame = CodeImages::frame(picture, QVideoFrameFormat::PixelFormat(format));
    QVERIFY(frame.isValid());
    const std::optional<QString> text = CodeReader::read(frame);
    QVERIFY(text);
    QCOMPARE(*text, QStringLiteral("frame-77"));
    // The same format without a code must give nothing.
    QVERIFY(!CodeReader::read(
        CodeImages::frame(CodeImages::noCode(), QVideoFrameFormat::PixelFormat(format))));
}

QTEST_MAIN(TestCodeReader)
#include "tst_codereader.moc"
