/*
 * Stores how one data series is drawn, saves and loads it as XML, and works out the colour to draw
 * with. Values from a file are brought into range before they are stored, because the drawing
 * accepts only known codes and sizes. Most changes follow one pattern: store the field, then call
 * its change hook so that a derived class can react. CopyBasicProperties transfers fields
 * silently, while ApplyBasicProperties transfers the same fields and calls the hooks.
 * GetRenderColor is the entry to the colour rules and hands inactive series to GetDisplayColor.
 */
#include "_OrvikGUILib/CrossPlatform/plot/ZDataRenderBasicProperties.h"

#include "CrossPlatform/properties/ZDataTokenProperty.h"
#include "_OrvikGUILib/CrossPlatform/plot/model/ColorElements.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDomDocument>
#include <QDomElement>

#include <algorithm>
#include <cmath>
#include <limits>

// Used by both Save and Load and different from the class name; changing it would make existing
// files load as if they held no properties.
const QString ZDataRenderBasicProperties::ElementName
    = QStringLiteral("ZTwoDimensionDataRenderBasicProperties");

namespace {

// Attribute names of the file format. Renaming one makes the value in existing files read as
// missing, which for most flags means off.
const QString UsageNameKey = QStringLiteral("ZTDDRBPUsageName");
const QString BaseColorKey = QStringLiteral("ZTDDRBPBaseColor");
const QString LineStyleKey = QStringLiteral("ZTDDRBPLineStyle");
const QString ShowRendererKey = QStringLiteral("ZTDDRBPShowRenderer");
const QString LockRendererKey = QStringLiteral("ZTDDRBPLockRenderer");
const QString ShowCurveFitsKey = QStringLiteral("ZTDDRBPShowCurveFits");
const QString ActiveKey = QStringLiteral("ZTDDRBPActive");
const QString ColorChoiceStrategyKey = QStringLiteral("ZTDDRBPColorChoiceStrategy");
const QString ShowConnectingLinesKey = QStringLiteral("ZTDDRBPShowConnectingLines");
const QString ConnectingLineStyleKey = QStringLiteral("ZTDDRBPConnectingLineStyle");
const QString LineThicknessSettingKey = QStringLiteral("ZTDDRBPLineThicknessSetting");
const QString UseSolidLineKey = QStringLiteral("ZTDDRBPUseSolidLine");
const QString ShowDataPointsKey = QStringLiteral("ZTDDRBPShowDataPoints");
const QString DataPointSizeKey = QStringLiteral("ZTDDRBPDataPointSize");
const QString ShowDataSymbolKey = QStringLiteral("ZTDDRBPShowDataSymbol");
const QString DataSymbolSizeKey = QStringLiteral("ZTDDRBPDataSymbolSize");
const QString ApplyMasterOpacityKey = QStringLiteral("ZTDDRBPApplyMasterOpacity");
const QString MasterOpacityKey = QStringLiteral("ZTDDRBPMasterOpacity");
const QString AntialiasedDrawingKey = QStringLiteral("ZTDDRBPAntialiasedDrawing");
const QString ShowSelectedStatisticsKey = QStringLiteral("ZTDDRBPShowSelectedStatistics");
const QString ShowMinimumStatisticKey = QStringLiteral("ZTDDRBPShowMinimumStatistic");
const QString ShowMaximumStatisticKey = QStringLiteral("ZTDDRBPShowMaximumStatistic");
const QString ShowMeanStatisticKey = QStringLiteral("ZTDDRBPShowMeanStatistic");
const QString ShowCountStatisticKey = QStringLiteral("ZTDDRBPShowCountStatistic");
const QString ShowStandardDeviationStatisticKey = QStringLiteral("ZTDDRBPShowStandardDeviationStatistic");
const QString ShowStandardDeviationStatisticGradientKey
    = QStringLiteral("ZTDDRBPShowStandardDeviationStatisticGradient");
const QString ShowModeStatisticKey = QStringLiteral("ZTDDRBPShowModeStatistic");
const QString ShowMedianStatisticKey = QStringLiteral("ZTDDRBPShowMedianStatistic");
const QString StatisticsOpacityKey = QStringLiteral("ZTDDRBPStatisticsOpacity");
// Read only: never written, and without the final "s" of the property's name.
const QString ShowNonTimeIndependentStatisticKey = QStringLiteral("ZTDDRBPShowNonTimeIndependentStatistic");
// Holds the smoothing span, whose member has a different name from its key.
const QString SmoothingPointCountKey = QStringLiteral("ZTDDRBPSmoothingPointCount");
const QString IndependentOffsetKey = QStringLiteral("ZTDDRBPIndependentOffset");
const QString DependentOffsetKey = QStringLiteral("ZTDDRBPDependentOffset");
const QString ShowUncertaintyKey = QStringLiteral("ZTDDRBPShowUncertainty");
const QString ShowIndependentUncertaintyKey = QStringLiteral("ZTDDRBPShowIndependentUncertainty");
const QString ShowDependentUncertaintyKey = QStringLiteral("ZTDDRBPShowDependentUncertainty");
const QString ShowAreaUnderCurveKey = QStringLiteral("ZTDDRBPShowAreaUnderCurve");
const QString DataPointAppearanceKey = QStringLiteral("ZTDDRBPDataPointAppearance");
const QString ShowTabularStatisticsKey = QStringLiteral("ZTDDRBPShowTabularStatistics");
const QString UseBlackForConnectingLineKey = QStringLiteral("ZTDDRBPUseBlackForConnectingLine");
const QString FillDescenderOrRectangleKey = QStringLiteral("ZTDDRBPFillDescenderOrRectangle");

// Style codes the drawing knows; anything else from a file takes the default.
constexpr int32_t LastLineStyle = 5;
constexpr int32_t LastConnectingLineStyle = 6;
constexpr int32_t LastDataPointAppearance = 2;
constexpr int32_t LastColorChoiceStrategy = 2;
// Loading limits the line thickness to 0..20 and the point and symbol sizes to 1..64; the copy and
// apply methods take these values over unchecked.
constexpr int32_t MaximumLineThickness = 20;
constexpr int32_t MaximumPointSize = 64;
// The alpha for colour strategy 2 when master opacity is not applied, about 31 percent opaque.
constexpr int TranslucentAlpha = 80;

int32_t IntOr(const QDomElement& element, const QString& key, int32_t fallback = 0)
{
    return XmlIntAttributeOr(element, key, fallback);
}

bool FlagOf(const QDomElement& element, const QString& key)
{
    // A missing flag is indistinguishable from one saved as 0, so callers that must keep the
    // current value test hasAttribute first.
    return XmlIntAttributeOr(element, key, 0) != 0;
}

int32_t CodeOr(int32_t code, int32_t last, int32_t fallback)
{
    // With last 5 and fallback 1, code 9 gives 1 but code 0 stays 0. A missing attribute, read as
    // 0, is thus a valid code and does not reach the fallback.
    return code >= 0 && code <= last ? code : fallback;
}

// A double from a file, kept inside [low, high]: missing reads as 0, as older files expect; a text
// that is no number takes the fallback.
double DoubleIn(const QDomElement& element, const QString& key, double low, double high, double fallback)
{
    // Zero is clamped too, so a range of 5 to 10 yields 5 for a missing attribute.
    if (!element.hasAttribute(key))
        return std::clamp(0.0, low, high);
    const double value = XmlDoubleAttributeOr(element, key, fallback);
    // NaN must be caught before the clamp, which would let it through because every comparison
    // with NaN is false. The fallback is returned unclamped, so callers pass one inside the range.
    if (std::isnan(value))
        return fallback;
    return std::clamp(value, low, high);
}

// Opacity as a colour's alpha, NaN and out-of-range values included.
int AlphaOf(double opacity)
{
    // Written as a negated comparison so that NaN also ends here. Both bounds are settled before
    // the cast, since converting an out-of-range double to int is undefined; inside them the
    // fraction is dropped, so 155.9 gives 155.
    if (!(opacity >= 0.0))
        return 0;
    return opacity >= 255.0 ? 255 : int(opacity);
}

void WriteFlag(QDomElement& element, const QString& key, bool flag)
{
    element.setAttribute(key, flag ? 1 : 0);
}

} // namespace

