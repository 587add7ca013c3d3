/*
 * Checks the image analysis display from outside: which picture and caption it shows, what it
 * logs, which undo steps it adds and what XML it saves and loads. The fixture writes single-colour
 * PNG files into the content folder for images and hands their names to snapshot sets in the data
 * repository. The display takes its pictures from there, so the colour of the middle pixel tells
 * which snapshot is shown. Snapshot tests make the source and its runs first, then a display, then
 * switch it to snapshot mode. Displays share the undo stack and the repository with the rest of
 * the test, so they are destroyed before either is taken down.
 */
#include "CrossPlatform/movie/VNImageAnalysis.h"

#include "CrossPlatform/displays/RegisterDisplays.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNumberedObjectID.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZExperimentControlEventArgs.h"
#include "_OrvikGUILib/CrossPlatform/widgets/VNDataSelector.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextButton.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextItemWidget.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/constants/DataModelIdentifiers.h"
#include "framework/core/factory/NamedCreatorRegistry.h"
#include "framework/core/format/ZTimeFormatter.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/paths/ProgramPaths.h"
#include "tests/CrossPlatform/movie/MovieTestTexts.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/hardware/RecordingControllerFixture.h"
#include "tests/support/video/ScriptedCameraRecorder.h"
#include "video/services/MediaRecorderState.h"
#include "video/services/ZSnapshot.h"
#include "video/services/datasources/ZVideoSnapshotDataSource.h"
#include "video/services/datasources/ZVideoSnapshotSet.h"

#include <QBuffer>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QUndoStack>
#include <QtEndian>

#include <gtest/gtest.h>

#include <memory>

using namespace OrvikVideo;

namespace {

// The colours are compared for exact equality with a pixel read back from the display. That works
// because PNG is lossless and a flat picture looks the same at its middle whatever scale it is
// drawn in.
const QColor Red(200, 0, 0);
const QColor Green(0, 200, 0);
const QColor Blue(0, 0, 200);
const QColor Yellow(200, 200, 0);

// Expected captions go through the formatter too, so tests give a time and not its text: the
// snapshot at 1.5 s is expected as Caption(1500).
QString Caption(qint64 milliseconds)
{
    return ZTimeFormatter(1, 2).FormatTime(milliseconds);
}

QByteArray PngBytes(const QColor& colour, QSize size = QSize(64, 48))
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

// A PNG chunk: length, type, data and checksum.
QByteArray PngChunk(const QByteArray& type, const QByteArray& data)
{
    // The checksum covers the type and the data but not the length, so these two are joined before
    // it is computed.
    const QByteArray body = type + data;
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : body) {
        // The cast matters where char is signed: a byte such as 0x89 would otherwise be widened
        // with ones and change the upper 24 bits of the sum too.
        crc ^= quint8(byte);
        // One step for each bit: 0u - (crc & 1u) is all ones when the low bit is set and zero when
        // it is not, so the polynomial is applied only when a 1 is shifted out.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    char length[4];
    // The length counts the data alone and is big-endian, as PNG requires. An empty chunk
    // therefore has length 0 but still takes 4 + 4 + 0 + 4 = 12 bytes.
    qToBigEndian(quint32(data.size()), length);
    char sum[4];
    qToBigEndian(crc ^ 0xFFFFFFFFu, sum);
    return QByteArray(length, 4) + body + QByteArray(sum, 4);
}

// A PNG whose header claims the size, followed by the start of an empty picture data chunk.
QByteArray PngHeaderOnly(quint32 width, quint32 height)
{
    // Width and height take four big-endian bytes each, height after width. With the five bytes
    // that follow, the header data is 13 bytes long, and the whole file is 8 + 25 + 12 = 45 bytes
    // whatever size it claims.
    char numbers[8];
    qToBigEndian(width, numbers);
    qToBigEndian(height, numbers + 4);
    // The explicit lengths are needed because these literals hold zero bytes or could be misread
    // as text: without the 5, the array would end at the first zero.
    const QByteArray header = QByteArray(numbers, 8) + QByteArray("\x08\x02\x00\x00\x00", 5);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + PngChunk("IHDR", header) + PngChunk("IDAT", QByteArray());
}

class VNImageAnalysisTest : public RecordingControllerFixture
{
protected:
    void SetUp() override
    {
        RecordingControllerFixture::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be asked
        // for here before going on.
        if (HasFatalFailure())
            return;
        // When the texts do not load, the fatal failure keeps gtest from running the test body,
        // which compares with texts looked up by number.
        ASSERT_TRUE(LoadEnglishMovieTexts());
        ZUndoStack::Initialize(true);
    }
    void TearDown() override
    {
        // The order counts: the displays go while the undo stack and the base fixture's objects
        // still exist.
        mDisplays.clear();
        ZUndoStack::DestroyInstance();
        RecordingControllerFixture::TearDown();
        ZNumberedObjectID::ResetNumberBook();
    }

