/*
 * Checks PropertyDataSetAdapter and PropertyTrialAdapter against one data set taken from the
 * fixture's source, which SetUp gives shape 4 in red. Tests read and write rows by calling the
 * adapters directly, through Qt's property system by name, or through the row attributes, then
 * look at the data set itself to see what arrived. The shape row carries picture file paths, so a
 * shared helper loads those files and inspects their pixels. The last two tests measure the cost
 * of writing and loading the pictures and show the row in a real dialog.
 */
#include "tests/CrossPlatform/propertyadapters/DataSourceAdapterFixture.h"

#include "CrossPlatform/properties/ui/dialogs/ZButtonPropertySplitDialog.h"
#include "CrossPlatform/properties/ui/editors/ZPixmapListTypeComboBox.h"
#include "CrossPlatform/propertyadapters/PropertyDataSetAdapter.h"
#include "CrossPlatform/propertyadapters/PropertyTrialAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZExperimentalConstant.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataSymbol.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataSymbolRenderer.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QIcon>
#include <QImage>
#include <QLocale>
#include <QPixmap>
#include <QSignalSpy>

#include <iostream>

namespace {

// Opaque colours with alpha in the top byte. Colours read from a symbol are combined with
// 0xFF000000 before they are compared with these, so the symbol's own alpha does not matter.
constexpr uint32_t Red = 0xFFFF0000u;
constexpr uint32_t Blue = 0xFF0000FFu;

// Each picture file draws its shape in that colour and in no other.
void ExpectPicturesIn(const QStringList& files, QRgb colour)
{
    // A failing ASSERT leaves this helper only; the test that called it carries on with its next
    // statement.
    ASSERT_EQ(files.size(), 9);
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        ASSERT_TRUE(QFileInfo(file).isFile()) << "a file name, not the drawing itself";
        const QImage image = QIcon(file).pixmap(32, 32).toImage();
        ASSERT_FALSE(image.isNull());
        int coloured = 0;
        int other = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                // Partly transparent pixels are skipped because smoothed edges need not hold the
                // exact colour. Only fully opaque pixels are sorted into the two counts.
                if (qAlpha(pixel) < 255)
                    continue;
                (qRgb(qRed(pixel), qGreen(pixel), qBlue(pixel)) == (colour | 0xFF000000u) ? coloured
                                                                                          : other)++;
            }
        }
        // A blank picture has no pixel of another colour and would pass the second check alone, so
        // a minimum of drawn pixels is asked for as well.
        EXPECT_GT(coloured, 40);
        EXPECT_EQ(other, 0);
    }
    // The set drops duplicates: if two shapes shared one path, nine entries would shrink to eight.
    EXPECT_EQ(QSet<QString>(files.begin(), files.end()).size(), 9) << "one picture per shape";
}

} // namespace

// The rows an adapter asked to be rebuilt (a signal spy cannot hold the plain C string).
class ReinitializeRecorder : public QObject
{
    Q_OBJECT
public:
    // Borrowed from the test that sets it. While it is null, Note ignores what it receives.
    QList<QByteArray>* mNames = nullptr;
public slots:
    // Tests connect this slot by its text, so the parameter types here must match the SLOT string.
    // Copying the name into a QByteArray keeps the record independent of how long the sender's
    // characters live.
    void Note(QObject*, const char* name, bool)
    {
        if (mNames)
            mNames->append(QByteArray(name));
    }
};

// Gives every test the same starting symbol, so that an index of 4 or a red picture can be
// expected without further preparation. A fatal failure in SetUp keeps the test body from running,
// which is why the tests use mRun without checking it.
class DataSetAdapters : public DataSourceAdapterTest
{
protected:
    void SetUp() override
    {
        DataSourceAdapterTest::SetUp();
        mRun = mSource->GetDataSet(mRunToken.GetDataSetID());
        ASSERT_NE(mRun, nullptr);
        // The symbol is edited as a local copy; the data set sees the new shape and colour only
        // through SetSymbol.
        ZDataSymbol symbol = mRun->GetSymbol();
        symbol.SetShape(4);
        symbol.SetColor(Red);
        mRun->SetSymbol(symbol);
    }
    ZDataSet* mRun = nullptr;
    ReinitializeRecorder mRecorder;
};

