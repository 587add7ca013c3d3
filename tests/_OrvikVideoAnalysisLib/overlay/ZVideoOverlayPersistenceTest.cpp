/*
 * Saves video overlays to XML, loads them into others and compares what comes back, with whole,
 * damaged and copied settings. The tests save a section into a document and hand its root element
 * to Load, which looks for VideoOverlay beneath it. What the receiving overlay held before
 * matters: some are made empty and some with default tools, which saved ones must replace. Load
 * also makes a frame filter when a ToolObjects element lacks one, so a loaded overlay can have a
 * tool that the saved text does not.
 */
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/ZFrameFilter.h"
#include "tests/_OrvikVideoAnalysisLib/overlay/VideoOverlayFixture.h"
#include "tests/support/LogCapture.h"

#include <QFile>
#include <QImage>
#include <QMap>
#include <QPixmap>
#include <QTextStream>

using OrvikVideo::VideoInfo;

namespace {
// Keeps the order of the overlay's tool list and returns an empty list when no tool is of that
// kind, so a test can check the count for duplicates.
QList<ZToolObject*> ToolsOfKind(ZVideoOverlay* overlay, int kind)
{
    QList<ZToolObject*> tools;
    for (ZToolObject* tool : overlay->GetToolObjectList()) {
        if (tool->GetObjectType() == kind)
            tools << tool;
    }
    return tools;
}

// An element as text with its attributes in name order, one element a line, so that files compare
// whatever order Qt keeps the attributes in.
QString Canonical(const QDomElement& element, int depth = 0)
{
    QStringList attributes;
    const QDomNamedNodeMap map = element.attributes();
    for (int i = 0; i < map.count(); ++i) {
        const QDomAttr attribute = map.item(i).toAttr();
        attributes << QStringLiteral(" %1=\"%2\"").arg(attribute.name(), attribute.value());
    }
    // The strings begin with the attribute's name, which is unique within an element, so sorting
    // them puts the names in a fixed order.
    attributes.sort();
    const QString indent(depth * 2, QLatin1Char(' '));
    QString text = indent + QLatin1Char('<') + element.tagName() + attributes.join(QString());
    // Only child elements count: an element holding nothing but text or comments is written as an
    // empty one.
    if (element.firstChildElement().isNull())
        return text + QStringLiteral("/>\n");
    text += QStringLiteral(">\n");
    // Children keep their document order, so two files that differ in the order of tools or tracks
    // still compare as different.
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        text += Canonical(child, depth + 1);
    return text + indent + QStringLiteral("</") + element.tagName() + QStringLiteral(">\n");
}

// Wraps the section in the Display element that Load expects as its root. The document belongs to
// the caller and keeps the tree while the root is in use. The check is an EXPECT because gtest's
// ASSERT macros cannot be used in a function that returns a value.
QDomElement Parsed(QDomDocument& document, const QString& overlay)
{
    const bool parsed = document.setContent(QStringLiteral("<Display>%1</Display>").arg(overlay));
    EXPECT_TRUE(parsed) << overlay.toStdString();
    return document.documentElement();
}
} // namespace

class ZVideoOverlayPersistenceTest : public VideoOverlayFixture
{
};

