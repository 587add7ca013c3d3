#pragma once
#include "_OrvikGUILib/CrossPlatform/widgets/ZNumberPlaceEditor.h"

#include <QStringList>

class QAction;
class ZToolButton;

// A place editor with a drop-down of units in place of the label: unit i is f^i base units. Values,
// ranges and places are given and reported in base units and shown in the chosen unit. A chosen unit
// is applied at once, or only announced by UnitChanged so that the owner pushes a unit-change command
// whose redo and undo call SetUnitIndex. Owned by its parent widget; main thread only.
class ZNumberPlaceUnitEditor : public ZNumberPlaceEditor
{
    Q_OBJECT

public:
    ZNumberPlaceUnitEditor(QWidget* parent, const QStringList& unitNames, double unitFactor,
        const QIcon& leftIcon, const QIcon& rightIcon, bool freeStepping, bool applyUnitDirectly);

    bool SetRange(double minimum, double maximum) override;
    bool SetRangeAndValue(double minimum, double maximum, double value) override;
    bool SetPlaces(int lowestPlace, int highestPlace, int currentPlace, bool highlight) override;
    double Value() const override;
    void SetValue(double value) override;

    // Shows the unit and keeps the physical value, and the same physical digit selected.
    void ApplyUnit(int unitIndex, const QString& unitText, double multiplier);
    void SetUnitIndex(int unitIndex);
    int GetUnitIndex() const { return mUnitIndex; }
    // False for an index that is no unit; a unit without a multiplier has 1.
    bool GetUnitInfo(int unitIndex, QString& text, double& multiplier) const;
    ZToolButton* GetUnitButton() const { return mUnitButton; }

signals:
    void UnitChanged(ZNumberPlaceUnitEditor* editor, int oldUnitIndex, int newUnitIndex);

protected slots:
    void OnUnitMenuItemTriggered(QAction* triggered);

private:
    QAction* UnitAction(int unitIndex) const;

    bool mApplyUnitDirectly;
    qint32 mUnitIndex = 0;
    double mUnitMultiplier = 1.0;
    // In base units; until the owner sets them, those the place field starts with.
    double mRangeMin = 0.001;
    double mRangeMax = 100000;
    qint32 mMinPlace = -3;
    qint32 mMaxPlace = 4;
    ZToolButton* mUnitButton = nullptr;
};