TEST_F(DataSetAdapters, ARunShowsItsShapeAmongNinePicturesInItsColour)
{
    // The cast chooses the interface through which the adapter is built. The same class also
    // accepts an ISingleValueDataSource, as the test without a data set shows.
    PropertyDataSetAdapter adapter(static_cast<ZData::IDataInfo*>(mRun));
    EXPECT_EQ(adapter.GetSymbolShape().mIndex, 4);
    ExpectPicturesIn(adapter.GetSymbolShape().mNames, Red);
    EXPECT_EQ(adapter.GetSymbolColor(), QColor(Qt::red));
    EXPECT_EQ(adapter.GetDataSetName(), mRun->GetName());
}

TEST_F(DataSetAdapters, TheTimesAreShownInTheSystemLocalesShortForm)
{
    // The time is a whole minute on purpose: seconds would be lost in the short text and the
    // comparison below would fail.
    const QDateTime start(QDate(2026, 3, 14), QTime(9, 26));
    mRun->SetStartTime(start);
    PropertyDataSetAdapter adapter(static_cast<ZData::IDataInfo*>(mRun));
    // The short form has no seconds, so the minute survives the way back; a two-digit year reads
    // back a century early.
    const QString text = adapter.property("StartTime").toString();
    ASSERT_FALSE(text.isEmpty());
    const QDateTime back = QLocale::system().toDateTime(text, QLocale::ShortFormat);
    // For example, a text ending its date in 26 is read as 1926, which equals the start moved back
    // by 100 years. Locales that print four digits give the start itself.
    EXPECT_TRUE(back == start || back == start.addYears(-100)) << text.toStdString();
    EXPECT_TRUE(adapter.GetStopTime().isEmpty()) << "a run not stopped yet has no stop time";
}

TEST_F(DataSetAdapters, AColourWriteRedrawsThePicturesEveryTimeAndKeepsTheShape)
{
    // Both adapter classes must behave alike here, so one body runs for each, using only QObject
    // and the property names they share.
    for (bool trial : { false, true }) {
        SCOPED_TRACE(trial ? "trial adapter" : "data set adapter");
        std::unique_ptr<QObject> adapter;
        if (trial)
            adapter = std::make_unique<PropertyTrialAdapter>(mRun);
        else
            adapter = std::make_unique<PropertyDataSetAdapter>(static_cast<ZData::IDataInfo*>(mRun));
        QList<QByteArray> rebuilt;
        // The signal is looked up by text at run time because the static type is plain QObject. A
        // misspelt signature would still compile, and would show up as a count of 0 below.
        QObject::connect(adapter.get(), SIGNAL(ReinitializePropertyUI(QObject*, const char*, bool)),
            &mRecorder, SLOT(Note(QObject*, const char*, bool)));
        mRecorder.mNames = &rebuilt;
        adapter->setProperty("SymbolColor", QColor(Qt::blue));
        EXPECT_EQ(mRun->GetSymbol().GetColor() | 0xFF000000u, Blue);
        EXPECT_EQ(mRun->GetSymbol().GetShape(), 4);
        // Fatal, because first() must not be called on an empty list.
        ASSERT_EQ(rebuilt.count(), 1);
        EXPECT_EQ(rebuilt.first(), "SymbolShape");
        ExpectPicturesIn(adapter->property("SymbolShape").value<ZPixmapListType>().mNames, Blue);
        adapter->setProperty("SymbolColor", QColor(Qt::blue));
        EXPECT_EQ(rebuilt.count(), 2) << "the same colour again still rebuilds";
        // Puts red back for the second pass; otherwise the trial adapter would start out blue and
        // the write would prove nothing.
        ZDataSymbol symbol = mRun->GetSymbol();
        symbol.SetColor(Red);
        mRun->SetSymbol(symbol);
    }
}