ZDataRenderBasicProperties::ZDataRenderBasicProperties()
    : mLifetime(std::make_shared<char>(0))
{
}

ZDataRenderBasicProperties::~ZDataRenderBasicProperties() = default;

QString ZDataRenderBasicProperties::GetPropertyKindName(int32_t kind) const
{
    // The position in this list is the kind minus 1, so the order must follow the numbering of the
    // kinds: kind 1 gives ZTDDR_ShowRenderer and kind 2 ZTDDR_BaseColor. A new kind needs its name
    // at the matching place.
    static const char* const names[] = { "ShowRenderer", "BaseColor", "LineStyle", "Active",
        "ColorChoiceStrategy", "ShowConnectingLines", "ConnectingLineStyle", "LineThicknessSetting",
        "UseSolidLine", "ShowDataPoints", "DataPointSize", "ShowDataSymbol", "DataSymbolSize",
        "ApplyMasterOpacity", "MasterOpacity", "AntialiasedDrawing", "ShowSelectedStatistics",
        "ShowMinimumStatistic", "ShowMaximumStatistic", "ShowMeanStatistic", "ShowStandardDeviationStatistic",
        "ShowStandardDeviationStatisticGradient", "ShowModeStatistic", "ShowMedianStatistic",
        "StatisticsOpacity", "ShowNonTimeIndependentStatistics", "DataSmoothingSpan", "IndependentOffset",
        "DependentOffset", "ZTDDR_ShowUncertainty", "ShowIndependentUncertainty", "ShowDependentUncertainty",
        "ZTDDR_ShowAreaUnderCurve", "DataPointAppearance", "ShowHeadOfDataWhenRecording",
        "UseBlackForConnectingLine", "FillDescenderOrRectangle", "LockRenderer" };
    constexpr int32_t count = int32_t(sizeof(names) / sizeof(names[0]));
    // Tested before indexing; a kind outside the list gets a placeholder name instead of reading
    // past the array.
    if (kind < KindShowRenderer || kind > count)
        return QStringLiteral("ZTDDR_NoneSelected");
    return QStringLiteral("ZTDDR_") + QLatin1String(names[kind - 1]);
}

