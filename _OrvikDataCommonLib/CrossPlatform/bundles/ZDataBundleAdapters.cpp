#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundle.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZAdapterSetting.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZAdapterToken.h"

#include <QDebug>

// Adapters

int ZDataBundle::AddInputAdapter(int input, ZDataAdapter* adapter)
{
    ZDataInput* found = GetInputAt(input);
    if (!found || !adapter)
        return int(mInputs.size());
    found->AddUpstreamAdapter(adapter);
    return 0;
}

bool ZDataBundle::SetInputAdapter(int input, const ZAdapterSetting& setting)
{
    ZDataInput* found = GetInputAt(input);
    if (!found)
        return false;
    found->RecalculateStatistics();
    ZDataAdapter* present = found->FindInChain(setting.mRank, true);
    ZAdapterSetting before;
    GetInputAdapterDescription(input, setting.mRank, before);
    before.mParameter3 = QVariant();
    const auto setParameters = [&setting](ZDataAdapter& adapter) {
        switch (adapter.GetParameterCount()) {
        case 2:
            adapter.SetParameter1(setting.mParameter1);
            adapter.SetParameter2(setting.mParameter2);
            return true;
        case 1:
            adapter.SetParameter1(setting.mParameter1);
            return true;
        default:
            return false;
        }
    };
    bool changed = false;
    switch (setting.mAction) {
    case ZAdapterSetting::ActionAdd:
    case ZAdapterSetting::ActionAddOrChange:
        if (present) {
            if (setting.mAction == ZAdapterSetting::ActionAdd)
                return false;
            changed = setParameters(*present);
        } else if (ZDataAdapter* made = MakePreviewAdapter(setting)) {
            // The chain refuses an adapter ranked at or above its input and would leave it to us.
            if (made->GetRank() >= found->GetRank()) {
                qWarning() << "bundle input" << input << "refuses an adapter ranked" << made->GetRank();
                delete made;
                return false;
            }
            found->AddUpstreamAdapter(made);
            changed = true;
        }
        break;
    case ZAdapterSetting::ActionRemove:
        if (!present || !present->IsOwnedByChain())
            return false;
        present->RemoveFromChain();
        delete present;
        found->RemoveErrorInputAdapter(setting.mRank);
        changed = true;
        break;
    case ZAdapterSetting::ActionChange:
        changed = present && setParameters(*present);
        break;
    default:
        break;
    }
    if (!changed)
        return false;
    ZAdapterSetting asked = setting;
    asked.mParameter3 = QVariant();
    ZData::ZInputAdapterChangedEventArgs args(input, setting.mRank, before, asked);
    RaiseInputAdapterChanged(args);
    if (mEffectiveAlignmentMode != AlignmentIndex && IsAnyInputConnected()) {
        ResetAlignment(ZData::ReasonAdapterChanged, 0, false);
    } else {
        const int last = int(found->GetCount()) - 1;
        ZData::ZBundleDataChangedEventArgs change(0, last, mLastAlignedRow, ZData::ChangeModified,
            ZData::ReasonAdapterChanged, ZData::ChangeModified, false);
        RaiseBundleDataChanged(change);
    }
    if (found->GetDataInfo())
        found->RenameStatistics();
    return true;
}

bool ZDataBundle::GetInputAdapter(int input, int rank, ZAdapterSetting& setting)
{
    if (GetInputAdapterDescription(input, rank, setting))
        return true;
    setting = ZAdapterSetting();
    return false;
}
