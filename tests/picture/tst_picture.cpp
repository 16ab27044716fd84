/*
 * Checks the decoding of picture replies from bytes in memory, and the item that shows the result
 * in a real window. Most pictures are made at run time with one colour on each side, so a few
 * sampled pixels tell whether the right picture came out whole and in place. The decoder is called
 * directly and gives either an image or a null one. The view works asynchronously: setBytes() puts
 * it in Decoding, and a later turn of the event loop brings Ready or Refused, so its tests wait
 * before they compare. The last test blocks the shared decoder pool to control when a result
 * arrives.
 */
#include "PictureDecoder.h"
#include "PictureView.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImageWriter>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

#include <atomic>
#include <memory>
#include <thread>

namespace {

// The two colours lie far apart, 197 steps in red alone (242 against 45), so near() cannot mistake
// one for the other.
const QColor kLeft(0xF2, 0x8C, 0x28);
const QColor kRight(0x2D, 0x7F, 0xF9);

// A picture whose left half and right half differ, so that a cut-off, turned or wrongly
// placed picture shows.
QImage halves(const QSize &size, const QColor &left = kLeft, const QColor &right = kRight)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(right);
    // Columns 0 up to width / 2 - 1 are painted over; the rest keeps the fill colour.
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width() / 2; ++x)
            image.setPixelColor(x, y, left);
    return image;
}

QByteArray encoded(const QImage &image, const char *format, int quality = 90)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    // Stops the whole run, because empty bytes from a failed write would let the refusal rows pass
    // for the wrong reason.
    if (!writer.write(image))
        qFatal("cannot write %s", format);
    return bytes;
}

QByteArray gif()
{
    // Qt reads GIF but does not write it: a two-colour 64 by 48 file made with ImageMagick.
    QFile file(QStringLiteral(PICTURE_FIXTURES "/halves.gif"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("no GIF fixture");
    return file.readAll();
}

// A real picture with trailing bytes after its end, `total` bytes in all.
QByteArray paddedTo(QByteArray bytes, qsizetype total)
{
    // Expects `total` to be no less than the present size. The zeros follow the picture's own end,
    // so its content stays whole and only the byte count changes.
    bytes.append(total - bytes.size(), '\0');
    return bytes;
}

// A phone's photo: a detailed picture whose Exif block (APP1, right after the start
// marker) carries a small JPEG of its own, the thumbnail, with its own scan and end marker.
QByteArray photoWithThumbnail(const QSize &size)
{
    QImage image = halves(size);
    // A fixed seed gives the same photo on every run. The unsigned arithmetic below wraps around
    // by definition, so its overflow is harmless.
    quint32 noise = 12345;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            noise = noise * 1103515245u + 12345u;
            // The remainder is 0 to 16, so d runs from -8 to 8.
            const int d = int((noise >> 16) % 17) - 8;
            const QColor c = image.pixelColor(x, y);
            // Red and blue are moved towards the middle by 0 to 16: 242 becomes 226 to 242, and 45
            // becomes 45 to 61. Green moves by at most 8 either way. The values stay within 0 to
            // 255, and the noise alone stays within near()'s tolerance.
            image.setPixelColor(x, y,
                                QColor(c.red() + (c.red() > 128 ? -d - 8 : d + 8), c.green() + d,
                                       c.blue() + (c.blue() > 128 ? -d - 8 : d + 8)));
        }
    }
    const QByteArray main = encoded(image, "jpeg", 92);
    // A tenth of the photo's size, so 1600 by 1200 gets a thumbnail of 160 by 120; a result of
    // that size would show that the wrong picture was decoded.
    const QByteArray thumbnail = encoded(halves(size / 10), "jpeg", 80);

    // Little-endian TIFF: IFD0 with the orientation (upright), IFD1 pointing at the
    // thumbnail, which follows at offset 56.
    QByteArray tiff;
    // Low byte first: 0x0112 is written as 12 01.
    const auto u16 = [&tiff](quint16 v) {
        tiff.append(char(v & 0xFF)).append(char(v >> 8));
    };
    const auto u32 = [&u16](quint32 v) {
        u16(quint16(v & 0xFFFF)), u16(quint16(v >> 16));
    };
    // One directory entry takes 12 bytes: tag, type, a count of 1, and the value. A 16-bit value
    // written as 32 bits still reads correctly, because its low bytes come first.
    const auto entry = [&](quint16 tag, quint16 type, quint32 value) {
        u16(tag), u16(type), u32(1), u32(value);
    };
    // The length is given because the text holds a zero byte, at which a plain append would stop.
    tiff.append("II*\0", 4);
    // The first directory starts at 8, right after the four bytes above and this offset. It takes
    // 2 + 12 + 4 bytes, which puts the second one at 26.
    u32(8);
    u16(1), entry(0x0112, 3, 1), u32(26); // IFD0: orientation 1; IFD1 at 26
    // This directory takes 2 + 24 + 4 bytes, so the thumbnail begins at 26 + 30 = 56. The closing
    // zero says that no further directory follows. Adding an entry to either directory moves these
    // offsets.
    u16(2), entry(0x0201, 4, 56), entry(0x0202, 4, quint32(thumbnail.size())), u32(0);
    tiff.append(thumbnail);
    QByteArray app1("\xFF\xE1", 2);
    // The block's length counts its own two bytes and the six of the Exif header, but not the
    // marker. It is written high byte first, unlike the TIFF part, and has only 16 bits, so the
    // thumbnail must stay small enough to fit.
    const int length = 2 + 6 + int(tiff.size());
    app1.append(char(length >> 8)).append(char(length & 0xFF));
    app1.append("Exif\0\0", 6).append(tiff);
    // The first two bytes are the JPEG start marker; the Exif block has to come directly after it.
    return main.left(2) + app1 + main.mid(2);
}

