#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle1D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZDataBundle.h"

#include <memory>

class ZDataInput;

namespace ZData {
class IDataRead;
class ZDataChangedEventArgs;
} // namespace ZData

// The bundle kind with exactly one input, whose rows are that input's values in order. It refuses
// further inputs. Built and deleted by the repository; main thread only.
class ZDataBundle1D : public ZDataBundle, public ZData::IDataBundle1D
{
public:
    explicit ZDataBundle1D(ZData::IDataBundleOwner* owner);
    ~ZDataBundle1D() override;

    int32_t GetBundleKind() const override { return OneColumnKind; }
    ZData::IDataBundle* GetDataBundle() override { return this; }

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
    void SetBurstMode(int mode) override { mBurstMode = mode; }
    int GetBurstMode() override { return mBurstMode; }
    void SetAuxiliaryFlag(bool flag) override { mAuxiliaryFlag = flag; }
    bool GetAuxiliaryFlag() override { return mAuxiliaryFlag; }
    void Open() override { mOpen = true; }

    int GetNumberOfValues() override;
    int GetLastRawValue(ZDataValue& value) override;

    ZDataInput& GetSingleInput() const { return *mInput; }

private:
    void OnInputDataChanged(ZData::IDataRead& sender, ZData::ZDataChangedEventArgs& args);

    std::unique_ptr<ZDataInput> mInput;
    int mBurstMode = 0;
    bool mAuxiliaryFlag = true;
    bool mOpen = false;
};
