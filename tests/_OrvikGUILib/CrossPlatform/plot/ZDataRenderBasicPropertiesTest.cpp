/*
 * Tests a renderer's basic properties and the undo commands that change them. Saving writes one
 * child element under a given parent, and loading reads it back, bringing numbers into range and
 * replacing unknown choices. Setters, loads and commands announce changes through virtual hooks,
 * which a recording subclass lists in order. The command tests push onto the shared undo stack,
 * which is made anew for each of them, and compare the saved XML before and after to see that undo
 * restores the whole saved state.
 */
#include "tests/support/PrintQString.h"

#include "CrossPlatform/properties/ZDataTokenProperty.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataRenderBasicProperties.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRedoUndoBasicPropertyChange.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRedoUndoDataPropertiesStatisticsChange.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRedoUndoRendererVisibilityChange.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"

#include <QDomDocument>
#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// Records which hooks ran, in order.
class RecordingProperties : public ZDataRenderBasicProperties
{
public:
    void ActiveChanged() override { mHooks << "Active"; }
    void ShowRendererChanged() override { mHooks << "ShowRenderer"; }
    void BaseColorChanged() override { mHooks << "BaseColor"; }
    void LineStyleChanged() override { mHooks << "LineStyle"; }
    void MasterOpacityChanged() override { mHooks << "MasterOpacity"; }
    void DependentOffsetChanged() override { mHooks << "DependentOffset"; }
    void ShowAreaUnderCurveChanged() override { mHooks << "ShowAreaUnderCurve"; }
    void ShowCurveFitsChanged() override { mHooks << "ShowCurveFits"; }
    void ShowTabularStatisticsChanged() override { mHooks << "ShowTabularStatistics"; }
    void StatisticsSelectionChanged() override { mHooks << "StatisticsSelection"; }
    void DataSymbolChanged() override { mHooks << "DataSymbol"; }
    // This hook also gets a value: the opacity as it was asked for, before clamping. It is kept so
    // that the tests can compare it with the stored one.
    void StatisticsOpacityChanged(double requested) override
    {
        mHooks << "StatisticsOpacity";
        mRequestedOpacity = requested;
    }

    QStringList mHooks;
    double mRequestedOpacity = -1.0;
};

// Two sets are compared through this text, which covers all saved fields at once. A field that is
// not saved goes unnoticed and needs a check of its own.
QString SavedXml(ZDataRenderBasicProperties& properties)
{
    QDomDocument document;
    QDomElement parent = document.createElement(QStringLiteral("Renderer"));
    document.appendChild(parent);
    properties.SaveBasicProperties(parent);
    return document.toString();
}

// The saved element of a default set, for rows to edit before loading.
QDomElement DefaultElement(QDomDocument& document)
{
    ZDataRenderBasicProperties defaults;
    QDomElement parent = document.createElement(QStringLiteral("Renderer"));
    document.appendChild(parent);
    defaults.SaveBasicProperties(parent);
    // The parent is returned rather than the properties element, because LoadBasicProperties looks
    // for its element below the node it is given. The nodes belong to the caller's document.
    return parent;
}

// Sets the 39 fields saved as attributes and the base colour. A value here has to differ from the
// default, or a field that loading forgets would go unnoticed. It also has to lie in the range
// that loading accepts, or the round trip would change it: the smoothing span of 7 is below the
// limit of 51, and the statistics opacity of 0.25 is above the least value of 0.05.
void ChangeEverySavedField(ZDataRenderBasicProperties& p)
{
    p.mUsageName = QStringLiteral("ZRenderSet: 3");
    p.mBaseColor = QColor(10, 20, 30, 40);
    p.mLineStyle = 3;
    p.mShowRenderer = false;
    p.mLockRenderer = true;
    p.mShowCurveFits = true;
    p.mActive = false;
    p.mColorChoiceStrategy = 1;
    p.mShowConnectingLines = false;
    p.mConnectingLineStyle = 4;
    p.mLineThicknessSetting = 3;
    p.mUseSolidLine = false;
    p.mShowDataPoints = false;
    p.mDataPointSize = 10;
    p.mShowDataSymbol = true;
    p.mDataSymbolSize = 12;
    p.mApplyMasterOpacity = true;
    p.mMasterOpacity = 99.5;
    p.mAntialiasedDrawing = false;
    p.mShowSelectedStatistics = true;
    p.mShowMinimumStatistic = true;
    p.mShowMaximumStatistic = true;
    p.mShowMeanStatistic = false;
    p.mShowCountStatistic = true;
    p.mShowStandardDeviationStatistic = true;
    p.mShowStandardDeviationStatisticGradient = false;
    p.mShowModeStatistic = true;
    p.mShowMedianStatistic = true;
    p.mStatisticsOpacity = 0.25;
    p.mDataSmoothingSpan = 7;
    p.mIndependentOffset = -1.5;
    p.mDependentOffset = 0.1;
    p.mShowUncertainty = false;
    p.mShowIndependentUncertainty = true;
    p.mShowDependentUncertainty = true;
    p.mShowAreaUnderCurve = true;
    p.mDataPointAppearance = 2;
    p.mShowTabularStatistics = true;
    p.mUseBlackForConnectingLine = true;
    p.mFillDescenderOrRectangle = true;
}

} // namespace