bool near(const QColor &a, const QColor &b)
{
    // Leaves room for JPEG loss, scaling and the photo's noise.
    return qAbs(a.red() - b.red()) < 24 && qAbs(a.green() - b.green()) < 24 &&
        qAbs(a.blue() - b.blue()) < 24;
}

} // namespace

// The picture reply's decoder, and the item that shows its result in a real window.
class TestPicture : public QObject
{
    Q_OBJECT

private slots:
    void decodes_data();
    void decodes();
    void refusesWithoutAWord_data();
    void refusesWithoutAWord();

    void viewShowsThePictureSharpAndFitted();
    void viewLeavesRefusedBytesEmpty();
    void viewShowsTheLatestBytes();
    void lateResultAfterTheViewHasGone_isDropped();

private:
    std::unique_ptr<QQuickWindow> makeWindow();
};

void TestPicture::decodes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("box");
    QTest::addColumn<QSize>("expected");

    const QByteArray jpeg = encoded(halves({800, 400}), "jpeg");
    // A default QSize is invalid and stands for no box, so the picture keeps its own size.
    QTest::newRow("PNG") << encoded(halves({200, 100}), "png") << QSize() << QSize(200, 100);
    QTest::newRow("JPEG") << encoded(halves({200, 100}), "jpeg") << QSize() << QSize(200, 100);
    QTest::newRow("GIF") << gif() << QSize() << QSize(64, 48);
    QTest::newRow("PNG fitted to the box")
        << encoded(halves({800, 400}), "png") << QSize(200, 200) << QSize(200, 100);
    // The width is the tighter limit: 800 to 300 is a factor of 0.375, and 400 becomes 150. With
    // the tall box below, 800 to 100 makes 400 into 50.
    QTest::newRow("JPEG fitted to the box") << jpeg << QSize(300, 300) << QSize(300, 150);
    QTest::newRow("JPEG fitted to a tall box") << jpeg << QSize(100, 900) << QSize(100, 50);
    QTest::newRow("GIF fitted to the box") << gif() << QSize(32, 32) << QSize(32, 24);
    QTest::newRow("never made larger")
        << encoded(halves({200, 100}), "png") << QSize(1000, 1000) << QSize(200, 100);
    QTest::newRow("a photo with a thumbnail: the photo")
        << photoWithThumbnail({1600, 1200}) << QSize() << QSize(1600, 1200);
    // The limit itself is still accepted; the refusal table has the same picture with one byte
    // more.
    QTest::newRow("8 MiB exactly")
        << paddedTo(jpeg, PictureDecoder::kMaxBytes) << QSize() << QSize(800, 400);
}

void TestPicture::decodes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, box);
    QFETCH(QSize, expected);
    const QImage image = PictureDecoder::decode(bytes, box);
    QVERIFY(!image.isNull());
    QCOMPARE(image.size(), expected);
    // Samples the middle of each half, for 200 by 100 the points (50, 50) and (150, 50), well away
    // from the border where scaling mixes the colours.
    const int y = image.height() / 2;
    QVERIFY(near(image.pixelColor(image.width() / 4, y), kLeft));
    QVERIFY(near(image.pixelColor(image.width() * 3 / 4, y), kRight));
}

