/*
 * Builds the display's two pages, one with entry buttons and one with pickers, picture and
 * caption, and sets up the data bundle behind the pickers. The constructor builds both pages;
 * ShowAnalysisTools and HideAnalysisTools then move the picker row into and out of the picture
 * layout, and mSelectorsShown records which was last. Choosing the snapshot mode subscribes to the
 * experiment controller: the start of collecting notes whether a preview was running, and the
 * return to idle starts it again. The destructor undoes this in order, pickers first, then bundle,
 * definition and subscriptions.
 */
#include "CrossPlatform/movie/VNImageAnalysis.h"

#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZInputDataSetChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZInputDataSourceChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataRead.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/summaries/ZDataSummaryDefinition.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZExperimentControlEventArgs.h"
#include "_OrvikGUILib/CrossPlatform/widgets/VNDataSelector.h"
#include "_OrvikGUILib/CrossPlatform/widgets/VNImageLabel.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextButton.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextItemWidget.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"
#include "video/services/IVideoRecorder.h"
#include "video/services/MediaRecorderState.h"

#include <QDebug>
#include <QGraphicsAnchorLayout>
#include <QGraphicsLinearLayout>
#include <QIcon>

namespace OrvikVideo {

namespace {

// The position of a text is its option index, which ApplyScaleOption casts to
// VNImageLabel::ScaleOptions, so a new order would change what each choice does.
constexpr int ImageScaleTexts[] = { 10181, 10182, 10183 };
constexpr int ImageFittedScale = 1;
constexpr int ImageCategoryText = 11014;
constexpr int ImageScaleNameText = 10799;
constexpr int ImageScaleTipText = 10800;
constexpr int ImageSnapshotGroupKind = 22;
constexpr int ImageSourceEntryKind = 11;
constexpr int ImagePickerFlags = 1;
constexpr qreal ImageCaptionHeight = 16;
constexpr qreal ImagePictureSpacing = 1;
// The controller's idle and collecting states.
constexpr int ImageIdleState = 0;
constexpr int ImageCollectingState = 2;

} // namespace

VNImageAnalysis::VNImageAnalysis(QGraphicsItem* parent)
    : VNVideoPlayer(parent, ImageAnalysisDisplay)
{
    ZListType::RegisterMetaType();
    setObjectName(ElementName());
    mImageLabel = new VNImageLabel(GetPictureContainer());
    mImageLabel->setMinimumWidth(0);
    // The base class reaches the label through this pointer, so it must be set together with
    // mImageLabel.
    mSnapshotViewer = mImageLabel;
    BuildOptionsPage(GetStartContainer());
    BuildSnapshotPage(GetPictureContainer());
    for (int text : ImageScaleTexts)
        mScaleOption.Append(ZResourceManager::GetString(text));
    // Set once the texts are in, so that index 1 names an entry, the second of the three.
    mScaleOption.SetIndex(ImageFittedScale);
    ApplyScaleOption();
}

VNImageAnalysis::~VNImageAnalysis()
{
    if (mMeasurementPicker)
        mMeasurementPicker->hide();
    if (mRunPicker)
        mRunPicker->hide();
    if (mTimeCaption)
        mTimeCaption->hide();
    if (mPictureLayout && mPickerRow)
        mPictureLayout->removeItem(mPickerRow);
    mSelectorsShown = false;
    // The row's layout made the pickers its children: they go with it, before the bundle they show.
    delete mPickerRow;
    mPickerRow = nullptr;
    mMeasurementPicker = nullptr;
    mRunPicker = nullptr;
    ZDataRepository* repository = ZDataRepository::Instance();
    // The bundle belongs to the repository, so the pointer is used only while the repository still
    // holds it; otherwise it may be stale and is just dropped below.
    if (mSnapshotBundle && repository && repository->HoldsBundle(mSnapshotBundle)) {
        ListenToDataSet(mSnapshotBundle->GetInputDataInfo(0), false);
        // The followed run set is found by its ids and may differ from the bundle's own input, so
        // both are unsubscribed.
        ListenToDataSet(FindSnapshotSet(mFollowedSourceId, mFollowedRunId), false);
        mSnapshotBundle->InputDataSourceChanged.RemoveHandler(
            ZTwoArgDelegate(this, &VNImageAnalysis::OnInputDataSourceChanged));
        mSnapshotBundle->InputDataSetChanged.RemoveHandler(
            ZTwoArgDelegate(this, &VNImageAnalysis::OnInputDataSetChanged));
        repository->DeleteBundle(mSnapshotBundle);
    }
    mSnapshotBundle = nullptr;
    delete mSnapshotDefinition;
    mSnapshotDefinition = nullptr;
    ListenToExperimentControl(false);
    mScaleOption = ZListType();
    SetSnapshotSensor(nullptr);
}

QObject* VNImageAnalysis::Create()
{
    return new VNImageAnalysis(nullptr);
}

QString VNImageAnalysis::ElementName()
{
    return QStringLiteral("VNImageAnalysis");
}

void VNImageAnalysis::SetScaleOption(const ZListType& value)
{
    mScaleOption = value;
    update();
    ApplyScaleOption();
}

void VNImageAnalysis::ApplyScaleOption()
{
    const int index = mScaleOption.GetIndex();
    // The label is null once the base has deleted it; the option itself stays stored in
    // mScaleOption.
    if (!mImageLabel)
        return;
    // The option can be set from outside as a property, so the index is checked before the cast to
    // the enum.
    if (index < VNImageLabel::IgnoresAspectRatio || index > VNImageLabel::KeepAspectRatioByExpanding) {
        qWarning() << "Image analysis: scale option" << index << "is unknown; the picture keeps its scale";
        return;
    }
    mImageLabel->SetScaleOption(VNImageLabel::ScaleOptions(index));
    mImageLabel->update();
}

QString VNImageAnalysis::GetMetaData(QString propertyName)
{
    if (propertyName != QLatin1String("ScaleOption"))
        return VNVideoPlayer::GetMetaData(propertyName);
    // The picture of a run keeps the scale the analysis was made with.
    const bool free = mImageLabel && GetRunID().isNull();
    ZPropertyMetaData data(propertyName);
    data.SetCategory(ZResourceManager::GetString(ImageCategoryText));
    data.SetDisplayName(ZResourceManager::GetString(ImageScaleNameText));
    data.SetToolTip(ZResourceManager::GetString(ImageScaleTipText));
    data.SetWhatsThis(ZResourceManager::GetString(ImageScaleTipText));
    data.SetFacing(free ? 1 : 0);
    data.SetEnabled(free);
    return data.ToXml();
}

void VNImageAnalysis::OnPreviewEnded()
{
    // The base version is called on purpose: this class's own SetDisplayMode would also change the
    // preferred mode and the controller subscription, which the end of a preview must leave alone.
    VNVideoPlayer::SetDisplayMode(mSelectorsShown ? DisplayModeSnapshotSource : DisplayModeImage);
    ShowPage(GetPicturePageIndex(), false);
    UpdateCurrentPage();
}

void VNImageAnalysis::ConfigureOverlay(IVideoOverlay* overlay, IVideoOverlayOwner* owner)
{
    // Only an overlay that comes with an owner resets the scale; when either is null, the chosen
    // scale stays and the base alone handles the call.
    if (overlay && owner) {
        mScaleOption.SetIndex(ImageFittedScale);
        ApplyScaleOption();
    }
    VNVideoPlayer::ConfigureOverlay(overlay, owner);
}

void VNImageAnalysis::SetDisplayMode(int mode)
{
    // The subscription follows changes of mode only: going from the image mode to the snapshot
    // source subscribes, going back unsubscribes, and repeating a mode does neither. The base is
    // called each time.
    if (mode != mPreferredDisplayMode) {
        ListenToExperimentControl(mode == DisplayModeSnapshotSource);
        mPreferredDisplayMode = mode;
    }
    VNVideoPlayer::SetDisplayMode(mode);
}

void VNImageAnalysis::ListenToExperimentControl(bool listen)
{
    if (listen == mListensToExperimentControl)
        return;
    if (listen) {
        ZExperimentControl* control = ZExperimentControl::Instance();
        // Without a controller the flag stays false, so a later call can still subscribe.
        if (!control)
            return;
        control->StateChanging.AddHandler(ZTwoArgDelegate(this, &VNImageAnalysis::OnExperimentStateChanging));
        control->StateChanged.AddHandler(ZTwoArgDelegate(this, &VNImageAnalysis::OnExperimentStateChanged));
        mListenedControl = control;
        mListensToExperimentControl = true;
        return;
    }
    // A controller that went first took the subscriptions with it.
    if (mListenedControl && mListenedControl == ZExperimentControl::Instance()) {
        mListenedControl->StateChanging.RemoveHandler(
            ZTwoArgDelegate(this, &VNImageAnalysis::OnExperimentStateChanging));
        mListenedControl->StateChanged.RemoveHandler(
            ZTwoArgDelegate(this, &VNImageAnalysis::OnExperimentStateChanged));
    }
    mListenedControl = nullptr;
    mListensToExperimentControl = false;
}

void VNImageAnalysis::OnExperimentStateChanging(
    ExperimentControls::IExperimentControl&, ExperimentControls::ZExperimentControlEventArgs& args)
{
    IVideoRecorder* recorder = GetRecorder();
    // Only the step from idle (0) to collecting (2) sets the flag. Other changes leave it as it
    // is, so the value is still there when collecting ends.
    if (args.OldState != ImageIdleState || args.NewState != ImageCollectingState || !recorder)
        return;
    mResumePreviewAfterRecording = recorder->GetState() == MediaRecorderState::Preview;
}

void VNImageAnalysis::OnExperimentStateChanged(
    ExperimentControls::IExperimentControl&, ExperimentControls::ZExperimentControlEventArgs& args)
{
    // The movie display's own handler may call the hook too; a running preview is not started twice.
    if (args.OldState == ImageCollectingState && args.NewState == ImageIdleState)
        ResumePreview();
}

void VNImageAnalysis::ResumePreview()
{
    IVideoRecorder* recorder = GetRecorder();
    // The flag is not cleared here; it keeps its value until the next start of collecting writes
    // it again. A recorder in a state other than stopped is left alone.
    if (mResumePreviewAfterRecording && recorder && recorder->GetState() == MediaRecorderState::Stopped)
        recorder->Preview();
}

void VNImageAnalysis::BuildOptionsPage(QGraphicsWidget* page)
{
    // A page that has a layout was built before; a second pass would add the five buttons again.
    if (!page || page->layout())
        return;
    struct EntryButton
    {
        const char* mIcon;
        int mText;
        const char* mObjectName;
        const char* mSlot;
    };
    static const EntryButton entries[] = {
        { "display_Image.ico", 10792, "Open_Image_Label", "SlotOpenImageDialog()" },
        { "ImageMeasure.ico", 13180, "Analyze_Image_File_Label", "SlotOpenAnalyzeImage()" },
        { "Camera.ico", 10225, "Capture_Image_Label", "SlotChooseSnapshot()" },
        { "CameraMeasure.ico", 13181, "Analyze_Image_Label", "SlotCaptureAnalyzeImage()" },
        { "ImageSequence.svg", 13585, "Snapshot_Measurement_Label", "SlotChooseSnapshotMeasurement()" },
    };
    QList<QGraphicsLayoutItem*> buttons;
    for (const EntryButton& entry : entries) {
        const QIcon icon(ZResourceManager::GetImagePath(QString::fromLatin1(entry.mIcon)));
        auto* button = new ZTextButton(page, ZResourceManager::GetString(entry.mText), icon);
        button->setObjectName(QString::fromLatin1(entry.mObjectName));
        button->ApplyAppearance();
        // The movie display's choices; looked up by name, so that a missing one is reported, not fatal.
        const QByteArray slot = QMetaObject::normalizedSignature(entry.mSlot);
        if (metaObject()->indexOfSlot(slot.constData()) >= 0)
            connect(button, SIGNAL(clicked()), this, QByteArray("1" + slot).constData());
        else
            qWarning() << "Image analysis: the movie display has no slot" << entry.mSlot;
        // A button whose slot is missing still takes its place on the page, but a click does
        // nothing.
        buttons.append(button);
    }
    LayOutEntryButtons(page, buttons);
}

void VNImageAnalysis::BuildSnapshotPage(QGraphicsWidget* page)
{
    // The picture area is built once; the movie display asks again when it shows the viewer.
    if (!page || mPictureLayout)
        return;
    // The constructor's label may have been deleted by now; the replacement is handed to the base
    // class as well.
    if (!mImageLabel) {
        mImageLabel = new VNImageLabel(page);
        mSnapshotViewer = mImageLabel;
    }
    mImageLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // ShowAnalysisTools may have made the controls already; making them again would leave a second
    // set behind.
    if (!mMeasurementPicker)
        CreateSnapshotControls();

    mPickerRow = new QGraphicsWidget(this);
    mPickerRow->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    mPickerRow->setMinimumSize(0, 0);
    auto* anchors = new QGraphicsAnchorLayout;
    anchors->setContentsMargins(0, 0, 0, 0);
    anchors->setSpacing(0);
    // The measurement picker spans the row's full height at the left, while the run picker is
    // fixed only by its top right corner.
    anchors->addCornerAnchors(mMeasurementPicker, Qt::TopLeftCorner, anchors, Qt::TopLeftCorner);
    anchors->addCornerAnchors(mMeasurementPicker, Qt::BottomLeftCorner, anchors, Qt::BottomLeftCorner);
    anchors->addCornerAnchors(mRunPicker, Qt::TopRightCorner, anchors, Qt::TopRightCorner);
    // This makes the row the parent of both pickers, which is why the destructor deletes the row
    // and not the pickers.
    mPickerRow->setLayout(anchors);

    mPictureLayout = new QGraphicsLinearLayout(Qt::Vertical);
    mPictureLayout->setSpacing(ImagePictureSpacing);
    mPictureLayout->setContentsMargins(0, 0, 0, 0);
    // The row must come first: ShowAnalysisTools puts it back at index 0, above the picture and
    // the caption.
    mPictureLayout->addItem(mPickerRow);
    mPictureLayout->addItem(mImageLabel);
    mPictureLayout->addItem(mTimeCaption);
    page->setLayout(mPictureLayout);
    // The page starts without its tools, so this takes the row just added out of the layout again
    // until ShowAnalysisTools is called.
    HideAnalysisTools();
}

void VNImageAnalysis::CreateSnapshotControls()
{
    delete mSnapshotDefinition;
    mSnapshotDefinition = new ZDataSummaryDefinition;
    mSnapshotDefinition->Create(ImageSnapshotGroupKind)->Create(ImageSourceEntryKind);

    ZDataRepository* repository = ZDataRepository::Instance();
    // An existing bundle is kept, and mListensToBundle keeps its two handlers from being added
    // twice.
    if (!mSnapshotBundle && repository) {
        mSnapshotBundle = repository->CreateBundle1D(this);
        if (mSnapshotBundle) {
            // As every display's bundle: it follows new runs.
            mSnapshotBundle->SetTrackNewDataSets(true);
            if (!mListensToBundle) {
                mSnapshotBundle->InputDataSourceChanged.AddHandler(
                    ZTwoArgDelegate(this, &VNImageAnalysis::OnInputDataSourceChanged));
                mSnapshotBundle->InputDataSetChanged.AddHandler(
                    ZTwoArgDelegate(this, &VNImageAnalysis::OnInputDataSetChanged));
                mListensToBundle = true;
            }
        } else {
            // Pickers and caption are made all the same, with a null bundle behind them.
            qWarning() << "Image analysis: the repository made no bundle for the snapshot measurement";
        }
    }

    mMeasurementPicker = new VNDataSelector(this, ImagePickerFlags);
    mMeasurementPicker->setObjectName(QStringLiteral("Measurement Picker"));
    mMeasurementPicker->SetData(mSnapshotBundleInput, mSnapshotBundle);
    mMeasurementPicker->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    mMeasurementPicker->SetOwnerSummaryDefinition(mSnapshotDefinition);
    mMeasurementPicker->SetEditPermission(true);
    connect(mMeasurementPicker, &ZDataSelectorGraphicsItem::UserRequestMeasurementChange, this,
        &VNImageAnalysis::SlotUserRequestMeasurementChange);

    mRunPicker = new VNDataSelector(this, ImagePickerFlags);
    mRunPicker->setObjectName(QStringLiteral("Run Picker"));
    // Both pickers share one bundle and input; this mode and the signal connected below make this
    // one choose the run instead of the measurement.
    mRunPicker->SetRunEditMode(true);
    mRunPicker->SetData(mSnapshotBundleInput, mSnapshotBundle);
    mRunPicker->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    mRunPicker->SetEditPermission(true);
    connect(mRunPicker, &ZDataSelectorGraphicsItem::UserRequestRunChange, this,
        &VNImageAnalysis::SlotUserRequestRunChange);

    // Plain text: a caption never renders markup from a file.
    mTimeCaption = new ZTextItemWidget(this, false);
    mTimeCaption->setObjectName(QStringLiteral("Snapshot Time Caption"));
    mTimeCaption->setMinimumHeight(ImageCaptionHeight);
    mTimeCaption->SetText(QString());
    mTimeCaption->SetReadOnly(true);
}

void VNImageAnalysis::ShowAnalysisTools(bool quiet, bool resumePreview)
{
    // The controls can be made before the picture page exists. There is no picker row then, so the
    // row is checked separately below.
    if (!mMeasurementPicker)
        CreateSnapshotControls();
    // While the selectors are shown, the row is already in the layout and must not be inserted a
    // second time.
    if (mPictureLayout && mPickerRow && !mSelectorsShown)
        mPictureLayout->insertItem(0, mPickerRow);
    mMeasurementPicker->show();
    mRunPicker->show();
    if (mPickerRow)
        mPickerRow->show();
    mTimeCaption->show();
    mSelectorsShown = true;
    // The selection is made in either case; the camera preview resumes only if a snapshot
    // measurement was found and the caller asked for it.
    if (SelectFirstSnapshotMeasurement(quiet) && resumePreview)
        ResumeCameraPreview();
}

void VNImageAnalysis::HideAnalysisTools()
{
    if (mMeasurementPicker)
        mMeasurementPicker->hide();
    if (mRunPicker)
        mRunPicker->hide();
    if (mTimeCaption)
        mTimeCaption->hide();
    if (mPickerRow)
        mPickerRow->hide();
    // Taking the row out gives its space to the picture. The row is not deleted and can be
    // inserted again; the caption stays in the layout and is only hidden.
    if (mPictureLayout && mPickerRow)
        mPictureLayout->removeItem(mPickerRow);
    mSelectorsShown = false;
}

} // namespace OrvikVideo
