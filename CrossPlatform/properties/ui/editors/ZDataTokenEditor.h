#pragma once
#include "CrossPlatform/properties/ZDataTokenProperty.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/summaries/ZDataSummaryDefinition.h"

#include <QVariant>
#include <QWidget>

class QMenu;
class QtProperty;
class ZDataSummary;
class ZToolButton;
namespace ZData {
class IDataSource;
}

// The data source of a property: a button naming the chosen source with its unit, whose menu lists the
// experiment's sources that fit, built afresh from the repository's data summary at every opening.
// The item may ask for user-entered and sense-and-control data too, or only for measurements that can
// trigger the hardware; a value bound to an interface lists only that interface's sensor measurements.
// Made by the editor factories; main thread.
class ZDataTokenEditor : public QWidget
{
    Q_OBJECT

public:
    explicit ZDataTokenEditor(QWidget* parent = nullptr);
    ~ZDataTokenEditor() override;
    ZDataTokenEditor(const ZDataTokenEditor&) = delete;
    ZDataTokenEditor& operator=(const ZDataTokenEditor&) = delete;

    void Initialize(QtProperty* property, const QVariant& value);
    void SetValue(const QVariant& value);
    ZDataTokenProperty GetValue() const { return mValue; }
    // Takes the value and makes the menu's entry of its source the button's action.
    void SetToken(const ZDataTokenProperty& token);

    ZToolButton* GetButton() const { return mButton; }

signals:
    void ValueChanged();

private slots:
    void actionTriggered();
    void SlotMenuAboutToShow();

private:
    // The button names the value's source, or tells that there is none.
    void ShowSourceLabel();
    void AddEntries(const ZDataSummary& group, bool interfaceOnly);
    bool FitsInterface(ZData::IDataSource& source) const;
    bool CanTriggerHardware(ZData::IDataSource& source) const;
    void AddEntry(ZData::IDataSource& source, const QString& text);

    ZDataTokenProperty mValue;
    ZDataSummaryDefinition mDefinition;
    ZToolButton* mButton;
    QMenu* mMenu;
    bool mShowUEDMeasurement = false;
    bool mShowHWTriggerMeasurement = false;
};
