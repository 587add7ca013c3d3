/*
 * Takes a coordinate tool through a save to XML and back. MakeToolAt yields a tool bound to a data
 * row, Written turns it into an element, and Restored feeds an element, intact or damaged, into a
 * second tool made by the same owner. Both tools work on one plot area and one set of data, so
 * their bundles can be compared as pointers. The waiting helpers return null or false on a
 * timeout, and the tests assert on that before they touch the tool.
 */
#include "tests/CrossPlatform/graphtools/GraphToolsFixture.h"

#include "CrossPlatform/graphtools/VNCoordinateToolManager.h"
#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundleFFT.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZBundleDataChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZTimeMeasurement.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAttachableAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolLine.h"
#include "tests/support/LogCapture.h"

#include <QDeadlineTimer>
#include <QDomDocument>

#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Element text with sorted attributes and numbers to a tenth, so that two saves compare equal
// whatever order the document keeps attributes in. Leader lines and unit origins are laid out again
// from the boxes after reading, so they are left out.
QString Canonical(const QDomElement& element, int depth = 0)
{
    // Tag names, attributes and the order of children enter the result. Text nodes do not, so a
    // difference in plain element text would pass unnoticed.
    QStringList attributes;
    const QDomNamedNodeMap map = element.attributes();
    for (int index = 0; index < map.count(); ++index) {
        const QDomAttr attribute = map.item(index).toAttr();
        // Only text that parses as a number is rounded: 2.54 becomes "2.5", while "TRUE" stays as
        // written. Rounding does not hide every small difference, since 0.249 gives "0.2" and
        // 0.251 gives "0.3".
        bool number = false;
        const double value = attribute.value().toDouble(&number);
        const QString text = number ? QString::number(value, 'f', 1) : attribute.value();
        attributes << attribute.name() + QStringLiteral("=\"") + text + QLatin1Char('"');
    }
    std::sort(attributes.begin(), attributes.end());
    QString text = QString(depth * 2, QLatin1Char(' ')) + element.tagName() + QLatin1Char(' ')
        + attributes.join(QLatin1Char(' ')) + QLatin1Char('\n');
    // Children are walked in document order and not sorted, so two saves that write the same
    // children in a different order compare as different.
    for (QDomElement child = element.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        if (child.tagName() != QLatin1String("SmartToolConnectingLine")
            && !child.tagName().endsWith(QLatin1String("InUnits")))
            text += Canonical(child, depth + 1);
    }
    return text;
}

