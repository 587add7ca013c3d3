#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundleRaising.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle1D.h"

// The bundle kind with exactly one input, whose rows are that input's values in order. It refuses
// further inputs. As the input's owner it follows the latest run of the input's measurement and lets
// go of a source deleted for good. Built and deleted by the repository; main thread only.
class ZDataBundle1D : public ZDataBundleRaising<ZData::IDataBundle1D>
{
public:
    explicit ZDataBundle1D(ZData::IDataBundleOwner* owner);
    ~ZDataBundle1D() override;

    int32_t GetBundleKind() const override { return OneColumnKind; }

    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;
    int GetNumberOfRows() override;
    ZDataToken GetInputToken(int input) override;
    ZData::IDataSource* GetInputDataSource(int input) override;
    bool HasSelection() override { return false; }
    int GetInputSelectionCount(int) override { return 0; }
    bool HasInputSelectedData(int) override { return false; }
    int QuerySelection(const ZDataToken&, const QUuid&, int, int) override { return 0; }
    int GetNumberOfInputs() override { return 1; }
    void SetInput(int input, const ZDataToken& token) override;
    int AddInputAdapter(int input, ZDataAdapter* adapter) override;
    void SetAuxiliaryFlag(bool flag) override { mAuxiliaryFlag = flag; }
    bool GetAuxiliaryFlag() override { return mAuxiliaryFlag; }
    void Open() override { mOpen = true; }
    ZData::IDataInfo* GetInputDataInfo(int input) override;
    int32_t GetInputUnitCode(int input) override;

    int GetNumberOfValues() override;
    int GetLastRawValue(ZDataValue& value) override;

    ZDataInput& GetSingleInput() const { return *mInputs.first(); }

    // Owner of the input.
    void OnInputDataSetAdded(ZDataInput& input, ZData::ZDataSetAddedEventArgs& args) override;
    void OnInputDataChanged(ZDataInput& input, ZData::ZDataChangedEventArgs& args) override;

private:
    bool mAuxiliaryFlag = true;
    bool mOpen = false;
};
