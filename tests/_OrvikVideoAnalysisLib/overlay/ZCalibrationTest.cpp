/*
 * Checks the calibration bar, whose scale is its length in metres divided by the pixels between
 * its two handles. The tool's setters change it at once, whereas a typed length or a choice in the
 * units menu only raises a request and leaves length, unit and scale as they were. A listener
 * attached before each test records requests, changes and unit changes separately. The other tests
 * cover refused lengths, a bar too short to measure, copying, and reading saved calibrations with
 * bad values.
 */
#include "tests/_OrvikVideoAnalysisLib/overlay/AxesCalibrationFixture.h"
#include "tests/support/ui/ScriptedAsker.h"

#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZPolygonPrimitive.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZSimpleTextPrimitive.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZTextPrimitive.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/format/ZNumberFormatter.h"
#include "framework/core/language/ZLocaleSettings.h"

#include <QAction>
#include <QDomDocument>
#include <QGraphicsSceneMouseEvent>
#include <QMenu>

#include <cmath>
#include <limits>

namespace {
// Records the change requests and changes of a calibration tool.
class CalibrationListener : public ZEventHandlerHost
{
public:
    void OnRequest(IOverlayCalibrationTool*, const CalibrationChangeRequestEventArgs& arguments)
    {
        // The arguments are copied into the list, so a test can read them after the event is over.
        mRequests.append(arguments);
    }
    void OnChanged(IOverlayObject*, const OverlayObjectChangeEventArgs&) { ++mChanges; }
    void OnUnits(int from, int to) { mUnits.append({ from, to }); }
    QList<CalibrationChangeRequestEventArgs> mRequests;
    QList<QPair<int, int>> mUnits;
    int mChanges = 0;
};

// The program's decimal separator for one test.
class DecimalPointScope
{
public:
    explicit DecimalPointScope(const QString& point)
        : mPrevious(ZLocaleSettings::GetDecimalPoint())
    {
        // The formatter is refreshed after each change of the separator, so that its texts match
        // the new setting.
        ZLocaleSettings::SetDecimalPoint(point);
        ZNumberFormatter::RefreshLocaleTexts();
    }
    // The destructor also runs when an ASSERT leaves the test early, so the separator does not
    // carry over to later tests.
    ~DecimalPointScope()
    {
        ZLocaleSettings::SetDecimalPoint(mPrevious);
        ZNumberFormatter::RefreshLocaleTexts();
    }

private:
    QString mPrevious;
};
} // namespace

class ZCalibrationTest : public AxesCalibrationFixture
{
protected:
    ZCalibrationTest()
    {
        // The base fixture has already built the tools at this point, so the listener records
        // nothing of their set-up.
        mCalibration->CalibrationChangeRequest.AddHandler(
            ZTwoArgDelegate(&mListener, &CalibrationListener::OnRequest));
        mCalibration->ObjectChanged.AddHandler(ZTwoArgDelegate(&mListener, &CalibrationListener::OnChanged));
        mCalibration->UnitsChanged.AddHandler(ZTwoArgDelegate(&mListener, &CalibrationListener::OnUnits));
    }

    CalibrationListener mListener;
};

TEST_F(ZCalibrationTest, ANewBarStandsUprightAtATwelfthOfTheWidth)
{
    ASSERT_NE(mCalibration, nullptr);
    EXPECT_EQ(mCalibration->GetObjectType(), OverlayObjectType::CalibrationTool);
    // The bar stands at x = 640 / 12 = 160 / 3 and runs from y = 360 up to y = 120. These 240
    // pixels stand for a length of 1, hence a scale of 1 / 240.
    EXPECT_NEAR(mCalibration->GetHandleA()->pos().x(), 160.0 / 3.0, 1e-9);
    EXPECT_EQ(mCalibration->GetHandleA()->pos().y(), 360.0);
    EXPECT_NEAR(mCalibration->GetHandleB()->pos().x(), 160.0 / 3.0, 1e-9);
    EXPECT_EQ(mCalibration->GetHandleB()->pos().y(), 120.0);
    EXPECT_EQ(mCalibration->GetPixelLength(), 240.0);
    EXPECT_DOUBLE_EQ(mCalibration->GetMetresPerPixel(), 1.0 / 240.0);
    EXPECT_EQ(mOverlay->GetCalibrationDataUnits(), 1280);
    // The converter follows the calibration.
    const QPointF origin = mAxes->GetOriginInOverlay();
    // 240 pixels right of the origin are one bar length, so the converter must give 1 metre.
    EXPECT_NEAR(double(mConverter->MapFromOverlay(origin + QPointF(240, 0))->x()), 1.0, 1e-5);
    // The length text lies right of the bar.
    EXPECT_GT(mCalibration->GetLengthText()->sceneBoundingRect().left(), 160.0 / 3.0);
    EXPECT_EQ(mCalibration->GetLengthText()->toPlainText(), QStringLiteral("1.00"));
}

