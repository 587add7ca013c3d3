#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundleRaising.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle1D.h"

#include <memory>

class ZNearestDataPoint;

// The bundle kind with exactly one input, whose rows are that input's values in order. It refuses
// further inputs and never selects. As the input's owner it follows the latest run of the input's
// measurement and lets go of a source deleted for good; a private time measurement that the input no
// longer reads goes back to the repository. Built and deleted by the repository; main thread only.
class ZDataBundle1D : public ZDataBundleRaising<ZData::IDataBundle1D>
{
public:
    explicit ZDataBundle1D(ZData::IDataBundleOwner* owner);
    ~ZDataBundle1D() override;

    int GetBundleKind() override { return OneColumnKind; }

    int GetNumberOfRows() override;
    void SetInput(int input, const ZDataToken& token) override;
    ZData::IDataInfo* GetInputDataInfo(int input) override;
    int32_t GetInputUnitCode(int input) override;

    // What the one-column kind answers itself.
    void BeginInputChanges() override { }
    void EndInputChanges(bool) override { }
    int AddInput(const ZDataToken&) override { return -1; }
    void RemoveInput(int) override { }
    void SetSelectionSetId(const QUuid&) override { }
    ZSelection SelectAll(int) override;
    ZSelection SelectValueRange(int, const ZDataValue&, const ZDataValue&) override;
    ZSelection SelectIndexRange(int, int, int) override;
    void UpdateSelection(int, const ZSelection&, int) override { }
    void DeleteSelection(const QUuid&) override { }
    bool HasSelection() override { return false; }
    int GetInputSelectedRangeCount(int) override { return 0; }
    QVector<QPair<int, int>> GetInputSelectedRanges(int) override { return {}; }
    bool HasInputSelectedData(int) override { return false; }
    void ApplySelectionAdded(ZData::ZSelectionEventArgs) override { }
    void ApplySelectionUpdated(ZData::ZSelectionUpdatedEventArgs) override { }
    void ApplySelectionActivated(ZData::ZSelectionEventArgs) override { }
    void ApplySelectionDeactivated(ZData::ZSelectionEventArgs) override { }
    void ApplySelectionRemoved(ZData::ZSelectionEventArgs) override { }

    int GetNumberOfValues() override;
    int GetRawValues(int first, int& count, QVector<ZDataValue>& values) override;
    int GetLastValue(QVariant& value) override;
    int GetLastRawValue(ZDataValue& value) override;
    void SetInputOffset(int input, double offset) override;
    void ReservedOperation() override { }
    // Makes the finder on first use; a search running on it breaks off.
    int CancelFindNearestPoint() override;

    ZDataInput& GetSingleInput() const { return *mInputs.first(); }

    // Owner of the input.
    void OnInputDataSetAdded(ZDataInput& input, ZData::ZDataSetAddedEventArgs& args) override;
    void OnInputDataChanged(ZDataInput& input, ZData::ZDataChangedEventArgs& args) override;
    // A private time measurement with nothing of its own to follow follows its master, since no other
    // column gives it a run.
    ZData::IIndependentMeasurement* GetIndependentSource(int32_t kind) override;
    // Hands a private time measurement that the input stops reading back to the repository.
    void SetInputDataConnection(ZDataInput* input, ZData::IDataSource* source, const QUuid& dataSetId,
        bool useGivenId, bool raiseEvents, bool flag, int32_t value) override;

private:
    void OnNearestPointAnswer(ZData::IDataBundle& bundle, ZData::ZFindNearestPointEventArgs& args);

    // Never searches by itself: a search that another owner starts on it reports through
    // NearestPointResult.
    std::unique_ptr<ZNearestDataPoint> mNearestPointFinder;
};