TEST_F(ZVideoOverlayPersistenceTest, ARecycledOverlayIsSavedAsSuchAndLoadsInactiveWithItsToolsAndTracks)
{
    ZVideoOverlay* overlay = Make(0);
    VideoInfo info;
    info.mFrameSize = QSize(640, 480);
    info.mNumberOfFrames = 300;
    info.mFramesPerSecond = 29.97002997;
    info.mStopFrameTime = 10.0;
    info.mRunNumber = 2;
    overlay->SetVideoInfo(info);
    overlay->SetOverlayState(OverlayState::Recycled);
    overlay->SetFrameIncrement(3);
    overlay->SetShowMagnifier(true);
    overlay->SetTrackCursorShape(1);
    overlay->CreateNamedTrackedObject(QStringLiteral("cart"), 1);
    // The second object is made active, so a load that simply took the first one would be noticed.
    overlay->SetActiveTrackedObject(overlay->CreateNamedTrackedObject(QStringLiteral("ball"), 2));
    QDomDocument document;
    QDomElement saved = Saved(overlay, document);
    EXPECT_EQ(saved.attribute(QStringLiteral("OverlayState")), QStringLiteral("Recycled"));
    EXPECT_EQ(saved.attribute(QStringLiteral("TrackCursorShape")), QStringLiteral("Arrow"));
    EXPECT_EQ(saved.attribute(QStringLiteral("UseMagnifier")), QStringLiteral("TRUE"));
    EXPECT_EQ(saved.attribute(QStringLiteral("FrameIncrement")), QStringLiteral("3"));
    const QDomElement savedInfo = saved.firstChildElement(QStringLiteral("VideoInfo"));
    // Six significant digits are written, so 29.97002997 becomes 29.97 and the exact rate is not
    // restored by a load.
    EXPECT_EQ(savedInfo.attribute(QStringLiteral("FramesPerSecond")), QStringLiteral("29.97"));
    EXPECT_EQ(savedInfo.firstChildElement(QStringLiteral("FrameSize")).attribute(QStringLiteral("Width")),
        QStringLiteral("640"));
    // The position in the list is saved, counted from 0. For the tools 1 is the calibration tool
    // after the axes; for the tracked objects it is "ball" after "cart".
    EXPECT_EQ(
        saved.firstChildElement(QStringLiteral("ToolObjects")).attribute(QStringLiteral("ActiveObject")),
        QStringLiteral("1"));
    EXPECT_EQ(
        saved.firstChildElement(QStringLiteral("TrackedObjects")).attribute(QStringLiteral("ActiveObject")),
        QStringLiteral("1"));

    QDomElement root = document.documentElement();
    // This overlay starts without tools, so the ones found after the load come from the saved
    // section or were made by Load itself.
    ZVideoOverlay* loaded = Make(2);
    loaded->Load(root);
    EXPECT_EQ(loaded->GetOverlayState(), OverlayState::Inactive);
    EXPECT_EQ(loaded->GetTrackCursorShape(), 1);
    EXPECT_TRUE(loaded->GetShowMagnifier());
    EXPECT_EQ(loaded->GetFrameIncrement(), 3);
    EXPECT_EQ(loaded->GetVideoInfo().mRunNumber, 2);
    EXPECT_DOUBLE_EQ(loaded->GetVideoInfo().mFramesPerSecond, 29.97);
    // The first four kinds were saved; the filter at the end was not, and Load added it.
    EXPECT_EQ(Kinds(loaded),
        QList<int>({ OverlayObjectType::CoordinatesTool, OverlayObjectType::CalibrationTool,
            OverlayObjectType::CoordinateSystemConverterTool, OverlayObjectType::AutotrackingTool,
            OverlayObjectType::FrameFilter }));
    EXPECT_EQ(loaded->GetActiveTool(), loaded->GetCalibrationTool());
    ASSERT_EQ(loaded->GetTrackedObjects().size(), 2);
    EXPECT_EQ(loaded->GetTrackedObjects()[0]->GetName(), QStringLiteral("cart"));
    EXPECT_EQ(loaded->GetActiveTrackedObject(), loaded->GetTrackedObjects()[1]);
    EXPECT_FALSE(loaded->IsLoading());
    // Filling and saving the first overlay and loading the second leave the owner's notice count
    // at one.
    EXPECT_EQ(mOwner.mNotices, 1);

    // Values outside the tables are saved as bad values, which load as nothing.
    loaded->SetOverlayState(static_cast<OverlayState::Enum>(7));
    loaded->SetTrackCursorShape(5);
    QDomDocument bad;
    QDomElement badSaved = Saved(loaded, bad);
    EXPECT_EQ(badSaved.attribute(QStringLiteral("OverlayState")), QStringLiteral("***Bad value***"));
    EXPECT_EQ(badSaved.attribute(QStringLiteral("TrackCursorShape")), QStringLiteral("***Bad value***"));
    QDomElement badRoot = bad.documentElement();
    ZVideoOverlay* fromBad = Make(2);
    LogCapture log;
    fromBad->Load(badRoot);
    // The bad texts leave the new overlay with its initial values: state Off and cursor shape 0.
    EXPECT_EQ(fromBad->GetOverlayState(), OverlayState::Off);
    EXPECT_EQ(fromBad->GetTrackCursorShape(), 0);
}

