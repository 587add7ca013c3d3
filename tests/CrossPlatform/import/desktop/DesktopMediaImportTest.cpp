/*
 * Tests the run-length coder alone and then the import of text, picture and movie displays into
 * workbook pages. Each display is a function that writes its records; ImportPage and ImportPages
 * place such functions on the pages of a window and import the whole file. The results are read
 * from two places: the item elements of the page, and the files left in the images and videos
 * folders. SetUp empties both folders, and tests that count files for several cases call it again
 * before each import.
 */
#include "tests/CrossPlatform/import/desktop/DesktopWorkspaceFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/import/KqdMedia.h"
#include "tests/support/import/TypedRecords.h"

#include "CrossPlatform/import/container/RLECompressor.h"
#include "CrossPlatform/import/desktop/KTPictureImport.h"
#include "_OrvikGUILib/CrossPlatform/plot/model/ColorElements.h"
#include "framework/core/paths/ProgramPaths.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSet>
#include <QTextDocument>

#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// A pair of count and element is a run; a count of 0 starts a literal, followed by its number of
// elements and the elements themselves. So 3 7 gives 7 7 7 and 0 2 8 9 gives 8 9. With 5 elements
// in a row the row is now complete and is filled with zeros to its 8 bytes. With 4 elements the
// count goes from 3 to 5, never equals the row, and no filler is added.
TEST(RleCoderTest, DecodingPadsCompletedRowsAndEndsWithTheInput)
{
    const struct
    {
        Bytes mInput;
        uint32_t mElements;
        uint32_t mBytesPerRow;
        uint32_t mElementSize;
        // An element cut off by the end of the input yields nothing at all. In the 3-byte case the
        // run 2 1 2 3 makes one full row of 6 bytes, filled to 9; the literal after it claims
        // three elements but has only 2 bytes left, so decoding ends there.
        Bytes mExpected;
        const char* mWhat;
    } cases[] = {
        { { 3, 7, 0, 2, 8, 9 }, 5, 8, 1, { 7, 7, 7, 8, 9, 0, 0, 0 }, "a row completed and padded" },
        { { 3, 7, 0, 2, 8, 9 }, 4, 8, 1, { 7, 7, 7, 8, 9 }, "a count that never meets the row" },
        { { 9 }, 5, 8, 1, {}, "one byte" },
        { { 2, 1, 2, 3, 0, 3, 4, 5 }, 2, 9, 3, { 1, 2, 3, 1, 2, 3, 0, 0, 0 },
            "3-byte elements, a cut literal" },
        { { 2, 1, 2 }, 2, 6, 3, {}, "a run whose element passes the end" },
        { { 0, 0, 1, 4 }, 1, 4, 1, { 4, 0, 0, 0 }, "an empty literal" },
        { { 1, 5 }, 4, 2, 1, { 5 }, "a row narrower than its elements gets no filler" },
    };
    for (const auto& each : cases) {
        RLECompressor coder(1, each.mElements, each.mBytesPerRow, each.mElementSize);
        // Without an output buffer the call only measures. The second call, with a buffer, must
        // report the same size.
        EXPECT_EQ(coder.Decompress(each.mInput.size(), each.mInput.data(), nullptr), each.mExpected.size())
            << each.mWhat;
        // Four marker bytes follow the expected output. They must still be there afterwards, which
        // shows that nothing was written past the reported size.
        Bytes output(each.mExpected.size() + 4, 0xEE);
        EXPECT_EQ(
            coder.Decompress(each.mInput.size(), each.mInput.data(), output.data()), each.mExpected.size())
            << each.mWhat;
        EXPECT_EQ(Bytes(output.begin(), output.begin() + long(each.mExpected.size())), each.mExpected)
            << each.mWhat;
        EXPECT_EQ(Bytes(output.end() - 4, output.end()), Bytes(4, 0xEE))
            << each.mWhat << ": written past the end";
    }
}

TEST(RleCoderTest, DecodingStopsAtTheCapacity)
{
    // Ten runs of 255 four-byte elements into room for 100 bytes.
    Bytes input;
    // Each run takes 5 bytes of input and stands for 255 * 4 = 1020 bytes, so the 50 bytes would
    // unfold to 10200.
    for (int i = 0; i < 10; ++i)
        input.insert(input.end(), { 255, 1, 2, 3, 4 });
    RLECompressor coder(1, 3, 12, 4);
    // The capacity has to be set before decoding, as it is what bounds the writing; the buffer is
    // handed over as a bare pointer without a length. The 4 bytes beyond the 100 are markers.
    coder.SetCapacity(100);
    Bytes output(104, 0xEE);
    EXPECT_LE(coder.Decompress(input.size(), input.data(), output.data()), 100u);
    EXPECT_EQ(Bytes(output.begin() + 100, output.end()), Bytes(4, 0xEE));
    // A coder that wrote nothing would also stay below the capacity, so the first element is
    // checked as well.
    EXPECT_EQ(Bytes(output.begin(), output.begin() + 4), Bytes({ 1, 2, 3, 4 }));
}

