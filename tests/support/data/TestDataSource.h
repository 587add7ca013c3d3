#pragma once

#include "tests/support/data/TestSourceKind.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSourceFace.h"

// A data-source kind as the measurements build them: the implementation base joined to the interface
// face, whose hooks raise each event only while it has subscribers.
class TestSource : public TestSourceKind<ZDataSourceFace<ZDataSource, ZData::IDataSource>>
{
public:
    explicit TestSource(int32_t type = 1001, const QUuid& euid = QUuid::createUuid())
        : TestSourceKind(type)
    {
        SetEUID(euid);
    }

    bool QuerySavedNames(bool& flag) const override
    {
        flag = mSavedNamesFlag;
        return mSavedNamesAnswer;
    }

    using ZDataSource::SetEUID;

    bool mSavedNamesAnswer = false;
    bool mSavedNamesFlag = true;
};