// The helpers report failure through their return value, because the ASSERT macros of GoogleTest
// can only be used in functions returning void. Each test therefore has to check the result
// itself.
class CoordinateToolPersistenceTest : public GraphToolsTest
{
protected:
    // Relies on the owner adding a new tool at the end of its list. An empty list or a last tool
    // of another class gives null.
    VNCoordinateToolManager* LastTool() const
    {
        return mToolOwner->GetTools().isEmpty()
            ? nullptr
            : qobject_cast<VNCoordinateToolManager*>(mToolOwner->GetTools().last());
    }
    // The search for the nearest point finishes through the event loop, so events are pumped for
    // up to two seconds. Null means that there is no tool or that it was not bound to data in
    // time; in the second case the tool still stands in the owner's list.
    VNCoordinateToolManager* MakeToolAt(double x, double y)
    {
        ZData::ZFindNearestPointEventArgs point;
        point.mPointX = x;
        point.mPointY = y;
        mToolOwner->CreateToolFromNearestPoint(2, mPlotArea, point);
        VNCoordinateToolManager* tool = LastTool();
        const QDeadlineTimer deadline(2000);
        while (tool && !tool->mPrimaryAssociatedWithData && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return tool && tool->mPrimaryAssociatedWithData ? tool : nullptr;
    }
    // Waits for visibility and nothing more. The delta point may not be bound to a data row yet
    // when this returns true.
    bool ShowDelta(VNCoordinateToolManager* tool)
    {
        tool->SlotShowHideDeltaTool(true);
        const QDeadlineTimer deadline(2000);
        while (!tool->GetDeltaToolVisible() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return tool->GetDeltaToolVisible();
    }
    // The tool's element, or a null element when it wrote none.
    QDomElement Written(VNCoordinateToolManager* tool)
    {
        // The element is looked up under the area created by this call, so an area left in
        // mDocument by an earlier call cannot be returned by mistake.
        QDomElement area = mDocument.createElement(QStringLiteral("PlotArea"));
        mDocument.appendChild(area);
        tool->WriteSettings(area);
        return area.firstChildElement();
    }
    // A tool made as the owner makes one when a file is opened.
    VNCoordinateToolManager* Restored(const QDomElement& element)
    {
        // The new tool joins the owner's list next to the one that was saved. Tests that restore
        // several in a loop take each one out and delete it before the next.
        auto* tool = qobject_cast<VNCoordinateToolManager*>(
            mToolOwner->CreateToolOnPlotArea(2, mPlotArea, QVariant::fromValue(mToolOwner->GetFont())));
        if (!tool)
            return nullptr;
        tool->SetFont(mToolOwner->GetFont());
        tool->ReadSettings(element);
        return tool;
    }

    // Holds the nodes behind the elements Written returns. A QDomElement is a handle on shared
    // nodes, so an edit to a returned element changes this document and not a copy.
    QDomDocument mDocument;
};

TEST_F(CoordinateToolPersistenceTest, AToolWithItsDeltaWritesEveryKeyAndReadsBackTheSame)
{
    VNCoordinateToolManager* tool = MakeToolAt(2.5, 6.0);
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(ShowDelta(tool));
    tool->SetShowXAxisErrorValue(true);
    const QDomElement saved = Written(tool);
    ASSERT_EQ(saved.tagName(), QStringLiteral("SmartToolDelta"));
    // firstChildElement looks at direct children, so a key that moved one level deeper counts as
    // missing here.
    const char* const children[]
        = { "SmartToolBaseElement", "GraphToolElement", "SmartToolDeltaDeltaDeltaToolSmartToolPrimaryCursor",
              "SmartToolDeltaPrimaryCursorPosition", "SmartToolDeltaDeltaDeltaToolSmartTool",
              "SmartToolDeltaDeltaDeltaCursorPosition", "SmartToolDeltaFillRect", "SmartToolDeltaBaseColor",
              "SmartToolDeltaAnchorColor", "SmartToolDeltaDeltaDeltaToolStyleList",
              "SmartToolDeltaNumberFormatterXAxis", "SmartToolDeltaNumberFormatterYAxis",
              "SmartToolDeltaNumberFormatterXAxisError", "SmartToolDeltaNumberFormatterYAxisError",
              "SmartToolDeltaBoxAssociatedBundle", "SmartToolDeltaAnchorAssociatedBundle" };
    for (const char* child : children)
        EXPECT_FALSE(saved.firstChildElement(QLatin1String(child)).isNull()) << child;
    // Presence is all that is tested here. The values are covered further down, where the save of
    // the restored tool is compared with the first one.
    const char* const attributes[] = { "SmartToolDeltaDrawBoundingLines",
        "SmartToolDeltaCrossHairVertTopShow", "SmartToolDeltaCrossHairVertBottomShow",
        "SmartToolDeltaCrossHairHorzLeftShow", "SmartToolDeltaCrossHairHorzRightShow",
        "SmartToolDeltaDeltaDeltaXanchorPos", "SmartToolDeltaDeltaDeltaYanchorPos",
        "SmartToolDeltaDeltaBoxAndAnchorOverlap", "SmartToolDeltaDeltaDeltaToolStyle",
        "SmartToolDeltaDeltaDeltaDeltaCusorVisible", "SmartToolDeltaSignificantFiguresX",
        "SmartToolDeltaSignificantFiguresY", "SmartToolDeltaOverrideNumberFormatterX",
        "SmartToolDeltaOverrideNumberFormatterY", "SmartToolDeltaOverrideNumberFormatterXError",
        "SmartToolDeltaOverrideNumberFormatterYError", "SmartToolDeltaShowXAxisValue",
        "SmartToolDeltaShowYAxisValue", "SmartToolDeltaShowXAxisErrorValue",
        "SmartToolDeltaShowYAxisErrorValue", "SmartToolDeltaBoxAssociatedWithData",
        "SmartToolDeltaAnchorAssociatedWithData", "SmartToolDeltaBoxAssociatedDataBundleIndexPoint",
        "SmartToolDeltaNumberPrimaryBundleType", "SmartToolPrimaryNearestPointIndex",
        "SmartToolPrimaryNearestPointXValue", "SmartToolPrimaryNearestPointYValue",
        "SmartToolDeltaAnchorAssociatedDataBundleIndexPoint", "SmartToolDeltaNumberAnchorBundleType",
        "SmartToolDeltaNearestPointIndex", "SmartToolDeltaNearestPointXValue",
        "SmartToolDeltaNearestPointYValue", "SmartToolDeltaInAlignmentMode" };
    for (const char* attribute : attributes)
        EXPECT_TRUE(saved.hasAttribute(QLatin1String(attribute))) << attribute;

    VNCoordinateToolManager* restored = Restored(saved);
    ASSERT_NE(restored, nullptr);
    // Tool and restored tool draw on the same repository, so a correctly resolved bundle is the
    // very same object. Equal indexes alone would not show this, as another run can have the same
    // row.
    EXPECT_EQ(restored->mPrimaryBundle, tool->mPrimaryBundle);
    EXPECT_EQ(restored->mDeltaBundle, tool->mDeltaBundle);
    EXPECT_EQ(restored->mPrimaryIndex, tool->mPrimaryIndex);
    EXPECT_EQ(restored->mDeltaIndex, tool->mDeltaIndex);
    EXPECT_TRUE(restored->GetShowXAxisErrorValue());
    // The second save gets a document of its own, which leaves the first untouched for the
    // comparison. The std::string conversion lets GoogleTest print both texts readably on a
    // failure.
    QDomDocument again;
    QDomElement area = again.createElement(QStringLiteral("PlotArea"));
    again.appendChild(area);
    restored->WriteSettings(area);
    EXPECT_EQ(Canonical(area.firstChildElement()).toStdString(), Canonical(saved).toStdString());
}

TEST_F(CoordinateToolPersistenceTest, ADeletedToolWritesNothing)
{
    VNCoordinateToolManager* tool = MakeToolAt(2.5, 6.0);
    ASSERT_NE(tool, nullptr);
    tool->SetDeletedByUser(true);
    EXPECT_TRUE(Written(tool).isNull());
}

TEST_F(CoordinateToolPersistenceTest, RestoringADeletedToolByItsTokenShowsItAndSavesItAgain)
{
    VNCoordinateToolManager* tool = MakeToolAt(2.5, 6.0);
    ASSERT_NE(tool, nullptr);
    tool->DetachFromGraph();
    ASSERT_FALSE(tool->isVisible());
    // The copy keeps the measurement and changes just the data set, so a tool that matched on the
    // measurement alone would wrongly appear again.
    ZDataToken other = tool->GetDataToken();
    other.SetDataSetID(QUuid::createUuid());
    tool->RestoreTool(other);
    EXPECT_FALSE(tool->isVisible());
    EXPECT_TRUE(Written(tool).isNull());

    tool->RestoreTool(tool->GetDataToken());
    EXPECT_TRUE(tool->isVisible());
    EXPECT_EQ(Written(tool).tagName(), QStringLiteral("SmartToolDelta"));
}

TEST_F(CoordinateToolPersistenceTest, TheReadDeltaBoxIsPlainWhiteAndOpaqueWithASolidLeader)
{
    VNCoordinateToolManager* tool = MakeToolAt(2.5, 6.0);
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(ShowDelta(tool));
    // Turned off on the tool that is saved, so a restored coordinates anchor that has the flag on
    // got it while being read and placed, not from this tool.
    tool->GetCoordAnnotation()->GetAnchor()->mFancySelectionBox = false;
    for (bool withPosition : { true, false }) {
        SCOPED_TRACE(withPosition);
        mDocument = QDomDocument();
        QDomElement saved = Written(tool);
        // Without the stored cursor position the read has to place the delta box itself, beside
        // the anchor. Both ways have to end with the same plain look.
        if (!withPosition)
            saved.removeChild(
                saved.firstChildElement(QStringLiteral("SmartToolDeltaDeltaDeltaCursorPosition")));
        VNCoordinateToolManager* restored = Restored(saved);
        ASSERT_NE(restored, nullptr);
        ZAttachableAnnotation* delta = restored->GetDeltaAnnotation();
        ASSERT_NE(delta, nullptr);
        ZSmartToolBox* box = delta->GetBox();
        EXPECT_FALSE(box->mFancySelectionBox);
        // 255 is full opacity, and it has to hold with and without focus, or the box would change
        // its look when it is clicked.
        EXPECT_EQ(box->mFocusedAlpha, 255);
        EXPECT_EQ(box->mNotFocusedAlpha, 255);
        EXPECT_TRUE(delta->GetLine()->mOverrideStyle);
        EXPECT_EQ(delta->GetLine()->mStyle, int(Qt::SolidLine));
        // Only the placement beside the anchor marks the coordinates anchor.
        EXPECT_EQ(restored->GetCoordAnnotation()->GetAnchor()->mFancySelectionBox, !withPosition);
        // RemoveTool does not free the tool, so the test deletes it before the next pass restores
        // another.
        mToolOwner->RemoveTool(restored);
        delete restored;
    }
}

// The rows of a spectrum move with its sample count: the point is read again at its frequency.
TEST_F(CoordinateToolPersistenceTest, APointOnASpectrumIsFoundAgainByItsFrequency)
{
    VNCoordinateToolManager* tool = MakeToolAt(2.5, 6.0);
    ASSERT_NE(tool, nullptr);
    TestDataMeasurement* source = Register();
    // Samples 0.01 apart are 100 per unit of time, so a transform over 512 of them has steps of
    // 100 / 512 = 0.1953. The sine's 12.5 lies exactly on step 64 and not between two, and row 63
    // counted from 0 is the 64th row.
    ZDataSet* run = source->Add(1);
    for (int i = 0; i < 600; ++i)
        run->AppendValue(ZDataValue::MakeSet(i * 0.01),
            ZDataValue::MakeSet(std::sin(2.0 * 3.14159265358979323846 * 12.5 * i * 0.01)),
            ZDataSet::EditPolicy::Forced);
    ASSERT_NE(mRepository->GetMasterTime(), nullptr);
    mRepository->GetMasterTime()->AddAssociation(source->GetDataToken());
    auto* fft = dynamic_cast<ZDataBundleFFT*>(mRepository->CreateBundleFFT(nullptr));
    ASSERT_NE(fft, nullptr);
    fft->SetInput(1, run->GetToken());
    ZData::IDataBundle2D* series = fft->GetTimeSeriesBundle();
    // Nothing is being recorded, so the alignment is completed by hand and an append event over
    // 512 rows is raised to make the transform calculate. The row count is checked next because
    // reading row 63 needs at least 64 rows.
    series->CompleteAlignment(600, false);
    ZData::ZBundleDataChangedEventArgs newest(
        0, 512, 512, ZData::ChangeAppended, ZData::ReasonMeasurementDataChanged);
    series->BundleDataChanged.Raise(*series, newest);
    ASSERT_GT(fft->GetNumberOfRows(), 63);
    ZDataValue peakX;
    ZDataValue peakY;
    ASSERT_EQ(fft->GetRawDataAtIndex2D(63, peakX, peakY), 0);

    // The call names no bundle, so it comes before mPrimaryBundle is pointed at the spectrum.
    tool->SubscribePrimaryBundle(false);
    tool->mPrimaryBundle = fft;
    // The index is wrong on purpose while the key holds the frequency of the peak. A lookup by
    // index would deliver row 0, a lookup by key delivers row 63.
    tool->mPrimaryIndex = 0;
    tool->mPrimaryFFTKey = peakX.GetValue();
    tool->ReanchorCoordPoint();
    EXPECT_DOUBLE_EQ(tool->mPrimaryX, peakX.GetValue());
    EXPECT_DOUBLE_EQ(tool->mPrimaryY, peakY.GetValue()) << "the peak, not row 0";
    // The tool outlives the spectrum, so its pointer is cleared before the bundle is deleted.
    tool->mPrimaryBundle = nullptr;
    mRepository->DeleteBundle(fft);
}

// Saved elements are outside input: each case damages one key of a good save.
TEST_F(CoordinateToolPersistenceTest, DamagedKeysReadWithinTheirLimits)
{
    VNCoordinateToolManager* tool = MakeToolAt(2.5, 6.0);
    ASSERT_NE(tool, nullptr);
    const int rows = tool->mPrimaryBundle->GetNumberOfRows();
    // One damaged save: damage edits the element in place, check looks at the tool read from it,
    // and logged is a part of the message expected in the log. A null logged means that the log is
    // not examined.
    struct Case
    {
        const char* name;
        std::function<void(QDomElement&)> damage;
        std::function<void(VNCoordinateToolManager*)> check;
        const char* logged;
    };
    const auto freePoint = [](VNCoordinateToolManager* restored) {
        EXPECT_EQ(restored->mPrimaryBundle, nullptr);
        EXPECT_FALSE(restored->mPrimaryAssociatedWithData);
    };
    // Valid rows run from 0 to rows - 1, so the first three cases take the value just below the
    // range, the one just above it and the last one inside. A refused row frees the point but
    // still yields a tool.
    const Case cases[] = {
        { "row -1",
            [](QDomElement& e) {
                e.setAttribute(QStringLiteral("SmartToolDeltaBoxAssociatedDataBundleIndexPoint"), -1);
            },
            freePoint, "is no row of the saved run" },
        { "row = row count",
            [rows](QDomElement& e) {
                e.setAttribute(QStringLiteral("SmartToolDeltaBoxAssociatedDataBundleIndexPoint"), rows);
            },
            freePoint, "is no row of the saved run" },
        { "the last row is kept",
            [rows](QDomElement& e) {
                e.setAttribute(QStringLiteral("SmartToolDeltaBoxAssociatedDataBundleIndexPoint"), rows - 1);
            },
            [rows](VNCoordinateToolManager* restored) {
                EXPECT_NE(restored->mPrimaryBundle, nullptr);
                EXPECT_EQ(restored->mPrimaryIndex, rows - 1);
            },
            nullptr },
        { "a relative height outside 0 to 1 is clamped",
            [](QDomElement& e) { e.setAttribute(QStringLiteral("SmartToolDeltaDeltaDeltaYanchorPos"), 5.0); },
            [](VNCoordinateToolManager* restored) { EXPECT_EQ(restored->GetDeltaYAnchorPos(), 1.0); },
            nullptr },
        { "NaN reads as 0",
            [](QDomElement& e) {
                e.setAttribute(QStringLiteral("SmartToolDeltaDeltaDeltaXanchorPos"), QStringLiteral("nan"));
            },
            [](VNCoordinateToolManager* restored) { EXPECT_EQ(restored->GetDeltaXAnchorPos(), 0.0); },
            nullptr },
        { "a missing delta x position reads 0, not the default half",
            [](QDomElement& e) { e.removeAttribute(QStringLiteral("SmartToolDeltaDeltaDeltaXanchorPos")); },
            [](VNCoordinateToolManager* restored) { EXPECT_EQ(restored->GetDeltaXAnchorPos(), 0.0); },
            nullptr },
        { "the earlier significant-figures form",
            [](QDomElement& e) {
                // The four keys per axis go, which leaves the read with the single older pair set
                // below. Its one switch and its one count of 5 have to reach both axes.
                for (const char* key :
                    { "SmartToolDeltaSignificantFiguresX", "SmartToolDeltaSignificantFiguresY",
                        "SmartToolDeltaOverrideNumberFormatterX", "SmartToolDeltaOverrideNumberFormatterY" })
                    e.removeAttribute(QLatin1String(key));
                e.setAttribute(
                    QStringLiteral("SmartToolDeltaOverrideNumberFormatter"), QStringLiteral("TRUE"));
                e.setAttribute(QStringLiteral("SmartToolDeltaSignificantFigures"), 5);
            },
            [](VNCoordinateToolManager* restored) {
                EXPECT_TRUE(restored->GetOverrideXAxisNumberFormatter());
                EXPECT_TRUE(restored->GetOverrideYAxisNumberFormatter());
                EXPECT_EQ(restored->mXAxisNumberFormatter.GetSignificantFigures(), 5);
                EXPECT_EQ(restored->mYAxisNumberFormatter.GetSignificantFigures(), 5);
            },
            nullptr },
        { "a bundle type that is not known leaves the point free",
            [](QDomElement& e) {
                e.removeChild(e.firstChildElement(QStringLiteral("GraphToolElement")));
                e.setAttribute(QStringLiteral("SmartToolDeltaNumberPrimaryBundleType"), 99);
            },
            [](VNCoordinateToolManager* restored) { EXPECT_EQ(restored->mPrimaryBundle, nullptr); },
            "saved bundle type 99 is not known" },
    };
    for (const Case& c : cases) {
        // Saved anew for each case, because the damage is done to the element itself and would
        // otherwise add up from case to case.
        mDocument = QDomDocument();
        QDomElement saved = Written(tool);
        c.damage(saved);
        // Starts capturing after the save and the damage, so that what it holds comes from the
        // read and the checks.
        LogCapture log;
        VNCoordinateToolManager* restored = Restored(saved);
        ASSERT_NE(restored, nullptr) << c.name;
        c.check(restored);
        if (c.logged) {
            EXPECT_TRUE(log.Contains(QLatin1String(c.logged))) << c.name;
        }
        mToolOwner->RemoveTool(restored);
        delete restored;
    }
}

} // namespace
