/*
 * Drives the adapter that shows one input of a data bundle and checks how its rows follow the
 * bundle, the data source and the run behind that input. Names, units and symbols are written
 * through the adapter and read back from the source, the bundle or the data set. The unit and type
 * lists are filled when an input is set, not by the constructor, so tests that need them call
 * SetDataBundleInput first. RecordRebuilds notes which rows the adapter wants rebuilt, and
 * ForeignPixels checks the colour of the drawn symbol pictures.
 */
#include "tests/CrossPlatform/propertyadapters/DataSourceAdapterFixture.h"
#include "tests/support/PrintQString.h"

#include "CrossPlatform/propertyadapters/PropertyDataBundleAdapter.h"
#include "CrossPlatform/propertyadapters/PropertyDataMeasurementAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataSymbol.h"

#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QSignalSpy>

namespace {

// Opaque red as alpha, red, green, blue, the layout that QImage::pixel returns.
constexpr uint32_t RunRed = 0xFFFF0000u;

// The number of opaque pixels of each picture that are not of the colour.
int ForeignPixels(const QStringList& files, QRgb colour)
{
    // The result is also 0 for an empty list or a picture that does not load, so the shape test
    // checks the number of pictures and the first file separately.
    int foreign = 0;
    for (const QString& file : files) {
        const QImage image = QIcon(file).pixmap(24, 24).toImage();
        // Only pixels of full alpha are compared, so the half-transparent edges of a shape do not
        // count as foreign.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) == 255
                    && (image.pixel(x, y) | 0xFF000000u) != (colour | 0xFF000000u))
                    ++foreign;
    }
    return foreign;
}

// The rows an adapter asked to be rebuilt.
QList<QByteArray>* RecordRebuilds(PropertyDataBundleAdapter& adapter)
{
    // The list lives on the heap and is deleted when the adapter is destroyed, so the pointer must
    // not be used after that. Rebuilds from before this call are not in it.
    auto* names = new QList<QByteArray>;
    QObject::connect(&adapter, &PropertyAdapter::ReinitializePropertyUI, &adapter,
        [names](QObject*, const char* name, bool) { names->append(QByteArray(name)); });
    QObject::connect(&adapter, &QObject::destroyed, [names] { delete names; });
    return names;
}

} // namespace

class BundleAdapter : public DataSourceAdapterTest
{
protected:
    void SetUp() override
    {
        // Must come first, as mSource is used right after it.
        DataSourceAdapterTest::SetUp();
        // Temperature in degrees Celsius: three units of one group and the custom entry.
        mSource->SetGenericTypeAndUnit(5, 0x200, true, 0);
    }
    ZDataSet* Run() const { return mSource->GetDataSet(mRunToken.GetDataSetID()); }
};

TEST_F(BundleAdapter, TheListsStayEmptyUntilTheBundleNamesTheInputsSource)
{
    PropertyDataBundleAdapter adapter(mBundle.get(), 0);
    QList<QByteArray>* rebuilt = RecordRebuilds(adapter);
    EXPECT_TRUE(adapter.GetGenericType().GetNames().isEmpty());
    // No entry is selected while the list is empty.
    EXPECT_EQ(adapter.GetDisplayUnit().GetIndex(), -1);
    EXPECT_TRUE(adapter.GetDisplayUnit().GetNames().isEmpty());
    EXPECT_EQ(adapter.GetLongName(), "speed") << "the texts read the source from the start";

    // The second source gets its unit before it becomes the input, so the rebuilt list can already
    // select it.
    mOther->SetGenericTypeAndUnit(5, 0x202, true, 0);
    ZDataSet* pressureRun = mOther->Add(1);
    ZDataToken token = mOther->GetDataToken();
    // The token has to name the data set as well as the source before it goes into the bundle.
    token.SetDataSetID(pressureRun->GetID());
    mBundle->SetInput(0, token);
    // Nothing was called on the adapter: the bundle's own change makes it fill its lists and ask
    // for the rebuild.
    EXPECT_TRUE(rebuilt->contains("DisplayUnit"));
    EXPECT_FALSE(adapter.GetGenericType().GetNames().isEmpty());
    const ZListType units = adapter.GetDisplayUnit();
    ASSERT_FALSE(units.GetNames().isEmpty());
    EXPECT_EQ(units.GetNames().value(units.GetIndex()), mOther->GetUnitName());
    EXPECT_EQ(adapter.GetLongName(), "Pressure");
}