void TestPicture::refusesWithoutAWord_data()
{
    QTest::addColumn<QByteArray>("bytes");

    const QByteArray jpeg = encoded(halves({800, 400}), "jpeg");
    const QByteArray png = encoded(halves({800, 400}), "png");
    QTest::newRow("nothing") << QByteArray();
    QTest::newRow("text") << QByteArray("Picture not found");
    QTest::newRow("JSON") << QByteArray(R"({"code":404,"message":"No picture"})");
    QTest::newRow("HTML") << QByteArray("<!DOCTYPE html><html><body>Error</body></html>");
    // Qt can read BMP by itself, so this row shows that the format is turned down, not that a
    // reader is lacking.
    QTest::newRow("a picture in another format") << encoded(halves({40, 40}), "bmp");
    QTest::newRow("PNG signature, then noise")
        << QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(400, '\x5a');
    QTest::newRow("JPEG cut in the middle") << jpeg.left(jpeg.size() * 6 / 10);
    // The last two bytes are the end marker FF D9; almost all the picture data is there, yet it
    // must be refused.
    QTest::newRow("JPEG without its end marker") << jpeg.left(jpeg.size() - 2);
    // The thumbnail's end marker is in the part that came; the photo's is not.
    const QByteArray photo = photoWithThumbnail({1600, 1200});
    const QByteArray cutPhoto = photo.left(photo.size() * 6 / 10);
    // Makes sure the cut really lies behind the thumbnail. Without an end marker in the kept part,
    // this row would test no more than the plain cut above.
    QVERIFY(cutPhoto.contains(QByteArrayView("\xFF\xD9", 2)));
    QTest::newRow("a photo with a thumbnail cut at 60 %") << cutPhoto;
    QTest::newRow("PNG cut in the middle") << png.left(png.size() / 2);
    QTest::newRow("GIF cut in the middle") << gif().left(gif().size() / 2);
    QTest::newRow("a byte over 8 MiB") << paddedTo(jpeg, PictureDecoder::kMaxBytes + 1);
    QTest::newRow("9 MiB") << paddedTo(jpeg, 9 * 1024 * 1024);
}

void TestPicture::refusesWithoutAWord()
{
    QFETCH(QByteArray, bytes);
    // Has to be set before decoding: from here on, any warning logged in this data row fails it,
    // including warnings from Qt's own image readers.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    QVERIFY(PictureDecoder::decode(bytes, QSize(300, 300)).isNull());
}

std::unique_ptr<QQuickWindow> TestPicture::makeWindow()
{
    auto window = std::make_unique<QQuickWindow>();
    window->setColor(Qt::white);
    window->resize(400, 300);
    window->show();
    // A window that is not exposed may never render, and the view tests need frames and grabs. The
    // callers check for null.
    if (!QTest::qWaitForWindowExposed(window.get()))
        return nullptr;
    return window;
}

void TestPicture::viewShowsThePictureSharpAndFitted()
{
    auto window = makeWindow();
    QVERIFY(window);
    auto *view = new PictureView(window->contentItem());
    view->setSize({200, 200});
    QCOMPARE(view->status(), PictureView::Null);
    view->setBytes(encoded(halves({800, 400}), "png"));
    // Still Decoding, because no event has been processed since setBytes().
    QCOMPARE(view->status(), PictureView::Decoding);
    QTRY_COMPARE(view->status(), PictureView::Ready);
    // Decoded at the size it covers in device pixels, not at its own, and centred.
    const qreal ratio = window->effectiveDevicePixelRatio();
    // 800 by 400 fits the 200 by 200 item as 200 by 100; at a pixel ratio of 2 the image is 400 by
    // 200. paintedSize() is in item units and so takes no ratio.
    QCOMPARE(view->image().size(), QSize(qRound(200 * ratio), qRound(100 * ratio)));
    QCOMPARE(view->paintedSize(), QSizeF(200, 100));
    QImage shot = window->grabWindow();
    // The grab is in device pixels, hence the factor. The picture covers y from 50 to 150, so the
    // third point, at y = 25, lies in the empty band above it.
    QVERIFY(near(shot.pixelColor(50 * ratio, 100 * ratio), kLeft));
    QVERIFY(near(shot.pixelColor(150 * ratio, 100 * ratio), kRight));
    QVERIFY(near(shot.pixelColor(100 * ratio, 25 * ratio), Qt::white));

    // Smaller: decoded again at the new size.
    view->setSize({100, 100});
    // Waits for the image's size, not the status, which was already Ready before the resize.
    QTRY_COMPARE(view->image().size(), QSize(qRound(100 * ratio), qRound(50 * ratio)));
    QCOMPARE(view->status(), PictureView::Ready);
    QCOMPARE(view->paintedSize(), QSizeF(100, 50));
}