TEST(DataRenderBasicPropertiesTest, DefaultsAreSavedInTheirWrittenForms)
{
    QDomDocument document;
    const QDomElement element
        = DefaultElement(document).firstChildElement(ZDataRenderBasicProperties::ElementName);
    ASSERT_FALSE(element.isNull());
    // Most flags are written as 1 or 0, but the last two rows use a word. Whole doubles come
    // without decimals, as in 155 for the master opacity.
    const QStringList expected[] = {
        { "ZTDDRBPUsageName", "" },
        { "ZTDDRBPLineStyle", "1" },
        { "ZTDDRBPShowRenderer", "1" },
        { "ZTDDRBPLockRenderer", "0" },
        { "ZTDDRBPShowCurveFits", "0" },
        { "ZTDDRBPActive", "1" },
        { "ZTDDRBPColorChoiceStrategy", "2" },
        { "ZTDDRBPShowConnectingLines", "1" },
        { "ZTDDRBPConnectingLineStyle", "0" },
        { "ZTDDRBPLineThicknessSetting", "2" },
        { "ZTDDRBPUseSolidLine", "1" },
        { "ZTDDRBPShowDataPoints", "1" },
        { "ZTDDRBPDataPointSize", "6" },
        { "ZTDDRBPShowDataSymbol", "0" },
        { "ZTDDRBPDataSymbolSize", "7" },
        { "ZTDDRBPApplyMasterOpacity", "0" },
        { "ZTDDRBPMasterOpacity", "155" },
        { "ZTDDRBPAntialiasedDrawing", "1" },
        { "ZTDDRBPShowSelectedStatistics", "0" },
        { "ZTDDRBPShowMeanStatistic", "1" },
        { "ZTDDRBPShowStandardDeviationStatisticGradient", "1" },
        { "ZTDDRBPStatisticsOpacity", "1" },
        { "ZTDDRBPSmoothingPointCount", "0" },
        { "ZTDDRBPIndependentOffset", "0" },
        { "ZTDDRBPShowUncertainty", "1" },
        { "ZTDDRBPShowDependentUncertainty", "0" },
        { "ZTDDRBPDataPointAppearance", "0" },
        { "ZTDDRBPUseBlackForConnectingLine", "FALSE" },
        { "ZTDDRBPFillDescenderOrRectangle", "FALSE" },
    };
    for (const QStringList& row : expected) {
        // An absent attribute reads as an empty string, just like the empty usage name, so its
        // presence is checked separately.
        EXPECT_TRUE(element.hasAttribute(row[0])) << row[0].toStdString();
        EXPECT_EQ(element.attribute(row[0]), row[1]) << row[0].toStdString();
    }
    // The table above lists 29 of the attributes; the count covers the rest, so adding or dropping
    // one fails here.
    EXPECT_EQ(element.attributes().count(), 39);
    EXPECT_FALSE(element.hasAttribute("ZTDDRBPShowNonTimeIndependentStatistic"));
    const QDomElement colour = element.firstChildElement("ZTDDRBPBaseColor");
    // The channels 0, 0, 0 and 255 written one after the other, which is opaque black.
    EXPECT_EQ(colour.attribute("R") + colour.attribute("G") + colour.attribute("B") + colour.attribute("A"),
        "000255");
}

