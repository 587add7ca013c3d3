/*
 * Presents either a data set or a single-value source through one set of properties. Each
 * constructor fills one of two pointers, and the accessors test the data set first, then the
 * source, so a new property needs both branches. The shape list is a cached copy holding picture
 * files drawn in the current colour; BuildSymbolShapes fills it at construction and again after a
 * colour write. Names, times and colours are read from the data object on each call.
 */
#include "CrossPlatform/propertyadapters/PropertyDataSetAdapter.h"

#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "CrossPlatform/propertyadapters/DataSourceNaming.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ISingleValueDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataSymbol.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataSymbolRenderer.h"
#include "framework/constants/InputPatterns.h"
#include "framework/core/language/ZResourceManager.h"

#include <QDateTime>
#include <QLocale>

namespace {
// Opaque black in Qt's 0xAARRGGBB layout, the colour of the shape pictures when there is no data
// object.
constexpr uint32_t DataSetBlack = 0xFF000000u;
}

// The second parameter is ignored and QObject gets a null parent, so passing a parent does not
// hand over ownership. The signal that BuildSymbolShapes emits here reaches nobody, since nothing
// can be connected yet.
PropertyDataSetAdapter::PropertyDataSetAdapter(ZData::IDataInfo* dataSet, QObject*)
    : QObject(nullptr)
    , mDataSet(dataSet)
{
    ZPixmapListType::RegisterMetaType();
    BuildSymbolShapes();
}

PropertyDataSetAdapter::PropertyDataSetAdapter(ZData::ISingleValueDataSource* source, QObject*)
    : QObject(nullptr)
    , mSource(source)
{
    ZPixmapListType::RegisterMetaType();
    BuildSymbolShapes();
}

// True only while acquisition runs and the data set's group number equals the current run's
// number: with run 4 recording, group 4 matches and group 3 does not. A missing control or data
// set gives false.
bool PropertyDataSetAdapter::IsRecordedNow() const
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    return control && mDataSet && control->IsAcquiring()
        && static_cast<int64_t>(mDataSet->GetDataGroupNumber()) == control->GetCurrentRun().GetNumber();
}

// Both times are withheld during recording, the start time included. Otherwise the text follows
// the system locale's short format, not a fixed pattern.
QString PropertyDataSetAdapter::TimeText(bool start) const
{
    if (!mDataSet || IsRecordedNow())
        return QString();
    const QDateTime time = start ? mDataSet->GetStartTime() : mDataSet->GetStopTime();
    return QLocale::system().toString(time, QLocale::ShortFormat);
}

QString PropertyDataSetAdapter::GetStartTime() const
{
    return TimeText(true);
}

QString PropertyDataSetAdapter::GetStopTime() const
{
    return TimeText(false);
}

QString PropertyDataSetAdapter::GetDataSetName() const
{
    if (mDataSet)
        return mDataSet->GetName();
    return mSource ? mSource->GetLongName() : QString();
}

// A data set takes the name directly, while a single value goes through DataSourceNaming, which
// may apply its own rules.
void PropertyDataSetAdapter::SetDataSetName(const QString& name)
{
    if (mDataSet)
        mDataSet->SetName(name);
    else if (mSource)
        DataSourceNaming::Apply(mSource, DataSourceNaming::LongName, name);
}

void PropertyDataSetAdapter::SetSymbolShape(const ZPixmapListType& shape)
{
    // Choosing the same shape again leaves the data object unwritten.
    if (shape == mSymbolShapes)
        return;
    mSymbolShapes = shape;
    if (mDataSet) {
        // The symbol is read, changed in one field and written back whole, so its colour survives.
        // The pictures need no rebuild because they depend on size and colour, not on the chosen
        // index.
        ZDataSymbol symbol = mDataSet->GetSymbol();
        symbol.SetShape(shape.mIndex);
        mDataSet->SetSymbol(symbol);
    } else if (mSource) {
        ZDataSymbol symbol = mSource->GetDataSymbol();
        symbol.SetShape(shape.mIndex);
        mSource->SetDataSymbol(symbol);
    }
}