void ZDataRenderBasicProperties::SaveBasicProperties(QDomElement& parent)
{
    QDomDocument document = parent.ownerDocument();
    // A null parent or one without a document leaves nothing to write into, so saving ends
    // silently.
    if (parent.isNull() || document.isNull())
        return;
    QDomElement element = document.createElement(ElementName);
    if (element.isNull())
        return;
    // Attaching before filling works because a QDomElement is a handle to a shared node:
    // attributes set afterwards still land in the tree. Each call appends another element, while
    // loading reads the first.
    parent.appendChild(element);
    element.setAttribute(UsageNameKey, mUsageName);
    // Written through the colour helper and read back by its counterpart in LoadBasicProperties,
    // so the two must change together.
    WriteColorElement(element, BaseColorKey, mBaseColor);
    element.setAttribute(LineStyleKey, mLineStyle);
    WriteFlag(element, ShowRendererKey, mShowRenderer);
    WriteFlag(element, LockRendererKey, mLockRenderer);
    WriteFlag(element, ShowCurveFitsKey, mShowCurveFits);
    WriteFlag(element, ActiveKey, mActive);
    element.setAttribute(ColorChoiceStrategyKey, mColorChoiceStrategy);
    WriteFlag(element, ShowConnectingLinesKey, mShowConnectingLines);
    element.setAttribute(ConnectingLineStyleKey, mConnectingLineStyle);
    element.setAttribute(LineThicknessSettingKey, mLineThicknessSetting);
    WriteFlag(element, UseSolidLineKey, mUseSolidLine);
    WriteFlag(element, ShowDataPointsKey, mShowDataPoints);
    element.setAttribute(DataPointSizeKey, mDataPointSize);
    WriteFlag(element, ShowDataSymbolKey, mShowDataSymbol);
    element.setAttribute(DataSymbolSizeKey, mDataSymbolSize);
    WriteFlag(element, ApplyMasterOpacityKey, mApplyMasterOpacity);
    XmlWriteDoubleAttribute(element, MasterOpacityKey, mMasterOpacity);
    WriteFlag(element, AntialiasedDrawingKey, mAntialiasedDrawing);
    WriteFlag(element, ShowSelectedStatisticsKey, mShowSelectedStatistics);
    WriteFlag(element, ShowMinimumStatisticKey, mShowMinimumStatistic);
    WriteFlag(element, ShowMaximumStatisticKey, mShowMaximumStatistic);
    WriteFlag(element, ShowMeanStatisticKey, mShowMeanStatistic);
    WriteFlag(element, ShowCountStatisticKey, mShowCountStatistic);
    WriteFlag(element, ShowStandardDeviationStatisticKey, mShowStandardDeviationStatistic);
    WriteFlag(element, ShowStandardDeviationStatisticGradientKey, mShowStandardDeviationStatisticGradient);
    WriteFlag(element, ShowModeStatisticKey, mShowModeStatistic);
    WriteFlag(element, ShowMedianStatisticKey, mShowMedianStatistic);
    XmlWriteDoubleAttribute(element, StatisticsOpacityKey, mStatisticsOpacity);
    element.setAttribute(SmoothingPointCountKey, mDataSmoothingSpan);
    XmlWriteDoubleAttribute(element, IndependentOffsetKey, mIndependentOffset);
    XmlWriteDoubleAttribute(element, DependentOffsetKey, mDependentOffset);
    WriteFlag(element, ShowUncertaintyKey, mShowUncertainty);
    // These two go through their getters, as the copy and apply methods also do, instead of
    // reading the members directly.
    WriteFlag(element, ShowIndependentUncertaintyKey, GetShowIndependentUncertainty());
    WriteFlag(element, ShowDependentUncertaintyKey, GetShowDependentUncertainty());
    WriteFlag(element, ShowAreaUnderCurveKey, mShowAreaUnderCurve);
    element.setAttribute(DataPointAppearanceKey, mDataPointAppearance);
    WriteFlag(element, ShowTabularStatisticsKey, mShowTabularStatistics);
    // The last two flags use the bool helpers rather than the 1 or 0 of WriteFlag, and loading
    // reads them with the matching bool reader. Switching just one side would break the round
    // trip.
    XmlWriteBoolAttribute(element, UseBlackForConnectingLineKey, mUseBlackForConnectingLine);
    XmlWriteBoolAttribute(element, FillDescenderOrRectangleKey, mFillDescenderOrRectangle);
}