    // The returned pointer stays valid until TearDown, also when more displays are made, since the
    // vector moves its unique_ptrs and not the displays. The scene also takes the item, but an
    // item removes itself from its scene when destroyed, so it is deleted once.
    VNImageAnalysis* NewDisplay()
    {
        mDisplays.push_back(std::make_unique<VNImageAnalysis>(nullptr));
        VNImageAnalysis* display = mDisplays.back().get();
        mScene.addItem(display);
        display->resize(480, 360);
        return display;
    }
    // Puts a file into the images folder, replacing one of the same name, and returns the relative
    // name with forward slashes that snapshots and saved elements use.
    static QString WriteFile(const QString& name, const QByteArray& bytes)
    {
        QFile file(GetContentFolder(ContentImages).filePath(name));
        // EXPECT and not ASSERT, because gtest's fatal checks can only return from functions
        // without a result.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return QStringLiteral("images/") + name;
    }
    // The list comes sorted by name, so two lists taken before and after a load can be compared
    // directly to show that no file was added or removed.
    static QStringList StagedImages() { return GetContentFolder(ContentImages).entryList(QDir::Files); }
    ZVideoSnapshotDataSource* AddSnapshotSource()
    {
        ZDataRepository* repository = ZDataRepository::Instance();
        const ZDataToken token = repository->CreateVideoSnapshotSource(QStringLiteral("Snapshots"), true);
        // The source is looked up again by the identifier in its token. The result is null when
        // there is no such source or it is of another type.
        return dynamic_cast<ZVideoSnapshotDataSource*>(repository->GetDataSource(token.GetEUID()));
    }
    // A run of the source with one snapshot per colour, half a second apart from 0.5 s.
    ZVideoSnapshotSet* AddRun(ZVideoSnapshotDataSource* source, int number, const QList<QColor>& colours)
    {
        // The set is created under a fresh id and then fetched by that id, so two runs of one
        // source stay apart even with equal numbers.
        const QUuid runId = QUuid::createUuid();
        source->CreateSnapshotSet(runId, number);
        ZVideoSnapshotSet* set = source->GetSnapshotSet(runId);
        for (const QColor& colour : colours)
            AppendSnapshot(set, colour);
        return set;
    }
    static void AppendSnapshot(ZVideoSnapshotSet* set, const QColor& colour)
    {
        // The count before appending is the new index. The third snapshot of run 1 gets index 2,
        // the file snap-1-2.png and the time 0.5 * 3 = 1.5 s. The run number in the name keeps
        // runs from overwriting each other's files.
        const int index = int(set->GetFullCount());
        const QString name = WriteFile(
            QStringLiteral("snap-%1-%2.png").arg(set->GetDataGroupNumber()).arg(index), PngBytes(colour));
        set->AddSnapshot(0.5 * (index + 1), name);
    }
    // Only announces a deletion; the set keeps its snapshots and its count. Tests use this to see
    // how the display reacts to the event alone.
    static void RaiseDeleted(ZVideoSnapshotSet* set, int first, int last)
    {
        ZData::ZDataChangedEventArgs args(first, last, ZData::ChangeDeleted);
        set->DataChanged.Raise(*static_cast<ZData::IDataRead*>(set), args);
    }
    // Gives an invalid colour when the label has no picture at all, which is a different result
    // from the black picture shown when there is no snapshot to show.
    static QColor ShownColour(VNImageAnalysis* display)
    {
        const QPixmap picture = display->GetImageLabel()->GetPixmap();
        return picture.isNull() ? QColor()
                                : QColor(picture.toImage().pixel(picture.width() / 2, picture.height() / 2));
    }
    static QString CaptionOf(VNImageAnalysis* display) { return display->GetTimeCaption()->GetText(); }
    // The display in snapshot mode on the experiment's first snapshot measurement.
    static void ShowSnapshots(VNImageAnalysis* display)
    {
        display->SetDisplayMode(VNVideoPlayer::DisplayModeSnapshotSource);
        display->ShowAnalysisTools(false, false);
    }
    // Names come in document order, so comparing the list also fixes the order in which Save
    // writes the elements.
    static QStringList ChildNames(const QDomElement& element)
    {
        QStringList names;
        for (QDomElement child = element.firstChildElement(); !child.isNull();
             child = child.nextSiblingElement())
            names << child.tagName();
        return names;
    }
    // The order of a QDom attribute map is not promised, so comparing this list is dependable for
    // an element expected to have one attribute.
    static QStringList AttributeNames(const QDomElement& element)
    {
        QStringList names;
        for (int i = 0; i < element.attributes().count(); ++i)
            names << element.attributes().item(i).nodeName();
        return names;
    }
    // Save adds its element to the parent it is given, here a new Page, and that element is
    // returned. The caller supplies an empty document, since a document takes only one root, and
    // can print it afterwards to compare whole pages.
    static QDomElement Saved(VNImageAnalysis* display, QDomDocument& document)
    {
        QDomElement page = document.createElement(QStringLiteral("Page"));
        document.appendChild(page);
        display->Save(page);
        return page.firstChildElement();
    }
    // The QUndoStack is found by object name among the children of the singleton, which gives
    // tests its count and texts. The result is null if no child has that name.
    static QUndoStack* MainStack()
    {
        return ZUndoStack::Instance()->findChild<QUndoStack*>(QStringLiteral("Main Undo Stack"));
    }