TEST_F(ZCalibrationTest, ChangingTheUnitKeepsTheScaleAndOnlyLengthUnitsAreTaken)
{
    mCalibration->SetUnits(1281);
    // Unit 1281 is saved as "cm", so 1 metre becomes 100 and the scale in metres stays the same.
    EXPECT_DOUBLE_EQ(mCalibration->GetLength(), 100.0);
    EXPECT_DOUBLE_EQ(mCalibration->GetMetresPerPixel(), 1.0 / 240.0);
    EXPECT_EQ(mListener.mUnits, (QList<QPair<int, int>> { { 1280, 1281 } }));
    // Setting the current unit again, or one that the tool does not take as a length, must change
    // nothing and raise no event.
    mCalibration->SetUnits(1281);
    mCalibration->SetUnits(7936);
    mCalibration->SetUnits(256);
    EXPECT_EQ(mCalibration->GetUnits(), 1281);
    EXPECT_EQ(mListener.mUnits.size(), 1);
    // The overlay's setter acts on the same tool: 100 of unit 1281 becomes 1000 of unit 1282,
    // which is read from "mm".
    mOverlay->SetCalibrationDataUnits(1282);
    EXPECT_EQ(mOverlay->GetCalibrationDataUnits(), 1282);
    EXPECT_DOUBLE_EQ(mCalibration->GetLength(), 1000.0);
}

TEST_F(ZCalibrationTest, OnlyFiniteLengthsAboveZeroAreTaken)
{
    mCalibration->SetLength(2.0);
    EXPECT_DOUBLE_EQ(mCalibration->GetMetresPerPixel(), 2.0 / 240.0);
    // The count is taken after the accepted length, so any event from a refused one would show as
    // a difference.
    const int changes = mListener.mChanges;
    EXPECT_GE(changes, 1);
    // NaN compares false with everything, so a plain test for "zero or less" would let it through,
    // and infinity is above zero.
    for (double refused : { 0.0, -1.0, -0.0, std::nan(""), std::numeric_limits<double>::infinity() }) {
        mCalibration->SetLength(refused);
        EXPECT_EQ(mCalibration->GetLength(), 2.0) << refused;
    }
    EXPECT_EQ(mListener.mChanges, changes);
    EXPECT_DOUBLE_EQ(mCalibration->GetMetresPerPixel(), 2.0 / 240.0);
}

TEST_F(ZCalibrationTest, HandlesDraggedTogetherKeepThePreviousScaleAndWarn)
{
    // The handles are about 0.35 pixels apart. Using that distance would make the scale jump to
    // nearly 3 metres per pixel, so the last good one is kept.
    mCalibration->GetHandleB()->setPos(mCalibration->GetHandleA()->pos() + QPointF(0.25, 0.25));
    EXPECT_TRUE(mCalibration->IsBarTooShort());
    EXPECT_DOUBLE_EQ(mCalibration->GetMetresPerPixel(), 1.0 / 240.0);
    EXPECT_EQ(mCalibration->GetBar()->pen().color(), ZCalibration::WarningColor());
    // With both handles on one point the distance is zero, and dividing by it would give no finite
    // scale.
    mCalibration->GetHandleB()->setPos(mCalibration->GetHandleA()->pos());
    EXPECT_DOUBLE_EQ(mCalibration->GetMetresPerPixel(), 1.0 / 240.0);
    // A bar of 120 pixels is long enough again: the scale becomes 1 / 120 and the warning colour
    // goes away.
    mCalibration->GetHandleB()->setPos(mCalibration->GetHandleA()->pos() + QPointF(120, 0));
    EXPECT_FALSE(mCalibration->IsBarTooShort());
    EXPECT_DOUBLE_EQ(mCalibration->GetMetresPerPixel(), 1.0 / 120.0);
    EXPECT_NE(mCalibration->GetBar()->pen().color(), ZCalibration::WarningColor());
}

