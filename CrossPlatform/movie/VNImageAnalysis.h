#pragma once
#include "CrossPlatform/movie/VNVideoPlayer.h"
#include "CrossPlatform/properties/ZListType.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundleOwner.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikGUILib/CrossPlatform/widgets/VNImageLabel.h"

#include <QPointer>
#include <QUuid>

class IDataSelector;
class QGraphicsLinearLayout;
class VNDataSelector;
class ZDataSummaryDefinition;
class ZTextItemWidget;
namespace ExperimentControls {
class IExperimentControl;
class ZExperimentControlEventArgs;
} // namespace ExperimentControls
namespace ZData {
class IDataBundle;
class IDataInfo;
class IDataRead;
class IVideoDataSource;
class IVideoSnapshotDataSource;
class ZDataChangedEventArgs;
class ZDataSetAddedEventArgs;
class ZInputDataSetChangedEventArgs;
class ZInputDataSourceChangedEventArgs;
} // namespace ZData

namespace OrvikVideo {

// The image analysis display of a page: the movie display showing a still picture (an opened file or
// a frozen camera picture) or the camera snapshots of the experiment's runs, picked by measurement and
// run above the picture, with the snapshot's time below it. It follows the shown run's snapshots while
// they are recorded and resumes the camera preview after a recording. Its bundle belongs to the
// repository; the pickers, caption and picture are its child items. Main thread only.
class VNImageAnalysis : public VNVideoPlayer, public ZData::IDataBundleOwner
{
    Q_OBJECT
    Q_PROPERTY(ZListType ScaleOption READ GetScaleOption WRITE SetScaleOption)

public:
    explicit VNImageAnalysis(QGraphicsItem* parent = nullptr);
    ~VNImageAnalysis() override;
    // The creator of the class-name factory: a display without parent.
    static QObject* Create();
    // The element and factory name.
    static QString ElementName();

    ZListType GetScaleOption() const { return mScaleOption; }
    void SetScaleOption(const ZListType& value);
    int GetPreferredDisplayMode() const { return mPreferredDisplayMode; }
    bool IsListeningToExperimentControl() const { return mListensToExperimentControl; }
    bool WillResumePreviewAfterRecording() const { return mResumePreviewAfterRecording; }
    QUuid GetSnapshotSourceId() const { return mSnapshotSourceId; }
    ZData::IDataBundle* GetSnapshotBundle() const { return mSnapshotBundle; }
    VNDataSelector* GetMeasurementPicker() const { return mMeasurementPicker; }
    VNDataSelector* GetRunPicker() const { return mRunPicker; }
    ZTextItemWidget* GetTimeCaption() const { return mTimeCaption; }
    VNImageLabel* GetImageLabel() const { return mImageLabel; }

    // The snapshot measurement and run shown, as the bundle's input would hold them; the bundle
    // takes no snapshot source, so the display keeps the token itself.
    ZDataToken GetSnapshotToken() const { return mSnapshotToken; }
    // Shows the measurement and run of the token (the undo steps of the pickers run it).
    void ApplySnapshotToken(const ZDataToken& token);
    // Null disconnects: the picture is cleared and the camera of the source's sensor, if any, used.
    void ConnectToSnapshotDataSource(ZData::IVideoSnapshotDataSource* source);
    // The first snapshot measurement of the experiment on the bundle, following the current run;
    // false when the experiment has none.
    bool SelectFirstSnapshotMeasurement(bool quiet);
    // The snapshot at the index of the data set, with its time; false when its name cannot be read.
    bool ShowSnapshotAt(ZData::IDataInfo* dataSet, int index);
    // Opens the picture named by the element's "FileName" inside the staging folder.
    virtual void OpenImage(QDomElement& element);