TEST(RleCoderTest, CodedRowsDecodeToTheRows)
{
    const auto row = [](std::initializer_list<uint8_t> bytes) { return Bytes(bytes); };
    const auto repeat = [](size_t count, uint8_t value) { return Bytes(count, value); };
    const struct
    {
        // Rows are given with their filler, which is zero because decoding completes a row with
        // zeros. A count fits in one byte, so the row of 600 nines needs at least three runs, for
        // example 255, 255 and 90.
        std::vector<Bytes> mRows;
        uint32_t mElements;
        uint32_t mBytesPerRow;
        uint32_t mElementSize;
        const char* mWhat;
    } cases[] = {
        { { row({ 5, 5, 5, 5, 0, 0, 0, 0 }), row({ 1, 1, 1, 1, 0, 0, 0, 0 }) }, 4, 8, 1, "rows of runs" },
        { { row({ 1, 2, 3, 4, 5, 6, 7, 0 }) }, 7, 8, 1, "a row of literals" },
        { { row({ 1, 2, 2, 3, 4, 4, 4, 5 }) }, 8, 8, 1, "runs and literals mixed" },
        { { repeat(600, 9) }, 600, 600, 1, "runs longer than 255" },
        { { [] {
             Bytes literal;
             for (int i = 0; i < 600; ++i)
                 literal.push_back(uint8_t(i % 2 ? i : 255 - i % 256));
             return literal;
         }() },
            600, 600, 1, "literals longer than 255" },
        { { row({ 0x12, 0x34, 0x34, 0x50 }), row({ 0xAB, 0xAB, 0xAB, 0xAB }) }, 4, 4, 1,
            "4-bit data as bytes" },
        { { row({ 10, 20, 30, 10, 20, 30, 10, 20, 30, 1, 2, 3 }) }, 4, 12, 3, "24-bit elements" },
        { { row({ 1, 2, 3, 4, 1, 2, 3, 4, 9, 9, 9, 9 }) }, 3, 12, 4, "32-bit elements" },
    };
    for (const auto& each : cases) {
        Bytes rows;
        for (const Bytes& r : each.mRows)
            rows.insert(rows.end(), r.begin(), r.end());
        RLECompressor coder(
            uint32_t(each.mRows.size()), each.mElements, each.mBytesPerRow, each.mElementSize);
        // The first call without a buffer gives the coded size, which becomes the length of the
        // vector. The second call must then write exactly that many bytes, or it would overrun the
        // vector or leave a tail of zeros.
        Bytes coded(coder.Compress(rows.data(), nullptr));
        ASSERT_EQ(coder.Compress(rows.data(), coded.data()), coded.size()) << each.mWhat;
        Bytes decoded(rows.size());
        // The capacity is the size of the original rows, so a wrongly coded stream fails the
        // comparison and does not write beyond the buffer.
        coder.SetCapacity(decoded.size());
        EXPECT_EQ(coder.Decompress(coded.size(), coded.data(), decoded.data()), rows.size()) << each.mWhat;
        EXPECT_EQ(decoded, rows) << each.mWhat;
    }
}