void ZDataRenderBasicProperties::LoadBasicProperties(const QDomElement& parent)
{
    // Without the element the object stays as it was and no hook is called.
    const QDomElement element = parent.firstChildElement(ElementName);
    if (element.isNull())
        return;
    mUsageName = element.attribute(UsageNameKey);
    // A base colour that is missing or unreadable becomes an invalid QColor; the previous colour
    // is not kept.
    QColor base;
    if (!ReadColorElement(element, BaseColorKey, base))
        base = QColor();
    mBaseColor = base;
    BaseColorChanged();
    // These three keep their current value when the attribute is absent. They go through their
    // setters, so their hooks run only when something was read.
    if (element.hasAttribute(ShowRendererKey))
        SetShowRenderer(FlagOf(element, ShowRendererKey));
    if (element.hasAttribute(LockRendererKey))
        SetLockRenderer(FlagOf(element, LockRendererKey));
    if (element.hasAttribute(ShowCurveFitsKey))
        SetShowCurveFits(FlagOf(element, ShowCurveFitsKey));

    // A missing style reads as 0, as older files expect; an unknown one takes the default.
    mLineStyle = CodeOr(IntOr(element, LineStyleKey), LastLineStyle, 1);
    // From here to the drawing flags the fields are stored without their own hooks; ActiveChanged
    // at the end is the call that follows them.
    mActive = FlagOf(element, ActiveKey);
    // A missing strategy gives 0, the plain base colour, while an unknown code such as 7 gives 2,
    // the translucent one.
    mColorChoiceStrategy = CodeOr(IntOr(element, ColorChoiceStrategyKey), LastColorChoiceStrategy, 2);
    mShowConnectingLines = FlagOf(element, ShowConnectingLinesKey);
    mConnectingLineStyle = CodeOr(IntOr(element, ConnectingLineStyleKey), LastConnectingLineStyle, 0);
    // A thickness of 35 becomes 20 and -3 becomes 0; missing reads as 0.
    mLineThicknessSetting = std::clamp(IntOr(element, LineThicknessSettingKey), 0, MaximumLineThickness);
    mUseSolidLine = FlagOf(element, UseSolidLineKey);
    mShowDataPoints = FlagOf(element, ShowDataPointsKey);
    // An absent or empty size keeps the current one. A size of 0 becomes 1 and 200 becomes 64, so
    // a loaded point cannot have zero size.
    if (!element.attribute(DataPointSizeKey).isEmpty())
        mDataPointSize = std::clamp(IntOr(element, DataPointSizeKey, mDataPointSize), 1, MaximumPointSize);
    if (!element.attribute(DataSymbolSizeKey).isEmpty())
        mDataSymbolSize = std::clamp(IntOr(element, DataSymbolSizeKey, mDataSymbolSize), 1, MaximumPointSize);

    mShowDataSymbol = FlagOf(element, ShowDataSymbolKey);
    mApplyMasterOpacity = FlagOf(element, ApplyMasterOpacityKey);
    // The fallback of 155 applies only to text that is not a number; a missing attribute gives
    // zero raised to the minimum.
    mMasterOpacity = DoubleIn(element, MasterOpacityKey, MinimumMasterOpacity, MaximumMasterOpacity, 155.0);
    mAntialiasedDrawing = FlagOf(element, AntialiasedDrawingKey);

    // Each statistics hook runs right after its own field, in the middle of loading. An override
    // must not rely on fields further down, which still hold their previous values.
    mShowSelectedStatistics = FlagOf(element, ShowSelectedStatisticsKey);
    ShowSelectedStatisticsChanged();
    mShowMinimumStatistic = FlagOf(element, ShowMinimumStatisticKey);
    ShowMinimumStatisticChanged();
    mShowMaximumStatistic = FlagOf(element, ShowMaximumStatisticKey);
    ShowMaximumStatisticChanged();
    mShowMeanStatistic = FlagOf(element, ShowMeanStatisticKey);
    ShowMeanStatisticChanged();
    mShowCountStatistic = FlagOf(element, ShowCountStatisticKey);
    ShowCountStatisticChanged();
    mShowStandardDeviationStatistic = FlagOf(element, ShowStandardDeviationStatisticKey);
    ShowStandardDeviationStatisticChanged();
    mShowStandardDeviationStatisticGradient = FlagOf(element, ShowStandardDeviationStatisticGradientKey);
    ShowStandardDeviationStatisticGradientChanged();
    mShowModeStatistic = FlagOf(element, ShowModeStatisticKey);
    ShowModeStatisticChanged();
    mShowMedianStatistic = FlagOf(element, ShowMedianStatisticKey);
    ShowMedianStatisticChanged();

    mStatisticsOpacity = DoubleIn(element, StatisticsOpacityKey, MinimumStatisticsOpacity,
        MaximumStatisticsOpacity, MaximumStatisticsOpacity);
    mShowNonTimeIndependentStatistics = FlagOf(element, ShowNonTimeIndependentStatisticKey);
    ShowNonTimeIndependentStatisticsChanged();
    // Limited to 0..MaximumSmoothingSpan, so a damaged file cannot ask for a negative or huge
    // span. Its hook waits until the offsets are read as well.
    mDataSmoothingSpan = std::clamp(IntOr(element, SmoothingPointCountKey), 0, MaximumSmoothingSpan);
    // Clamping to the largest finite double turns an infinite offset into a finite one, and NaN
    // falls back to 0, so arithmetic with the offsets starts from finite numbers.
    const double largest = std::numeric_limits<double>::max();
    mIndependentOffset = DoubleIn(element, IndependentOffsetKey, -largest, largest, 0.0);
    mDependentOffset = DoubleIn(element, DependentOffsetKey, -largest, largest, 0.0);
    mShowUncertainty = FlagOf(element, ShowUncertaintyKey);
    ShowUncertaintyChanged();

    // Set through the setters, mirroring the getters used when saving; a missing flag switches the
    // uncertainty off.
    SetShowIndependentUncertainty(FlagOf(element, ShowIndependentUncertaintyKey));
    SetShowDependentUncertainty(FlagOf(element, ShowDependentUncertaintyKey));

    mShowAreaUnderCurve = FlagOf(element, ShowAreaUnderCurveKey);
    ShowAreaUnderCurveChanged();
    mShowTabularStatistics = FlagOf(element, ShowTabularStatisticsKey);
    ShowTabularStatisticsChanged();

    // Called once all three values are stored, so that an override of one hook sees the new values
    // of the others too.
    DataSmoothingSpanChanged();
    IndependentOffsetChanged();
    DependentOffsetChanged();

    // Reset first, so a missing attribute gives appearance 0 whatever the object held before.
    mDataPointAppearance = 0;
    if (element.hasAttribute(DataPointAppearanceKey))
        mDataPointAppearance = CodeOr(IntOr(element, DataPointAppearanceKey), LastDataPointAppearance, 0);

    // The flag counts only if the attribute was read and was true; a missing or unreadable one
    // gives false. It is cleared again before the second read so that the first result cannot leak
    // into it.
    bool flag = false;
    mUseBlackForConnectingLine = XmlReadBoolAttribute(element, UseBlackForConnectingLineKey, flag) && flag;
    flag = false;
    mFillDescenderOrRectangle = XmlReadBoolAttribute(element, FillDescenderOrRectangleKey, flag) && flag;

    // Comes last, although mActive was stored early, so an override that recomputes the drawing
    // finds every field loaded.
    ActiveChanged();
}