TEST(DataRenderBasicPropertiesTest, SavedSetsLoadBackEqual)
{
    ZDataRenderBasicProperties defaults;
    ZDataRenderBasicProperties changed;
    ChangeEverySavedField(changed);
    for (ZDataRenderBasicProperties* source : { &defaults, &changed }) {
        QDomDocument document;
        QDomElement parent = document.createElement("Renderer");
        source->SaveBasicProperties(parent);
        ZDataRenderBasicProperties loaded;
        // The target starts out unlike the source in its saved fields: a default source is loaded
        // into a changed set and a changed source into a default one. A field that loading leaves
        // alone therefore shows up in the saved text.
        if (source == &defaults)
            ChangeEverySavedField(loaded);
        loaded.mShowNonTimeIndependentStatistics = true;
        loaded.LoadBasicProperties(parent);
        EXPECT_EQ(SavedXml(loaded), SavedXml(*source));
        EXPECT_FALSE(loaded.mShowNonTimeIndependentStatistics) << "never written, so read as off";
    }
}

TEST(DataRenderBasicPropertiesTest, LoadingReadsOlderAndHostileAttributes)
{
    struct Case
    {
        const char* mWhat;
        const char* mAttribute;
        const char* mText; // null: the attribute is removed
        std::function<bool(const ZDataRenderBasicProperties&)> mHolds;
    };
    using P = ZDataRenderBasicProperties;
    // Each row edits one attribute of a default set. Absence is not treated alike: a missing
    // Active or LineStyle reads as off or 0, while a missing ShowRenderer or point size keeps what
    // the set had. Numbers out of range go to the nearest limit, such as 99 to 51 for smoothing,
    // but an unknown choice falls back to a fixed one, such as line style 9 to 1. The black-line
    // flag takes "1" and "TRUE" but not "true", while the mean flag is read as a number, so "TRUE"
    // turns it off.
    const Case cases[] = {
        { "missing Active loads inactive", "ZTDDRBPActive", nullptr, [](const P& p) { return !p.mActive; } },
        { "missing LineStyle gives 0", "ZTDDRBPLineStyle", nullptr,
            [](const P& p) { return p.mLineStyle == 0; } },
        { "missing ShowRenderer keeps visibility", "ZTDDRBPShowRenderer", nullptr,
            [](const P& p) { return p.mShowRenderer; } },
        { "missing point size keeps it", "ZTDDRBPDataPointSize", nullptr,
            [](const P& p) { return p.mDataPointSize == 6; } },
        { "black line 1", "ZTDDRBPUseBlackForConnectingLine", "1",
            [](const P& p) { return p.mUseBlackForConnectingLine; } },
        { "black line TRUE", "ZTDDRBPUseBlackForConnectingLine", "TRUE",
            [](const P& p) { return p.mUseBlackForConnectingLine; } },
        { "black line true", "ZTDDRBPUseBlackForConnectingLine", "true",
            [](const P& p) { return !p.mUseBlackForConnectingLine; } },
        { "integer flag TRUE", "ZTDDRBPShowMeanStatistic", "TRUE",
            [](const P& p) { return !p.mShowMeanStatistic; } },
        { "master opacity huge", "ZTDDRBPMasterOpacity", "1e300",
            [](const P& p) { return p.mMasterOpacity == 255.0; } },
        { "master opacity negative", "ZTDDRBPMasterOpacity", "-5",
            [](const P& p) { return p.mMasterOpacity == 1.0; } },
        { "master opacity NaN", "ZTDDRBPMasterOpacity", "NaN",
            [](const P& p) { return p.mMasterOpacity == 155.0; } },
        { "statistics opacity negative", "ZTDDRBPStatisticsOpacity", "-5",
            [](const P& p) { return p.mStatisticsOpacity == 0.05; } },
        { "statistics opacity huge", "ZTDDRBPStatisticsOpacity", "1e300",
            [](const P& p) { return p.mStatisticsOpacity == 1.0; } },
        { "smoothing huge", "ZTDDRBPSmoothingPointCount", "1e300",
            [](const P& p) { return p.mDataSmoothingSpan == 0; } },
        { "smoothing too wide", "ZTDDRBPSmoothingPointCount", "99",
            [](const P& p) { return p.mDataSmoothingSpan == 51; } },
        { "smoothing negative", "ZTDDRBPSmoothingPointCount", "-5",
            [](const P& p) { return p.mDataSmoothingSpan == 0; } },
        { "point size negative", "ZTDDRBPDataPointSize", "-5",
            [](const P& p) { return p.mDataPointSize == 1; } },
        { "thickness huge", "ZTDDRBPLineThicknessSetting", "100000",
            [](const P& p) { return p.mLineThicknessSetting == 20; } },
        { "unknown line style", "ZTDDRBPLineStyle", "9", [](const P& p) { return p.mLineStyle == 1; } },
        { "unknown connecting style", "ZTDDRBPConnectingLineStyle", "7",
            [](const P& p) { return p.mConnectingLineStyle == 0; } },
        { "unknown appearance", "ZTDDRBPDataPointAppearance", "3",
            [](const P& p) { return p.mDataPointAppearance == 0; } },
        { "unknown colour choice", "ZTDDRBPColorChoiceStrategy", "-5",
            [](const P& p) { return p.mColorChoiceStrategy == 2; } },
        { "offset NaN", "ZTDDRBPDependentOffset", "NaN",
            [](const P& p) { return p.mDependentOffset == 0.0; } },
        { "offset huge", "ZTDDRBPIndependentOffset", "1e300",
            [](const P& p) { return p.mIndependentOffset == 1e300; } },
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.mWhat);
        QDomDocument document;
        // Built anew for each row, so that the edits do not add up.
        QDomElement parent = DefaultElement(document);
        QDomElement element = parent.firstChildElement(ZDataRenderBasicProperties::ElementName);
        if (row.mText)
            element.setAttribute(row.mAttribute, row.mText);
        else
            element.removeAttribute(row.mAttribute);
        // The set starts with its defaults, so "keeps" in a row's name means the default, such as
        // a point size of 6.
        ZDataRenderBasicProperties loaded;
        loaded.LoadBasicProperties(parent);
        EXPECT_TRUE(row.mHolds(loaded));
    }
}