// The filter's switch survives a reopen, and loading never makes a second filter or tracker.
TEST_F(ZVideoOverlayPersistenceTest, LoadingToolObjectsLeavesOneFrameFilterWithItsSwitchAndOneTracker)
{
    ZVideoOverlay* overlay = Make(2);
    QDomDocument empty;
    QDomElement emptyRoot = Parsed(empty, QStringLiteral("<VideoOverlay><ToolObjects/></VideoOverlay>"));
    overlay->Load(emptyRoot);
    ASSERT_NE(overlay->GetFrameFilter(), nullptr);
    // An empty ToolObjects element gives an overlay exactly these two tools, the tracker and the
    // filter.
    EXPECT_EQ(
        Kinds(overlay), QList<int>({ OverlayObjectType::AutotrackingTool, OverlayObjectType::FrameFilter }));
    // With no active tool the attribute is left out instead of holding an invalid index, and the
    // reopened overlay has no active tool either.
    overlay->SetActiveTool(nullptr);
    overlay->GetFrameFilter()->SetFilterEnabled(true);
    overlay->GetFrameFilter()->SetGain(2.5);

    QDomDocument document;
    QDomElement saved = Saved(overlay, document);
    EXPECT_FALSE(
        saved.firstChildElement(QStringLiteral("ToolObjects")).hasAttribute(QStringLiteral("ActiveObject")));
    QDomElement root = document.documentElement();
    ZVideoOverlay* reopened = Make(2);
    reopened->Load(root);
    EXPECT_EQ(ToolsOfKind(reopened, OverlayObjectType::FrameFilter).size(), 1);
    EXPECT_EQ(ToolsOfKind(reopened, OverlayObjectType::AutotrackingTool).size(), 1);
    ASSERT_NE(reopened->GetFrameFilter(), nullptr);
    EXPECT_TRUE(reopened->GetFrameFilter()->IsFilterEnabled());
    EXPECT_DOUBLE_EQ(reopened->GetFrameFilter()->GetGain(), 2.5);
    EXPECT_EQ(reopened->GetActiveTool(), nullptr);

    // The reopened overlay filters the next frame it is given.
    reopened->GetFrameFilter()->SetBias(10.0);
    reopened->GetFrameFilter()->SetGain(2.0);
    QDomDocument filtered;
    // Only the document is needed: Saved fills it, and Load takes the root element instead of the
    // section returned.
    Saved(reopened, filtered);
    QDomElement filteredRoot = filtered.documentElement();
    ZVideoOverlay* again = Make(2);
    again->Load(filteredRoot);
    ASSERT_NE(again->GetFrameFilter(), nullptr);
    EXPECT_TRUE(again->GetFrameFilter()->IsFilterEnabled());
    EXPECT_DOUBLE_EQ(again->GetFrameFilter()->GetGain(), 2.0);
    EXPECT_DOUBLE_EQ(again->GetFrameFilter()->GetBias(), 10.0);
    // FilterFrame leaves pictures alone outside this state, even with the filter on.
    again->SetOverlayState(OverlayState::UserInteraction);
    QImage still(3, 2, QImage::Format_RGB32);
    still.fill(QColor(100, 200, 0));
    QPixmap frame = QPixmap::fromImage(still);
    again->FilterFrame(frame);
    // Gain 2 and bias 10 give 100 * 2 + 10 = 210, 200 * 2 + 10 = 410 held to 255, and 0 * 2 + 10 =
    // 10.
    EXPECT_EQ(frame.toImage().pixelColor(2, 1), QColor(210, 255, 10));

    // Loading again into the same overlay puts the settings into its one filter.
    reopened->GetFrameFilter()->SetFilterEnabled(false);
    reopened->Load(root);
    EXPECT_EQ(ToolsOfKind(reopened, OverlayObjectType::FrameFilter).size(), 1);
    EXPECT_TRUE(reopened->GetFrameFilter()->IsFilterEnabled());

    // Without "ToolObjects" nothing is made; without "VideoOverlay" nothing changes.
    ZVideoOverlay* bare = Make(2);
    QDomDocument noTools;
    QDomElement noToolsRoot
        = Parsed(noTools, QStringLiteral("<VideoOverlay OverlayState=\"UserInteraction\"/>"));
    bare->Load(noToolsRoot);
    EXPECT_TRUE(bare->GetToolObjects().isEmpty());
    // The overlay's own attributes are read even when the tools element is missing.
    EXPECT_EQ(bare->GetOverlayState(), OverlayState::UserInteraction);
    QDomDocument other;
    // The foreign element carries an OverlayState too, which would show as Off if Load took the
    // wrong element.
    QDomElement otherRoot = Parsed(other, QStringLiteral("<Other OverlayState=\"Off\"/>"));
    bare->Load(otherRoot);
    EXPECT_EQ(bare->GetOverlayState(), OverlayState::UserInteraction);
}