void ZDataRenderBasicProperties::SetShowRenderer(bool show)
{
    // Stored before the hook, so an override reads the new value. The hook runs even when the
    // value is unchanged; an override that does costly work has to compare for itself.
    mShowRenderer = show;
    ShowRendererChanged();
}

void ZDataRenderBasicProperties::SetLockRenderer(bool lock)
{
    mLockRenderer = lock;
    LockRendererChanged();
}

// Does nothing at this level; a derived class that can act on a whole selection of statistics
// overrides it.
void ZDataRenderBasicProperties::ApplyStatisticsSelection(bool, bool, bool, bool, bool, bool)
{
}

void ZDataRenderBasicProperties::StatisticsOpacityChanged(double)
{
}

// This and the error-limit setters below discard their argument. They let callers address a series
// uniformly, and only a derived class that draws error bars gives them an effect.
void ZDataRenderBasicProperties::SetDependentErrorUncertaintyType(int32_t)
{
}
void ZDataRenderBasicProperties::SetIndependentErrorUncertaintyType(int32_t)
{
}
void ZDataRenderBasicProperties::SetMaxPercentDependentErrorUncertainty(double)
{
}
void ZDataRenderBasicProperties::SetMinPercentDependentErrorUncertainty(double)
{
}
void ZDataRenderBasicProperties::SetMaxSpecificDependentErrorUncertainty(double)
{
}
void ZDataRenderBasicProperties::SetMinSpecificDependentErrorUncertainty(double)
{
}
void ZDataRenderBasicProperties::SetMaxDataSourceDependentErrorUncertainty(const ZDataTokenProperty&)
{
}
void ZDataRenderBasicProperties::SetMinDataSourceDependentErrorUncertainty(const ZDataTokenProperty&)
{
}
void ZDataRenderBasicProperties::SetMaxPercentIndependentErrorUncertainty(double)
{
}
void ZDataRenderBasicProperties::SetMinPercentIndependentErrorUncertainty(double)
{
}
void ZDataRenderBasicProperties::SetMaxSpecificIndependentErrorUncertainty(double)
{
}
void ZDataRenderBasicProperties::SetMinSpecificIndependentErrorUncertainty(double)
{
}
void ZDataRenderBasicProperties::SetMaxDataSourceIndependentErrorUncertainty(const ZDataTokenProperty&)
{
}
void ZDataRenderBasicProperties::SetMinDataSourceIndependentErrorUncertainty(const ZDataTokenProperty&)
{
}