// The text, picture and movie displays of one page of a workbook window (1000 x 1000), with fresh
// images and videos folders.
class DesktopMediaImportTest : public DesktopWorkspaceImportTest
{
protected:
    void SetUp() override
    {
        DesktopWorkspaceImportTest::SetUp();
        // This runs after the base set-up, which prepares the staging folder. Removing a folder
        // recursively deletes the folder itself too, so it is made again before anything is copied
        // into it.
        for (int kind : { ContentImages, ContentVideos }) {
            QDir folder = GetContentFolder(kind);
            folder.removeRecursively();
            folder.mkpath(QStringLiteral("."));
        }
    }
    std::unique_ptr<Imported> ImportPage(const std::vector<KqdFile::Writes>& displays)
    {
        return ImportPages({ displays });
    }
    std::unique_ptr<Imported> ImportPages(const std::vector<std::vector<KqdFile::Writes>>& pages)
    {
        KqdWindow window;
        window.mWidth = 1000;
        window.mHeight = 1000;
        for (const std::vector<KqdFile::Writes>& displays : pages) {
            KqdPage page;
            // All displays of a page share one rectangle, given as left, top, right and bottom. In
            // the window of 1000 x 1000 this becomes left 0.1, top 0.1, width (600 - 100) / 1000 =
            // 0.5 and height (400 - 100) / 1000 = 0.3, the rectangle the plain text test expects.
            // There must be one rectangle for each display.
            page.mRectangles = std::vector<std::array<int32_t, 4>>(displays.size(), { 100, 100, 600, 400 });
            page.mDisplays = displays;
            window.mPages.push_back(page);
        }
        return ImportAll(WithWindows(DataFile(), { window }));
    }
    static QList<QDomElement> Items(const Imported& imported, int page = 0)
    {
        return Children(imported.Pages().at(page), QStringLiteral("WorkbookItem"));
    }
    // The GUID attribute of an item is also the tag of the child that holds its content, so one
    // lookup serves every kind of item. An item without such a child gives a null element, whose
    // attributes read as empty.
    static QDomElement Content(const QDomElement& item)
    {
        return item.firstChildElement(item.attribute(QStringLiteral("GUID")));
    }
    // The names come sorted, so expected lists have to be in that order: "x 2.avi" stands before
    // "x.avi" because a space sorts before a dot.
    static QStringList Files(int kind) { return GetContentFolder(kind).entryList(QDir::Files, QDir::Name); }
    static QString PictureFile(const QDomElement& item)
    {
        return item.firstChildElement(QStringLiteral("VNImageElement")).attribute(QStringLiteral("FileName"));
    }
    static QString MovieFile(const QDomElement& item)
    {
        return item.firstChildElement(QStringLiteral("VNVideoPlayer"))
            .firstChildElement(QStringLiteral("VideoPlayer"))
            .attribute(QStringLiteral("FileName"));
    }
    // The file beside the imported files.
    QString Beside(const QString& name, const QByteArray& bytes)
    {
        const QString path = mFolder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // A file that cannot be opened reads as no bytes, so a missing copy fails a comparison with
    // real content without a check of its own.
    static QByteArray Read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

// Every pixel has a different colour index, so a row or column that is swapped, mirrored or
// shifted shows up. The odd width matters too: at 4 bits a pixel, 5 pixels end in the middle of a
// byte.
const std::vector<std::vector<uint8_t>> FivePerThree
    = { { 1, 2, 3, 4, 5 }, { 6, 7, 8, 9, 10 }, { 11, 12, 13, 14, 15 } };

// One picture is stored in three ways, and all must give the same pixels from the top row down. A
// positive height means that the bottom row is stored first, a negative one that the top row is.
TEST_F(DesktopMediaImportTest, SixteenColourPicturesBecomeIndexedPngsOfTheirPixels)
{
    const struct
    {
        KqdMedia::Bitmap mBitmap;
        const char* mWhat;
    } cases[] = {
        { KqdMedia::SixteenColours(FivePerThree, true, false), "run-length coded, rows bottom-up" },
        { KqdMedia::SixteenColours(FivePerThree, true, true), "run-length coded, negative height" },
        { KqdMedia::SixteenColours(FivePerThree, false, false), "stored as they are" },
    };
    QStringList names;
    for (const auto& each : cases) {
        // The folders are emptied again for each case, or the file count below would include the
        // pictures of the cases before.
        SetUp();
        const std::unique_ptr<Imported> imported = ImportPage({ KqdMedia::PictureDisplay(each.mBitmap) });
        const QStringList files = Files(ContentImages);
        ASSERT_EQ(files.size(), 1) << each.mWhat;
        EXPECT_TRUE(
            files[0].startsWith(QStringLiteral("wbimage_")) && files[0].endsWith(QStringLiteral(".png")))
            << qPrintable(files[0]);
        // The names are kept across the cases for the check at the end. There the 8 characters of
        // "wbimage_" and the 4 of ".png" are cut off, so that wbimage_12.png gives 12, and each
        // number must be one above the last. Emptying the folder must therefore not restart the
        // numbering.
        names << files[0];
        ASSERT_EQ(Items(*imported).size(), 1);
        EXPECT_EQ(PictureFile(Items(*imported)[0]), BuildContentPath(ContentImages, files[0])) << each.mWhat;
        const QImage image(GetContentFolder(ContentImages).filePath(files[0]));
        ASSERT_EQ(image.size(), QSize(5, 3)) << each.mWhat;
        // The picture keeps a colour table with one byte a pixel. The pixel comparison below goes
        // through that table, and its mask drops the alpha byte.
        EXPECT_EQ(image.format(), QImage::Format_Indexed8) << each.mWhat;
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
                EXPECT_EQ(image.pixel(x, y) & 0xFFFFFFu,
                    KqdMedia::SixteenColour(FivePerThree[size_t(y)][size_t(x)]))
                    << each.mWhat << " at " << x << "," << y;
    }
    // One counter across imports.
    for (int i = 1; i < names.size(); ++i)
        EXPECT_EQ(names[i].mid(8).chopped(4).toInt(), names[i - 1].mid(8).chopped(4).toInt() + 1)
            << qPrintable(names[i]);
}

TEST_F(DesktopMediaImportTest, ADecodedSixteenColourPictureHasAWholeTableBlackAfterItsColours)
{
    CompartmentWriter writer(3);
    KqdMedia::PictureDisplay(KqdMedia::SixteenColours(FivePerThree, true, false))(writer);
    Compartment file;
    const QByteArray bytes = writer.Bytes();
    ASSERT_EQ(file.OpenFromMemory(bytes.constData(), uint32_t(bytes.size())), Compartment::Ok);
    std::unique_ptr<Compartment> display;
    std::unique_ptr<Compartment> bitmap;
    // The bitmap lies two levels down: the display is child 10 of the page, and the bitmap is
    // child 3 of the display.
    ASSERT_EQ(file.GetChild(10, display), Compartment::Ok);
    ASSERT_EQ(display->GetChild(3, bitmap), Compartment::Ok);
    QImage image;
    // Decoding directly shows the colour table as the import builds it, before any saving to a
    // file could change it.
    ASSERT_TRUE(KTPictureImport::Decode(*bitmap, image));
    // The file brings 16 colours, but the table has an entry for every value a byte can hold.
    // Entries 16 to 255 are opaque black, so no pixel value is without a colour.
    ASSERT_EQ(image.colorCount(), 256);
    EXPECT_EQ(image.color(15) & 0xFFFFFFu, KqdMedia::SixteenColour(15));
    for (int i = 16; i < 256; ++i)
        EXPECT_EQ(image.color(i), qRgba(0, 0, 0, 255)) << i;
}

TEST_F(DesktopMediaImportTest, TrueColourPicturesSwapRedAndBlue)
{
    // The colours are written as red, green, blue, while the file holds blue first. Without the
    // swap 0x102030 would come out as 0x302010, and the pure red and pure blue pixels would change
    // places.
    const std::vector<std::vector<uint32_t>> colours
        = { { 0x102030, 0xA0B0C0, 0x010203 }, { 0xFF0000, 0x00FF00, 0x0000FF } };
    for (bool runLength : { false, true }) {
        SetUp();
        const std::unique_ptr<Imported> imported
            = ImportPage({ KqdMedia::PictureDisplay(KqdMedia::TrueColour(colours, runLength)) });
        const QStringList files = Files(ContentImages);
        ASSERT_EQ(files.size(), 1) << runLength;
        const QImage image(GetContentFolder(ContentImages).filePath(files[0]));
        ASSERT_EQ(image.size(), QSize(3, 2));
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                EXPECT_EQ(image.pixel(x, y) & 0xFFFFFFu, colours[size_t(y)][size_t(x)])
                    << "run-length " << runLength << " at " << x << "," << y;
    }
}

TEST_F(DesktopMediaImportTest, HostilePicturesWriteNoImageAndKeepTheirItem)
{
    // Each case starts from a picture that is otherwise well formed and spoils it in one respect,
    // so that a refusal can be put down to that respect. The change works on a copy made for the
    // case.
    const auto sixteen = [](const std::function<void(KqdMedia::Bitmap&)>& change) {
        KqdMedia::Bitmap bitmap = KqdMedia::SixteenColours(FivePerThree, true, false);
        change(bitmap);
        return bitmap;
    };
    const auto trueColour = [](const std::function<void(KqdMedia::Bitmap&)>& change) {
        KqdMedia::Bitmap bitmap = KqdMedia::TrueColour({ { 1, 2 }, { 3, 4 } }, false);
        change(bitmap);
        return bitmap;
    };
    const struct
    {
        KqdMedia::Bitmap mBitmap;
        const char* mWhat;
    } cases[] = {
        { sixteen([](KqdMedia::Bitmap& b) { b.mHeight = 0; }), "height 0" },
        { sixteen([](KqdMedia::Bitmap& b) { b.mWidth = 5000; }), "width 5000" },
        { sixteen([](KqdMedia::Bitmap& b) { b.mHeight = -5000; }), "height -5000" },
        { sixteen([](KqdMedia::Bitmap& b) { b.mColoursUsed = 0xFFFFFFFFu; }), "colours used 2^32 - 1" },
        { sixteen([](KqdMedia::Bitmap& b) { b.mColours.resize(3); }), "a short colour table" },
        { trueColour([](KqdMedia::Bitmap& b) {
             // Two pixels of 3 bytes need 6 bytes in a row, but an image size of 2 spread over two
             // rows leaves 1. Such a row could not hold its own elements.
             b.mRunLength = true;
             b.mImageSize = 2;
         }),
            "bytes per row below the elements" },
        { trueColour([](KqdMedia::Bitmap& b) { b.mCut = 4; }), "stored data shorter than needed" },
        { trueColour([](KqdMedia::Bitmap& b) { b.mStoredLength = 1000; }),
            "a stored length beyond the data" },
        { trueColour([](KqdMedia::Bitmap& b) { b.mBitsPerPixel = 40; }), "40 bits per pixel" },
    };
    for (const auto& each : cases) {
        SetUp();
        // A new capture for each case lets the count below be exactly one line for each refused
        // picture.
        LogCapture log;
        const std::unique_ptr<Imported> imported = ImportPage({ KqdMedia::PictureDisplay(each.mBitmap) });
        EXPECT_EQ(log.Count(QStringLiteral("KTPictureImport : no picture")), 1) << each.mWhat;
        EXPECT_TRUE(Files(ContentImages).isEmpty()) << each.mWhat;
        // A refused picture does not remove its display: the item stays on the page, only without
        // an image file to show.
        ASSERT_EQ(Items(*imported).size(), 1) << each.mWhat;
        EXPECT_EQ(PictureFile(Items(*imported)[0]), BuildContentPath(ContentImages, QString())) << each.mWhat;
    }
    // Without its bitmap the item is placed all the same.
    const std::unique_ptr<Imported> imported = ImportPage({ KqdMedia::EmptyPicture() });
    ASSERT_EQ(Items(*imported).size(), 1);
    EXPECT_EQ(Items(*imported)[0].attribute(QStringLiteral("GUID")), QStringLiteral("VNImageElement"));
}

TEST_F(DesktopMediaImportTest, RunsPastThePictureFillItAndStop)
{
    // The bitmap starts out uncompressed and is then turned into a coded one by hand: the flag is
    // set, the rows are dropped and the runs are put in their place.
    KqdMedia::Bitmap bitmap = KqdMedia::SixteenColours(FivePerThree, false, false);
    bitmap.mRunLength = true;
    // Runs enough for hundreds of pictures of that size.
    bitmap.mRows.clear();
    // Each pair is a run of 255 bytes of 0x11, and each such byte is two pixels of colour 1. The
    // explicit length of 2 is the size of one pair.
    for (int i = 0; i < 500; ++i)
        bitmap.mCoded.append("\xff\x11", 2);
    // A row of 5 pixels at 4 bits takes 3 bytes, filled to 4, so three rows make 12. The runs
    // stand for 500 * 255 = 127500 bytes, of which only the first 12 have room.
    bitmap.mImageSize = 12;
    const std::unique_ptr<Imported> imported = ImportPage({ KqdMedia::PictureDisplay(bitmap) });
    const QStringList files = Files(ContentImages);
    ASSERT_EQ(files.size(), 1);
    const QImage image(GetContentFolder(ContentImages).filePath(files[0]));
    ASSERT_EQ(image.size(), QSize(5, 3));
    EXPECT_EQ(image.pixel(4, 2) & 0xFFFFFFu, KqdMedia::SixteenColour(1));
}

TEST_F(DesktopMediaImportTest, MoviesAreCopiedFromBesideTheFileUnderAFreeName)
{
    const QByteArray movie("not really a movie");
    Beside(QStringLiteral("x.avi"), movie);
    // The listing is taken after the movie was put there and before the import, so any difference
    // later is the work of the import.
    const QStringList before = QDir(mFolder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    // Both displays give a saved path from another machine, so the movie has to be found beside
    // the imported file. The first name tries to climb out of the folder and is reduced to x.avi.
    // The second display then finds that name taken and gets "x 2.avi", although both copies have
    // the same content.
    const std::unique_ptr<Imported> imported = ImportPage(
        { KqdMedia::MovieDisplay(QStringLiteral("C:\\lab\\x.avi"), QStringLiteral("../../x.avi")),
            KqdMedia::MovieDisplay(QStringLiteral("C:\\lab\\x.avi"), QStringLiteral("x.avi")) });
    EXPECT_EQ(Files(ContentVideos), QStringList({ QStringLiteral("x 2.avi"), QStringLiteral("x.avi") }));
    EXPECT_EQ(Read(GetContentFolder(ContentVideos).filePath(QStringLiteral("x.avi"))), movie);
    EXPECT_EQ(Read(GetContentFolder(ContentVideos).filePath(QStringLiteral("x 2.avi"))), movie);
    const QList<QDomElement> items = Items(*imported);
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(MovieFile(items[0]), BuildContentPath(ContentVideos, QStringLiteral("x.avi")));
    EXPECT_EQ(MovieFile(items[1]), BuildContentPath(ContentVideos, QStringLiteral("x 2.avi")));
    bool hidden = true;
    EXPECT_TRUE(XmlReadBoolAttribute(items[0], QStringLiteral("ToolBarHiddenWhenLocked"), hidden));
    EXPECT_FALSE(hidden);
    // Nothing changed beside the file (the imported file itself aside) nor above the staging folder.
    QStringList after = QDir(mFolder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    // The fixture numbers the files it writes, and this is the first import of the test, hence
    // f1.kqd. It was written after the first listing.
    after.removeAll(QStringLiteral("f1.kqd"));
    EXPECT_EQ(after, before);
    EXPECT_FALSE(QFileInfo::exists(GetContentFolder(ContentVideos).filePath(QStringLiteral("../../x.avi"))));
    EXPECT_FALSE(imported->mImport->HasImportMessage());
}

TEST_F(DesktopMediaImportTest, MissingOrUnfitMoviesAreNamedOnceInTheMessage)
{
    // These two are written once, before the loop. The repeated set-up empties the content folders
    // but leaves the folder of the imported files alone.
    Beside(QStringLiteral("notes.txt"), "text");
    Beside(QStringLiteral("z.txt"), "text");
    // In the second case the source does exist, but it is no movie by its suffix and must not be
    // copied under a movie's name. In the last two the name itself is unfit, so the display is not
    // given it, while the message still mentions it.
    const struct
    {
        QString mSource;
        QString mName;
        // The movie the display says it lacks; none for a name that is no movie.
        QString mNamed;
        const char* mWhat;
    } cases[] = {
        { QStringLiteral("C:\\lab\\gone.avi"), QStringLiteral("gone.avi"), QStringLiteral("gone.avi"),
            "not beside the file" },
        { mFolder.filePath(QStringLiteral("z.txt")), QStringLiteral("z.avi"), QStringLiteral("z.avi"),
            "a source without a movie suffix" },
        { QString(), QStringLiteral("notes.txt"), QString(), "a name without a movie suffix" },
        { QString(), QStringLiteral(".."), QString(), "a name of no file" },
    };
    for (const auto& each : cases) {
        SetUp();
        const std::unique_ptr<Imported> imported
            = ImportPage({ KqdMedia::MovieDisplay(each.mSource, each.mName) });
        EXPECT_TRUE(Files(ContentVideos).isEmpty()) << each.mWhat;
        ASSERT_TRUE(imported->mImport->HasImportMessage()) << each.mWhat;
        // The count includes overlapping matches, so for the name ".." even three dots in a row
        // anywhere in the message would count twice and fail.
        EXPECT_EQ(imported->mImport->GetImportMessage().count(each.mName), 1) << each.mWhat;
        ASSERT_EQ(Items(*imported).size(), 1) << each.mWhat;
        // The display gets no file, only the name of the movie it lacks, to say so on its empty page.
        EXPECT_EQ(MovieFile(Items(*imported)[0]), BuildContentPath(ContentVideos, each.mNamed)) << each.mWhat;
    }
}

TEST_F(DesktopMediaImportTest, PlainTextShowsLiterally)
{
    const QByteArray longText(5000, 'w');
    // The background is fully clear unless the display says it is not transparent, which only the
    // fourth case does. Where a display has a second form of its text, the plain text wins.
    const struct
    {
        KqdFile::Writes mDisplay;
        QString mShown;
        int mBackgroundAlpha;
        const char* mWhat;
    } cases[] = {
        { KqdMedia::TextDisplay("a<b & c"), QStringLiteral("a<b & c"), 0, "markup characters" },
        { KqdMedia::TextDisplay("one\r\ntwo\nthree"), QStringLiteral("one\ntwo\nthree"), 0, "line breaks" },
        { KqdMedia::TextDisplay("kept", -1, false, -1, "second form"), QStringLiteral("kept"), 0,
            "beside a second form" },
        { KqdMedia::TextDisplay("opaque", -1, false, 0), QStringLiteral("opaque"), 255, "not transparent" },
        { KqdMedia::TextDisplay("\xc3\xa4pfel"), QString::fromUtf8("\xc3\xa4pfel"), 0, "UTF-8" },
        { KqdMedia::TextDisplay(longText), QString::fromLatin1(longText), 0, "5000 bytes" },
    };
    for (const auto& each : cases) {
        const std::unique_ptr<Imported> imported = ImportPage({ each.mDisplay });
        const QList<QDomElement> items = Items(*imported);
        ASSERT_EQ(items.size(), 1) << each.mWhat;
        EXPECT_EQ(items[0].attribute(QStringLiteral("GUID")), QStringLiteral("VNTextEdit")) << each.mWhat;
        const QDomElement text = Content(items[0]);
        QTextDocument document;
        // The HTML is read back by a text document instead of being compared as a string, so only
        // what the user would see counts. Unescaped, the "<b" in the first case would be taken for
        // a tag and part of the text would vanish.
        document.setHtml(text.attribute(QStringLiteral("HTML")));
        // A line break may have become a new paragraph or a break within one; both are turned into
        // a newline before the comparison.
        EXPECT_EQ(document.toPlainText()
                      .replace(QChar::ParagraphSeparator, QLatin1Char('\n'))
                      .replace(QChar::LineSeparator, QLatin1Char('\n')),
            each.mShown)
            << each.mWhat;
        // Only entries carry an object name, as other displays can link to them by it. Plain text
        // must not have one.
        EXPECT_FALSE(text.hasAttribute(QStringLiteral("ObjectName"))) << each.mWhat;
        EXPECT_EQ(text.attribute(QStringLiteral("OuterMargin")), QStringLiteral("0"));
        QColor background;
        ASSERT_TRUE(ReadColorElement(items[0], QStringLiteral("BackgroundColor"), background));
        EXPECT_EQ(background.alpha(), each.mBackgroundAlpha) << each.mWhat;
        ExpectRect(ItemRect(items[0]), QRectF(0.1, 0.1, 0.5, 0.3), each.mWhat);
    }
}

TEST_F(DesktopMediaImportTest, LinkedEntriesFollowEntriesReadBeforeThem)
{
    // LinkedText takes its own key and the key it follows. Keys 8 and 10 follow entry 7, the
    // second of them from another page, so known entries must last across pages. Key 9 follows 11,
    // which is read only later.
    const std::unique_ptr<Imported> imported = ImportPages({
        { KqdMedia::TextDisplay("first", 7, true), KqdMedia::LinkedText(8, 7), KqdMedia::LinkedText(9, 11) },
        { KqdMedia::LinkedText(10, 7), KqdMedia::TextDisplay("later", 11, true) },
    });
    const QList<QDomElement> first = Items(*imported, 0);
    const QList<QDomElement> second = Items(*imported, 1);
    ASSERT_EQ(first.size(), 3);
    ASSERT_EQ(second.size(), 2);
    QStringList names;
    for (const QDomElement& item : first + second) {
        EXPECT_EQ(item.attribute(QStringLiteral("GUID")), QStringLiteral("VNTextEntry"));
        names << Content(item).attribute(QStringLiteral("ObjectName"));
    }
    // A set drops duplicates, so equal sizes mean that all five names differ. The links go by
    // name, and two entries with the same name could not be told apart.
    EXPECT_EQ(names.size(), QSet<QString>(names.begin(), names.end()).size())
        << qPrintable(names.join(QLatin1Char(',')));
    EXPECT_FALSE(names.contains(QString()));
    const QDomElement entry = Content(first[0]);
    EXPECT_EQ(entry.attribute(QStringLiteral("LinkedName")), QString());
    bool frame = false;
    EXPECT_TRUE(XmlReadBoolAttribute(first[0], QStringLiteral("ShowFrame"), frame));
    EXPECT_TRUE(frame);
    for (const QDomElement& linked : { first[1], second[0] }) {
        EXPECT_EQ(Content(linked).attribute(QStringLiteral("LinkedName")),
            entry.attribute(QStringLiteral("ObjectName")));
        EXPECT_EQ(Content(linked).attribute(QStringLiteral("HTML")), QStringLiteral("first"));
    }
    // An entry read later is not yet known.
    EXPECT_EQ(Content(first[2]).attribute(QStringLiteral("LinkedName")), QString());
    EXPECT_EQ(Content(first[2]).attribute(QStringLiteral("HTML")), QString());
}

// The records are typed out byte by byte and not built with the usual writers, so a mistake shared
// by writer and reader cannot hide. In the first one, 04000000 is the length 4, 0200 the type
// int32, 1100 the id 17 and 03000000 the value 3, the key of the entry.
TEST_F(DesktopMediaImportTest, TextsAPictureAndAMovieTypedFromTheRecordTablesAreReadByValue)
{
    using TypedRecords::Box;
    using TypedRecords::ChildRecord;
    using TypedRecords::Hex;
    // Records: data length N, type code, id (little-endian), then the data. Types: 0 bool, 1 int16 in a
    // 4-byte field, 2 int32, 3 unsigned int32, 9 bytes, 10 UTF-16 text with its NUL.
    const QByteArray entry = Box(Hex("04000000 0200 1100 03000000" // key 3
                                     "04000000 0200 0100 06000000" // six bytes of text
                                     "06000000 0900 0200 48656c6c6f00" // "Hello"
                                     "04000000 0000 0500 01000000" // a text entry
                                     "04000000 0000 0600 00000000"), // not transparent
        1);
    // The meaning of an id depends on the kind of display: id 1 is the length of the text in the
    // entry above, and here it is the key of the entry to follow. The last argument of Box tells
    // the kinds apart: 1 text, 4 linked text, 2 picture, 3 movie.
    const QByteArray linked = Box(Hex("04000000 0200 1100 04000000" // key 4
                                      "04000000 0200 0100 03000000"), // following key 3
        4);
    // Two pixels of 3 bytes make 6, and the row is filled to the next multiple of 4, which gives
    // the 8 bytes in both size records and in the data. The first pixel, 00 00 ff, has only red
    // set, as blue comes first.
    const QByteArray bitmap = Box(Hex("04000000 0200 0100 02000000" // 2 wide
                                      "04000000 0200 0200 01000000" // 1 high
                                      "04000000 0100 0300 01000000" // one plane
                                      "04000000 0100 0400 18000000" // 24 bits a pixel
                                      "04000000 0300 0500 00000000" // not compressed
                                      "04000000 0300 0600 08000000" // 8 bytes of rows
                                      "04000000 0200 0700 130b0000"
                                      "04000000 0200 0800 130b0000"
                                      "04000000 0300 0900 00000000" // no colour table
                                      "04000000 0300 0a00 00000000"
                                      "04000000 0300 0c00 08000000" // 8 bytes stored
                                      "08000000 0900 0d00 0000ff ff0000 0000" // red, blue (blue, green, red)
                                      "04000000 0200 0e00 00000000")); // not run-length coded
    const QByteArray picture = Box(ChildRecord(3, bitmap), 2);
    // The movie's saved path is of this machine, so only its length and characters are counted here.
    QDir(mFolder.path()).mkpath(QStringLiteral("clips"));
    // The movie lies in a folder of its own and under another name than the display gives it.
    // Neither taken.avi nor shown.avi is directly beside the imported file, so only the saved path
    // can lead to it.
    const QString saved = mFolder.filePath(QStringLiteral("clips/taken.avi"));
    Beside(QStringLiteral("clips/taken.avi"), QByteArray("the movie"));
    // The text counts with its closing NUL, at 2 bytes a character, hence the size plus one,
    // doubled. The string keeps that NUL behind its characters, so reading one further is covered.
    const QByteArray path(reinterpret_cast<const char*>(saved.utf16()), int(saved.size() + 1) * 2);
    QByteArray pathLength(4, 0);
    qToLittleEndian<quint32>(quint32(path.size()), pathLength.data());
    // The second text has a length of 0x14 = 20 bytes: the 9 characters of shown.avi and the NUL,
    // 2 bytes each.
    const QByteArray movie = Box(pathLength + Hex("0a00 0100") + path // where it was saved
            + Hex("14000000 0a00 0400 7300 6800 6f00 7700 6e00 2e00 6100 7600 6900 0000"), // "shown.avi"
        3);
    std::vector<KqdFile::Writes> displays;
    // The writers are called later, during the import, and hold only a pointer to their bytes.
    // This works because the four arrays live until the end of the test.
    for (const QByteArray* display : { &entry, &linked, &picture, &movie })
        displays.push_back(
            [display](CompartmentWriter& page) { page.Raw(10, Compartment::TypeChild, *display); });
    const std::unique_ptr<Imported> imported = ImportPage(displays);

    const QList<QDomElement> items = Items(*imported);
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items[0].attribute(QStringLiteral("GUID")), QStringLiteral("VNTextEntry"));
    EXPECT_EQ(Content(items[0]).attribute(QStringLiteral("HTML")), QStringLiteral("Hello"));
    EXPECT_EQ(items[0].attribute(QStringLiteral("ShowFrame")), QStringLiteral("TRUE"));
    // The record with id 6 in the entry is false, so the background is opaque, as with the plain
    // text that is not transparent.
    EXPECT_EQ(items[0].firstChildElement(QStringLiteral("BackgroundColor")).attribute(QStringLiteral("A")),
        QStringLiteral("255"));
    // The linked entry shows the text of the entry it follows, by that entry's name.
    EXPECT_EQ(items[1].attribute(QStringLiteral("GUID")), QStringLiteral("VNTextEntry"));
    EXPECT_EQ(Content(items[1]).attribute(QStringLiteral("HTML")), QStringLiteral("Hello"));
    EXPECT_FALSE(Content(items[0]).attribute(QStringLiteral("ObjectName")).isEmpty());
    EXPECT_EQ(Content(items[1]).attribute(QStringLiteral("LinkedName")),
        Content(items[0]).attribute(QStringLiteral("ObjectName")));
    // The picture's two pixels.
    const QStringList files = Files(ContentImages);
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(PictureFile(items[2]).endsWith(files[0])) << PictureFile(items[2]).toStdString();
    const QImage image(GetContentFolder(ContentImages).filePath(files[0]));
    ASSERT_EQ(image.size(), QSize(2, 1));
    EXPECT_EQ(image.pixel(0, 0) & 0xFFFFFFu, 0xFF0000u);
    EXPECT_EQ(image.pixel(1, 0) & 0xFFFFFFu, 0x0000FFu);
    // The movie, taken from where it was saved under the name the display gives it.
    EXPECT_EQ(items[3].attribute(QStringLiteral("GUID")), QStringLiteral("VNVideoPlayer"));
    EXPECT_EQ(MovieFile(items[3]), BuildContentPath(ContentVideos, QStringLiteral("shown.avi")));
    EXPECT_EQ(
        Read(GetContentFolder(ContentVideos).filePath(QStringLiteral("shown.avi"))), QByteArray("the movie"));
    EXPECT_EQ(items[3].attribute(QStringLiteral("ToolBarHiddenWhenLocked")), QStringLiteral("FALSE"));
}

} // namespace