TEST_F(ZCalibrationTest, ATypedLengthIsReadInTheShownLocaleAndOnlyRequested)
{
    // The separator that does not belong to the locale is refused, not skipped: "1,5" with a point
    // locale must not be read as 15 or 1. 1e400 is beyond the range of a double.
    const struct
    {
        const char* point;
        const char* typed;
        double requested; // 0: no request
    } cases[] = {
        { ".", "2.5", 2.5 },
        { ".", "abc", 0 },
        { ".", "0", 0 },
        { ".", "-5", 0 },
        { ".", "1e400", 0 },
        { ".", "1,5", 0 },
        { ",", "1.5", 0 },
        { ",", "1,5", 1.5 },
        { ",", "abc", 0 },
        { ",", "0", 0 },
        { ",", "-5", 0 },
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(std::string(entry.point) + " " + entry.typed);
        DecimalPointScope locale(QString::fromLatin1(entry.point));
        mListener.mRequests.clear();
        mCalibration->GetLengthText()->setPlainText(QString::fromLatin1(entry.typed));
        // The second argument tells whether the edit was accepted; with false, as for the escaped
        // edit below, the text is ignored.
        mCalibration->OnLengthEdited(mCalibration->GetLengthText(), true);
        if (entry.requested > 0) {
            ASSERT_EQ(mListener.mRequests.size(), 1);
            EXPECT_EQ(mListener.mRequests.front().mLength, entry.requested);
            EXPECT_EQ(mListener.mRequests.front().mUnits, 1280);
        } else {
            EXPECT_TRUE(mListener.mRequests.isEmpty());
        }
        // The listener only records the request and nobody carries it out, so length and scale
        // stay the same even for a valid entry.
        EXPECT_EQ(mCalibration->GetLength(), 1.0);
        EXPECT_DOUBLE_EQ(mCalibration->GetMetresPerPixel(), 1.0 / 240.0);
    }
    // Escaped editing asks nothing.
    mListener.mRequests.clear();
    // The text 3 would be a valid length, so the missing request can only come from the edit being
    // escaped.
    mCalibration->GetLengthText()->setPlainText(QStringLiteral("3"));
    mCalibration->OnLengthEdited(mCalibration->GetLengthText(), false);
    EXPECT_TRUE(mListener.mRequests.isEmpty());
}

TEST_F(ZCalibrationTest, TheUnitsMenuOffersTheOtherUnitsAndOnlyRequests)
{
    ScriptedAsker asker;
    QList<int> offered;
    QList<int> enabled;
    // The answer runs while the menu is open, so the entries are noted here and compared after
    // ShowUnitsMenu returns.
    asker.AnswerMenu(QStringLiteral("CalibrationUnitsMenu"), [&](QMenu& menu) -> QAction* {
        QAction* choice = nullptr;
        for (QAction* action : menu.actions()) {
            offered << action->data().toInt();
            if (action->isEnabled())
                enabled << action->data().toInt();
            if (action->data().toInt() == 1280)
                EXPECT_TRUE(action->isChecked());
            if (action->data().toInt() == 1281)
                choice = action;
        }
        return choice;
    });
    QGraphicsSceneMouseEvent release(QEvent::GraphicsSceneMouseRelease);
    release.setButton(Qt::LeftButton);
    mCalibration->ShowUnitsMenu(mCalibration->GetUnitsLabel(), release);
    // The lists are compared in order, so the menu must show the overlay's choices in the same
    // sequence, including the current unit, which is checked but disabled.
    EXPECT_EQ(offered, mOverlay->GetCalibrationDataUnitChoices());
    EXPECT_TRUE(offered.contains(1280));
    EXPECT_FALSE(enabled.contains(1280));
    ASSERT_EQ(mListener.mRequests.size(), 1);
    // A request from the menu carries the length 0, which is not a length the tool accepts, so it
    // asks for a new unit only.
    EXPECT_EQ(mListener.mRequests.front().mLength, 0.0);
    EXPECT_EQ(mListener.mRequests.front().mUnits, 1281);
    EXPECT_EQ(mCalibration->GetUnits(), 1280);
    EXPECT_EQ(mCalibration->GetLength(), 1.0);

    // A script that picks the current unit anyway gets no request.
    asker.AnswerMenu(QStringLiteral("CalibrationUnitsMenu"), [](QMenu& menu) -> QAction* {
        for (QAction* action : menu.actions()) {
            if (action->data().toInt() == 1280)
                return action;
        }
        return nullptr;
    });
    mCalibration->ShowUnitsMenu(mCalibration->GetUnitsLabel(), release);
    EXPECT_EQ(mListener.mRequests.size(), 1);
}