// Matches the empty setters: at this level a token that was set is not kept, and each of these
// four getters returns a default-constructed one.
ZDataTokenProperty ZDataRenderBasicProperties::GetMaxDataSourceDependentErrorUncertainty() const
{
    return ZDataTokenProperty();
}

ZDataTokenProperty ZDataRenderBasicProperties::GetMinDataSourceDependentErrorUncertainty() const
{
    return ZDataTokenProperty();
}

ZDataTokenProperty ZDataRenderBasicProperties::GetMaxDataSourceIndependentErrorUncertainty() const
{
    return ZDataTokenProperty();
}

ZDataTokenProperty ZDataRenderBasicProperties::GetMinDataSourceIndependentErrorUncertainty() const
{
    return ZDataTokenProperty();
}

void ZDataRenderBasicProperties::CopyBasicProperties(const ZDataRenderBasicProperties& source)
{
    // Takes the values as they are and calls no hooks, so whoever uses this must bring dependent
    // state and the display up to date. Usage name, base colour, line style, active state,
    // smoothing and offsets are not copied and stay with the target. A field added here belongs in
    // ApplyBasicProperties too.
    mMasterOpacity = source.mMasterOpacity;
    mLineThicknessSetting = source.mLineThicknessSetting;
    mShowConnectingLines = source.mShowConnectingLines;
    mConnectingLineStyle = source.mConnectingLineStyle;
    mColorChoiceStrategy = source.mColorChoiceStrategy;
    mShowDataPoints = source.mShowDataPoints;
    mDataPointSize = source.mDataPointSize;
    mShowHeadOfDataWhenRecording = source.mShowHeadOfDataWhenRecording;
    mDataPointAppearance = source.mDataPointAppearance;
    mUseSolidLine = source.mUseSolidLine;
    mApplyMasterOpacity = source.mApplyMasterOpacity;
    mAntialiasedDrawing = source.mAntialiasedDrawing;
    mShowDataSymbol = source.mShowDataSymbol;
    mDataSymbolSize = source.mDataSymbolSize;
    mShowSelectedStatistics = source.mShowSelectedStatistics;
    mShowMinimumStatistic = source.mShowMinimumStatistic;
    mShowMaximumStatistic = source.mShowMaximumStatistic;
    mShowMeanStatistic = source.mShowMeanStatistic;
    mShowStandardDeviationStatistic = source.mShowStandardDeviationStatistic;
    mShowCountStatistic = source.mShowCountStatistic;
    mShowStandardDeviationStatisticGradient = source.mShowStandardDeviationStatisticGradient;
    mStatisticsOpacity = source.mStatisticsOpacity;
    mShowNonTimeIndependentStatistics = source.mShowNonTimeIndependentStatistics;
    mFont = source.mFont;
    mUseBlackForConnectingLine = source.mUseBlackForConnectingLine;
    mFillDescenderOrRectangle = source.mFillDescenderOrRectangle;
    // Read through the source's getters but stored straight into the members, because the setters
    // might trigger the reactions this method avoids.
    mShowIndependentUncertainty = source.GetShowIndependentUncertainty();
    mShowDependentUncertainty = source.GetShowDependentUncertainty();
    mShowTabularStatistics = source.GetShowTabularStatistics();
}