TEST(DataRenderBasicPropertiesTest, AMissingColourLeavesAnInvalidOneAndAMissingElementChangesNothing)
{
    QDomDocument document;
    QDomElement parent = DefaultElement(document);
    QDomElement element = parent.firstChildElement(ZDataRenderBasicProperties::ElementName);
    element.removeChild(element.firstChildElement("ZTDDRBPBaseColor"));
    RecordingProperties loaded;
    loaded.mBaseColor = Qt::red;
    loaded.LoadBasicProperties(parent);
    // The colour is neither the earlier red nor the default black: without its element it is
    // overwritten with an invalid one.
    EXPECT_FALSE(loaded.mBaseColor.isValid());
    // Loading announces the base colour first and the active state last. Code in a hook may depend
    // on that order, so the two ends are pinned down.
    EXPECT_EQ(loaded.mHooks.first(), "BaseColor");
    EXPECT_EQ(loaded.mHooks.last(), "Active");

    RecordingProperties untouched;
    untouched.mLineStyle = 4;
    // This parent has no properties element at all. Unlike a missing attribute, that stops the
    // load before it writes a field or calls a hook.
    untouched.LoadBasicProperties(document.createElement("Renderer"));
    EXPECT_EQ(untouched.mLineStyle, 4);
    EXPECT_TRUE(untouched.mHooks.isEmpty());
}

TEST(DataRenderBasicPropertiesTest, KindNamesAndTheirUndoTexts)
{
    // The names are compared letter for letter, including the doubled prefix of kinds 30 and 33.
    // Numbers without a property of their own, such as 0, 39, 40 and -1, share one name.
    const std::pair<int32_t, const char*> cases[] = {
        { 1, "ZTDDR_ShowRenderer" },
        { 2, "ZTDDR_BaseColor" },
        { 26, "ZTDDR_ShowNonTimeIndependentStatistics" },
        { 30, "ZTDDR_ZTDDR_ShowUncertainty" },
        { 33, "ZTDDR_ZTDDR_ShowAreaUnderCurve" },
        { 38, "ZTDDR_LockRenderer" },
        { 0, "ZTDDR_NoneSelected" },
        { 39, "ZTDDR_NoneSelected" },
        { 40, "ZTDDR_NoneSelected" },
        { -1, "ZTDDR_NoneSelected" },
    };
    ZDataRenderBasicProperties properties;
    for (const auto& [kind, name] : cases) {
        EXPECT_EQ(properties.GetPropertyKindName(kind), name) << kind;
        // The command is only made and dropped, never pushed, so its text has to be ready from the
        // constructor, even for an unknown kind.
        EXPECT_EQ(ZRedoUndoBasicPropertyChange(&properties, kind, true).text(), name) << kind;
    }
}