TEST_F(DataSetAdapters, AnEqualShapeValueLeavesTheDataSetAlone)
{
    for (bool trial : { false, true }) {
        SCOPED_TRACE(trial ? "trial adapter" : "data set adapter");
        std::unique_ptr<QObject> adapter;
        if (trial)
            adapter = std::make_unique<PropertyTrialAdapter>(mRun);
        else
            adapter = std::make_unique<PropertyDataSetAdapter>(static_cast<ZData::IDataInfo*>(mRun));
        // This copy holds index 4. The data set is then moved to shape 6 without the adapter, so
        // writing the copy back shows whether an unchanged value is mistaken for an edit: the
        // shape must stay 6 and not return to 4.
        ZPixmapListType held = adapter->property("SymbolShape").value<ZPixmapListType>();
        ZDataSymbol elsewhere = mRun->GetSymbol();
        elsewhere.SetShape(6);
        mRun->SetSymbol(elsewhere);
        adapter->setProperty("SymbolShape", QVariant::fromValue(held));
        EXPECT_EQ(mRun->GetSymbol().GetShape(), 6);
        // Index 1 differs from the 4 the adapter showed, so this write is a real edit and must
        // reach the data set, leaving the colour as it was.
        held.mIndex = 1;
        adapter->setProperty("SymbolShape", QVariant::fromValue(held));
        EXPECT_EQ(mRun->GetSymbol().GetShape(), 1);
        EXPECT_EQ(mRun->GetSymbol().GetColor() | 0xFF000000u, Red);
        // The local symbol is still red, so setting its shape to 4 and storing it restores the
        // state SetUp made before the next adapter is built.
        elsewhere.SetShape(4);
        mRun->SetSymbol(elsewhere);
    }
}

TEST_F(DataSetAdapters, TheNameRowForbidsCommasParenthesesAndBracketsAndCanBeLocked)
{
    PropertyDataSetAdapter dataSet(static_cast<ZData::IDataInfo*>(mRun));
    PropertyTrialAdapter trial(mRun);
    const QString pattern = QStringLiteral("[^,()\\[\\]]*");
    EXPECT_EQ(Attribute(dataSet, "DataSetName", "rx"), pattern);
    EXPECT_EQ(Attribute(trial, "TrialName", "rx"), pattern);
    // The anchors force the whole text to match. Without them the starred class could match an
    // empty piece or just the "a" of "a,b", and nothing would be refused.
    const QRegularExpression rx(QStringLiteral("\\A(?:%1)\\z").arg(pattern));
    for (const char* refused : { "a,b", "f(x)", "[1]" })
        EXPECT_FALSE(rx.match(QString::fromLatin1(refused)).hasMatch()) << refused;
    EXPECT_TRUE(rx.match(QStringLiteral("Run 2 cold")).hasMatch());
    EXPECT_EQ(Attribute(dataSet, "DataSetName", "enabled"), "true");
    // The attributes are requested again after the switch, so the lock has to show in an adapter
    // that already exists.
    dataSet.SetNameEditable(false);
    trial.SetNameEditable(false);
    EXPECT_EQ(Attribute(dataSet, "DataSetName", "enabled"), "false");
    EXPECT_EQ(Attribute(trial, "TrialName", "enabled"), "false");
    EXPECT_EQ(Attribute(dataSet, "SymbolShape", "facing"), "5");
    EXPECT_EQ(Attribute(dataSet, "SymbolShape", "displayName"), Text(10606)) << "a run's texts";
    EXPECT_EQ(Attribute(dataSet, "StartTime", "enabled"), "false");
}