QColor PropertyDataSetAdapter::GetSymbolColor() const
{
    uint32_t color = 0;
    if (mDataSet)
        color = mDataSet->GetColor();
    else if (mSource)
        color = mSource->GetDataSymbol().GetColor();
    // fromRgb drops the alpha byte: 0x80FF0000 comes back as opaque red, and the initial 0 as
    // opaque black.
    return QColor::fromRgb(color);
}

void PropertyDataSetAdapter::SetSymbolColor(const QColor& color)
{
    if (mDataSet) {
        ZDataSymbol symbol = mDataSet->GetSymbol();
        // rgba() keeps the alpha, so opaque red is stored as 0xFFFF0000.
        symbol.SetColor(color.rgba());
        mDataSet->SetSymbol(symbol);
    } else if (mSource) {
        ZDataSymbol symbol = mSource->GetDataSymbol();
        symbol.SetColor(color.rgba());
        mSource->SetDataSymbol(symbol);
    }
    // The cached pictures still show the old colour at this point. The rebuild must follow the
    // write because it reads the colour back from the data object.
    BuildSymbolShapes();
}

void PropertyDataSetAdapter::BuildSymbolShapes()
{
    uint32_t color = DataSetBlack;
    int shape = 0;
    if (mDataSet) {
        color = mDataSet->GetColor();
        shape = mDataSet->GetSymbol().GetShape();
    } else if (mSource) {
        const ZDataSymbol symbol = mSource->GetDataSymbol();
        color = symbol.GetColor();
        shape = symbol.GetShape();
    }
    // The picture editor loads its pictures by file name.
    mSymbolShapes.mNames = ZDataSymbolRenderer::ShapeFilePaths(PictureSymbolSize, color);
    mSymbolShapes.mIndex = shape;
    // The row has to be rebuilt, not just refreshed, as its list of picture files has changed.
    emit ReinitializePropertyUI(this, "SymbolShape", true);
}

// Single values get a category where data sets get facing and level. A name that matches no branch
// returns only these common settings.
QString PropertyDataSetAdapter::GetMetaData(const QString& propertyName)
{
    ZPropertyMetaData data(propertyName);
    data.SetEnabled(true);
    if (mDataSet) {
        data.SetFacing(1);
        data.SetLevel(7);
    } else {
        data.SetCategory(ZResourceManager::GetString(SingleValueCategoryText));
    }
    const bool run = mDataSet && mDataSet->IsRunDataSet();
    // Picks the run wording or the general one. A single-value source always takes the general
    // one, because run is false without a data set.
    auto texts = [&data, run](int runName, int otherName, int runWhat, int otherWhat) {
        data.SetDisplayName(ZResourceManager::GetString(run ? runName : otherName));
        data.SetWhatsThis(ZResourceManager::GetString(run ? runWhat : otherWhat));
    };
    if (propertyName == QLatin1String("StartTime")) {
        texts(10601, 10601, 11727, 11727);
        data.SetToolTip(ZResourceManager::GetString(10601));
        data.SetEnabled(false);
    } else if (propertyName == QLatin1String("StopTime")) {
        texts(10602, 10602, 11728, 11728);
        data.SetEnabled(false);
    } else if (propertyName == QLatin1String("SymbolShape")) {
        texts(10606, 10597, 10608, 10598);
        data.SetToolTip(ZResourceManager::GetString(10607));
        data.SetFacing(5);
    } else if (propertyName == QLatin1String("SymbolColor")) {
        texts(10603, 10599, 10605, 10600);
        if (run)
            data.SetToolTip(ZResourceManager::GetString(10604));
        data.SetFacing(5);
    } else if (propertyName == QLatin1String("DataSetName") && mDataSet) {
        texts(10593, 10595, 10594, 10596);
        data.SetRx(InputPatterns::NameFieldPattern);
        // The flag only disables the row; SetDataSetName itself does not test it.
        if (!mNameEditable)
            data.SetEnabled(false);
    }
    return data.ToXml();
}