void TestPicture::viewLeavesRefusedBytesEmpty()
{
    auto window = makeWindow();
    QVERIFY(window);
    auto *view = new PictureView(window->contentItem());
    view->setSize({200, 200});
    view->setBytes(encoded(halves({80, 40}), "png"));
    // A picture has to be in place first, so that the refusal has something to remove.
    QTRY_COMPARE(view->status(), PictureView::Ready);
    // A later reply that is no picture empties the area.
    view->setBytes(QByteArray("<html>gone</html>"));
    QTRY_COMPARE(view->status(), PictureView::Refused);
    QVERIFY(view->image().isNull());
    QVERIFY(view->paintedSize().isEmpty());
    const QImage shot = window->grabWindow();
    const qreal ratio = window->effectiveDevicePixelRatio();
    QVERIFY(near(shot.pixelColor(50 * ratio, 100 * ratio), Qt::white));
}

void TestPicture::viewShowsTheLatestBytes()
{
    auto window = makeWindow();
    QVERIFY(window);
    auto *view = new PictureView(window->contentItem());
    view->setSize({200, 200});
    QSignalSpy ready(view, &PictureView::statusChanged);
    view->setBytes(encoded(halves({1600, 800}, kLeft, kLeft), "jpeg"));
    // Both calls come without an event in between. Each picture has a single colour, so any pixel
    // tells whose bytes are shown.
    view->setBytes(encoded(halves({400, 200}, kRight, kRight), "png"));
    QTRY_COMPARE(view->status(), PictureView::Ready);
    // Gives a late result of the first bytes time to arrive and do harm before the final checks.
    QTest::qWait(100);
    QCOMPARE(view->status(), PictureView::Ready);
    QVERIFY(near(view->image().pixelColor(10, 10), kRight));
}

void TestPicture::lateResultAfterTheViewHasGone_isDropped()
{
    auto window = makeWindow();
    QVERIFY(window);
    // Both decoder threads held, so the first view's decode is still to come when it goes.
    QThreadPool *pool = PictureDecoder::pool();
    const int threads = pool->maxThreadCount();
    // held counts the pool threads that are blocked, hold keeps them blocked, and ended tells the
    // safety thread that the test is over.
    QSemaphore hold, held, ended;
    std::atomic<bool> freed = false;
    // May be called from the test, the safety thread and the clean-up; the exchange lets only the
    // first call release the threads.
    const auto free = [&] {
        if (!freed.exchange(true))
            hold.release(threads);
    };
    for (int i = 0; i < threads; ++i)
        pool->start([&] {
            held.release();
            hold.acquire();
        });
    std::atomic<bool> rescued = false;
    std::thread safety([&] {
        // Should the view wait for its decode when it goes, this frees the threads after
        // a while, and the check below says so.
        if (!ended.tryAcquire(1, 3000)) {
            rescued = true;
            free();
        }
    });
    // Runs on every way out, also when a check fails and returns early. Releasing ended first lets
    // the safety thread stop at once instead of after its 3 seconds, and the join is required,
    // since destroying a thread that is still joinable ends the program.
    const auto cleanup = qScopeGuard([&] {
        ended.release();
        safety.join();
        free();
    });
    // Goes on only when every pool thread is blocked; with one left free, the first decode could
    // finish too early.
    QVERIFY(held.tryAcquire(threads, 5000));

    auto *first = new PictureView(window->contentItem());
    first->setSize({200, 200});
    first->setBytes(encoded(halves({400, 200}, kLeft, kLeft), "png"));
    // The decode is asked for just before the next frame.
    QSignalSpy swapped(window.get(), &QQuickWindow::frameSwapped);
    // Waiting for a frame makes sure the decode has been requested before the view is deleted.
    QVERIFY(swapped.wait(5000));
    QCOMPARE(first->status(), PictureView::Decoding);
    // If the destructor waited for the decode, it would hang here until the safety thread freed
    // the pool and set rescued.
    delete first;
    QVERIFY2(!rescued, "the view waited for its decode when it went");

    auto *second = new PictureView(window->contentItem());
    second->setSize({200, 200});
    second->setBytes(encoded(halves({400, 200}, kRight, kRight), "png"));
    free();
    QTRY_COMPARE(second->status(), PictureView::Ready);
    // The first view's decode must be over too. processEvents() then delivers results still
    // queued, so a stray one would show in the checks below.
    QVERIFY(pool->waitForDone(5000));
    QCoreApplication::processEvents();
    QCOMPARE(second->status(), PictureView::Ready);
    QVERIFY(near(second->image().pixelColor(10, 10), kRight));
}

// Creates a GUI application, which the windows of the view tests need.
QTEST_MAIN(TestPicture)
#include "tst_picture.moc"