TEST_F(DataSetAdapters, WithoutADataSetOnlyTheCommonAttributesAndDefaultsRemain)
{
    auto* constant = new ZExperimentalConstant(QUuid::createUuid(), true);
    constant->SetLongName(QStringLiteral("g"));
    mRepository->AddDataSource(constant);
    // Built from a constant, the adapter has a source but no data set: it still shows the name "g"
    // and nine pictures, while the name pattern and the start time stay empty.
    PropertyDataSetAdapter single(static_cast<ZData::ISingleValueDataSource*>(constant));
    EXPECT_EQ(
        Attribute(single, "DataSetName", "Category"), Text(PropertyDataSetAdapter::SingleValueCategoryText));
    EXPECT_EQ(Attribute(single, "DataSetName", "rx"), "");
    EXPECT_EQ(Attribute(single, "DataSetName", "facing"), "");
    EXPECT_TRUE(single.GetStartTime().isEmpty());
    EXPECT_EQ(single.GetDataSetName(), "g");
    EXPECT_EQ(single.GetSymbolShape().mNames.size(), 9);

    // A null trial is a valid input. Text rows are empty and the colour is invalid, yet the nine
    // pictures are still drawn, in black.
    PropertyTrialAdapter none(nullptr);
    EXPECT_TRUE(none.GetTrialName().isEmpty());
    EXPECT_FALSE(none.GetSymbolColor().isValid());
    EXPECT_EQ(Attribute(none, "TrialName", "Category"), Text(PropertyTrialAdapter::NoTrialCategoryText));
    EXPECT_EQ(Attribute(none, "TrialName", "rx"), "");
    ExpectPicturesIn(none.GetSymbolShape().mNames, 0xFF000000u);
    // With no trial to store the colour, the write must change nothing, so the pictures are
    // expected to be black again.
    none.setProperty("SymbolColor", QColor(Qt::blue));
    ExpectPicturesIn(none.GetSymbolShape().mNames, 0xFF000000u);
}

// Figures, not limits: the times are printed and recorded; what is asserted is that warm adapters
// reuse the picture files instead of writing them again.
TEST_F(DataSetAdapters, AHundredAdaptersReuseThePictureFilesAndAnIconCacheIsMeasured)
{
    constexpr int Adapters = 100;
    // The adapter must ask for the same size and colour to get the same paths; the comparison in
    // the cold loop depends on it.
    const QStringList files
        = ZDataSymbolRenderer::ShapeFilePaths(PropertyDataSetAdapter::PictureSymbolSize, Red);
    ASSERT_EQ(files.size(), 9);
    const auto removeFiles = [&files] {
        for (const QString& file : files)
            QFile::remove(file);
    };
    auto* dataInfo = static_cast<ZData::IDataInfo*>(mRun);

    qint64 coldNs = 0;
    for (int i = 0; i < Adapters; ++i) {
        // Deleting comes before the timer starts, so each cold figure covers building one adapter
        // with no picture present, and not the removal.
        removeFiles();
        QElapsedTimer timer;
        timer.start();
        PropertyDataSetAdapter adapter(dataInfo);
        coldNs += timer.nsecsElapsed();
        ASSERT_EQ(adapter.GetSymbolShape().mNames, files);
    }
    // Taken after the last cold pass, when the files exist. If a warm adapter wrote one again, its
    // modification time could no longer be relied on to match.
    QHash<QString, QDateTime> written;
    for (const QString& file : files)
        written.insert(file, QFileInfo(file).lastModified());

    QElapsedTimer warm;
    // This time also covers destroying each adapter, whereas the cold timer is read while the
    // adapter is still alive.
    warm.start();
    for (int i = 0; i < Adapters; ++i)
        PropertyDataSetAdapter adapter(dataInfo);
    const qint64 warmNs = warm.nsecsElapsed();
    for (const QString& file : files)
        EXPECT_EQ(QFileInfo(file).lastModified(), written.value(file))
            << "present files are not written again";

    // What the shape editor does per adapter (an icon per file, drawn at the list's size), against an
    // in-memory cache keyed by shape, size and colour that loads each file once.
    const QSize size(16, 16);
    QElapsedTimer loads;
    loads.start();
    for (int i = 0; i < Adapters; ++i)
        for (const QString& file : files)
            ASSERT_FALSE(QIcon(file).pixmap(size).isNull());
    const qint64 loadNs = loads.nsecsElapsed();
    QHash<quint64, QPixmap> cache;
    QElapsedTimer cached;
    cached.start();
    for (int i = 0; i < Adapters; ++i) {
        for (int shape = 0; shape < files.size(); ++shape) {
            // The colour fills the low 32 bits, the size starts at bit 32 and the shape at bit 40.
            // The size must therefore stay below 256, or it would run into the shape and two
            // pictures could share a key.
            const quint64 key
                = quint64(shape) << 40 | quint64(PropertyDataSetAdapter::PictureSymbolSize) << 32 | Red;
            auto it = cache.find(key);
            // Only the first round misses: 100 rounds of nine shapes make 900 lookups but nine
            // file loads.
            if (it == cache.end())
                it = cache.insert(key, QIcon(files.at(shape)).pixmap(size));
            ASSERT_FALSE(it->isNull());
        }
    }
    const qint64 cacheNs = cached.nsecsElapsed();

    // Nanoseconds to milliseconds: 2,500,000 ns prints as 2.5. The ratios use at least 1 ns as
    // divisor, so a reading of zero cannot divide by zero.
    const double toMs = 1e-6;
    std::cout << Adapters << " data-set adapters: cold " << coldNs * toMs << " ms, files present "
              << warmNs * toMs << " ms, ratio " << double(coldNs) / double(qMax<qint64>(warmNs, 1)) << "\n"
              << "shape pictures for " << Adapters << " editors: file loads " << loadNs * toMs
              << " ms, in-memory cache " << cacheNs * toMs << " ms, ratio "
              << double(loadNs) / double(qMax<qint64>(cacheNs, 1)) << std::endl;
    // Stored in whole microseconds as int, in the test's entry of the GoogleTest report.
    RecordProperty("cold_us_per_100_adapters", int(coldNs / 1000));
    RecordProperty("warm_us_per_100_adapters", int(warmNs / 1000));
    RecordProperty("file_load_us_per_100_editors", int(loadNs / 1000));
    RecordProperty("cached_us_per_100_editors", int(cacheNs / 1000));
}

