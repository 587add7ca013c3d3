#pragma once
#include <QString>
#include <QUndoCommand>
#include <QUuid>

#include <cstdint>

namespace ZData {
class IDataSource;
}

// Changes a data source's generic measurement type and unit together; the custom unit 0x8000 goes
// with the custom generic type 1000 and a unit text. Its creator sets the command text. It finds the
// source again by its EUID on each step; without one it does nothing. Main thread only.
class ZDataGenericTypeUnitChange : public QUndoCommand
{
public:
    static constexpr int32_t CustomUnit = 0x8000;
    static constexpr int32_t CustomGenericType = 1000;

    ZDataGenericTypeUnitChange(
        ZData::IDataSource* source, int32_t newGenericType, int32_t newUnit, const QString& newCustomText);
    // Only the name of a custom generic type changes; type and unit stay.
    static ZDataGenericTypeUnitChange* RenameCustomType(ZData::IDataSource* source, const QString& newName);

    int32_t GetNewGenericType() const { return mNewGenericType; }
    int32_t GetNewUnit() const { return mNewUnit; }
    const QString& GetNewCustomText() const { return mNewCustomText; }
    int32_t GetOldGenericType() const { return mOldGenericType; }
    int32_t GetOldUnit() const { return mOldUnit; }
    const QString& GetOldUnitName() const { return mOldUnitName; }

    void undo() override;
    void redo() override;

private:
    QUuid mSourceEUID;
    int32_t mNewGenericType;
    int32_t mNewUnit;
    int32_t mOldGenericType = 0;
    int32_t mOldUnit = 0;
    QString mNewCustomText;
    QString mOldUnitName;
    // The custom type's name before, restored by undo; the new one for a rename.
    QString mOldGenericName;
    QString mNewGenericName;
    bool mRenameOnly = false;
};