TEST(DataRenderBasicPropertiesTest, StatisticsOpacityIsClampedButTheHookHearsTheRequest)
{
    // Values are held between 0.05 and 1.0, so 0.0 becomes 0.05 and 2.5 becomes 1.0. NaN, which
    // compares false with any limit, has to end at 0.05 as well.
    const std::pair<double, double> cases[]
        = { { 0.0, 0.05 }, { -1.0, 0.05 }, { 2.5, 1.0 }, { 0.5, 0.5 }, { 1.0, 1.0 }, { std::nan(""), 0.05 } };
    for (const auto& [requested, stored] : cases) {
        RecordingProperties properties;
        properties.SetStatisticsOpacity(requested);
        EXPECT_EQ(properties.mStatisticsOpacity, stored) << requested;
        EXPECT_EQ(properties.mHooks, QStringList { "StatisticsOpacity" });
        // NaN is not equal even to itself, so an equality check on it could never pass.
        if (!std::isnan(requested))
            EXPECT_EQ(properties.mRequestedOpacity, requested);
    }
}

TEST(DataRenderBasicPropertiesTest, ColourChoicesGiveTheDrawingsColours)
{
    struct Case
    {
        int32_t mChoice;
        bool mActive;
        bool mApply;
        double mMaster;
        QColor mRender;
        QColor mDisplay;
        // Separate from the alpha inside the display colour: in the first row the colour has alpha
        // 1 while this value is 80.
        double mAlpha;
    };
    const QColor base(10, 20, 30);
    const QColor grey(235, 235, 235);
    // With choice 2 an inactive set is drawn at half the master opacity, 155 giving 77, and 1.0
    // still giving 1 rather than 0; without the master opacity the alpha is 80. An active set
    // renders at the full 155, or in the plain base colour, but its display colour stays reduced.
    // Choice 1 turns an inactive set grey, with the master opacity as alpha if it applies. Choice
    // 0 leaves an inactive set in its base colour, and the unknown choice 7 does the same.
    const Case cases[] = {
        { 2, false, true, 1.0, QColor(10, 20, 30, 1), QColor(10, 20, 30, 1), 80 },
        { 2, false, false, 1.0, QColor(10, 20, 30, 80), QColor(10, 20, 30, 80), 80 },
        { 2, false, true, 155.0, QColor(10, 20, 30, 77), QColor(10, 20, 30, 77), 80 },
        { 2, true, true, 155.0, QColor(10, 20, 30, 155), QColor(10, 20, 30, 77), 80 },
        { 2, true, false, 155.0, base, QColor(10, 20, 30, 80), 80 },
        { 1, false, true, 100.0, QColor(235, 235, 235, 100), QColor(235, 235, 235, 100), 128 },
        { 1, false, false, 100.0, grey, grey, 255 },
        { 0, false, true, 100.0, base, base, 100 },
        { 0, true, true, 100.0, QColor(10, 20, 30, 100), base, 100 },
        { 7, false, false, 100.0, base, base, 255 },
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(testing::Message() << row.mChoice << row.mActive << row.mApply << row.mMaster);
        ZDataRenderBasicProperties properties;
        properties.mBaseColor = base;
        properties.mColorChoiceStrategy = row.mChoice;
        properties.mActive = row.mActive;
        properties.mApplyMasterOpacity = row.mApply;
        properties.mMasterOpacity = row.mMaster;
        EXPECT_EQ(properties.GetRenderColor(), row.mRender);
        EXPECT_EQ(properties.GetDisplayColor(), row.mDisplay);
        EXPECT_EQ(properties.GetDisplayAlpha(), row.mAlpha);
    }
}