// Not an assertion on pixels: the picture is for people to look at.
TEST_F(DataSetAdapters, ThePopUpsShapeRowShowsNinePicturesAndIsSavedAsAPicture)
{
    // Declared before the dialog, which is given its address, so that the dialog is destroyed
    // first.
    PropertyDataSetAdapter adapter(static_cast<ZData::IDataInfo*>(mRun));
    ZButtonPropertySplitDialog dialog(mRun->GetName(), QString(), QDialogButtonBox::Ok);
    dialog.SetObject(&adapter, true);
    dialog.resize(420, 360);
    dialog.show();
    // Lets pending show and layout events run before the row's widgets are searched for and
    // grabbed.
    QCoreApplication::processEvents();
    const QList<ZPixmapListTypeComboBox*> boxes = dialog.findChildren<ZPixmapListTypeComboBox*>();
    ASSERT_EQ(boxes.size(), 1);
    ASSERT_EQ(boxes.first()->count(), 9);
    for (int i = 0; i < 9; ++i)
        EXPECT_FALSE(boxes.first()->itemIcon(i).isNull()) << i;
    EXPECT_EQ(boxes.first()->currentIndex(), 4);

    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/pictures");
    // mkpath also succeeds when the folder is already there, so repeated runs pass and save over
    // the earlier pictures.
    ASSERT_TRUE(QDir().mkpath(folder));
    boxes.first()->showPopup();
    QCoreApplication::processEvents();
    const QString path = folder + QStringLiteral("/DataSetPopUp.png");
    ASSERT_TRUE(dialog.grab().save(path)) << path.toStdString();
    // An open list is normally a top-level window of its own, which grabbing the dialog does not
    // include, so it gets a second picture. If it shares the dialog's window, there is nothing
    // more to save.
    if (QWidget* list = boxes.first()->view()->window(); list && list != &dialog) {
        EXPECT_TRUE(list->grab().save(folder + QStringLiteral("/DataSetShapeList.png")));
    }
    boxes.first()->hidePopup();
}

#include "PropertyDataSetAdapterTest.moc"