void ZDataRenderBasicProperties::CopyStatisticsSelection(const ZDataRenderBasicProperties& source)
{
    // Transfers which statistics are shown, again without hooks. The gradient, mode and median
    // switches and the statistics opacity are not part of it.
    mShowSelectedStatistics = source.mShowSelectedStatistics;
    mShowTabularStatistics = source.GetShowTabularStatistics();
    mShowMinimumStatistic = source.mShowMinimumStatistic;
    mShowMaximumStatistic = source.mShowMaximumStatistic;
    mShowMeanStatistic = source.mShowMeanStatistic;
    mShowStandardDeviationStatistic = source.mShowStandardDeviationStatistic;
    mShowCountStatistic = source.mShowCountStatistic;
}

void ZDataRenderBasicProperties::ApplyBasicProperties(const ZDataRenderBasicProperties& source)
{
    // Unlike the plain copy, this raises an opacity below the minimum to the minimum. There is no
    // upper limit here.
    mMasterOpacity = std::max(source.mMasterOpacity, MinimumMasterOpacity);
    // Hooks run one by one between the stores, so an override sees a mix of old and new values.
    // This one, for example, runs while mApplyMasterOpacity still has its previous value.
    MasterOpacityChanged();
    mLineThicknessSetting = source.mLineThicknessSetting;
    LineThicknessSettingChanged();
    mShowConnectingLines = source.mShowConnectingLines;
    ShowConnectingLinesChanged();
    mConnectingLineStyle = source.mConnectingLineStyle;
    ConnectingLineStyleChanged();
    mColorChoiceStrategy = source.mColorChoiceStrategy;
    ColorChoiceStrategyChanged();
    mShowDataPoints = source.mShowDataPoints;
    ShowDataPointsChanged();
    mDataPointSize = source.mDataPointSize;
    DataPointSizeChanged();
    mShowHeadOfDataWhenRecording = source.mShowHeadOfDataWhenRecording;
    ShowHeadOfDataWhenRecordingChanged();
    mDataPointAppearance = source.mDataPointAppearance;
    DataPointAppearanceChanged();
    mUseSolidLine = source.mUseSolidLine;
    UseSolidLineChanged();
    mApplyMasterOpacity = source.mApplyMasterOpacity;
    ApplyMasterOpacityChanged();
    mAntialiasedDrawing = source.mAntialiasedDrawing;
    AntialiasedDrawingChanged();
    mShowDataSymbol = source.mShowDataSymbol;
    ShowDataSymbolChanged();
    mDataSymbolSize = source.mDataSymbolSize;
    DataSymbolSizeChanged();
    mShowSelectedStatistics = source.mShowSelectedStatistics;
    ShowSelectedStatisticsChanged();
    mShowMinimumStatistic = source.mShowMinimumStatistic;
    ShowMinimumStatisticChanged();
    mShowMaximumStatistic = source.mShowMaximumStatistic;
    ShowMaximumStatisticChanged();
    mShowMeanStatistic = source.mShowMeanStatistic;
    ShowMeanStatisticChanged();
    mShowStandardDeviationStatistic = source.mShowStandardDeviationStatistic;
    ShowStandardDeviationStatisticChanged();
    mShowCountStatistic = source.mShowCountStatistic;
    ShowCountStatisticChanged();
    mShowStandardDeviationStatisticGradient = source.mShowStandardDeviationStatisticGradient;
    ShowStandardDeviationStatisticGradientChanged();
    // Goes through the setter for its range handling and hook, where the plain copy takes the
    // number unchanged.
    SetStatisticsOpacity(source.mStatisticsOpacity);
    mShowNonTimeIndependentStatistics = source.mShowNonTimeIndependentStatistics;
    ShowNonTimeIndependentStatisticsChanged();
    SetFont(source.mFont);
    mUseBlackForConnectingLine = source.mUseBlackForConnectingLine;
    UseBlackForConnectingLineChanged();
    mFillDescenderOrRectangle = source.mFillDescenderOrRectangle;
    FillDescenderOrRectangleChanged();
    // These last three use setters, so any reaction to the change comes from the setter and no
    // separate hook call is needed here.
    SetShowIndependentUncertainty(source.GetShowIndependentUncertainty());
    SetShowDependentUncertainty(source.GetShowDependentUncertainty());
    SetShowTabularStatistics(source.GetShowTabularStatistics());
}