    // The movie display's virtual operations, in slot order.
    Q_INVOKABLE QString GetMetaData(QString propertyName) override;
    // After a previewing camera was frozen.
    void OnPreviewEnded() override;
    // A picture shown with its analysis: fitted, aspect kept.
    void ConfigureOverlay(IVideoOverlay* overlay, OrvikVideo::IVideoOverlayOwner* owner) override;
    // The preferred display mode: 2 a still picture, 6 the snapshot measurement.
    void SetDisplayMode(int mode) override;
    // The snapshot controls.
    void ShowAnalysisTools(bool quiet, bool resumePreview) override;
    void HideAnalysisTools() override;
    // The entry buttons of the empty display.
    void BuildOptionsPage(QGraphicsWidget* page) override;
    // The picture with the pickers above and the caption below.
    void BuildSnapshotPage(QGraphicsWidget* page) override;
    // After a recording: the preview again when it ran before.
    void ResumePreview() override;
    bool AnalysisToolsShown() override { return mSelectorsShown; }

    // IEmbeddableContent
    void Save(QDomElement& parent) override;
    void Load(QDomElement& element) override;
    void ConnectToDataToken(const ZDataToken& token) override;

    // ZData::IDataBundleOwner
    QString GetOwnerName() const override { return QStringLiteral("Snapshot Measurement bundle"); }
    bool WantsSnapshotTimeOffset() const override { return false; }
    bool AcceptsSourceReplacement(const QUuid&) const override { return true; }

public slots:
    void SlotUserRequestMeasurementChange(IDataSelector* selector, ZDataToken& dataToken);
    void SlotUserRequestRunChange(IDataSelector* selector, ZDataToken& dataToken);

private:
    void CreateSnapshotControls();
    void ApplyScaleOption();
    void SetEmptyRunCaption(ZData::IDataInfo* dataSet);
    // The run set the token names, or the bundle's data set when it has one.
    ZData::IDataInfo* FindSnapshotSet(const QUuid& sourceId, const QUuid& runId) const;
    void RefreshSnapshotSet();
    void LabelPickers(ZData::IDataInfo* dataSet);
    void FollowDataSet(ZData::IDataInfo* dataSet, ZData::IDataInfo* previous);
    ZData::IVideoSnapshotDataSource* ConnectedSnapshotSource() const;
    void ListenToDataSet(ZData::IDataInfo* dataSet, bool listen);
    void ListenToExperimentControl(bool listen);
    void PushTokenChange(const ZDataToken& token);
    void OnInputDataSourceChanged(ZData::IDataBundle& bundle, ZData::ZInputDataSourceChangedEventArgs& args);
    void OnInputDataSetChanged(ZData::IDataBundle& bundle, ZData::ZInputDataSetChangedEventArgs& args);
    void OnDataChanged(ZData::IDataRead& reader, ZData::ZDataChangedEventArgs& args);
    void OnSnapshotSetAdded(ZData::IVideoDataSource& source, ZData::ZDataSetAddedEventArgs& args);
    void OnExperimentStateChanging(ExperimentControls::IExperimentControl& control,
        ExperimentControls::ZExperimentControlEventArgs& args);
    void OnExperimentStateChanged(ExperimentControls::IExperimentControl& control,
        ExperimentControls::ZExperimentControlEventArgs& args);

    ZListType mScaleOption;
    int mPreferredDisplayMode = 0;
    // Owned by the repository.
    ZData::IDataBundle* mSnapshotBundle = nullptr;
    int mSnapshotBundleInput = 0;
    VNDataSelector* mMeasurementPicker = nullptr;
    VNDataSelector* mRunPicker = nullptr;
    ZTextItemWidget* mTimeCaption = nullptr;
    ZDataSummaryDefinition* mSnapshotDefinition = nullptr;
    QGraphicsWidget* mPickerRow = nullptr;
    QGraphicsLinearLayout* mPictureLayout = nullptr;
    QUuid mSnapshotSourceId;
    bool mSelectorsShown = false;
    bool mListensToExperimentControl = false;
    bool mResumePreviewAfterRecording = false;
    // The movie display's snapshot viewer; it may delete it.
    QPointer<VNImageLabel> mImageLabel;
    bool mListensToBundle = false;
    ZDataToken mSnapshotToken;
    // The run set whose changes are followed, by identity: a set may go without notice.
    QUuid mFollowedSourceId;
    QUuid mFollowedRunId;
    ExperimentControls::IExperimentControl* mListenedControl = nullptr;
};

} // namespace OrvikVideo