TEST(DataRenderBasicPropertiesTest, ApplyingClampsAndTellsWhileCopyingIsSilent)
{
    ZDataRenderBasicProperties source;
    ChangeEverySavedField(source);
    // Both opacities are put outside their ranges by writing the fields directly, past the
    // clamping setters, so that copying and applying give different results.
    source.mMasterOpacity = 0.0;
    source.mStatisticsOpacity = 3.0;

    RecordingProperties copied;
    copied.CopyBasicProperties(source);
    // Copying takes the values as they are, 0.0 and 3.0 included, and calls no hook.
    EXPECT_TRUE(copied.mHooks.isEmpty());
    EXPECT_EQ(copied.mMasterOpacity, 0.0);
    EXPECT_EQ(copied.mStatisticsOpacity, 3.0);

    RecordingProperties applied;
    applied.ApplyBasicProperties(source);
    EXPECT_EQ(applied.mMasterOpacity, 1.0);
    EXPECT_EQ(applied.mStatisticsOpacity, 1.0);
    // The hook hears the 3.0 that was asked for although 1.0 is stored, just as with the setter.
    EXPECT_EQ(applied.mRequestedOpacity, 3.0);
    // Many more fields change here than are announced: the point size goes from 6 to 10, for
    // example, without a hook. The order of the three calls is part of the check.
    EXPECT_EQ(
        applied.mHooks, (QStringList { "MasterOpacity", "StatisticsOpacity", "ShowTabularStatistics" }));

    for (RecordingProperties* target : { &copied, &applied }) {
        EXPECT_EQ(target->mDataPointSize, 10);
        EXPECT_TRUE(target->GetShowDependentUncertainty());
        EXPECT_TRUE(target->GetShowTabularStatistics());
        // Identity, visibility and placement stay the target's own.
        EXPECT_EQ(target->mBaseColor, QColor(Qt::black));
        EXPECT_EQ(target->mLineStyle, 1);
        EXPECT_TRUE(target->mShowRenderer);
        EXPECT_TRUE(target->mActive);
        // Not all statistics are carried over: the source has the mode statistic on, yet it stays
        // off in both targets.
        EXPECT_FALSE(target->mShowModeStatistic);
        EXPECT_EQ(target->mDependentOffset, 0.0);
        EXPECT_FALSE(target->mShowAreaUnderCurve);
        EXPECT_FALSE(target->mShowCurveFits);
        EXPECT_TRUE(target->mUsageName.isEmpty());
    }
}

TEST(DataRenderBasicPropertiesTest, AnAppliedSymbolTakesTheSetsSymbolSize)
{
    RecordingProperties properties;
    properties.mDataSymbolSize = 11;
    ZDataSymbol symbol;
    // The symbol's own size of 64 is there to be replaced by the set's 11. Its shape and colour
    // have to come through unchanged.
    symbol.Set(2, 64, 0xFF0000FFu);
    properties.ApplySymbolToRenderer(symbol);
    EXPECT_EQ(properties.mDataSymbolRenderer.Symbol().GetShape(), 2);
    EXPECT_EQ(properties.mDataSymbolRenderer.Symbol().GetSize(), 11);
    EXPECT_EQ(properties.mDataSymbolRenderer.Symbol().GetColor(), 0xFF0000FFu);
    EXPECT_EQ(properties.mHooks, QStringList { "DataSymbol" });
}

TEST(DataRenderBasicPropertiesTest, TheBaseClassKeepsNoUncertaintySources)
{
    ZDataRenderBasicProperties properties;
    ZDataToken token;
    // The identifier makes the token a real one, so an empty result afterwards cannot be put down
    // to an empty argument.
    token.SetEUID(QUuid::createUuid());
    properties.SetMaxDataSourceDependentErrorUncertainty(ZDataTokenProperty(token, "Position"));
    // The setter has no lasting effect in this class, and the getters answer with empty
    // properties. A caller therefore cannot rely on reading back what it has set.
    EXPECT_TRUE(properties.GetMaxDataSourceDependentErrorUncertainty().IsEmpty());
    EXPECT_TRUE(properties.GetMinDataSourceDependentErrorUncertainty().IsEmpty());
    EXPECT_TRUE(properties.GetMaxDataSourceIndependentErrorUncertainty().IsEmpty());
    EXPECT_TRUE(properties.GetMinDataSourceIndependentErrorUncertainty().IsEmpty());
    EXPECT_EQ(properties.GetMaxPercentDependentErrorUncertainty(), 0.0);
}