TEST_F(ZVideoOverlayPersistenceTest, DamagedSectionsLoadWithTheDefaultsAndAreLogged)
{
    // logged is a piece of text that the log must contain after the load. withOwner matters for
    // the run number, because an overlay without an owner has nothing to replace a 0 with.
    struct Case
    {
        const char* name;
        QString section;
        bool withOwner;
        const char* logged;
    };
    const QString tools = QStringLiteral("<ToolObjects><ToolObject Type=\"CoordinatesTool\"/></ToolObjects>");
    // Each section is well-formed XML, so the damage lies in values, missing elements or
    // duplicates. That makes the outcome the same for all cases: the part is dropped with a log
    // entry and the checks after the load find the defaults. A rate can fail in two ways: "nan" is
    // refused as a number, while -30 and 1e300 are numbers but no usable frame rate.
    const Case cases[] = {
        { "unknown state", QStringLiteral("<VideoOverlay OverlayState=\"Sleeping\"/>"), true,
            "OverlayState" },
        { "active tool out of range",
            QStringLiteral(
                "<VideoOverlay><ToolObjects ActiveObject=\"7\"><ToolObject Type=\"CalibrationTool\"/>"
                "</ToolObjects></VideoOverlay>"),
            true, "ActiveObject" },
        { "two coordinate tools",
            QStringLiteral("<VideoOverlay><ToolObjects><ToolObject Type=\"CoordinatesTool\"/>"
                           "<ToolObject Type=\"CoordinatesTool\"/></ToolObjects></VideoOverlay>"),
            true, "made no tool" },
        { "tracked object of a tool's type",
            QStringLiteral("<VideoOverlay><TrackedObjects><TrackedObject Type=\"CoordinatesTool\"/>"
                           "</TrackedObjects></VideoOverlay>"),
            true, "made no tracked object" },
        { "rate not a number",
            QStringLiteral(
                "<VideoOverlay><VideoInfo FramesPerSecond=\"nan\" RunNumber=\"1\"><FrameSize Width=\"640\" "
                "Height=\"480\"/></VideoInfo></VideoOverlay>"),
            true, "FramesPerSecond" },
        { "negative rate",
            QStringLiteral(
                "<VideoOverlay><VideoInfo FramesPerSecond=\"-30\" RunNumber=\"1\"><FrameSize Width=\"640\" "
                "Height=\"480\"/></VideoInfo></VideoOverlay>"),
            true, "frame rate" },
        { "huge rate",
            QStringLiteral(
                "<VideoOverlay><VideoInfo FramesPerSecond=\"1e300\" RunNumber=\"1\"><FrameSize Width=\"640\" "
                "Height=\"480\"/></VideoInfo></VideoOverlay>"),
            true, "frame rate" },
        { "frames -1",
            QStringLiteral(
                "<VideoOverlay><VideoInfo NumberOfFrames=\"-1\" RunNumber=\"1\"><FrameSize Width=\"640\" "
                "Height=\"480\"/></VideoInfo></VideoOverlay>"),
            true, "NumberOfFrames" },
        { "frame size missing", QStringLiteral("<VideoOverlay><VideoInfo RunNumber=\"1\"/></VideoOverlay>"),
            true, "picture size" },
        { "frame size 0 by 0",
            QStringLiteral(
                "<VideoOverlay><VideoInfo RunNumber=\"1\"><FrameSize Width=\"0\" Height=\"0\"/></VideoInfo>"
                "</VideoOverlay>"),
            true, "picture size" },
        { "run 0 without owner",
            QStringLiteral(
                "<VideoOverlay><VideoInfo RunNumber=\"0\"><FrameSize Width=\"640\" Height=\"480\"/>"
                "</VideoInfo></VideoOverlay>"),
            false, "run number" },
        { "frame increment 0", QStringLiteral("<VideoOverlay FrameIncrement=\"0\"/>"), true,
            "FrameIncrement" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made directly instead of through Make, because one case needs an overlay without an
        // owner.
        auto* overlay = new ZVideoOverlay(mPlayer, TestCreators());
        if (c.withOwner)
            overlay->SetOwner(&mOwner);
        QDomDocument document;
        QDomElement root = Parsed(document, c.section);
        // The capture has to exist before the load to see what it logs.
        LogCapture log;
        overlay->Load(root);
        // On a failure the captured lines are printed, which shows what was logged instead.
        EXPECT_TRUE(log.Contains(QString::fromLatin1(c.logged)))
            << log.Lines().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(overlay->GetOverlayState(), OverlayState::Off);
        EXPECT_EQ(overlay->GetFrameIncrement(), 1);
        EXPECT_EQ(overlay->GetActiveTool(), nullptr);
        EXPECT_TRUE(overlay->GetTrackedObjects().isEmpty());
        // At most one and not exactly one, since only the case with two coordinate tools makes
        // any; there the second is refused and the first stays.
        EXPECT_LE(ToolsOfKind(overlay, OverlayObjectType::CoordinatesTool).size(), 1);
        // A refused rate or frame count is not stored in part: both stay at 0, as in a new
        // overlay.
        EXPECT_DOUBLE_EQ(overlay->GetVideoInfo().mFramesPerSecond, 0.0);
        EXPECT_EQ(overlay->GetVideoInfo().mNumberOfFrames, 0u);
        // Each case deletes its overlay, so none stays on the shared player while the next is
        // tested.
        delete overlay;
    }

    // A run number of 0 is the owner's run when there is an owner.
    ZVideoOverlay* owned = Make(2);
    QDomDocument document;
    QDomElement root = Parsed(document,
        QStringLiteral("<VideoOverlay><VideoInfo RunNumber=\"0\"><FrameSize Width=\"8\" "
                       "Height=\"8\"/></VideoInfo></VideoOverlay>"));
    owned->Load(root);
    EXPECT_EQ(owned->GetVideoInfo().mRunNumber, mOwner.mRunNumber);
}

// The saved section of a new analysis, kept beside the tests for people to read.
TEST_F(ZVideoOverlayPersistenceTest, TheSavedSectionOfANewAnalysisMatchesTheKeptFile)
{
    ZVideoOverlay* overlay = Make(0);
    VideoInfo info;
    info.mFrameSize = QSize(640, 480);
    info.mNumberOfFrames = 150;
    info.mDuration = 5.0;
    info.mStopFrameTime = 4.96663;
    info.mFramesPerSecond = 29.97002997;
    info.mRunNumber = 1;
    overlay->SetVideoInfo(info);
    QDomDocument document;
    const QString text = Canonical(Saved(overlay, document));
    // The kept file is found through the source directory named in the environment, so the test
    // can run from any build directory.
    const QString path = qEnvironmentVariable("VELMARIN_SOURCE_DIR")
        + QStringLiteral("/tests/_OrvikVideoAnalysisLib/overlay/data/DefaultVideoOverlay.xml");
    QFile file(path);
    // Setting this variable, even to an empty value, rewrites the kept file. The comparison below
    // then reads back what was just written and passes, so use it only after an intended change of
    // the format and read the difference.
    if (qEnvironmentVariableIsSet("VELMARIN_WRITE_FIXTURES")) {
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        file.write(text.toUtf8());
        // Closed first, because the same file object is opened again for reading.
        file.close();
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QDomDocument kept;
    ASSERT_TRUE(kept.setContent(&file));
    // Both sides go through the same text form, so the file's layout and attribute order do not
    // matter, but each element and value does.
    EXPECT_EQ(Canonical(kept.documentElement()).toStdString(), text.toStdString());
}

TEST_F(ZVideoOverlayPersistenceTest, ACopyHasItsOwnToolsSettingsAndTrackedObjects)
{
    ZVideoOverlay* source = Make(0);
    // The settings are changed before the copy is made, so that they differ from the defaults and
    // finding them in the copy means they were taken over.
    source->SetActivateTools(false);
    source->CreateNamedTrackedObject(QStringLiteral("cart"), 1);
    source->CreateNamedTrackedObject(QStringLiteral("ball"), 2);
    source->GetCalibrationToolObject()->SetColor(Qt::cyan);
    ZVideoOverlay* copy = Make(1, source);
    EXPECT_EQ(Kinds(copy),
        QList<int>({ OverlayObjectType::CoordinatesTool, OverlayObjectType::CalibrationTool,
            OverlayObjectType::CoordinateSystemConverterTool, OverlayObjectType::AutotrackingTool }));
    EXPECT_FALSE(copy->GetActivateTools());
    // The tool is another object with the same colour: the settings are copied and the pointer is
    // not shared.
    EXPECT_NE(copy->GetCalibrationToolObject(), source->GetCalibrationToolObject());
    EXPECT_EQ(copy->GetCalibrationToolObject()->GetColor(), QColor(Qt::cyan));
    // The active tool must be the copy's own, not a pointer into the source's list.
    EXPECT_EQ(copy->GetActiveTool(), copy->GetCalibrationTool());
    ASSERT_EQ(copy->GetTrackedObjects().size(), 2);
    EXPECT_EQ(copy->GetTrackedObjects()[1]->GetName(), QStringLiteral("ball"));
    // This test sets no active object itself; the copy has its own first one, "cart", as the
    // active one.
    EXPECT_EQ(copy->GetActiveTrackedObject(), copy->GetTrackedObjects()[0]);
    EXPECT_FALSE(source->GetTrackedObjects().contains(copy->GetTrackedObjects()[0]));
    EXPECT_TRUE(copy->IsLoaded());
}

// An overlay made with its default tools reads every saved tool back: the saved axes, calibration,
// converter, tracker and filter replace its defaults, the measuring tools are added, each as it was.
TEST_F(ZVideoOverlayPersistenceTest, SavedToolsReplaceTheDefaultsOfTheOverlayTheyAreReadInto)
{
    // Each tool's saved element, by kind in list order.
    const auto byKind = [](ZVideoOverlay* overlay) {
        // Grouping by kind leaves out the order between different kinds, which may change when
        // saved tools replace defaults. Within one kind the order still counts.
        QMap<int, QStringList> saved;
        for (ZToolObject* tool : overlay->GetToolObjectList()) {
            QDomDocument document;
            QDomElement element = document.createElement(QStringLiteral("ToolObject"));
            tool->Save(element);
            // The whole saved element is kept as text, so any setting that Save writes takes part
            // in the comparison.
            saved[tool->GetObjectType()] << Canonical(element);
        }
        return saved;
    };
    ZVideoOverlay* overlay = Make(0);
    VideoInfo info;
    info.mFrameSize = QSize(640, 480);
    overlay->SetVideoInfo(info);
    auto* axes = dynamic_cast<ZToolObject*>(overlay->GetAxesTool());
    ASSERT_NE(axes, nullptr);
    QVector<QPointF> moved = axes->GetHandlePositions();
    ASSERT_FALSE(moved.isEmpty());
    // One handle of the axes is moved, so axes left at their defaults cannot pass for the saved
    // ones.
    moved[0] = QPointF(123, 321);
    axes->SetHandlePositions(moved);
    ASSERT_NE(overlay->GetCalibrationToolObject(), nullptr);
    overlay->GetCalibrationToolObject()->SetHandlePositions({ QPointF(40, 60), QPointF(40, 260) });
    // These four are not among the default tools, so the reopened overlay can get them only from
    // the saved section.
    for (int kind : { OverlayObjectType::DistanceTool, OverlayObjectType::AngleTool,
             OverlayObjectType::RadiusTool, OverlayObjectType::AnnotationTool })
        ASSERT_NE(overlay->CreateTool(kind), nullptr) << kind;
    QDomDocument first;
    Saved(overlay, first);
    QDomElement firstRoot = first.documentElement();
    // Read once into an empty overlay, which makes the filter the saved file lacks; its gain set.
    ZVideoOverlay* original = Make(2);
    original->Load(firstRoot);
    ASSERT_NE(original->GetFrameFilter(), nullptr);
    // Set after the load, so the second saved document holds a filter with a gain of its own.
    original->GetFrameFilter()->SetGain(3.0);
    QDomDocument document;
    Saved(original, document);
    QDomElement root = document.documentElement();

    // Made with the default tools this time, so each saved default has to take the place of an
    // existing tool.
    ZVideoOverlay* reopened = Make(0);
    reopened->Load(root);
    const QMap<int, QStringList> expected = byKind(original);
    // Checked by itself, because the comparison below would also pass if both overlays had two
    // sets of axes.
    EXPECT_EQ(expected.value(OverlayObjectType::CoordinatesTool).size(), 1);
    EXPECT_EQ(byKind(reopened), expected);
    auto* reopenedAxes = dynamic_cast<ZToolObject*>(reopened->GetAxesTool());
    ASSERT_NE(reopenedAxes, nullptr);
    // value(0) gives a default point when there are no handles, so the check fails instead of
    // reading past the end.
    EXPECT_EQ(reopenedAxes->GetHandlePositions().value(0), QPointF(123, 321));
    ASSERT_NE(reopened->GetFrameFilter(), nullptr);
    EXPECT_DOUBLE_EQ(reopened->GetFrameFilter()->GetGain(), 3.0);
}