void ZDataRenderBasicProperties::SetFont(const QFont& font)
{
    mFont = font;
    FontChanged();
}

void ZDataRenderBasicProperties::SetShowCurveFits(bool show)
{
    mShowCurveFits = show;
    ShowCurveFitsChanged();
}

void ZDataRenderBasicProperties::SetShowTabularStatistics(bool show)
{
    mShowTabularStatistics = show;
    ShowTabularStatisticsChanged();
}

void ZDataRenderBasicProperties::ApplySymbolToRenderer(const ZDataSymbol& symbol)
{
    // The renderer is rebuilt from the given symbol, then its size is overwritten with
    // mDataSymbolSize. Shape and colour thus come from the caller while the size stays with this
    // series; a symbol of size 30 applied to a series set to 8 is drawn at 8.
    mDataSymbolRenderer = ZDataSymbolRenderer(symbol);
    ZDataSymbol& drawn = mDataSymbolRenderer.Symbol();
    // Set takes all three values together, so shape and colour are read back from the symbol and
    // passed in again unchanged.
    drawn.Set(drawn.GetShape(), mDataSymbolSize, drawn.GetColor());
    DataSymbolChanged();
}

void ZDataRenderBasicProperties::SetStatisticsOpacity(double value)
{
    // Too large a value is cut to the maximum. Zero, negative numbers and NaN give the minimum;
    // NaN fails the first comparison and needs the explicit test.
    if (value > MaximumStatisticsOpacity)
        mStatisticsOpacity = MaximumStatisticsOpacity;
    else if (value <= 0.0 || std::isnan(value))
        mStatisticsOpacity = MinimumStatisticsOpacity;
    else
        mStatisticsOpacity = value;
    // The hook receives the value as passed in, not as stored: for -3 the member holds the minimum
    // while the hook gets -3. An override that wants the effective opacity reads the member.
    StatisticsOpacityChanged(value);
}

QColor ZDataRenderBasicProperties::GetRenderColor() const
{
    // The colour strategy matters only for inactive series; an active one uses the base colour,
    // with master opacity replacing its alpha when applied.
    if (!mActive)
        return GetDisplayColor();
    QColor colour = mBaseColor;
    if (mApplyMasterOpacity)
        colour.setAlpha(AlphaOf(mMasterOpacity));
    return colour;
}

QColor ZDataRenderBasicProperties::GetDisplayColor() const
{
    QColor colour = mBaseColor;
    // Strategy 1 swaps in the inactive colour, strategy 2 fades the base colour, and any other
    // code returns the base colour with its own alpha, even when master opacity is applied.
    switch (mColorChoiceStrategy) {
    case 1:
        colour = mInactiveColor;
        if (mApplyMasterOpacity)
            colour.setAlpha(AlphaOf(mMasterOpacity));
        break;
    case 2:
        // Half the master opacity, so a setting of 155 gives 77.5 and an alpha of 77. The floor of
        // 1 keeps a very low setting from making the series fully invisible: 1 halves to 0.5 and
        // is raised back to 1.
        colour.setAlpha(
            mApplyMasterOpacity ? AlphaOf(std::max(1.0, mMasterOpacity / 2.0)) : TranslucentAlpha);
        break;
    default:
        break;
    }
    return colour;
}

double ZDataRenderBasicProperties::GetDisplayAlpha() const
{
    // Answers from the strategy alone and does not consult GetDisplayColor or mActive, so a change
    // to one method does not carry over to the other. Strategies 1 and 2 do not use the value of
    // the master opacity here; with any other code it is returned as a double, without the
    // rounding or limits of AlphaOf.
    switch (mColorChoiceStrategy) {
    case 1:
        return mApplyMasterOpacity ? 128.0 : double(mInactiveColor.alpha());
    case 2:
        return TranslucentAlpha;
    default:
        return mApplyMasterOpacity ? mMasterOpacity : 255.0;
    }
}