TEST_F(BundleAdapter, TheCustomUnitEntryAndTypedUnitNames)
{
    PropertyDataBundleAdapter adapter(mBundle.get(), 0);
    // The same input as in the constructor, set again because this call is what fills the unit
    // list.
    adapter.SetDataBundleInput(mBundle.get(), 0);
    ZListType units = adapter.GetDisplayUnit();
    const int custom = units.GetNames().indexOf(Text(PropertyDataMeasurementAdapter::CustomUnitText));
    ASSERT_EQ(custom, units.GetNames().size() - 1) << units.GetNames().join(QLatin1Char('|')).toStdString();
    ASSERT_GE(custom, 3);
    // Leaves a custom text behind and goes back to an ordinary unit, so the check below can tell
    // that choosing the custom entry empties the old text.
    mSource->SetCustomUnitString(QStringLiteral("zorgs"), 0);
    mSource->SetDefaultUnit(0x200);

    units.SetIndex(custom);
    adapter.SetDisplayUnit(units);
    EXPECT_EQ(mBundle->GetInputUnit(0), PropertyDataMeasurementAdapter::CustomUnitCode);
    EXPECT_TRUE(mSource->GetUnitName().isEmpty()) << "the custom text is cleared first";

    QSignalSpy refreshed(&adapter, SIGNAL(UpdateProperties(bool)));
    // Entry 2 of the list belongs to unit code 0x202; 0x200 is the unit the fixture starts with.
    const QString kelvin = units.GetNames().at(2);
    adapter.SetCustomUnit(kelvin);
    EXPECT_EQ(mSource->GetDefaultUnit(), 0x202) << "an existing unit's text selects that unit";
    EXPECT_EQ(adapter.GetDisplayUnit().GetIndex(), 2);
    EXPECT_EQ(refreshed.count(), 0);

    QList<QByteArray>* rebuilt = RecordRebuilds(adapter);
    // No unit has this text, so it becomes the custom unit's name, and the unit row is rebuilt to
    // show it.
    adapter.SetCustomUnit(QStringLiteral("blips"));
    EXPECT_EQ(mSource->GetUnitName(), "blips");
    EXPECT_TRUE(rebuilt->contains("DisplayUnit"));

    const int before = mBundle->GetInputUnit(0);
    units.SetIndex(units.GetNames().size() + 3);
    adapter.SetDisplayUnit(units);
    EXPECT_EQ(mBundle->GetInputUnit(0), before) << "an index without a unit code changes nothing";
}

TEST_F(BundleAdapter, TheRunsShapeAndColourAndTheHiddenDataSetRows)
{
    // The symbol is a copy: it is changed and then set back on the run.
    ZDataSymbol symbol = Run()->GetSymbol();
    symbol.SetShape(3);
    Run()->SetSymbol(symbol);
    PropertyDataBundleAdapter adapter(mBundle.get(), 0);
    EXPECT_EQ(adapter.GetSymbolShape().mIndex, 3);
    QList<QByteArray>* rebuilt = RecordRebuilds(adapter);

    adapter.SetSymbolColor(QColor(Qt::red));
    // The alpha bits are forced on in both values, so just red, green and blue are compared.
    EXPECT_EQ(Run()->GetSymbol().GetColor() | 0xFF000000u, RunRed);
    // The shape pictures are drawn in the run's colour, so a new colour must rebuild the shape
    // row, and once is enough.
    EXPECT_EQ(rebuilt->count(QByteArray("SymbolShape")), 1);
    const QStringList pictures = adapter.GetSymbolShape().mNames;
    ASSERT_EQ(pictures.size(), PropertyDataBundleAdapter::ShapeCount);
    EXPECT_TRUE(QFileInfo(pictures.first()).isFile());
    EXPECT_EQ(ForeignPixels(pictures, RunRed), 0) << "all nine drawn in red";

    ZPixmapListType shape = adapter.GetSymbolShape();
    shape.mIndex = 7;
    adapter.SetSymbolShape(shape);
    EXPECT_EQ(Run()->GetSymbol().GetShape(), 7);

    for (const char* row : { "DataSetName", "SymbolColor", "SymbolShape" })
        EXPECT_EQ(Attribute(adapter, row, "enabled"), "true") << row;
    EXPECT_EQ(Attribute(adapter, "SymbolShape", "displayName"), Text(10606)) << "a run's texts";
    // Hiding turns off both attributes, and the loop above has shown that the rows were enabled
    // before.
    adapter.SetHideDataSetProperties(true);
    for (const char* row : { "DataSetName", "SymbolColor", "SymbolShape" }) {
        EXPECT_EQ(Attribute(adapter, row, "enabled"), "false") << row;
        EXPECT_EQ(Attribute(adapter, row, "visible"), "false") << row;
    }
}

TEST_F(BundleAdapter, AnInputWithoutADataSetReadsBlackPicturesAndIgnoresDataSetWrites)
{
    // Input 0 of this bundle names no data set, so the getters have nothing to read.
    AlignmentTestBundle empty;
    PropertyDataBundleAdapter adapter(&empty, 0);
    EXPECT_FALSE(adapter.GetSymbolColor().isValid());
    EXPECT_TRUE(adapter.GetDataSetName().isEmpty());
    EXPECT_TRUE(adapter.GetLongName().isEmpty());
    EXPECT_EQ(ForeignPixels(adapter.GetSymbolShape().mNames, 0xFF000000u), 0);
    EXPECT_EQ(Attribute(adapter, "DisplayUnit", "enabled"), "false");
    EXPECT_EQ(Attribute(adapter, "SymbolColor", "enabled"), "false");

    adapter.SetSymbolColor(QColor(Qt::red));
    // Still black: the red written above must not be kept in the adapter either.
    EXPECT_EQ(ForeignPixels(adapter.GetSymbolShape().mNames, 0xFF000000u), 0);
    adapter.SetDataSetName(QStringLiteral("nowhere"));
    adapter.SetLongName(QStringLiteral("nowhere"));
    EXPECT_TRUE(adapter.GetDataSetName().isEmpty());
    // The source of the fixture's bundle is not touched by a write to the empty bundle.
    EXPECT_EQ(mSource->GetLongName(), "speed");

    adapter.SetDataBundleInput(mBundle.get(), 0);
    EXPECT_EQ(adapter.GetLongName(), "speed") << "moved to another bundle's input";
    EXPECT_FALSE(adapter.GetDisplayUnit().GetNames().isEmpty());
}