    // Declared before the displays and so destroyed after them, because members go in reverse
    // order.
    QGraphicsScene mScene;
    std::vector<std::unique_ptr<VNImageAnalysis>> mDisplays;
};

TEST_F(VNImageAnalysisTest, ANewDisplayOffersFiveEntryButtonsInOrderAndFitsASquarePictureCentred)
{
    VNImageAnalysis* display = NewDisplay();
    EXPECT_EQ(display->objectName(), QStringLiteral("VNImageAnalysis"));
    EXPECT_EQ(display->GetDisplayType(), VNVideoPlayer::ImageAnalysisDisplay);
    QStringList buttons;
    // Children that are not text buttons are passed over; the names that remain keep the order of
    // the container's children.
    for (QGraphicsItem* item : display->GetStartContainer()->childItems()) {
        if (auto* button = dynamic_cast<ZTextButton*>(item))
            buttons << button->objectName();
    }
    EXPECT_EQ(buttons,
        QStringList({ "Open_Image_Label", "Analyze_Image_File_Label", "Capture_Image_Label",
            "Analyze_Image_Label", "Snapshot_Measurement_Label" }));

    const ZListType scale = display->property("ScaleOption").value<ZListType>();
    EXPECT_EQ(scale.GetIndex(), 1);
    EXPECT_EQ(scale.GetNames(),
        QStringList({ ZResourceManager::GetString(10181), ZResourceManager::GetString(10182),
            ZResourceManager::GetString(10183) }));
    VNImageLabel* label = display->GetImageLabel();
    ASSERT_NE(label, nullptr);
    label->SetPixmap(QPixmap::fromImage(QImage::fromData(PngBytes(Red, QSize(50, 50)))), QString());
    // The 50 x 50 picture could grow 8 times in width but only 4 times in height, so it becomes
    // 200 x 200, and (400 - 200) / 2 = 100 is left free on each side.
    label->resize(400, 200);
    EXPECT_EQ(label->GetTargetRect(), QRect(100, 0, 200, 200));
}

TEST_F(VNImageAnalysisTest, TheScaleOptionReachesThePictureAndIsOfferedOnlyForAPictureOfNoRun)
{
    VNImageAnalysis* display = NewDisplay();
    // This is a copy, so the new index has no effect until the property is set. setProperty
    // returns true only for a declared property, which the assertion relies on.
    ZListType scale = display->GetScaleOption();
    scale.SetIndex(2);
    ASSERT_TRUE(display->setProperty("ScaleOption", QVariant::fromValue(scale)));
    EXPECT_EQ(display->GetImageLabel()->GetScaleOption(), VNImageLabel::KeepAspectRatioByExpanding);

    const QString free = display->GetMetaData(QStringLiteral("ScaleOption"));
    EXPECT_TRUE(free.contains(QStringLiteral("<enabled>true</enabled>"))) << free.toStdString();
    EXPECT_TRUE(free.contains(ZResourceManager::GetString(10799))) << free.toStdString();
    // The id belongs to no run in the repository: having a run id at all is enough to disable the
    // option.
    display->SetRunID(QUuid::createUuid());
    const QString ofRun = display->GetMetaData(QStringLiteral("ScaleOption"));
    EXPECT_TRUE(ofRun.contains(QStringLiteral("<enabled>false</enabled>"))) << ofRun.toStdString();
    EXPECT_TRUE(ofRun.contains(QStringLiteral("<facing>0</facing>"))) << ofRun.toStdString();
}

TEST_F(VNImageAnalysisTest, TheShownRunIsFollowedAsSnapshotsComeAndGo)
{
    ZVideoSnapshotDataSource* source = AddSnapshotSource();
    ASSERT_NE(source, nullptr);
    ZVideoSnapshotSet* run = AddRun(source, 1, { Red, Green, Blue });
    VNImageAnalysis* display = NewDisplay();
    ShowSnapshots(display);
    ASSERT_TRUE(display->AnalysisToolsShown());
    EXPECT_EQ(display->GetSnapshotSourceId(), source->GetEUID());
    // With no snapshot chosen, the last of the run is shown: the three lie at 0.5, 1.0 and 1.5 s.
    EXPECT_EQ(ShownColour(display), Blue);
    EXPECT_EQ(CaptionOf(display), Caption(1500));
    EXPECT_TRUE(display->GetMeasurementPicker()->GetText().contains(QStringLiteral("Snapshots")))
        << display->GetMeasurementPicker()->GetText().toStdString();
    EXPECT_EQ(display->GetRunPicker()->GetText(), run->GetName());

    // The test raises no event here; the display learns of the fourth snapshot, index 3 at 2.0 s,
    // from adding it to the set.
    AppendSnapshot(run, Yellow);
    EXPECT_EQ(ShownColour(display), Yellow) << "an appended snapshot shows at once";
    EXPECT_EQ(CaptionOf(display), Caption(2000));

    RaiseDeleted(run, 3, 3);
    EXPECT_EQ(ShownColour(display), Blue) << "the one before the deleted last";
    EXPECT_EQ(CaptionOf(display), Caption(1500));

    // The range starts at index 0, so there is no earlier snapshot to fall back to and the picture
    // turns black. The set still counts four, which selects this text and not the one for an empty
    // run below.
    RaiseDeleted(run, 0, 3);
    EXPECT_EQ(ShownColour(display), QColor(Qt::black));
    EXPECT_EQ(CaptionOf(display), ZResourceManager::GetString(42362)) << "the run still holds snapshots";

    // A new run is the current one: the display follows it, and it has none yet.
    AddRun(source, 2, {});
    EXPECT_EQ(CaptionOf(display), ZResourceManager::GetString(42361));
    EXPECT_EQ(ShownColour(display), QColor(Qt::black));
}

TEST_F(VNImageAnalysisTest, BadSnapshotNamesAndTimesGiveAnEmptyPictureOrCaptionWithALogLine)
{
    ZVideoSnapshotDataSource* source = AddSnapshotSource();
    ZVideoSnapshotSet* run = AddRun(source, 1, { Red });
    VNImageAnalysis* display = NewDisplay();
    ShowSnapshots(display);
    ASSERT_EQ(ShownColour(display), Red);
    LogCapture log;
    // The name ends in .png but the content is text. The picture is dropped while the time is
    // still good, so the caption moves on to 2 s.
    run->AddSnapshot(2.0, WriteFile(QStringLiteral("text.png"), QByteArray("not a picture")));
    EXPECT_FALSE(ShownColour(display).isValid());
    EXPECT_TRUE(log.Contains(QStringLiteral("not a picture")));
    EXPECT_EQ(CaptionOf(display), Caption(2000));
    // A snapshot the set cannot name leaves what is shown.
    ZData::ZDataChangedEventArgs beyond(7, 7, ZData::ChangeAppended);
    // The run holds two snapshots, so index 7 names none. The event is raised by hand because
    // adding a snapshot could not produce such an index.
    run->DataChanged.Raise(*static_cast<ZData::IDataRead*>(run), beyond);
    EXPECT_EQ(CaptionOf(display), Caption(2000));
    EXPECT_TRUE(log.Contains(QStringLiteral("has no file name")));
}

TEST_F(VNImageAnalysisTest, OnlyAnotherRunIsAnUndoStepAndUndoShowsTheRunBefore)
{
    ZVideoSnapshotDataSource* source = AddSnapshotSource();
    ZVideoSnapshotSet* first = AddRun(source, 1, { Red, Green });
    AddRun(source, 2, { Blue });
    VNImageAnalysis* display = NewDisplay();
    ShowSnapshots(display);
    ASSERT_EQ(ShownColour(display), Blue);
    QUndoStack* stack = MainStack();
    ASSERT_NE(stack, nullptr);
    // Later counts are compared with this one, so steps that opening the display may have added do
    // not matter.
    const int before = stack->count();

    ZDataToken shown = display->GetSnapshotToken();
    display->SlotUserRequestMeasurementChange(display->GetMeasurementPicker(), shown);
    display->SlotUserRequestRunChange(display->GetRunPicker(), shown);
    EXPECT_EQ(stack->count(), before) << "the measurement and run already shown";

    ZDataToken other = first->GetToken();
    // Run 2 was shown because it was added last; asking for run 1 by its own id shows Green, the
    // last of its two snapshots.
    display->SlotUserRequestRunChange(display->GetRunPicker(), other);
    ASSERT_EQ(stack->count(), before + 1);
    EXPECT_EQ(stack->text(stack->count() - 1), ZResourceManager::GetString(10088));
    EXPECT_EQ(display->GetSnapshotToken().GetDataSetID(), first->GetID());
    EXPECT_EQ(ShownColour(display), Green);
    display->SlotUserRequestRunChange(display->GetRunPicker(), other);
    EXPECT_EQ(stack->count(), before + 1) << "the run now shown";

    stack->undo();
    // Undo brings back the RunChoiceId held before, not the id of run 2, so the display returns to
    // its earlier choice and not to one fixed run.
    EXPECT_EQ(display->GetSnapshotToken().GetDataSetID(), DataModelIdentifiers::RunChoiceId);
    EXPECT_EQ(ShownColour(display), Blue);
}

TEST_F(VNImageAnalysisTest, AConnectedRunTokenShowsThatRunOnlyWhileTheSnapshotsAreShown)
{
    ZVideoSnapshotDataSource* source = AddSnapshotSource();
    ZVideoSnapshotSet* first = AddRun(source, 1, { Red });
    AddRun(source, 2, { Blue });
    VNImageAnalysis* display = NewDisplay();
    const ZDataToken firstRun(source->GetEUID(), first->GetID(), 202, -1);
    // Outside snapshot mode the token leaves the snapshot token null. The Blue picture below
    // confirms that nothing of this call is kept: the newest run is shown, not the one connected
    // here.
    display->ConnectToDataToken(firstRun);
    EXPECT_TRUE(display->GetSnapshotToken().GetEUID().isNull()) << "the movie display's own handling";
    ShowSnapshots(display);
    ASSERT_EQ(ShownColour(display), Blue);
    display->ConnectToDataToken(firstRun);
    EXPECT_EQ(display->GetSnapshotToken().GetDataSetID(), first->GetID());
    EXPECT_EQ(ShownColour(display), Red);
    // A run the measurement does not have changes nothing.
    display->ConnectToDataToken(ZDataToken(source->GetEUID(), QUuid::createUuid(), 202, -1));
    EXPECT_EQ(ShownColour(display), Red);
}

TEST_F(VNImageAnalysisTest, AFrozenCameraPictureIsShownInTheModeOfTheControls)
{
    VNImageAnalysis* display = NewDisplay();
    ASSERT_TRUE(display->LoadStagedPicture(WriteFile(QStringLiteral("frozen.png"), PngBytes(Yellow))));
    // The display is turned to page 0 before the preview ends; afterwards it has to stand on the
    // picture page.
    display->ShowPage(0, false);
    display->OnPreviewEnded();
    EXPECT_EQ(display->GetDisplayMode(), VNVideoPlayer::DisplayModeImage);
    EXPECT_EQ(display->CurrentPageIndex(), display->GetPicturePageIndex());
    // The same call to OnPreviewEnded now ends in snapshot mode, because the analysis controls are
    // shown. The picture stays the frozen one.
    display->ShowAnalysisTools(true, false);
    display->OnPreviewEnded();
    EXPECT_EQ(display->GetDisplayMode(), VNVideoPlayer::DisplayModeSnapshotSource);
    EXPECT_EQ(ShownColour(display), Yellow);
}

TEST_F(VNImageAnalysisTest, AnExperimentWithoutSnapshotMeasurementsLeavesTheControlsEmpty)
{
    VNImageAnalysis* display = NewDisplay();
    EXPECT_FALSE(display->SelectFirstSnapshotMeasurement(false));
    // The controls appear even with nothing to choose. The token is null and the caption is empty,
    // unlike a run without snapshots, which has a text of its own.
    ShowSnapshots(display);
    EXPECT_TRUE(display->AnalysisToolsShown());
    EXPECT_TRUE(display->GetSnapshotToken().GetEUID().isNull());
    EXPECT_TRUE(CaptionOf(display).isEmpty());
    display->HideAnalysisTools();
    EXPECT_FALSE(display->AnalysisToolsShown());
    EXPECT_FALSE(display->GetMeasurementPicker()->isVisible());
}

// One recording: whether the camera previews before it, the display mode during it, and whether a
// preview must be running once it is over.
struct RecordingCase
{
    const char* mName;
    bool mPreviewingAtStart;
    int mMode;
    bool mPreviewAfter;
};

class VNImageAnalysisRecordingTest : public VNImageAnalysisTest,
                                     public ::testing::WithParamInterface<RecordingCase>
{
};

TEST_P(VNImageAnalysisRecordingTest, ThePreviewResumesAfterARecordingOnlyWhenItRanBefore)
{
    const RecordingCase& c = GetParam();
    VNImageAnalysis* display = NewDisplay();
    // The test owns the recorder and the display gets a plain pointer. The recorder dies at the
    // end of the test body but the display lives until TearDown, so DropRecorder has to come
    // first.
    auto recorder = std::make_unique<ScriptedCameraRecorder>(nullptr, nullptr);
    display->SetRecorder(recorder.get(), QUuid::createUuid(), QUuid(), QUuid(), nullptr, nullptr);
    display->SetDisplayMode(c.mMode);
    // Only snapshot mode listens to the experiment control. In image mode the two events below do
    // not reach the display, so nothing restarts the preview.
    EXPECT_EQ(display->IsListeningToExperimentControl(), c.mMode == VNVideoPlayer::DisplayModeSnapshotSource);
    if (c.mPreviewingAtStart)
        recorder->Preview();
    else
        recorder->Stop();
    const ZNumberedObjectID run(1, RunNamespaceName);
    ExperimentControls::ZExperimentControlEventArgs starting(run, 0, 2, 0, 0, false);
    mControl->StateChanging.Raise(*mControl, starting);
    // Stopped between the two events, so by StateChanged the recorder itself no longer tells that
    // it was previewing. Without this stop the Previewing case would pass with no action by the
    // display.
    recorder->Stop();
    ExperimentControls::ZExperimentControlEventArgs stopped(run, 2, 0, 0, 0, false);
    mControl->StateChanged.Raise(*mControl, stopped);
    EXPECT_EQ(recorder->GetState() == MediaRecorderState::Preview, c.mPreviewAfter);
    display->DropRecorder();
}

// The first two cases differ only in the preview at the start, the first and third only in the
// mode, so each condition is tested alone. The names become part of the test names, where gtest
// allows no spaces.
INSTANTIATE_TEST_SUITE_P(Modes, VNImageAnalysisRecordingTest,
    ::testing::Values(RecordingCase { "Previewing", true, VNVideoPlayer::DisplayModeSnapshotSource, true },
        RecordingCase { "Stopped", false, VNVideoPlayer::DisplayModeSnapshotSource, false },
        RecordingCase { "StillImageMode", true, VNVideoPlayer::DisplayModeImage, false }),
    [](const ::testing::TestParamInfo<RecordingCase>& info) { return std::string(info.param.mName); });

TEST_F(VNImageAnalysisTest, SavingInImageModeWritesOnlyTheScaleTheModeAndTheMovieDisplay)
{
    VNImageAnalysis* display = NewDisplay();
    display->SetDisplayMode(VNVideoPlayer::DisplayModeImage);
    QDomDocument document;
    const QDomElement element = Saved(display, document);
    EXPECT_EQ(element.tagName(), QStringLiteral("VNImageAnalysis"));
    EXPECT_EQ(ChildNames(element), QStringList({ "ScaleOption", "VNVideoPlayer" }));
    // The exact list also shows that no PreferPreview attribute is written here.
    EXPECT_EQ(AttributeNames(element), QStringList({ "PreferredDisplayMode" }));
    EXPECT_EQ(element.firstChildElement(QStringLiteral("ScaleOption")).attribute(QStringLiteral("Index")),
        QStringLiteral("1"));
    // The mode is stored as a number, so renumbering DisplayModeImage would change what saved
    // files mean.
    EXPECT_EQ(element.attribute(QStringLiteral("PreferredDisplayMode")), QStringLiteral("2"));
}

TEST_F(VNImageAnalysisTest, SnapshotModeSavesTokenPickersAndPreviewAndReadsBackTheSameElement)
{
    ZVideoSnapshotDataSource* source = AddSnapshotSource();
    AddRun(source, 1, { Red, Green });
    VNImageAnalysis* display = NewDisplay();
    auto recorder = std::make_unique<ScriptedCameraRecorder>(nullptr, nullptr);
    display->SetRecorder(recorder.get(), QUuid::createUuid(), QUuid(), QUuid(), nullptr, nullptr);
    ShowSnapshots(display);
    // The preview must be running when the display is saved, as that is what PreferPreview
    // records.
    recorder->Preview();

    QDomDocument first;
    const QDomElement saved = Saved(display, first);
    EXPECT_EQ(ChildNames(saved),
        QStringList({ "ScaleOption", "VNVideoPlayer", "DataToken", "MeasurementPicker", "RunPicker" }));
    EXPECT_EQ(saved.attribute(QStringLiteral("PreferPreview")), QStringLiteral("1"));
    EXPECT_EQ(QUuid(saved.firstChildElement(QStringLiteral("DataToken")).attribute(QStringLiteral("EUID"))),
        source->GetEUID());

    // The first recorder is stopped and the reopened display gets one of its own, before Load, so
    // a preview on the second recorder can only come from reading the element.
    recorder->Stop();
    VNImageAnalysis* reopened = NewDisplay();
    auto secondRecorder = std::make_unique<ScriptedCameraRecorder>(nullptr, nullptr);
    reopened->SetRecorder(secondRecorder.get(), QUuid::createUuid(), QUuid(), QUuid(), nullptr, nullptr);
    QDomElement element = saved;
    reopened->Load(element);
    EXPECT_EQ(reopened->GetPreferredDisplayMode(), VNVideoPlayer::DisplayModeSnapshotSource);
    EXPECT_TRUE(reopened->IsListeningToExperimentControl());
    EXPECT_TRUE(reopened->AnalysisToolsShown());
    EXPECT_EQ(ShownColour(reopened), Green);
    EXPECT_EQ(secondRecorder->GetState(), MediaRecorderState::Preview) << "PreferPreview";
    QDomDocument second;
    Saved(reopened, second);
    // Comparing the whole pages as text catches any element or attribute lost or altered between
    // saving, loading and saving again.
    EXPECT_EQ(second.toString(1), first.toString(1));
    display->DropRecorder();
    reopened->DropRecorder();
}

TEST_F(VNImageAnalysisTest, AnOlderImageElementOpensItsPictureInImageModeAsTypeThree)
{
    WriteFile(QStringLiteral("pic.png"), PngBytes(Green));
    const QStringList staged = StagedImages();
    VNImageAnalysis* display = NewDisplay();
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("VNImageElement"));
    // The element names the file with a backslash, while it was written with a forward slash; Load
    // has to find it all the same.
    element.setAttribute(QStringLiteral("FileName"), QStringLiteral("images\\pic.png"));
    display->Load(element);
    EXPECT_EQ(display->GetDisplayMode(), VNVideoPlayer::DisplayModeImage);
    EXPECT_EQ(display->GetDisplayType(), VNVideoPlayer::OlderImageDisplay);
    EXPECT_EQ(display->CurrentPageIndex(), display->GetPicturePageIndex());
    EXPECT_EQ(ShownColour(display), Green);
    EXPECT_TRUE(display->GetRunID().isNull());
    EXPECT_EQ(StagedImages(), staged) << "nothing copied";
}