TEST_F(ZCalibrationTest, ACopyTakesUnitsAndBarButKeepsItsLength)
{
    ZCalibration other(mOverlay);
    other.SetBarEnds({ QPointF(10, 10), QPointF(110, 10) });
    other.SetUnits(1281);
    other.SetLength(50.0);
    // The length is set in the old unit before the copy, and the number 3 is kept without
    // converting it.
    mCalibration->SetLength(3.0);
    mCalibration->CopyFrom(&other);
    EXPECT_EQ(mCalibration->GetUnits(), 1281);
    EXPECT_EQ(mCalibration->GetLength(), 3.0);
    EXPECT_EQ(mCalibration->GetHandlePositions(), (QVector<QPointF> { QPointF(10, 10), QPointF(110, 10) }));
    // The kept 3 now counts in centimetres, so 0.03 metres are spread over the copied bar of 100
    // pixels.
    EXPECT_DOUBLE_EQ(mCalibration->GetMetresPerPixel(), 0.03 / 100.0);
}

TEST_F(ZCalibrationTest, SavedCalibrationsReadBackAndBadValuesAreRefused)
{
    mCalibration->SetBarEnds({ QPointF(100, 100), QPointF(300, 100) });
    mCalibration->SetUnits(1281);
    mCalibration->SetLength(25.0);
    QDomDocument document;
    QDomElement saved = document.createElement(QStringLiteral("ToolObject"));
    mCalibration->Save(saved);
    // The unit is saved by its short name and not by its number.
    EXPECT_EQ(saved.attribute(QStringLiteral("Units")), QStringLiteral("cm"));
    EXPECT_EQ(saved.attribute(QStringLiteral("Length")), QStringLiteral("25"));
    {
        ZCalibration loaded(mOverlay);
        loaded.Load(saved);
        EXPECT_EQ(loaded.GetUnits(), 1281);
        EXPECT_EQ(loaded.GetLength(), 25.0);
        // 25 cm are 0.25 metres over a bar of 200 pixels.
        EXPECT_DOUBLE_EQ(loaded.GetMetresPerPixel(), 0.25 / 200.0);
    }

    // Each value is judged by itself: a bad unit gives 1280 and a bad or missing length gives 1,
    // while "mm" with length 2 is kept although its points are bad.
    const struct
    {
        const char* attributes;
        const char* points;
        int units;
        double length;
    } cases[] = {
        { R"(Units="Hertz" Length="0")", "", 1280, 1.0 },
        { R"(Units="" Length="-1")", "", 1280, 1.0 },
        { R"(Units="***Bad value***" Length="nan")", "", 1280, 1.0 },
        { R"(Units="N" Length="1e400")", "", 1280, 1.0 },
        { R"(Units="Seconds" Length="abc")", "", 1280, 1.0 },
        { R"(Units="mm" Length="2")", R"(<Point X="nan" Y="nan"/><Point X="1e308" Y="-1e308"/>)", 1282, 2.0 },
        { R"(Units="in")", R"(<Point X="-1e308" Y="5"/><Point X="90000" Y="-90000"/>)", 1283, 1.0 },
    };
    for (const auto& bad : cases) {
        SCOPED_TRACE(std::string(bad.attributes) + bad.points);
        QDomDocument badDocument;
        QDomElement element = ToolElement(badDocument,
            QStringLiteral(
                "<ToolObject Type=\"CalibrationTool\" %1><ToolPosition>%2</ToolPosition></ToolObject>")
                .arg(QString::fromLatin1(bad.attributes), QString::fromLatin1(bad.points)));
        ZCalibration loaded(mOverlay);
        loaded.Load(element);
        EXPECT_EQ(loaded.GetUnits(), bad.units);
        EXPECT_EQ(loaded.GetLength(), bad.length);
        // Whatever points were read, the scale must remain a finite number above zero, as the
        // converter works with it.
        const double scale = loaded.GetMetresPerPixel();
        EXPECT_TRUE(std::isfinite(scale) && scale > 0.0) << scale;
        // Being finite is not enough for a handle: (90000, -90000) is, but it has to end up within
        // the 640 by 480 frame.
        for (const QPointF& point : loaded.GetHandlePositions())
            EXPECT_TRUE(std::isfinite(point.x()) && std::isfinite(point.y())
                && QRectF(0, 0, 640, 480).contains(point))
                << point.x() << " " << point.y();
    }
}