namespace {

class BasicPropertyCommandTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The undo stack is one shared instance, so any earlier one is removed before a fresh one
        // is set up. Otherwise commands of other tests could be undone here.
        ZUndoStack::DestroyInstance();
        ZUndoStack::Initialize(true);
    }
    void TearDown() override { ZUndoStack::DestroyInstance(); }
};

} // namespace

TEST_F(BasicPropertyCommandTest, EachKindChangesOnlyItsPropertyAndUndoRestoresIt)
{
    struct Case
    {
        const char* mWhat;
        std::function<QUndoCommand*(ZDataRenderBasicProperties*)> mMake;
        std::function<bool(const RecordingProperties&)> mChanged;
        QStringList mHooks; // of one redo
    };
    using P = ZDataRenderBasicProperties;
    // The master opacity row asks for -3.0 and expects 1.0, which shows that commands clamp as
    // well. Hiding a renderer also makes it inactive, so that row expects two hooks in a fixed
    // order. An empty hook list means that the property changes silently, or, for kind 40, that
    // nothing changes at all.
    const Case cases[] = {
        { "dependent uncertainty",
            [](P* p) { return new ZRedoUndoBasicPropertyChange(p, P::KindShowDependentUncertainty, true); },
            [](const RecordingProperties& p) { return p.GetShowDependentUncertainty(); }, {} },
        { "area under curve",
            [](P* p) { return new ZRedoUndoBasicPropertyChange(p, P::KindShowAreaUnderCurve, true); },
            [](const RecordingProperties& p) { return p.mShowAreaUnderCurve; }, { "ShowAreaUnderCurve" } },
        { "curve fits", [](P* p) { return new ZRedoUndoBasicPropertyChange(p, P::KindShowCurveFits, true); },
            [](const RecordingProperties& p) { return p.GetShowCurveFits(); }, { "ShowCurveFits" } },
        { "line style",
            [](P* p) { return new ZRedoUndoBasicPropertyChange(p, P::KindLineStyle, int32_t(4)); },
            [](const RecordingProperties& p) { return p.mLineStyle == 4; }, { "LineStyle" } },
        { "master opacity",
            [](P* p) { return new ZRedoUndoBasicPropertyChange(p, P::KindMasterOpacity, -3.0); },
            [](const RecordingProperties& p) { return p.mMasterOpacity == 1.0; }, { "MasterOpacity" } },
        { "statistics opacity",
            [](P* p) { return new ZRedoUndoBasicPropertyChange(p, P::KindStatisticsOpacity, 0.5); },
            [](const RecordingProperties& p) { return p.mStatisticsOpacity == 0.5; },
            { "StatisticsOpacity" } },
        { "dependent offset",
            [](P* p) { return new ZRedoUndoBasicPropertyChange(p, P::KindDependentOffset, 2.5); },
            [](const RecordingProperties& p) { return p.mDependentOffset == 2.5; }, { "DependentOffset" } },
        { "base colour",
            [](P* p) { return new ZRedoUndoBasicPropertyChange(p, P::KindBaseColor, QColor(Qt::red)); },
            [](const RecordingProperties& p) { return p.mBaseColor == Qt::red; }, { "BaseColor" } },
        { "active", [](P* p) { return new ZRedoUndoBasicPropertyChange(p, P::KindActive, false); },
            [](const RecordingProperties& p) { return !p.mActive; }, { "Active" } },
        { "visibility", [](P* p) { return new ZRedoUndoRendererVisibilityChange(p, false); },
            [](const RecordingProperties& p) { return !p.mShowRenderer && !p.mActive; },
            { "ShowRenderer", "Active" } },
        { "unknown kind", [](P* p) { return new ZRedoUndoBasicPropertyChange(p, 40, true); },
            [](const RecordingProperties&) { return false; }, {} },
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.mWhat);
        RecordingProperties properties;
        const QString before = SavedXml(properties);
        // Pushing runs the command's redo at once, so the hooks and the changed value can be
        // checked without a call to Redo.
        ZUndoStack::Instance()->Push(row.mMake(&properties));
        EXPECT_EQ(properties.mHooks, row.mHooks);
        const QString changed = SavedXml(properties);
        // An unknown kind changes nothing, so its check never holds.
        EXPECT_EQ(row.mChanged(properties), QString(row.mWhat) != "unknown kind");
        // Emptied so that the next check sees just the hooks of the undo.
        properties.mHooks.clear();
        ZUndoStack::Instance()->Undo();
        // Undo calls the same hooks in the same order as redo; for visibility that is
        // "ShowRenderer" and then "Active" both times.
        EXPECT_EQ(properties.mHooks, row.mHooks);
        EXPECT_EQ(SavedXml(properties), before) << "undo restores every saved field";
        ZUndoStack::Instance()->Redo();
        // Redo after undo has to give exactly the state of the first push.
        EXPECT_EQ(SavedXml(properties), changed);
        // The property set ends with this turn of the loop, so its command is removed from the
        // stack first and cannot be reached from the next row.
        ZUndoStack::Instance()->Clear();
    }
}