// A file name as an older element would hold it, and a piece of the log line expected when it is
// opened.
struct RefusedPicture
{
    const char* mName;
    const char* mFileName;
    const char* mLogged;
};

class VNImageAnalysisRefusedTest : public VNImageAnalysisTest,
                                   public ::testing::WithParamInterface<RefusedPicture>
{
};

TEST_P(VNImageAnalysisRefusedTest, AnOlderElementNamingABadPictureShowsNoneCopiesNothingAndSaysSo)
{
    const RefusedPicture& c = GetParam();
    const QByteArray png = PngBytes(Red, QSize(200, 200));
    WriteFile(QStringLiteral("huge.png"), PngHeaderOnly(20000, 20000));
    // The first third keeps the start of the PNG, so it is still taken for a picture and fails
    // only when its pixels are read. That gives another message than text.png.
    WriteFile(QStringLiteral("cut.png"), png.left(png.size() / 3));
    WriteFile(QStringLiteral("text.png"), QByteArray("just some text"));
    // The link lies in the images folder but leads out of it, so its name alone looks acceptable
    // and the refusal must depend on where it points.
    QFile::link(QStringLiteral("/etc/hostname"),
        GetContentFolder(ContentImages).filePath(QStringLiteral("link.png")));
    // Taken after the test files are written and before the load, so a difference later can only
    // come from opening the picture.
    const QStringList staged = StagedImages();

    VNImageAnalysis* display = NewDisplay();
    LogCapture log;
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("VNImageElement"));
    element.setAttribute(QStringLiteral("FileName"), QString::fromUtf8(c.mFileName));
    display->Load(element);
    EXPECT_FALSE(ShownColour(display).isValid());
    EXPECT_EQ(display->GetSnapshotImage(), nullptr);
    EXPECT_EQ(StagedImages(), staged);
    EXPECT_TRUE(log.Contains(QString::fromUtf8(c.mLogged)))
        << log.Lines().join(QLatin1Char('\n')).toStdString();
    QDomDocument saved;
    EXPECT_TRUE(
        Saved(display, saved).firstChildElement().firstChildElement(QStringLiteral("Snapshot")).isNull());
}

