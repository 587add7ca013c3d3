#pragma once

#include "tests/support/measurements/TestDataMeasurement.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IIndependentMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"

// An independent-variable measurement as the independent kinds build them, reduced to its kind and a
// record of the sources it was told to follow.
class TestIndependentMeasurement : public TestDataMeasurementOf<ZData::IIndependentMeasurement>
{
public:
    TestIndependentMeasurement(int32_t type, int32_t kind, const QUuid& euid = QUuid::createUuid())
        : TestDataMeasurementOf<ZData::IIndependentMeasurement>(type, euid)
        , mKind(kind)
    {
    }

    int32_t GetIndependentKind() const override { return mKind; }
    void AddAssociation(const ZDataToken& token) override
    {
        mAssociations.append(token.GetEUID());
        if (mOrder)
            mOrder->append(GetLongName());
    }
    void RemoveAssociation(const ZDataToken& token) override { mAssociations.removeAll(token.GetEUID()); }
    void ReassignAssociationDataSet(const ZDataToken&, const QUuid&) override { }
    void SuspendUpdates() override { }
    void ResumeUpdates() override { }
    void SetUpdateOption(bool detached) override { mDetached = detached; }
    bool GetUpdateOption() const override { return mDetached; }
    bool IsMaster() const override { return true; }

    int32_t mKind;
    bool mDetached = false;
    QList<QUuid> mAssociations;
    // Shared by several measurements: who was told first.
    QStringList* mOrder = nullptr;
};