TEST_F(BasicPropertyCommandTest, CommandsOfADestroyedSetDoNothing)
{
    // Made on the heap so that it can be deleted while its commands are still on the stack.
    auto* properties = new RecordingProperties;
    ZUndoStack::Instance()->Push(
        new ZRedoUndoBasicPropertyChange(properties, RecordingProperties::KindLineStyle, int32_t(3)));
    ZUndoStack::Instance()->Push(new ZRedoUndoRendererVisibilityChange(properties, false));
    ZUndoStack::Instance()->Push(
        new ZRedoUndoDataPropertiesStatisticsChange(properties, true, true, true, true, true, true, true));
    // From here three commands of different classes refer to a set that no longer exists. Each one
    // has to notice that in undo as well as in redo.
    delete properties;
    ZUndoStack::Instance()->Undo();
    ZUndoStack::Instance()->Undo();
    ZUndoStack::Instance()->Undo();
    ZUndoStack::Instance()->Redo();
    ZUndoStack::Instance()->Redo();
    ZUndoStack::Instance()->Redo();
    // The idle commands still count as steps: three undos and three redos bring the stack back to
    // its end, so nothing is left to redo.
    EXPECT_FALSE(ZUndoStack::Instance()->CanRedo());
}

TEST_F(BasicPropertyCommandTest, StatisticsChangesNeverLeaveTabularStatisticsOnAlone)
{
    RecordingProperties properties;
    // Both switches start on, because the rule under test is that the tabular statistics may not
    // stay on once the selected statistics are off.
    properties.mShowSelectedStatistics = true;
    properties.mShowTabularStatistics = true;
    auto* change = new ZRedoUndoDataPropertiesStatisticsChange(
        &properties, false, true, true, false, false, true, true);
    EXPECT_TRUE(change->text().isEmpty());
    EXPECT_EQ(properties.mHooks, QStringList { "StatisticsSelection" }) << "told once when made";
    // The hook call made by the constructor is dropped, so that the later check covers the push
    // alone.
    properties.mHooks.clear();
    ZUndoStack::Instance()->Push(change);
    EXPECT_FALSE(properties.mShowSelectedStatistics);
    // The tabular switch goes off together with the selected statistics.
    EXPECT_FALSE(properties.mShowTabularStatistics);
    EXPECT_TRUE(properties.mShowMinimumStatistic);
    EXPECT_FALSE(properties.mShowMeanStatistic);
    EXPECT_TRUE(properties.mShowStandardDeviationStatistic);
    EXPECT_TRUE(properties.mShowCountStatistic);
    // Redo announces the tabular change before the selection.
    EXPECT_EQ(properties.mHooks, (QStringList { "ShowTabularStatistics", "StatisticsSelection" }));
    ZUndoStack::Instance()->Undo();
    EXPECT_TRUE(properties.mShowSelectedStatistics);
    // Undo brings back the tabular switch too, so the command has to remember its state along with
    // that of the statistics.
    EXPECT_TRUE(properties.mShowTabularStatistics);
    EXPECT_FALSE(properties.mShowMinimumStatistic);
    EXPECT_TRUE(properties.mShowMeanStatistic);
}