// The first three are turned down for where they lead, HugeHeader for the size its header claims,
// 20000 x 20000 or 400 million pixels, and Truncated while being read. A missing file gives the
// same message as one that is not a picture.
INSTANTIATE_TEST_SUITE_P(Files, VNImageAnalysisRefusedTest,
    ::testing::Values(RefusedPicture { "Parent", "../../etc/passwd", "refused" },
        RefusedPicture { "Absolute", "/etc/passwd", "refused" },
        RefusedPicture { "Link", "images/link.png", "refused" },
        RefusedPicture { "HugeHeader", "images/huge.png", "20000 x 20000" },
        RefusedPicture { "Truncated", "images\\cut.png", "cannot be read" },
        RefusedPicture { "NotAPicture", "images/text.png", "not a picture" },
        RefusedPicture { "Missing", "images/none.png", "not a picture" }),
    [](const ::testing::TestParamInfo<RefusedPicture>& info) { return std::string(info.param.mName); });

TEST_F(VNImageAnalysisTest, ElementsOfOtherKindsAndMissingSourcesAreOnlyLogged)
{
    VNImageAnalysis* display = NewDisplay();
    LogCapture log;
    QDomDocument document;
    QDomElement other = document.createElement(QStringLiteral("VNSomethingElse"));
    display->Load(other);
    // The two spaces after "in" belong to the logged text and must stay for the match.
    EXPECT_TRUE(
        log.Contains(QStringLiteral("Unknown WorkbookItem GUID in  OrvikVideo::VNImageAnalysis::Open")))
        << log.Lines().join(QLatin1Char('\n')).toStdString();

    QDomElement element = document.createElement(QStringLiteral("VNImageAnalysis"));
    element.setAttribute(QStringLiteral("PreferredDisplayMode"), QStringLiteral("6"));
    QDomElement scale = document.createElement(QStringLiteral("ScaleOption"));
    // The scale has three choices, 0 to 2, so 9 is out of range and the display keeps its initial
    // index 1.
    scale.setAttribute(QStringLiteral("Index"), QStringLiteral("9"));
    element.appendChild(scale);
    QDomElement token = document.createElement(QStringLiteral("DataToken"));
    // A fresh id matches no source in the repository, so the load logs this and leaves the caption
    // empty.
    token.setAttribute(QStringLiteral("EUID"), QUuid::createUuid().toString());
    element.appendChild(token);
    display->Load(element);
    EXPECT_EQ(display->GetScaleOption().GetIndex(), 1);
    EXPECT_TRUE(log.Contains(QStringLiteral("is not in the experiment")));
    EXPECT_TRUE(CaptionOf(display).isEmpty());
}

TEST_F(VNImageAnalysisTest, TheRegistryMakesBothAnalysisDisplays)
{
    // Registration has to come before Create, which finds the displays by name.
    RegisterDisplays();
    // The test owns what the registry makes, and these objects are not in mDisplays: they are
    // destroyed at the end of the body, while the undo stack still exists.
    std::unique_ptr<QObject> image(
        NamedCreatorRegistry::Instance().Create(QStringLiteral("VNImageAnalysis")));
    EXPECT_NE(qobject_cast<VNImageAnalysis*>(image.get()), nullptr);
    std::unique_ptr<QObject> video(
        NamedCreatorRegistry::Instance().Create(QStringLiteral("VNVideoAnalysis")));
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->objectName(), QStringLiteral("VNVideoAnalysis"));
}

} // namespace
